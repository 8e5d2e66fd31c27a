#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QLineF>
#include <QList>
#include <QPainter>
#include <QRawFont>
#include <QRectF>

#include <map>

class QPagedPaintDevice;
struct SheetPage;

// Draws worksheet pages and answer-key pages, one after another, onto any paged device: a
// printer, a PDF writer. All text is vector text in the program's CJK font. Each character's
// glyph and advance are looked up once, so a page costs no text shaping: its texts become one
// glyph run per font size, and its boxes and rules one call each.
class PagePainter final {
public:
    // Starts the job on the device, set up beforehand; isActive() tells whether it started.
    explicit PagePainter(QPagedPaintDevice& device);

    bool isActive() const { return m_painter.isActive(); }
    // Draws the page, on a new sheet of paper unless it is the job's first.
    void draw(const SheetPage& page);
    // Ends the job; false when it never started or a printer reports an error.
    bool end();

private:
    struct Glyph {
        quint32 index = 0;
        double advance = 0; // in ems
    };
    const Glyph& glyph(QChar c);
    double width(const QString& text);         // in ems
    double numberWidth(const QString& number); // up to the ink of its colon, in ems
    // Adds the text to the run of its size, starting at x on the baseline (millimetres).
    void addText(double size, double x, double baseline, const QString& text);
    void addTextRight(double size, double right, double baseline, const QString& text);
    void flush();

    QPagedPaintDevice& m_device;
    QPainter m_painter;
    QRawFont m_font; // at EmPixels, where its metrics are read
    QHash<char16_t, Glyph> m_glyphs;
    double m_colonInkRight = 0; // where the ink of "：" ends, in ems
    struct Run {
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::map<double, Run> m_runs; // by font size, in millimetres
    std::map<double, QRawFont> m_fonts;
    QList<QRectF> m_boxes;
    QList<QLineF> m_rules;
    bool m_firstPage = true;
};
