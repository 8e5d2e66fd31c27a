#pragma once

class MainContext;

// Click of 按钮_出题: resets the question area, gates the range, starts the reveal and fills
// the 50 slots for the current mode.
void GenerateWorksheet(MainContext& window);

struct SheetRecipe;

// A sheet of that recipe (a sheet of several parts, an own preset), shown and revealed as
// "出题" shows a sheet; or, when it gives none, the reason in a box and nothing changed.
bool GenerateSheetOf(MainContext& window, const SheetRecipe& recipe);
