#pragma once

struct Platform;
struct WorksheetState;

// The program from start to end: sets up the state, opens the main window, runs the event loop
// until the window closes and releases the state. Returns the event loop's exit code: 0 unless
// something asked the application to exit with another.
int runVevuzov(WorksheetState& state, Platform& platform);

// Every text of the program is Chinese, so Qt's own texts are too, whatever the system's
// language: the standard buttons of a message box, the print dialog. False when Qt's Chinese
// translations are not installed; the program then runs with Qt's English texts.
bool LoadQtChineseTranslations();
