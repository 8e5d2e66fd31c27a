#include "print/page_painter.h"

#include "app/cjk_font.h"
#include "print/core/page_layout.h"
#include "print/core/sheet_page.h"
#include "print/core/text_layer.h"
#include "print/print_job.h"

#include <QFont>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPrinter>

#include <algorithm>

using namespace PageLayout;

namespace {

// The size at which the font's metrics are read; advances are kept in ems.
constexpr double EmPixels = 100;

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

PagePainter::PagePainter(QPagedPaintDevice& device) : m_device(device) {
    const std::optional<QRawFont> font = pageFont();
    m_hasFont = font.has_value();
    if (!m_hasFont) return;
    m_font = *font;
    m_colonInkRight = m_font.boundingRect(glyph(u'：').index).right() / EmPixels;

    if (!m_painter.begin(&device)) return;
    // Millimetres from the content area's top-left corner.
    m_painter.scale(device.logicalDpiX() / 25.4, device.logicalDpiY() / 25.4);
    m_painter.translate(Inset, Inset);
    m_painter.setPen(Qt::black);
    m_painter.setBrush(Qt::NoBrush);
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

void PagePainter::addText(double size, double x, double baseline, const QString& text) {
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

void PagePainter::draw(const SheetPage& page) {
    if (!isActive()) return;
    if (!m_firstPage) m_device.newPage();
    m_firstPage = false;

    const QSizeF printable = m_device.pageLayout().paintRect(QPageLayout::Millimeter).size();
    const QSizeF area = printable - QSizeF(2 * Inset, 2 * Inset);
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

HeaderLayout PagePainter::drawHeader(const SheetPage& page, double areaWidth,
                                     const QString& scoreOutOf) {
    const double infoWidth = page.rangeText.isEmpty() && page.codeText.isEmpty()
                                 ? 0
                                 : width(page.rangeText) + width(page.codeText);
    const HeaderLayout header = layoutHeader(areaWidth, page.writingLine, infoWidth);

    addText(TitleSize, 0, header.titleBaseline, page.title);
    addTextRight(WritingSize, areaWidth, header.titleBaseline, page.titleNote);
    if (page.writingLine) {
        const double baseline = header.writingBaseline;
        for (int i = 0; i < 4; ++i) {
            const WritingField field =
                writingField(i, areaWidth, width(WritingFields[i]), width(scoreOutOf));
            addText(WritingSize, field.labelLeft, baseline, WritingFields[i]);
            m_rules << QLineF(field.ruleLeft, baseline + 1, field.ruleRight, baseline + 1);
            if (i == 3) addText(WritingSize, field.tailLeft, baseline, scoreOutOf);
        }
    }
    if (infoWidth > 0) {
        addText(header.infoSize, 0, header.infoBaseline, page.rangeText);
        addTextRight(header.infoSize, areaWidth, header.infoBaseline, page.codeText);
    }
    m_rules << QLineF(0, header.ruleY, areaWidth, header.ruleY);
    return header;
}

void PagePainter::drawHeadings(const SheetPage& page, const RowPlan& plan, double top,
                               double rowPitch) {
    // Each heading sits on the bottom of its own short row, just above its questions.
    for (int i = 0; i < page.sections.size() && i < plan.headingTop.size(); ++i)
        addText(HeadingSize, 0, top + (plan.headingTop[i] + HeadingRows) * rowPitch - 1,
                page.sections[i].heading);
}

void PagePainter::flush() {
    for (auto& [size, run] : m_runs) {
        if (run.glyphs.isEmpty()) continue;
        auto font = m_fonts.find(size);
        if (font == m_fonts.end()) {
            QRawFont sized = m_font;
            sized.setPixelSize(size);
            font = m_fonts.emplace(size, sized).first;
        }
        QGlyphRun glyphs;
        glyphs.setRawFont(font->second);
        glyphs.setGlyphIndexes(run.glyphs);
        glyphs.setPositions(run.positions);
        m_painter.drawGlyphRun(QPointF(), glyphs);
        run.glyphs.clear();
        run.positions.clear();
    }
    // A plain solid pen: the PDF strokes each box itself, sharp and quick.
    m_painter.setPen(QPen(Qt::black, RulePen));
    m_painter.drawLines(m_rules);
    m_painter.setPen(QPen(Qt::black, BoxPen));
    m_painter.drawRects(m_boxes);
    m_painter.setPen(Qt::NoPen);
    m_painter.setBrush(Qt::black);
    for (const QPointF& dot : m_dots)
        m_painter.drawEllipse(dot, BorrowDot / 2, BorrowDot / 2);
    m_painter.setBrush(Qt::NoBrush);
    m_painter.setPen(Qt::black);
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
