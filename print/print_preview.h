#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

class MainWindow;
class PrintWindow;
class QImage;
class QPainter;
class QPrinter;
class QWidget;

// Click of the main window's 按钮_打印: snapshots the window into "1.jpg" and opens the print
// window modally; returns when it has closed.
void OpenPrintPreview(MainWindow& window);

// Creation of the print window: shows the snapshot in 图片框1.
void LoadPreviewImage(PrintWindow& window);

// Click of the print window's 按钮_取消.
void ClosePrintPreview(PrintWindow& window);

// Click of the print window's 按钮_打印: lets the user choose a printer, then prints the picture
// of 图片框1 as one A4 page. A job that fails is reported; a cancelled dialog prints nothing and
// says nothing.
void PrintWorksheetImage(PrintWindow& window);

// A modal warning over the print window, naming the file or printer the job was for.
void ReportPrintFailure(PrintWindow& window, const QPrinter& printer);

// One A4 portrait page on a printer already chosen, holding the image at the printed size of a
// picture box of pictureBox pixels. A null image leaves the page blank. False when the job did
// not start (no printer, a file that cannot be written, the printer refused it), then nothing is
// drawn, or when it ended in an error.
bool PrintWorksheetPage(QPrinter& printer, const QImage& image, QSize pictureBox);

// Ends a page job begun on the painter; false when the printer reports an error.
bool finishJob(QPainter& painter, const QPrinter& printer);

// Every printed page is an A4 sheet, portrait.
void useA4Portrait(QPrinter& printer);

// The image of the window as it is on screen, rendered at three or more device pixels per
// pixel so that its text stays sharp on paper.
QImage SnapshotOf(QWidget& window);

// The snapshot file's path in its directory; empty when there is no directory.
QString SnapshotPath(const QString& directory);
