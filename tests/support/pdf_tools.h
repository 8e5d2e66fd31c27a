#pragma once

// What poppler's tools (poppler-utils, which ./dev.sh installs) read from a PDF file that a test
// printed. When a tool cannot start or ends with an error, each gives nothing and warns why, so
// that the test fails on it rather than passing without having looked.

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

#include <optional>

// What the tool wrote to its standard output.
std::optional<QString> runPdfTool(const QString& tool, const QStringList& arguments);

std::optional<int> pdfPageCount(const QString& pdf);

// The first page's size in millimetres.
std::optional<QSizeF> pdfPageSize(const QString& pdf);

// The pixel densities, in dots per inch, of the images on the pages.
std::optional<QList<double>> pdfImageDensities(const QString& pdf);

// The text on the pages, in reading order; with layout, as the page sets it out.
std::optional<QString> pdfText(const QString& pdf, bool layout = false);

// The text of one page (counted from 1) as the page sets it out.
std::optional<QString> pdfPageText(const QString& pdf, int page);

// A word on a page, as pdftotext -bbox finds it: its text and its box in points from the
// page's top-left corner.
struct PdfWord {
    QString text;
    QRectF box;
};
// The words of one page (counted from 1), in the order they were drawn.
std::optional<QList<PdfWord>> pdfWords(const QString& pdf, int page);

// A page (counted from 1) in grey at 254 dpi, where one pixel is a tenth of a millimetre; a null
// image when it could not be rendered.
QImage renderPage(const QString& pdf, int page);
inline QImage renderFirstPage(const QString& pdf) {
    return renderPage(pdf, 1);
}
