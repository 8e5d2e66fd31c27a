#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class MainContext;
class PrintContext;
class QImage;
class QPrinter;
class QWidget;

// Click of the main window's 按钮_打印: snapshots the window into "1.jpg" and opens the print
// window modally; returns when it has closed.
void OpenPrintPreview(MainContext& window);

// Creation of the print window: shows the snapshot in 图片框1.
void LoadPreviewImage(PrintContext& preview);

// Click of the print window's 按钮_取消.
void ClosePrintPreview(PrintContext& preview);

// Click of the print window's 按钮_打印: lets the user choose a printer, then prints the picture
// of 图片框1 as one A4 page.
void PrintWorksheetImage(PrintContext& preview);

// One A4 portrait page on a printer already chosen, holding the image at the printed size of a
// picture box of pictureBox pixels. A null image leaves the page blank. False when the job did
// not start (no printer, or the printer refused it); then nothing is drawn.
bool PrintWorksheetPage(QPrinter& printer, const QImage& image, QSize pictureBox);

// Every printed page is an A4 sheet, portrait.
void useA4Portrait(QPrinter& printer);

// The image of the window as it is on screen, rendered at three or more device pixels per
// pixel so that its text stays sharp on paper.
QImage SnapshotOf(QWidget& window);

// The snapshot file's path in the program's directory.
QString SnapshotPath(const QString& programDir);
