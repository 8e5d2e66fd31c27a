#pragma once

#include <QGlyphRun>
#include <QHash>
#include <QLineF>
#include <QList>
#include <QPainter>
#include <QRawFont>
#include <QRectF>

#include <map>
#include <optional>

class QImage;
class QPageLayout;
class QPagedPaintDevice;
struct ExpressionGridLayout;
struct ExpressionPiece;
struct HeaderLayout;
struct HeaderLines;
struct PageQuestion;
struct PaperPage;
struct RowPlan;
struct SheetPage;

// The face the pages are set in: the program's CJK font when it has every character a page may
// show, or else the first installed face that has them all; nothing when no face has them.
std::optional<QRawFont> pageFont();

// The PDF with its text layer naming each glyph by the character the pages draw with it, not by
// another character the page font shows with the same glyph ("⽇" for "日", a tab for a space).
QByteArray mendPageText(QByteArray pdf);

// What the last page drawn put where, in millimetres from the paper's top-left corner: each text
// as the box of its ink (from the top of its tallest character to the foot of its lowest), each
// box a pupil writes in, each frame round a key's number and each rule.
struct PagePlacement {
    struct Text {
        QString text;
        QRectF box;
        double size = 0; // the em, in mm
    };
    QList<Text> texts;
    QList<QRectF> boxes;
    QList<QRectF> frames;
    QList<QLineF> rules;
    QSizeF paper; // the whole sheet of paper
};

// Draws worksheet pages and answer-key pages, one after another, onto any paged device: a
// printer, a PDF writer; or onto an image, a page at a time. All text is vector text in the
// program's CJK font. Each character's glyph and advance are looked up once, so a page costs no
// text shaping: its texts become one glyph run per font size, and its boxes and rules one call
// each. A page is drawn whole or the job fails: without a font for the pages the job never starts,
// and a character the font lacks fails the job at its end.
class PagePainter final {
public:
    // Starts the job on the device, set up beforehand, unless there is no font for the pages;
    // isActive() tells whether it started and hasFont() whether the font was the reason not.
    explicit PagePainter(QPagedPaintDevice& device);
    // Pages as pictures: each page on the image, which stands for the paper of the page layout
    // given at the image's dots per metre, so a page is drawn where a PDF of that layout draws
    // it. Each page starts on a white image; take it before drawing the next.
    PagePainter(QImage& image, const QPageLayout& layout);

    bool isActive() const { return m_painter.isActive(); }
    bool hasFont() const { return m_hasFont; }
    // Draws the page, on a new sheet of paper unless it is the job's first.
    void draw(const SheetPage& page);
    // A sheet of paper: one sheet's page, or two sharing it, one above the other with a line
    // to cut between them.
    void draw(const PaperPage& paper);
    // Where the last page drawn put everything.
    const PagePlacement& placement() const { return m_placement; }
    // The first character no glyph was found for, or nothing.
    std::optional<QChar> missingCharacter() const { return m_missing; }
    // Ends the job; false when it never started, a character had no glyph or a printer reports
    // an error.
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
    void addBox(const QRectF& box);   // a box to write in
    void addFrame(const QRectF& box); // a frame round a key's number
    // A new sheet of paper, unless it is the job's first.
    void turnPage();
    // One sheet's page in the area, whose top is top on the paper.
    void drawSheet(const SheetPage& page, QSizeF area, double top);
    // The fields of the writing line from its first baseline, in lines of at most four.
    void drawFields(const SheetPage& page, const HeaderLayout& header, double areaWidth,
                    const QString& scoreOutOf);
    // The title, the writing line, the range and code, and the rule under them, across a content
    // area areaWidth wide; says where the rule and the grid are.
    HeaderLayout drawHeader(const SheetPage& page, double areaWidth, const QString& scoreOutOf);
    // The headings of a page's sections, where the plan of its rows puts them.
    void drawHeadings(const SheetPage& page, const RowPlan& plan, double top, double rowPitch);
    // Each presentation's page, the header and the questions, in a file of its own beside this
    // one (grid_painting.cpp, expression_painting.cpp, vertical_painting.cpp).
    // The grid's questions, with their boxes or answers.
    void drawGrid(const SheetPage& page, QSizeF area);
    // Questions given as whole texts, with a box at each "□".
    void drawExpressions(const SheetPage& page, QSizeF area);
    // As many 竖式 as fit the area, and the header over them.
    void drawVertical(const SheetPage& page, QSizeF area);
    // An expression's text with its fractions stacked: its width in ems, and drawn from x on
    // the baseline, which says where it ends.
    double expressionWidth(const QString& text);
    double addExpression(double size, double x, double baseline, const QString& text);
    double fractionBar(const ExpressionPiece& piece); // in ems
    // A key's equation with the pupil's number framed, from x on the question's line.
    void drawMarkedKey(const PageQuestion& q, const ExpressionGridLayout& grid, int index,
                       double x);
    void flush();
    void begin(QPaintDevice& device);
    // Which lines the page's header has.
    HeaderLines headerLines(const SheetPage& page) const;
    // Where the content area of the sheet being drawn lies on the paper.
    QPointF paperOffset() const;

    QPaintDevice& m_device;
    QPagedPaintDevice* m_paged = nullptr; // none when drawing on an image
    QImage* m_image = nullptr;
    QRectF m_printable; // on the paper, in mm
    double m_top = 0;   // of the sheet being drawn, on the content area
    PagePlacement m_placement;
    std::optional<QChar> m_missing;
    QPainter m_painter;
    QRawFont m_font; // at EmPixels, where its metrics are read
    QHash<char16_t, Glyph> m_glyphs;
    double m_colonInkRight = 0; // where the ink of "：" ends, in ems
    double m_signAxis = 0;      // the middle of the ink of "+", in ems above the baseline
    struct Run {
        QList<quint32> glyphs;
        QList<QPointF> positions;
    };
    std::map<double, Run> m_runs; // by font size, in millimetres
    void fillOutlines(const QRawFont& font, const Run& run);
    std::map<double, QRawFont> m_fonts;
    QList<QRectF> m_boxes;
    QList<QLineF> m_rules;
    QList<QPointF> m_dots; // borrow dots
    bool m_firstPage = true;
    bool m_hasFont = false;
    bool m_everyGlyph = true; // every character drawn so far had a glyph in the font
};
