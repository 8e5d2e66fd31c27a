#pragma once

class MainContext;

// Click of 按钮_出题: resets the question area, gates the range, starts the reveal and fills
// the 50 slots for the current mode.
void GenerateWorksheet(MainContext& window);
