#pragma once

#include "generate/core/sheet.h"
#include "print/core/page_layout.h"
#include "print/core/page_model.h"
#include "print/core/page_options.h"

#include <QList>
#include <QSizeF>

// Expressions on paper: one question a cell, written whole, with a box at each "□".

// The sheet's questions as whole texts: on a worksheet with their boxes and the digits the
// longest answer needs, on a key the whole equations with the pupil's number marked.
void expressionQuestions(SheetPage& page, const Sheet& sheet, bool withAnswers);

// An expression in ems of the question font: its texts, with the boxes where the pupil
// writes between them, and the question number before it.
struct ExpressionWidths {
    double number = 0; // "50：" up to the colon's ink, in ems of the number font
    double text = 0;   // every text of the widest question
    int boxes = 0;     // the boxes of the question that needs the most room
    double answer = 0; // the widest number a pupil writes, in ems

    bool stacked = false; // a fraction among them, which stands taller than a row of digits
};

// A stretch of an expression's text as paper sets it: plain text, then perhaps a fraction to
// stack. A mixed number's whole part ends the plain text and its "又" is left out: "= 1又1/4"
// is " = 1" and the fraction 1 over 4.
struct ExpressionPiece {
    QString text;
    QString numerator; // empty where no fraction follows
    QString denominator;
    bool hasFraction() const { return !denominator.isEmpty(); }
};
QList<ExpressionPiece> expressionPieces(const QString& text);

// The grid of a page of expressions: each question set flush left after its number, each box
// wide enough for the widest answer.
struct ExpressionGridLayout : PageGrid {
    double textLeft = 0;
    double boxWidth = 0;
    double boxSpace = 0; // on each side of a box
};

// At 50 a page, four columns of 13 rows at the largest size up to the reading size at which the
// widest question fits; three columns of 17 rows when four would set it below
// SmallestQuestionSize. Other pages take their fits (pageFits) likewise.
ExpressionGridLayout layoutExpressionGrid(QSizeF area, double top,
                                          const QList<ExpressionWidths>& questions,
                                          const QList<int>& sections = {},
                                          int perPage = DefaultPerPage);
