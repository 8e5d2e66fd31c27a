#include "print/page_painter.h"

#include "app/cjk_font.h"
#include "print/core/page_layout.h"
#include "print/core/sheet_page.h"
#include "print/print_job.h"

#include <QFont>
#include <QFontDatabase>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPrinter>

#include <algorithm>

using namespace PageLayout;

namespace {

QList<int> sectionCounts(const SheetPage& page) {
    QList<int> counts;
    for (const PageSection& section : page.sections)
        counts << section.count;
    return counts;
}

// The size at which the font's metrics are read; advances are kept in ems.
constexpr double EmPixels = 100;

const QString Equals = QStringLiteral("=");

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
    const HeaderLayout header = drawHeader(page, area.width());
    switch (page.presentation) {
    case Presentation::Grid:
        drawGrid(page, area, header.gridTop);
        break;
    case Presentation::Expressions:
        drawExpressions(page, area, header.gridTop);
        break;
    }
    flush();
}

HeaderLayout PagePainter::drawHeader(const SheetPage& page, double areaWidth) {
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
                writingField(i, areaWidth, width(WritingFields[i]), width(ScoreOutOf));
            addText(WritingSize, field.labelLeft, baseline, WritingFields[i]);
            m_rules << QLineF(field.ruleLeft, baseline + 1, field.ruleRight, baseline + 1);
            if (i == 3) addText(WritingSize, field.tailLeft, baseline, ScoreOutOf);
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

void PagePainter::drawGrid(const SheetPage& page, QSizeF area, double gridTop) {
    GridWidths widths;
    widths.equals = width(Equals);
    bool boxes = true;
    for (const PageQuestion& q : page.questions) {
        widths.number = std::max(widths.number, numberWidth(q.number));
        widths.left = std::max(widths.left, width(q.left));
        widths.sign = std::max(widths.sign, width(q.sign));
        widths.right = std::max(widths.right, width(q.right));
        widths.answer = std::max(widths.answer, width(q.answer));
        boxes = boxes && q.answer.isEmpty();
    }
    const GridLayout grid = layoutGrid(area, gridTop, widths, boxes, sectionCounts(page));
    drawHeadings(page, grid.plan, grid.top, grid.rowPitch);
    for (int i = 0; i < page.questions.size(); ++i) {
        const PageQuestion& q = page.questions[i];
        const double x = grid.cellLeft(i);
        const double baseline = grid.baseline(i);
        addText(grid.numberSize, x + grid.numberEnd - numberWidth(q.number) * grid.numberSize,
                baseline, q.number);
        addTextRight(grid.size, x + grid.leftEnd, baseline, q.left);
        addText(grid.size, x + grid.signCentre - width(q.sign) * grid.size / 2, baseline, q.sign);
        addText(grid.size, x + grid.rightStart, baseline, q.right);
        addText(grid.size, x + grid.equalsLeft, baseline, Equals);
        if (boxes)
            m_boxes << QRectF(x + grid.boxLeft, grid.rowMiddle(i) - grid.boxHeight / 2,
                              grid.boxWidth, grid.boxHeight);
        else
            addText(grid.size, x + grid.boxLeft, baseline, q.answer);
    }
}

void PagePainter::drawExpressions(const SheetPage& page, QSizeF area, double gridTop) {
    QList<ExpressionWidths> widths;
    for (const PageQuestion& q : page.questions) {
        ExpressionWidths w;
        w.number = numberWidth(q.number);
        w.boxes = int(q.text.count(AnswerBox));
        for (const QString& piece : q.text.split(AnswerBox))
            w.text += width(piece);
        if (q.markLength > 0) w.text += 2 * KeyMarkGap;
        // Room in each box for the longest answer of the sheet, and two digits at least.
        w.answer = w.boxes > 0 ? width(QString(std::max(2, page.boxDigits), u'0')) : 0;
        widths << w;
    }
    const ExpressionGridLayout grid =
        layoutExpressionGrid(area, gridTop, widths, sectionCounts(page));
    drawHeadings(page, grid.plan, grid.top, grid.rowPitch);
    for (int i = 0; i < page.questions.size(); ++i) {
        const PageQuestion& q = page.questions[i];
        const double cell = grid.cellLeft(i);
        const double baseline = grid.baseline(i);
        addText(grid.numberSize, cell + grid.numberEnd - numberWidth(q.number) * grid.numberSize,
                baseline, q.number);
        double x = cell + grid.textLeft;
        if (q.markLength > 0) {
            drawMarkedKey(q, grid, i, x);
            continue;
        }
        const QStringList pieces = q.text.split(AnswerBox);
        for (int p = 0; p < pieces.size(); ++p) {
            if (p > 0) {
                x += grid.boxSpace;
                m_boxes << QRectF(x, grid.rowMiddle(i) - grid.boxHeight / 2, grid.boxWidth,
                                  grid.boxHeight);
                x += grid.boxWidth + grid.boxSpace;
            }
            addText(grid.size, x, baseline, pieces[p]);
            x += width(pieces[p]) * grid.size;
        }
    }
}

void PagePainter::drawMarkedKey(const PageQuestion& q, const ExpressionGridLayout& grid, int index,
                                double x) {
    const double baseline = grid.baseline(index);
    const double gap = KeyMarkGap * grid.size;
    const QString number = q.text.mid(q.markFrom, q.markLength);
    const QString before = q.text.left(q.markFrom);
    addText(grid.size, x, baseline, before);
    x += width(before) * grid.size + gap;
    addText(grid.size, x, baseline, number);
    const double pad = KeyMarkPad * grid.size;
    const double height = (DigitHeight + 2 * KeyMarkPad) * grid.size;
    const double digits = width(number) * grid.size;
    m_boxes << QRectF(x - pad, grid.rowMiddle(index) - height / 2, digits + 2 * pad, height);
    addText(grid.size, x + digits + gap, baseline, q.text.mid(q.markFrom + q.markLength));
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
    m_painter.setPen(Qt::black);
    m_rules.clear();
    m_boxes.clear();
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
