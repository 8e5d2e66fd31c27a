#include "print/page_set.h"

#include "generate/core/sheet_code.h"
#include "print/core/print_failure.h"
#include "print/core/sheet_page.h"
#include "print/page_painter.h"
#include "print/print_job.h"

#include <QDate>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>

namespace {

// QPdfWriter's own resolution, at which the pages were laid out.
constexpr int PdfResolution = 1200;

} // namespace

QString keyDate() {
    return QLocale(QLocale::Chinese, QLocale::China)
        .toString(QDate::currentDate(), QLocale::LongFormat);
}

bool paintSet(QPagedPaintDevice& device, const QList<Sheet>& sheets, bool keys,
              const PageProgress& progress, QString* error) {
    PagePainter painter(device);
    if (!painter.hasFont() && error) *error = PrintFailure::NoCjkFont;
    if (!painter.isActive()) return false;
    const QString date = keyDate();
    int done = 0;
    const auto stopped = [&] {
        if (!progress || progress(done++)) return false;
        // Asked before the job ends, so that a print system able to withdraw it does.
        if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->abort();
        return true;
    };
    for (const Sheet& sheet : sheets) {
        if (stopped()) return false;
        painter.draw(worksheetPage(sheet));
    }
    for (int i = 0; keys && i < sheets.size(); ++i) {
        if (stopped()) return false;
        painter.draw(keyPage(sheets[i], i + 1, date));
    }
    return painter.end();
}

QPageLayout setPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Point);
}

bool writeSetPdf(const QString& path, const QPageLayout& layout, const QList<Sheet>& sheets,
                 bool keys, QString* error, const PageProgress& progress) {
    if (error) error->clear();
    return writePdfWhole(
        path, layout, PdfResolution,
        [&](QPagedPaintDevice& device) { return paintSet(device, sheets, keys, progress, error); },
        error);
}
