#include "print/print_preview.h"

#include "app/platform.h"
#include "print/print_failure.h"
#include "print/print_geometry.h"
#include "print/snapshot_file.h"
#include "ui/main_window.h"
#include "ui/print_window.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Three device pixels per screen pixel print at 288 dpi: text as sharp as a laser page needs.
constexpr qreal SnapshotScale = 3.0;
constexpr int JpegQuality = 95;
constexpr double MetresPerInch = 0.0254;

QByteArray encodeJpeg(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", JpegQuality);
    return bytes;
}

QByteArray readWholeFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Hands the memory the C library holds freed back to the system, where the library can.
void returnFreedMemory() {
#ifdef __GLIBC__
    malloc_trim(0);
#endif
}

} // namespace

void useA4Portrait(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}

QImage SnapshotOf(QWidget& window) {
    const qreal scale = qMax(SnapshotScale, window.devicePixelRatioF());
    QImage image(window.size() * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    // The density goes into the file, so other programs too show and print it at screen size.
    const int dotsPerMetre = qRound(96.0 * scale / MetresPerInch);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    image.fill(window.palette().color(QPalette::Window));
    window.render(&image);
    return image;
}

QString SnapshotPath(const QString& directory) {
    if (directory.isEmpty()) return QString();
    return QDir(directory).filePath(QStringLiteral("1.jpg"));
}

void OpenPrintPreview(MainWindow& window) {
    {
        const QByteArray snapshot = encodeJpeg(SnapshotOf(window));
        // An installed program's data directory may not exist yet.
        const QString directory = window.platform.snapshotDir;
        if (!directory.isEmpty() && QDir().mkpath(directory))
            replaceFile(SnapshotPath(directory), snapshot);
        PrintWindow preview(window, snapshot);
        preview.exec();
    }
    // The snapshot, its decoded and scaled copies and the printer are gone with the window, but
    // the allocator would keep their tens of megabytes for itself; the main window needs them
    // no more, so they go back to the system.
    returnFreedMemory();
}

void LoadPreviewImage(PrintWindow& window) {
    const QByteArray stored = readWholeFile(SnapshotPath(window.platform.snapshotDir));
    // When the directory is read-only the file holds an older worksheet or nothing. Show the file
    // only when it holds the snapshot just taken, so an old worksheet is never previewed and
    // printed as the new one.
    const QByteArray& fresh = window.snapshot;
    window.setPicture(fresh.isEmpty() || stored == fresh ? stored : fresh);
}

void ClosePrintPreview(PrintWindow& window) {
    window.close();
}

void PrintWorksheetImage(PrintWindow& window) {
    QPrinter& printer = window.printer;
    // Set before the dialog too, so that it shows the page the job prints on.
    useA4Portrait(printer);
    if (!window.platform.printDialogs->setUpPrinter(printer, &window)) return;
    if (!PrintWorksheetPage(printer, QImage::fromData(window.picture()), window.pictureBox->size()))
        ReportPrintFailure(window, printer);
}

void ReportPrintFailure(PrintWindow& window, const QPrinter& printer) {
    window.platform.messages->warning(
        &window, PrintFailure::Title,
        printFailureText(printer.outputFileName(), printer.printerName()));
}

bool finishJob(QPainter& painter, const QPrinter& printer) {
    return painter.end() && printer.printerState() != QPrinter::Error;
}

bool PrintWorksheetPage(QPrinter& printer, const QImage& image, QSize pictureBox) {
    useA4Portrait(printer);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // One unit is a tenth of a millimetre from the printable area's top-left corner.
    painter.scale(printer.logicalDpiX() / 254.0, printer.logicalDpiY() / 254.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!image.isNull()) painter.drawImage(PrintedImageRect(pictureBox), image);
    // The closing text is empty, so it leaves no mark.
    painter.drawText(QPoint(PrintedImageLeft, ClosingTextTop(pictureBox.height())), QString());
    return finishJob(painter, printer);
}
