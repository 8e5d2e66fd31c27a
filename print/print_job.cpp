#include "print/print_job.h"

#include "app/platform.h"
#include "app/print_context.h"
#include "base/core/echo_text.h"
#include "print/core/print_failure.h"
#include "print/core/snapshot_file.h"
#include "print/page_painter.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace {

QString writeFailure(const QString& path, QFileDevice::FileError error) {
    QString reason;
    switch (error) {
    case QFileDevice::PermissionsError:
        reason = QStringLiteral("没有写入权限");
        break;
    case QFileDevice::OpenError:
        reason = QStringLiteral("无法在该处创建文件，请检查目录是否存在、是否可写");
        break;
    default:
        reason = QStringLiteral("写入失败，磁盘可能已满");
        break;
    }
    return QStringLiteral("无法写入文件“%1”：%2").arg(echoText(path), reason);
}

bool printsToPdfFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

} // namespace

void useA4Portrait(QPrinter& printer) {
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
}

bool finishJob(QPainter& painter) {
    const auto* printer = dynamic_cast<const QPrinter*>(painter.device());
    const bool ended = painter.end();
    return ended && (!printer || printer->printerState() != QPrinter::Error);
}

bool runPrintJob(QPrinter& printer, const PaintJob& paint) {
    if (!printsToPdfFile(printer)) return paint(printer);
    return writePdfWhole(printer.outputFileName(), printer.pageLayout(), printer.resolution(),
                         paint);
}

namespace {

bool mayWrite(const QString& path, QString* error) {
    if (mayWriteFileAt(path)) return true;
    if (error)
        *error =
            QStringLiteral("无法写入“%1”：那里已有的不是普通文件，不会替换它").arg(echoText(path));
    return false;
}

} // namespace

bool writeFileWhole(const QString& path, const QByteArray& bytes, QString* error) {
    if (!mayWrite(path, error)) return false;
    // A new file beside the old one, put in its place once all of it is on the disk. A short
    // file is held in the file's buffer until commit(), which would then put it in place even
    // when the disk refused it; so the buffer is flushed, and checked, before.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
        file.commit())
        return true;
    if (error) *error = writeFailure(path, file.error());
    return false;
}

bool writePdfWhole(const QString& path, const QPageLayout& layout, int resolution,
                   const PaintJob& paint, QString* error) {
    if (!mayWrite(path, error)) return false;
    // Drawn into memory first: nothing touches the file until the job is complete.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    bool drawn = false;
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(layout);
        writer.setResolution(resolution);
        writer.setCreator(QStringLiteral("Vevuzov"));
        drawn = paint(writer);
    }
    if (!drawn) return false;
    return writeFileWhole(path, mendPageText(pdf.data()), error);
}

void reportPrintFailure(PrintContext& preview, const QPrinter& printer, const QString& text) {
    preview.platform.messages->warning(
        preview.printWindow, PrintFailure::Title,
        text.isEmpty() ? printFailureText(printer.outputFileName(), printer.printerName()) : text);
}
