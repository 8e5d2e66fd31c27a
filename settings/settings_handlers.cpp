#include "settings/settings_handlers.h"

#include "app/main_context.h"
#include "app/screen_presentation.h"
#include "app/worksheet_routines.h"
#include "base/core/mode_captions.h"
#include "base/core/range_rules.h"
#include "base/core/readings.h"
#include "settings/core/cover_positions.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

void setTop(QWidget* widget, int top) {
    widget->move(widget->x(), top);
}

void showRangeFrames(MainControls& c, bool shown) {
    c.rangeFrameMax->setVisible(shown);
    c.rangeFrameMin->setVisible(shown);
}

} // namespace

void SwitchMode(MainContext& window) {
    MainControls& c = window.controls;
    setTop(c.cover, CoverTop::Rest);
    const auto mode = window.currentMode();
    if (!mode) return;
    const auto captions = rangeCaptions(*mode);
    if (!captions) return;
    c.labelMax->setText(captions->max);
    c.labelMin->setText(captions->min);
    // A reveal still sliding on keeps the sheet it uncovers; otherwise the tab's options say
    // which area its next sheet fills (whatever the range).
    if (period(window.revealTimer) == 0)
        ShowQuestionArea(window, presentationOf(tabRecipe(window, *mode, RangeReadings())));
    c.brackets->setVisible(*mode == OperationMode::Combined);
    ShowFormOptions(window, currentRange(window));
    c.checkButton->setVisible(false);
    c.printButton->setVisible(false);
    HideWrongFrames(window);
    ClearAnswerBoxes(window);
    // The questions stay covered until the next "出题", unless a reveal is still sliding on.
    if (period(window.revealTimer) == 0) ClearQuestionNames(window);
}

void ValidateRange(MainContext& window, const QLineEdit& otherBox) {
    // While the other box still holds its untouched "0" the range is only half typed, so a
    // warning raised by this box keeps blinking.
    if (otherBox.text() != QStringLiteral("0")) StopRangeBlink(window);
    const RangeReadings range = currentRange(window);
    WarnAboutRange(window, range);
    // The options in words name the range's values ("得数不超过 20").
    ShowFormOptions(window, range);
}

void BlinkRangeFrames(MainContext& window) {
    MainControls& c = window.controls;
    showRangeFrames(c, c.rangeFrameMax->isHidden());
}

void AdvanceCover(MainContext& window) {
    MainControls& c = window.controls;
    setTop(c.cover, c.cover->y() + CoverTop::Step);
    if (c.cover->y() > CoverTop::End) {
        c.printButton->setVisible(true);
        setPeriod(window.revealTimer, 0);
        window.state.sinceReveal.start(); // the pupil's time runs from here
    }
}

void RevealCheckButton(MainContext& window) {
    // Only generation and a tab change hide the button again.
    MainControls& c = window.controls;
    if (!window.registry.slotText(mainControl(ControlId::answerBox(SlotCount))).isEmpty() ||
        !window.registry.slotText(mainControl(ControlId::expressionBox(SlotCount))).isEmpty())
        c.checkButton->setVisible(true);
}
