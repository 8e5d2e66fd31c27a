#include "app/worksheet_routines.h"

#include "app/platform.h"
#include "ui/main_window.h"

#include <QLabel>
#include <QLineEdit>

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
    for (int q = 1; q <= SlotCount; ++q)
        c.answerBoxes[q - 1]->setAccessibleName(
            QStringLiteral("第%1题：%2 %3 %4 等于")
                .arg(QString::number(q), c.operandLabels[2 * q - 2]->text(),
                     c.operatorLabels[q - 1]->text(), c.operandLabels[2 * q - 1]->text()));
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
