#pragma once

struct Platform;
struct WorksheetState;

// The program from start to end: sets up the state, opens the main window, runs the event loop
// until the window closes and releases the state. Returns the event loop's exit code: 0 unless
// something asked the application to exit with another.
int runVevuzov(WorksheetState& state, Platform& platform);
