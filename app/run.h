#pragma once

struct Platform;
struct WorksheetState;

// The program from start to end: sets up the state, opens the main window, runs the event loop
// until the window closes and releases the state. Returns the exit code, 0.
int runVevuzov(WorksheetState& state, Platform& platform);
