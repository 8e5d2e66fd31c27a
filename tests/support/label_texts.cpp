/*
 * Reads back the texts of the grid's controls, in the order of its lists.
 */
#include "label_texts.h"

#include "ui/main_window.h"

#include <QLabel>
#include <QLineEdit>

// Each list is read in stored order; the texts are not checked or parsed.
QStringList questionTexts(const GridControls& grid) {
    QStringList texts;
    for (const QLabel* label : grid.operandLabels)
        texts << label->text();
    for (const QLabel* label : grid.operatorLabels)
        texts << label->text();
    return texts;
}

QStringList answerTexts(const GridControls& grid) {
    QStringList texts;
    for (const QLineEdit* box : grid.answerBoxes)
        texts << box->text();
    return texts;
}
