#pragma once

class MainContext;
struct Sheet;

// Click of 按钮_出题: resets the question area, gates the range, starts the reveal and fills
// the 50 slots for the current mode.
void GenerateWorksheet(MainContext& window);

// Puts a sheet made elsewhere (a practice sheet of the pupil's mistakes) on the window as "出题"
// puts its own: the question area cleared, the reveal started, the questions written.
void ShowSheet(MainContext& window, Sheet sheet);
