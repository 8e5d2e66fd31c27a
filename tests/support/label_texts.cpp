#include "label_texts.h"

#include "app/main_context.h"

#include <QLabel>
#include <QLineEdit>

QStringList questionTexts(const MainControls& controls) {
    QStringList texts;
    for (const QLabel* label : controls.operandLabels)
        texts << label->text();
    for (const QLabel* label : controls.operatorLabels)
        texts << label->text();
    return texts;
}

QStringList answerTexts(const MainControls& controls) {
    QStringList texts;
    for (const QLineEdit* box : controls.answerBoxes)
        texts << box->text();
    return texts;
}
