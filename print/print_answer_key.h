#pragma once

class PrintContext;

// Click of the print window's 按钮_打印答案: lets the user choose a printer, then prints the
// answer key of the worksheet on screen on one A4 page, titled with the mode the sheet was made
// in and carrying its range and code. A job that fails is reported.
void PrintAnswerKey(PrintContext& preview);
