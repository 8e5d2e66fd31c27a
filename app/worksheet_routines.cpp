#include "app/worksheet_routines.h"

#include "app/main_context.h"
#include "app/platform.h"

#include <QLineEdit>
#include <QWidget>
#include <QStringBuilder>

// These run before the first worksheet too, while the slot tables are still empty, so they name
// each slot's control by its identity.
void HideWrongFrames(MainContext& window) {
    for (int q = 1; q <= SlotCount; ++q)
        window.setShown(mainControl(ControlId::wrongFrame(q)), false);
}

void ClearAnswerBoxes(MainContext& window) {
    // An empty box with nothing to undo is left alone: emptying it again costs an accessibility
    // event and a repaint, 50 times on every "出题".
    for (int q = 1; q <= SlotCount; ++q) {
        QLineEdit* box = window.edit(mainControl(ControlId::answerBox(q)));
        if (box && (!box->text().isEmpty() || box->isUndoAvailable() || box->isRedoAvailable() ||
                    box->isModified()))
            box->setText(QString());
    }
}

void NameAnswerBoxes(MainContext& window) {
    window.questionsNamed = true;
    // Only a screen reader hears the names, and writing them costs an accessibility event per
    // box; the window writes them when a screen reader starts listening.
    if (!window.accessibilityActive) return;
    const WorksheetState& state = window.state;
    for (int q = 1; q <= SlotCount; ++q) {
        // "第q题：a op b 等于", built in one go: it runs 50 times on every "出题".
        const QString name = QStringView(u"第") % QString::number(q) % QStringView(u"题：") %
                             window.text(slotAt(state.operandLabels, 2 * q - 1)) % u' ' %
                             window.text(slotAt(state.operatorLabels, q)) % u' ' %
                             window.text(slotAt(state.operandLabels, 2 * q)) %
                             QStringView(u" 等于");
        if (QWidget* box = window.widget(slotAt(state.answerBoxes, q)))
            box->setAccessibleName(name);
    }
}

void ClearQuestionNames(MainContext& window) {
    window.questionsNamed = false;
    for (int q = 1; q <= SlotCount; ++q)
        if (QWidget* box = window.widget(mainControl(ControlId::answerBox(q))))
            box->setAccessibleName(QString());
}

void ShowRangeWarning(MainContext& window, const QString& message) {
    window.platform.messages->information(window.controls.window, RangeWarning::Title, message);
    setPeriod(window.blinkTimer, 500);
    window.controls.rangeMax->setFocus();
}
