#pragma once

#include "generate/core/sheet.h"
#include "print/core/page_options.h"

class PrintContext;

// Sets of more pages than this show their progress, with a button to cancel.
inline constexpr int FewPages = 6;

// Click of the print window's 按钮_打印练习卷, once its dialog has asked for count sheets,
// whether to add the keys and how to set them out: lets the user choose a printer, then prints
// the set, whose first sheet is the one on screen, in one job. A cancelled set prints nothing; a
// job that fails is reported.
void PrintClassSet(PrintContext& window, int count, bool keys,
                   SheetLayout layout = SheetLayout::AsPresented, const PageOptions& pages = {});

// 按钮_保存为图片 of that dialog: asks where, then saves the same set as PNG pictures, a page
// each ("练习卷-1.png", "练习卷-2.png" … for "练习卷.png"), A4 at 150 dots per inch. A file that
// is the program's own data is refused and a failure is reported.
void SaveClassSetPictures(PrintContext& window, int count, bool keys, SheetLayout layout,
                          const PageOptions& pages);

// Why the sheet on screen cannot be printed as 竖式, as one line in Chinese, or empty.
QString verticalProblem(const PrintContext& window);

// How the sheet on screen is set out unless the user says otherwise: a 笔算 unit's as 竖式, where
// the sheet has one; any other as on screen.
SheetLayout preferredLayout(const PrintContext& window);

// Click of 按钮_打印竖式: the sheet on screen as 竖式, and its key, on a printer the user chooses.
void PrintVerticalSheet(PrintContext& window);
