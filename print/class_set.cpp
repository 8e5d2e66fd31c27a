/*
 * Prints a class set of worksheets, and optionally their answer keys, either on a printer or as a
 * PDF file written whole. paintSet draws every page through one PagePainter and asks the progress
 * callback before each page. writeSetPdf renders into a memory buffer and only then writes the
 * bytes through QSaveFile. PrintClassSet takes the file route when the chosen printer prints to a
 * named PDF file, shows a cancellable progress dialog for more than FewPages pages, and reports a
 * failure only when the user did not cancel.
 */
#include "print/class_set.h"

#include "app/platform.h"
#include "app/print_context.h"
#include "generate/core/random_source.h"
#include "generate/core/sheet_code.h"
#include "print/page_painter.h"
#include "print/print_preview.h"
#include "print/core/sheet_page.h"

#include <QBuffer>
#include <QDate>
#include <QLocale>
#include <QPageSize>
#include <QPdfWriter>
#include <QPrinter>
#include <QProgressDialog>
#include <QSaveFile>

#include <memory>

namespace {

// Permission and open errors get their own reasons; every other error is reported as a write
// failure that may mean a full disk.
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
    return QStringLiteral("无法写入文件“%1”：%2").arg(path, reason);
}

} // namespace

QString keyDate() {
    return QLocale(QLocale::Chinese, QLocale::China)
        .toString(QDate::currentDate(), QLocale::LongFormat);
}

bool paintSet(QPagedPaintDevice& device, const QList<Sheet>& sheets, bool keys,
              const PageProgress& progress) {
    PagePainter painter(device);
    if (!painter.isActive()) return false;
    // The date is read once, so every key in the job shows the same day.
    const QString date = keyDate();
    int done = 0;
    // Each call passes the pages done so far and then counts one more, so the first call passes 0;
    // with no callback the job never stops.
    const auto stopped = [&] {
        if (!progress || progress(done++)) return false;
        // Asked before the job ends, so that a print system able to withdraw it does.
        if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->abort();
        return true;
    };
    for (const Sheet& sheet : sheets) {
        if (stopped()) return false;
        painter.draw(worksheetPage(sheet, sheetQuestions(sheet)));
    }
    for (int i = 0; keys && i < sheets.size(); ++i) {
        if (stopped()) return false;
        // Keys follow all the worksheets, numbered from 1 in the sheets' order.
        painter.draw(keyPage(sheets[i].mode, sheetQuestions(sheets[i]), sheets[i], i + 1, date));
    }
    return painter.end();
}

QPageLayout setPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Point);
}

bool writeSetPdf(const QString& path, const QPageLayout& layout, const QList<Sheet>& sheets,
                 bool keys, QString* error, const PageProgress& progress) {
    // Drawn into memory first: nothing touches the file until the set is complete.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    bool drawn = false;
    {
        // The writer lives only in this block, so it is gone before the buffer's bytes are copied
        // out below.
        QPdfWriter writer(&pdf);
        writer.setPageLayout(layout);
        writer.setCreator(QStringLiteral("Vevuzov"));
        drawn = paintSet(writer, sheets, keys, progress);
    }
    if (!drawn) {
        // A stop or a failed drawing clears the reason, which tells it apart from a write failure.
        if (error) error->clear();
        return false;
    }
    QSaveFile file(path);
    // QSaveFile replaces the file only on commit, so a short write or a failed commit leaves an
    // existing file as it was.
    if (file.open(QIODevice::WriteOnly) && file.write(pdf.data()) == pdf.data().size() &&
        file.commit())
        return true;
    if (error) *error = writeFailure(path, file.error());
    return false;
}

void PrintClassSet(PrintContext& window, int count, bool keys) {
    const std::optional<Sheet>& onScreen = window.owner.state.sheet;
    // With no sheet on screen there is nothing to base the set on, and nothing is printed.
    if (!onScreen) return;
    const QList<Sheet> sheets = classSet(*onScreen, count, *window.platform.seeds);

    QPrinter printer(QPrinter::HighResolution);
    useA4Portrait(printer);
    if (!window.platform.printDialogs->setUpPrinter(printer, window.printWindow)) return;

    // Each sheet takes one page, plus one for its key: 30 sheets with keys are 60 pages and show
    // the dialog, while 3 sheets with keys are 6 and do not.
    const int pages = int(sheets.size()) * (keys ? 2 : 1);
    std::unique_ptr<QProgressDialog> dialog;
    if (pages > FewPages) {
        dialog =
            std::make_unique<QProgressDialog>(QStringLiteral("正在打印练习卷……"),
                                              QStringLiteral("取消"), 0, pages, window.printWindow);
        dialog->setWindowTitle(QStringLiteral("打印练习卷"));
        dialog->setWindowModality(Qt::WindowModal);
        dialog->setMinimumDuration(0);
    }
    bool cancelled = false;
    // With no dialog every page goes ahead; otherwise the bar moves to the pages done, and a click
    // on cancel stops the job before the next page.
    const PageProgress progress = [&](int done) {
        if (!dialog) return true;
        dialog->setValue(done);
        cancelled = dialog->wasCanceled();
        return !cancelled;
    };

    // A set printed into a file is written whole or not at all.
    const bool printed =
        printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()
            ? writeSetPdf(printer.outputFileName(), printer.pageLayout(), sheets, keys, nullptr,
                          progress)
            : paintSet(printer, sheets, keys, progress);
    dialog.reset();
    // A cancel also leaves printed false, so cancelled keeps it from being reported as a failure.
    if (!printed && !cancelled) ReportPrintFailure(window, printer);
}
