#include "settings/settings_handlers.h"

#include "app/core/mode_captions.h"
#include "app/core/range_rules.h"
#include "app/core/readings.h"
#include "app/main_context.h"
#include "app/worksheet_routines.h"
#include "settings/core/cover_positions.h"
#include "settings/form_options.h"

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
    // which area its next sheet fills.
    if (period(window.revealTimer) == 0)
        ShowQuestionArea(window, needsExpressionArea(tabRecipe(window, *mode)));
    c.brackets->setVisible(*mode == OperationMode::Combined);
    ShowFormOptions(window);
    c.checkButton->setVisible(false);
    c.printButton->setVisible(false);
    HideWrongFrames(window);
    ClearAnswerBoxes(window);
    // The questions stay covered until the next "出题", unless a reveal is still sliding on.
    if (period(window.revealTimer) == 0) ClearQuestionNames(window);
}

void ValidateRange(MainContext& window, const QLineEdit& otherBox) {
    MainControls& c = window.controls;
    // While the other box still holds its untouched "0" the range is only half typed, so a
    // warning raised by this box keeps blinking.
    if (otherBox.text() != QStringLiteral("0")) {
        setPeriod(window.blinkTimer, 0);
        showRangeFrames(c, false);
    }
    if (isBadRange(readNumber(c.rangeMax->text()), readNumber(c.rangeMin->text())))
        ShowRangeWarning(window, RangeWarning::BadRange);
    // Read afresh: the first message box runs its own event loop.
    if (isNarrowRange(readNumber(c.rangeMax->text()), readNumber(c.rangeMin->text())))
        ShowRangeWarning(window, RangeWarning::NarrowRange);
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
    }
}

void RevealCheckButton(MainContext& window) {
    // Only generation and a tab change hide the button again.
    MainControls& c = window.controls;
    if (!window.text(mainControl(ControlId::answerBox(SlotCount))).isEmpty() ||
        !window.text(mainControl(ControlId::expressionBox(SlotCount))).isEmpty())
        c.checkButton->setVisible(true);
}
