#pragma once

#include <QString>
#include <QStringList>

class PrintContext;
class QPrinter;

// Click of the print window's 按钮_打印答案: lets the user choose a printer, then prints the
// answer key of the worksheet in the main window on one A4 page, titled with the mode the sheet
// was made in. A job that fails is reported.
void PrintAnswerKey(PrintContext& preview);

// One A4 portrait page on a printer already chosen: the title and the date on top, then the
// lines in four columns, slot q in row (q − 1) / 4 and column (q − 1) % 4 as on screen. Drawn
// as text, so it stays sharp at any resolution. False when the job did not start (then nothing
// is drawn) or ended in an error.
bool PrintAnswerPage(QPrinter& printer, const QString& title, const QString& date,
                     const QStringList& lines);
