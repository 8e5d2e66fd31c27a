#pragma once

#include "generate/core/sheet.h"
#include "print/core/page_layout.h"
#include "print/core/page_model.h"
#include "print/core/page_options.h"

#include <QList>
#include <QSizeF>

// The grid on paper: "a op b = □" in four columns of 13 rows, as on screen.

// The sheet's questions as the grid shows them, their numbers and sign apart, and on a key
// their answers.
void gridQuestions(SheetPage& page, const Sheet& sheet, bool withAnswers);

// The widest texts of a page's questions, in ems of their font.
struct GridWidths {
    double number = 0; // "50：" up to the colon's ink
    double left = 0;
    double sign = 0;
    double right = 0;
    double equals = 0;
    double answer = 0; // 0 on a worksheet
};

// One grid for the whole page, so that the operands, signs and boxes of all questions line up.
// Offsets are from a cell's left edge. The question number ends at numberEnd and the left
// operand at leftEnd, both set flush right; the right operand starts at rightStart. Question
// index 0 … 49 sits in row index / 4 and column index % 4, as on screen, unless the page comes
// in sections.
struct GridLayout : PageGrid {
    double leftEnd = 0;
    double signCentre = 0;
    double rightStart = 0;
    double equalsLeft = 0;
    double boxLeft = 0; // the answer box on a worksheet, the answer on a key
    double boxWidth = 0;
};

// The question size is the page fit's (QuestionSize at 50 a page) unless the widest question and
// its box (or answer) would not fit a column; then it is the largest size at which they do.
// sections: each section's count of questions, none when the page has no sections; count: the
// questions on the page.
GridLayout layoutGrid(QSizeF area, double top, const GridWidths& widths, bool boxes,
                      const QList<int>& sections = {}, int perPage = DefaultPerPage,
                      int count = SheetQuestionCount);
