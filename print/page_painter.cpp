#include "print/page_painter.h"

#include "app/cjk_font.h"
#include "print/core/page_layout.h"
#include "print/core/page_options.h"
#include "print/core/sheet_page.h"
#include "print/core/text_layer.h"
#include "print/print_job.h"

#include <QFont>
#include <QFontDatabase>
#include <QImage>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainterPath>
#include <QPrinter>

#include <algorithm>

using namespace PageLayout;

namespace {

// The size at which the font's metrics are read; advances are kept in ems.
constexpr double EmPixels = 100;

// Two sheets sharing a paper: each header a little smaller, and room between them to cut it in
// two along a dashed line.
constexpr double HalfPageScale = 0.75;
constexpr double CutGap = 10; // mm
constexpr double CutDash = 2; // mm

bool hasEvery(const QRawFont& font, const QString& characters) {
    // With no face at all, Qt gives one that claims every character and draws each as an empty
    // box, with no character map behind it.
    if (!font.isValid() || font.fontTable("cmap").isEmpty()) return false;
    for (const QChar c : characters)
        if (!font.supportsCharacter(c)) return false;
    return true;
}

} // namespace

std::optional<QRawFont> pageFont() {
    const QString needed = pageCharacters();
    const QRawFont preferred =
        QRawFont::fromFont(cjkFont(int(EmPixels)), QFontDatabase::SimplifiedChinese);
    if (hasEvery(preferred, needed)) return preferred;
    // Without either CJK font fontconfig offers some other face, which may lack the Chinese
    // or even the signs; any installed face that has them all will do, Chinese ones first.
    QStringList families = QFontDatabase::families(QFontDatabase::SimplifiedChinese);
    for (const QString& family : QFontDatabase::families())
        if (!families.contains(family)) families << family;
    for (const QString& family : families) {
        QFont font(family);
        font.setPixelSize(int(EmPixels));
        const QRawFont raw = QRawFont::fromFont(font, QFontDatabase::SimplifiedChinese);
        if (hasEvery(raw, needed)) return raw;
    }
    return std::nullopt;
}

QByteArray mendPageText(QByteArray pdf) {
    const QString characters = pageCharacters();
    std::optional<QRawFont> font;
    QHash<quint32, char16_t> drawnWith; // glyph to the page character drawn with it
    bool looked = false;
    return mendTextLayer(std::move(pdf), [&](char16_t written) {
        if (characters.contains(QChar(written))) return written;
        if (!looked) {
            looked = true;
            font = pageFont();
            for (const QChar c : characters)
                if (const quint32 g = font ? font->glyphIndexesForString(QString(c)).value(0) : 0;
                    g != 0 && !drawnWith.contains(g))
                    drawnWith.insert(g, c.unicode());
        }
        if (!font) return written;
        const quint32 g = font->glyphIndexesForString(QString(QChar(written))).value(0);
        return g == 0 ? written : drawnWith.value(g, written);
    });
}

PagePainter::PagePainter(QPagedPaintDevice& device) : m_device(device), m_paged(&device) {
    m_printable = device.pageLayout().paintRect(QPageLayout::Millimeter);
    m_placement.paper = device.pageLayout().fullRect(QPageLayout::Millimeter).size();
    begin(device);
}

PagePainter::PagePainter(QImage& image, const QPageLayout& layout)
    : m_device(image), m_image(&image) {
    m_printable = layout.paintRect(QPageLayout::Millimeter);
    m_placement.paper = layout.fullRect(QPageLayout::Millimeter).size();
    image.fill(Qt::white);
    begin(image);
}

void PagePainter::begin(QPaintDevice& device) {
    const std::optional<QRawFont> font = pageFont();
    m_hasFont = font.has_value();
    if (!m_hasFont) return;
    m_font = *font;
    m_colonInkRight = m_font.boundingRect(glyph(u'：').index).right() / EmPixels;
    m_signAxis = -m_font.boundingRect(glyph(u'+').index).center().y() / EmPixels;

    if (!m_painter.begin(&device)) return;
    // Millimetres from the content area's top-left corner. A printer's origin is its printable
    // area's corner; an image's is the paper's.
    m_painter.scale(device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4);
    if (m_image) m_painter.translate(m_printable.topLeft());
    m_painter.translate(Inset, Inset);
    m_painter.setPen(Qt::black);
    m_painter.setBrush(Qt::NoBrush);
    if (m_image) m_painter.setRenderHint(QPainter::Antialiasing);
}

const PagePainter::Glyph& PagePainter::glyph(QChar c) {
    auto found = m_glyphs.find(c.unicode());
    if (found == m_glyphs.end()) {
        Glyph g;
        const QList<quint32> indexes = m_font.glyphIndexesForString(QString(c));
        if (!indexes.isEmpty() && indexes.first() != 0) {
            g.index = indexes.first();
            g.advance =
                m_font.advancesForGlyphIndexes({g.index}, QRawFont::UseDesignMetrics).first().x() /
                EmPixels;
        } else {
            m_everyGlyph = false;
            if (!m_missing) m_missing = c;
        }
        found = m_glyphs.insert(c.unicode(), g);
    }
    return *found;
}

double PagePainter::numberWidth(const QString& number) {
    // The full-width colon's blank half is left out, so the number sits close to its question.
    return number.endsWith(u'：') ? width(number.chopped(1)) + m_colonInkRight : width(number);
}

double PagePainter::width(const QString& text) {
    double sum = 0;
    for (const QChar c : text)
        sum += glyph(c).advance;
    return sum;
}

namespace {

// Digits and signs stand on the baseline no higher than a digit; any other character may reach
// up to a CJK character's top and a little below the baseline.
bool digitsAndSigns(const QString& text) {
    static const QString plain = QStringLiteral("0123456789+−-×÷=./ ");
    return std::all_of(text.begin(), text.end(), [](QChar c) { return plain.contains(c); });
}

constexpr double Descent = 0.12; // ems below the baseline

} // namespace

void PagePainter::addText(double size, double x, double baseline, const QString& text) {
    if (!text.isEmpty()) {
        const bool plain = digitsAndSigns(text);
        const double top = baseline - (plain ? DigitHeight : InkTop) * size;
        const double bottom = baseline + (plain ? 0 : Descent) * size;
        m_placement.texts << PagePlacement::Text{
            text, QRectF(x, top, numberWidth(text) * size, bottom - top).translated(paperOffset()),
            size};
    }
    Run& run = m_runs[size];
    for (const QChar c : text) {
        const Glyph& g = glyph(c);
        run.glyphs << g.index;
        run.positions << QPointF(x, baseline);
        x += g.advance * size;
    }
}

void PagePainter::addTextRight(double size, double right, double baseline, const QString& text) {
    addText(size, right - width(text) * size, baseline, text);
}

void PagePainter::addBox(const QRectF& box) {
    m_boxes << box;
    m_placement.boxes << box.translated(paperOffset());
}

void PagePainter::addFrame(const QRectF& box) {
    m_boxes << box;
    m_placement.frames << box.translated(paperOffset());
}

QPointF PagePainter::paperOffset() const {
    return m_printable.topLeft() + QPointF(Inset, Inset + m_top);
}

void PagePainter::turnPage() {
    if (!m_firstPage) {
        if (m_paged) {
            m_paged->newPage();
        } else {
            m_painter.save();
            m_painter.resetTransform();
            m_painter.fillRect(m_image->rect(), Qt::white);
            m_painter.restore();
        }
    }
    m_firstPage = false;
    const QSizeF paper = m_placement.paper;
    m_placement = PagePlacement();
    m_placement.paper = paper;
}

void PagePainter::draw(const SheetPage& page) {
    draw(PaperPage{{page}});
}

void PagePainter::draw(const PaperPage& paper) {
    if (!isActive()) return;
    turnPage();
    const QSizeF area = m_printable.size() - QSizeF(2 * Inset, 2 * Inset);
    if (paper.sheets.size() < 2) {
        for (const SheetPage& page : paper.sheets)
            drawSheet(page, area, 0);
        return;
    }
    // Two halves with room between them to cut the paper in two, a dashed line across it.
    const double half = (area.height() - CutGap) / 2;
    drawSheet(paper.sheets[0], QSizeF(area.width(), half), 0);
    const double cut = half + CutGap / 2;
    for (double x = 0; x < area.width(); x += 2 * CutDash)
        m_rules << QLineF(x, cut, std::min(x + CutDash, area.width()), cut);
    flush();
    drawSheet(paper.sheets[1], QSizeF(area.width(), half), half + CutGap);
    m_top = 0;
}

void PagePainter::drawSheet(const SheetPage& page, QSizeF area, double top) {
    m_top = top;
    switch (page.presentation) {
    case Presentation::Grid:
        drawGrid(page, area);
        break;
    case Presentation::Expressions:
        drawExpressions(page, area);
        break;
    case Presentation::Vertical:
    case Presentation::Written:
        drawVertical(page, area);
        break;
    }
    flush();
}

HeaderLines PagePainter::headerLines(const SheetPage& page) const {
    HeaderLines lines;
    lines.title = !page.title.isEmpty();
    lines.subtitle = lines.title && !page.subtitle.isEmpty();
    lines.writing = page.writingLine ? writingLineCount(int(page.fields.size())) : 0;
    lines.scale = page.perPage == TwoSheetsPerPage ? HalfPageScale : 1;
    return lines;
}

HeaderLayout PagePainter::drawHeader(const SheetPage& page, double areaWidth,
                                     const QString& scoreOutOf) {
    const double infoWidth = page.rangeText.isEmpty() && page.codeText.isEmpty()
                                 ? 0
                                 : width(page.rangeText) + width(page.codeText);
    const HeaderLayout header = layoutHeader(areaWidth, headerLines(page), infoWidth);
    const double s = header.scale;

    // A title of the teacher's own may be long: it keeps two ems from the date beside it.
    const double note = page.titleNote.isEmpty() ? 0 : width(page.titleNote) * WritingSize * s;
    const double titleRoom = areaWidth - (note > 0 ? note + 2 * WritingSize * s : 0);
    const auto fitted = [&](double size, const QString& text) {
        const double ems = width(text);
        return ems > 0 ? std::min(size, stepDown(titleRoom / ems)) : size;
    };
    addText(fitted(TitleSize * s, page.title), 0, header.titleBaseline, page.title);
    addTextRight(WritingSize * s, areaWidth, header.titleBaseline, page.titleNote);
    if (header.subtitleBaseline > 0)
        addText(fitted(WritingSize * s, page.subtitle), 0, header.subtitleBaseline, page.subtitle);
    if (page.writingLine) drawFields(page, header, areaWidth, scoreOutOf);
    if (infoWidth > 0) {
        addText(header.infoSize, 0, header.infoBaseline, page.rangeText);
        addTextRight(header.infoSize, areaWidth, header.infoBaseline, page.codeText);
    }
    m_rules << QLineF(0, header.ruleY, areaWidth, header.ruleY);
    return header;
}

void PagePainter::drawFields(const SheetPage& page, const HeaderLayout& header, double areaWidth,
                             const QString& scoreOutOf) {
    const double size = WritingSize * header.scale;
    QList<FieldRoom> rooms;
    for (const QString& label : page.fields)
        rooms << FieldRoom{writingFieldWeight(label), width(label),
                           label == ScoreField ? width(scoreOutOf) : 0};
    const QList<PlacedField> fields = layoutWritingFields(areaWidth, size, rooms);
    for (int i = 0; i < fields.size(); ++i) {
        const PlacedField& field = fields[i];
        const double baseline = header.writingBaseline + field.line * header.writingPitch;
        addText(size, field.labelLeft, baseline, page.fields[i]);
        m_rules << QLineF(field.ruleLeft, baseline + 1, field.ruleRight, baseline + 1);
        if (rooms[i].tail > 0) addText(size, field.tailLeft, baseline, scoreOutOf);
    }
}

void PagePainter::drawHeadings(const SheetPage& page, const RowPlan& plan, double top,
                               double rowPitch) {
    // Each heading sits on the bottom of its own short row, just above its questions.
    for (int i = 0; i < page.sections.size() && i < plan.headingTop.size(); ++i)
        addText(HeadingSize, 0, top + (plan.headingTop[i] + HeadingRows) * rowPitch - 1,
                page.sections[i].heading);
}

void PagePainter::fillOutlines(const QRawFont& font, const Run& run) {
    // A picture's glyphs are filled as their outlines, as a PDF viewer draws them: the raster
    // engine's own glyphs, hinted at the font's size in millimetres, come out bold.
    QPainterPath outlines;
    for (qsizetype g = 0; g < run.glyphs.size(); ++g)
        outlines.addPath(font.pathForGlyph(run.glyphs[g]).translated(run.positions[g]));
    m_painter.fillPath(outlines, Qt::black);
}

void PagePainter::flush() {
    // The sheet's texts, boxes and rules are in millimetres from its own top.
    m_painter.save();
    m_painter.translate(0, m_top);
    for (auto& [size, run] : m_runs) {
        if (run.glyphs.isEmpty()) continue;
        auto font = m_fonts.find(size);
        if (font == m_fonts.end()) {
            QRawFont sized = m_font;
            sized.setPixelSize(size);
            font = m_fonts.emplace(size, sized).first;
        }
        if (m_image) {
            fillOutlines(font->second, run);
        } else {
            QGlyphRun glyphs;
            glyphs.setRawFont(font->second);
            glyphs.setGlyphIndexes(run.glyphs);
            glyphs.setPositions(run.positions);
            m_painter.drawGlyphRun(QPointF(), glyphs);
        }
        run.glyphs.clear();
        run.positions.clear();
    }
    for (const QLineF& rule : m_rules)
        m_placement.rules << rule.translated(paperOffset());
    // A plain solid pen: the PDF strokes each box itself, sharp and quick.
    m_painter.setPen(QPen(Qt::black, RulePen));
    m_painter.drawLines(m_rules);
    m_painter.setPen(QPen(Qt::black, BoxPen));
    m_painter.drawRects(m_boxes);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(Qt::black);
    for (const QPointF& dot : m_dots)
        m_painter.drawEllipse(dot, BorrowDot / 2, BorrowDot / 2);
    m_painter.restore();
    m_rules.clear();
    m_boxes.clear();
    m_dots.clear();
}

bool PagePainter::end() {
    if (!m_painter.isActive()) return false;
    if (!m_everyGlyph) {
        // A page with a blank where a character should be is no page to hand out.
        if (auto* printer = dynamic_cast<QPrinter*>(&m_device)) printer->abort();
        m_painter.end();
        return false;
    }
    return finishJob(m_painter);
}
