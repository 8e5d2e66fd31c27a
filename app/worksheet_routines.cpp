#include "app/worksheet_routines.h"

#include "app/main_context.h"
#include "app/platform.h"

#include <QLabel>
#include <QLineEdit>

void HideWrongFrames(MainContext& window) {
    for (QLabel* frame : window.controls.wrongFrames)
        frame->setVisible(false);
}

void ClearAnswerBoxes(MainContext& window) {
    for (QLineEdit* box : window.controls.answerBoxes)
        box->setText(QString());
}

void ShowRangeWarning(MainContext& window, const QString& message) {
    window.platform.messages->information(RangeWarning::Title, message);
    setPeriod(window.blinkTimer, 500);
    window.controls.rangeMax->setFocus();
}
