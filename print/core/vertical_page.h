#pragma once

#include "generate/core/sheet.h"
#include "print/core/page_layout.h"
#include "print/core/page_model.h"

#include <QSizeF>

// 竖式 and 列竖式 on paper: as many cells as fit, each a question's 竖式, or for 列竖式 its text
// across with the room beneath it.

// Every question's 竖式 with its number and, for 列竖式, its text across; on a key every row of
// each 竖式 filled in.
void verticalQuestions(SheetPage& page, const Sheet& sheet, bool withAnswers);

// A page of 竖式: what its questions need, in ems of the question font.
struct VerticalWidths {
    double number = 0; // "50：" up to the colon's ink, in ems of the number font
    double digit = 0;  // a column: the digits' advance
    double lead = 0;   // left of the digits: the widest sign, or divisor and bracket
    int columns = 0;   // the widest 竖式's columns
    double tail = 0;   // right of the units column: the widest remainder after a quotient
    double text = 0;   // 列竖式: the widest question written across, 0 for none
    int rows = 0;      // the tallest 竖式's rows
    int questions = 0; // how many there are to place
};

// Cells of one size, filled row by row, as many as fit the area at the question size, and at
// most as many as there are; in each, the question's number, then its text across for 列竖式, then
// the 竖式 with its units column at one place, so every number's last digit stands in the same
// column. size is the 竖式's digits'.
struct VerticalGridLayout : PageGrid {
    int count = 0;
    double digitsLeft = 0;    // from the cell's left edge: where the widest 竖式's digits begin
    double unitsRight = 0;    // where the units column ends
    double textSize = 0;      // the 列竖式 text's
    double textBaseline = 0;  // from the cell's top: the 列竖式 text's baseline
    double firstBaseline = 0; // the 竖式's top row
    double rowStep = 0;

    // The baseline of a row of the 竖式 in the cell.
    double baseline(int index, int row) const;
};

// At VerticalSize unless a single cell would not fit the area; then as large as one does.
VerticalGridLayout layoutVerticalGrid(QSizeF area, double top, const VerticalWidths& widths);
