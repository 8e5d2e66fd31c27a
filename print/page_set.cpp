/*
 * Lays out sheets and their answer keys as paper pages and draws them with one PagePainter, onto a
 * paged device, into a PDF held in memory, or onto one reused A4 image saved as PNG bytes.
 * paintSet lays the pages out with setPapers and hands them to paintPapers, which asks progress
 * before each page and ends the painter. writeSetPdf runs paintSet inside writePdfWhole at a fixed
 * resolution, so the file is written only after the whole job. writeSetPng draws and encodes every
 * page before pngPaths names any file. Every reason left in error comes from tellFailure, which
 * reads the painter's font state.
 */
#include "print/page_set.h"

#include "generate/core/sheet_code.h"
#include "print/core/print_failure.h"
#include "print/core/sheet_page.h"
#include "print/page_painter.h"
#include "print/print_job.h"

#include <QBuffer>
#include <QDate>
#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPrinter>

namespace {

// QPdfWriter's own resolution, at which the pages were laid out.
constexpr int PdfResolution = 1200;

} // namespace

// Read at each call; the set functions call it once, so every key in one set carries the same
// date.
QString keyDate() {
    return QLocale(QLocale::Chinese, QLocale::China)
        .toString(QDate::currentDate(), QLocale::LongFormat);
}

namespace {

// Why the painter's job failed, when the pages themselves say why.
void tellFailure(const PagePainter& painter, QString* error) {
    // Writes error only when there is a reason, so an earlier message or a cleared string stays
    // when the font and every character are present.
    if (!error) return;
    if (!painter.hasFont())
        *error = PrintFailure::NoCjkFont;
    else if (const std::optional<QChar> missing = painter.missingCharacter())
        *error = PrintFailure::missingCharacter(*missing);
}

} // namespace

bool paintPapers(QPagedPaintDevice& device, const QList<PaperPage>& papers,
                 const PageProgress& progress, QString* error) {
    PagePainter painter(device);
    // Read as soon as the painter is made, so a job that cannot start still carries the font
    // reason.
    tellFailure(painter, error);
    if (!painter.isActive()) return false;
    // progress sees the count of pages already drawn: for 3 papers it is asked with 0, 1 and 2,
    // and never with 3.
    for (int done = 0; done < papers.size(); ++done) {
        if (progress && !progress(done)) {
            // Asked before the job ends, so that a print system able to withdraw it does.
            if (auto* printer = dynamic_cast<QPrinter*>(&device)) printer->abort();
            return false;
        }
        painter.draw(papers[done]);
    }
    // Read again after end(), because the painter may only find a missing character while the
    // pages are drawn.
    const bool ended = painter.end();
    if (!ended) tellFailure(painter, error);
    return ended;
}

bool paintSet(QPagedPaintDevice& device, const QList<Sheet>& sheets, bool keys,
              const PageProgress& progress, QString* error, const PageOptions& options) {
    return paintPapers(device, setPapers(sheets, keys, keyDate(), options), progress, error);
}

QPageLayout setPageLayout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Point);
}

bool writeSetPdf(const QString& path, const QPageLayout& layout, const QList<Sheet>& sheets,
                 bool keys, QString* error, const PageProgress& progress,
                 const PageOptions& options) {
    // Cleared first, because writePdfWhole leaves error as it was when paint stops, so a stop ends
    // with an empty string.
    if (error) error->clear();
    return writePdfWhole(
        path, layout, PdfResolution,
        [&](QPagedPaintDevice& device) {
            return paintSet(device, sheets, keys, progress, error, options);
        },
        error);
}

namespace {

// The papers as PNG files' bytes, drawn one after another on one image.
std::optional<QList<QByteArray>> drawPictures(const QList<PaperPage>& papers, int dpi,
                                              QString* error) {
    const QPageLayout layout = setPageLayout();
    // The whole paper, margins included, from millimetres to dots: A4 is 210 × 297 mm, which at
    // 150 dpi is 1240.2 × 1753.9 and rounds to 1240 × 1754.
    const QSizeF paper = layout.fullRect(QPageLayout::Millimeter).size() / 25.4 * dpi;
    QImage image(qRound(paper.width()), qRound(paper.height()), QImage::Format_RGB32);
    // At 150 dpi this is 150 / 0.0254 = 5905.5, rounded to 5906 dots per metre.
    const int dotsPerMetre = qRound(dpi / 0.0254);
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
    QList<QByteArray> pictures;
    // One painter stays on the same image for every page; each page's PNG is taken from that image
    // right after it is drawn.
    PagePainter painter(image, layout);
    tellFailure(painter, error);
    if (!painter.isActive()) return std::nullopt;
    for (const PaperPage& page : papers) {
        painter.draw(page);
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        // The density is set on the grey copy as well, so each PNG records the dpi it was drawn
        // at.
        QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
        grey.setDotsPerMeterX(dotsPerMetre);
        grey.setDotsPerMeterY(dotsPerMetre);
        grey.save(&png, "PNG");
        pictures << png.data();
    }
    // The painter is ended only after every page is encoded; if that fails, no pictures come back
    // and no file is written.
    if (!painter.end()) {
        tellFailure(painter, error);
        return std::nullopt;
    }
    return pictures;
}

} // namespace

bool writeSetPng(const QString& prefix, int dpi, const QList<Sheet>& sheets, bool keys,
                 const PageOptions& options, QString* error) {
    if (error) error->clear();
    const std::optional<QList<QByteArray>> pictures =
        drawPictures(setPapers(sheets, keys, keyDate(), options), dpi, error);
    if (!pictures) return false;
    // One path per picture; the loop stops at the first write that fails.
    const QStringList paths = pngPaths(prefix, int(pictures->size()));
    for (int i = 0; i < paths.size(); ++i)
        if (!writeFileWhole(paths[i], (*pictures)[i], error)) return false;
    return true;
}
