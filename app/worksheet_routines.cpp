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

void ShowRangeWarning(MainWindow& window, const QString& message) {
    window.platform.messages->information(RangeWarning::Title, message);
    setPeriod(window.blinkTimer, 500);
    window.controls.rangeMax->setFocus();
}
