#pragma once

class PrintContext;

// Sets of more pages than this show their progress, with a button to cancel.
inline constexpr int FewPages = 6;

// Click of the print window's 按钮_打印练习卷, once its dialog has asked for count sheets and
// whether to add the keys: lets the user choose a printer, then prints the set, whose first
// sheet is the one on screen, in one job. A cancelled set prints nothing; a job that fails is
// reported.
void PrintClassSet(PrintContext& window, int count, bool keys);
