#pragma once

#include <QSize>

class PrintContext;
class QImage;
class QPagedPaintDevice;
class QPrinter;

// Click of the print window's 按钮_打印: lets the user choose a printer, then prints the picture
// of 图片框1 as one A4 page. A job that fails is reported; a cancelled dialog prints nothing and
// says nothing.
void PrintWorksheetImage(PrintContext& preview);

// One A4 portrait page on a printer already chosen, holding the image at the printed size of a
// picture box of pictureBox pixels; into a PDF file, the file is written whole or not at all.
// A null image leaves the page blank. False when the job did not start (no printer, a file that
// cannot be written, the printer refused it), then nothing is drawn, or when it ended in an
// error.
bool printWorksheetPage(QPrinter& printer, const QImage& image, QSize pictureBox);

// That page as one job on a device set up for it.
bool paintWorksheetPage(QPagedPaintDevice& device, const QImage& image, QSize pictureBox);
