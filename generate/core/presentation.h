#pragma once

#include "generate/core/sheet.h"

#include <QList>
#include <QString>

// How a sheet's questions are set out. Each presentation is one unit on each floor: its page
// (print/core: the page's texts and where they go), its painting (print/) and, for those the
// screen shows, its screen part (app/: which area, how its slots are written and marked). A new
// presentation is a value here and an entry in each floor's table; the compiler names every
// switch that must take it.
enum class Presentation : quint8 {
    Grid,        // "a op b = □" in the grid of 分组框_加减乘除, four columns on paper
    Expressions, // one expression a slot, with its own boxes: 分组框_综合, rows of text on paper
    Vertical,    // on paper only: 竖式, the numbers in columns and the answer rows empty
    Written,     // on paper only: 列竖式, each question across with room to set it out beneath
};

// How the screen shows the recipe's sheets: on the grid or as expressions.
Presentation presentationOf(const Recipe& recipe);
// How the screen shows the sheet. A sheet of several parts goes on the grid when every part
// would, in the same tab; a practice sheet when every question would.
Presentation presentationOf(const Sheet& sheet);
// How its pages set the sheet out: by its layout, or as the screen shows it.
Presentation pagePresentationOf(const Sheet& sheet);

// Whether a slot's answer, where its question leaves a remainder, is written with the remainder
// after "……": the expression area gives it a box of its own; the grid has none.
bool writesRemainder(Presentation presentation);

// For each of the 50 slots, whether the expression area gives it a box for the remainder after
// "……": the slots of a remainder recipe or part, and a practice sheet's divisions that leave one.
QList<bool> remainderSlots(const Sheet& sheet);

// Why the sheet cannot be set out so, as one line in Chinese, or empty: 竖式 takes two numbers,
// none left out and none negative.
QString layoutProblem(const Sheet& sheet, SheetLayout layout);
