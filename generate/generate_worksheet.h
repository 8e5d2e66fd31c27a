#pragma once

class MainContext;
struct Sheet;

// Click of 按钮_出题: resets the question area, gates the range, starts the reveal and fills
// the 50 slots for the current mode.
void GenerateWorksheet(MainContext& window);

struct SheetRecipe;

// A sheet of that recipe (a sheet of several parts, an own preset), shown and revealed as
// "出题" shows a sheet; or, when it gives none, the reason in a box and nothing changed.
bool GenerateSheetOf(MainContext& window, const SheetRecipe& recipe);

// Puts a sheet made elsewhere (a practice sheet of the pupil's mistakes) on the window as "出题"
// puts its own: the question area cleared, the reveal started, the questions written.
void ShowSheet(MainContext& window, Sheet sheet);
