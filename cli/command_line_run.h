#pragma once

// The program run from its command line (see cli/core/command_line.h): writes the set asked
// for, or the help, the version or an error. Returns the exit code. Needs no application object; it
// makes its own, on Qt's offscreen platform, so no display is needed.
int runCommandLine(int argc, char* argv[]);
