#include "app/worksheet_routines.h"

#include "app/main_context.h"
#include "app/platform.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringBuilder>

void HideWrongFrames(MainContext& window) {
    for (QLabel* frame : window.controls.wrongFrames)
        frame->setVisible(false);
}

void ClearAnswerBoxes(MainContext& window) {
    for (QLineEdit* box : window.controls.answerBoxes)
        box->setText(QString());
}

void NameAnswerBoxes(MainContext& window) {
    const MainControls& c = window.controls;
    for (int q = 1; q <= SlotCount; ++q) {
        // "第q题：a op b 等于", built in one go: it runs 50 times on every "出题".
        const QString name = QStringView(u"第") % QString::number(q) % QStringView(u"题：") %
                             c.operandLabels[2 * q - 2]->text() % u' ' %
                             c.operatorLabels[q - 1]->text() % u' ' %
                             c.operandLabels[2 * q - 1]->text() % QStringView(u" 等于");
        c.answerBoxes[q - 1]->setAccessibleName(name);
    }
}

void ClearQuestionNames(MainContext& window) {
    for (QLineEdit* box : window.controls.answerBoxes)
        box->setAccessibleName(QString());
}

void ShowRangeWarning(MainContext& window, const QString& message) {
    window.platform.messages->information(window.controls.window, RangeWarning::Title, message);
    setPeriod(window.blinkTimer, 500);
    window.controls.rangeMax->setFocus();
}
