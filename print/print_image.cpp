#include "print/print_image.h"

#include "app/platform.h"
#include "app/print_context.h"
#include "print/core/print_geometry.h"
#include "print/print_job.h"

#include <QImage>
#include <QLabel>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

void PrintWorksheetImage(PrintContext& preview) {
    QPrinter& printer = preview.printer();
    // Set before the dialog too, so that it shows the page the job prints on.
    useA4Portrait(printer);
    if (!preview.platform.printDialogs->setUpPrinter(printer, preview.printWindow)) return;
    if (!printWorksheetPage(printer, QImage::fromData(preview.picture), preview.pictureBox->size()))
        reportPrintFailure(preview, printer);
}

bool printWorksheetPage(QPrinter& printer, const QImage& image, QSize pictureBox) {
    useA4Portrait(printer);
    return runPrintJob(printer, [&](QPagedPaintDevice& device) {
        return paintWorksheetPage(device, image, pictureBox);
    });
}

bool paintWorksheetPage(QPagedPaintDevice& device, const QImage& image, QSize pictureBox) {
    QPainter painter;
    if (!painter.begin(&device)) return false;
    // One unit is a tenth of a millimetre from the printable area's top-left corner.
    painter.scale(device.logicalDpiX() / 254.0, device.logicalDpiY() / 254.0);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (!image.isNull()) painter.drawImage(PrintedImageRect(pictureBox), image);
    // The page's closing text, under the picture, is empty: the picture stays the only mark.
    painter.drawText(QPoint(PrintedImageLeft, ClosingTextTop(pictureBox.height())), QString());
    return finishJob(painter);
}
