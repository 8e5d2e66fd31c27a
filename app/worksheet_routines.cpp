#include "app/worksheet_routines.h"

#include "app/platform.h"
#include "ui/main_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QStringBuilder>

void HideWrongFrames(MainWindow& window) {
    for (QLabel* frame : window.controls.wrongFrames)
        frame->setVisible(false);
}

void ClearAnswerBoxes(MainWindow& window) {
    for (QLineEdit* box : window.controls.answerBoxes)
        box->setText(QString());
}

void NameAnswerBoxes(MainWindow& window) {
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

void ClearQuestionNames(MainWindow& window) {
    for (QLineEdit* box : window.controls.answerBoxes)
        box->setAccessibleName(QString());
}

void ShowRangeWarning(MainWindow& window, const QString& message) {
    window.platform.messages->information(&window, RangeWarning::Title, message);
    setPeriod(window.blinkTimer, 500);
    window.controls.rangeMax->setFocus();
}
