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
    if (page.layout != SheetLayout::AsPresented) {
        drawVertical(page, area);
        flush();
        return;
    }
    const HeaderLayout header = drawHeader(page, area.width(), ScoreOutOf);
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

void PagePainter::drawVertical(const SheetPage& page, QSizeF area) {
    // The key's questions start where the worksheet's do, so that it holds the same ones.
    const double top = layoutHeader(area.width(), true, 1).gridTop;
    const double signGap = 0.15; // ems between a sign and the widest number's first digit
    const double bracketRoom = 0.8;
    VerticalWidths widths;
    widths.digit = width(QStringLiteral("0"));
    widths.questions = int(page.vertical.size());
    for (int i = 0; i < page.vertical.size(); ++i) {
        const VerticalLayout& v = page.vertical[i];
        const PageQuestion& q = page.questions[i];
        widths.number = std::max(widths.number, numberWidth(q.number));
        widths.columns = std::max(widths.columns, v.columns());
        widths.lead = std::max(widths.lead, v.longDivision ? width(v.divisor) + bracketRoom
                                                           : width(v.sign) + signGap);
        // A key's cells are the worksheet's: its answers are measured on the worksheet too.
        widths.tail = std::max(widths.tail, width(v.remainder));
        widths.rows = std::max(widths.rows, int(v.rows.size()));
        const QString answer =
            v.longDivision ? v.rows.first().digits + v.remainder : v.rows.last().digits;
        if (!q.text.isEmpty())
            widths.text =
                std::max(widths.text, page.worked ? width(q.text) : width(q.text + u' ' + answer));
    }
    const VerticalGridLayout grid = layoutVerticalGrid(area, top, widths);
    drawHeader(page, area.width(), QStringLiteral("/ %1").arg(grid.count));

    const double s = grid.size;
    const double column = widths.digit * s;
    for (int i = 0; i < grid.count; ++i) {
        const VerticalLayout& v = page.vertical[i];
        const PageQuestion& q = page.questions[i];
        const double cell = grid.cellLeft(i);
        const double units = cell + grid.unitsRight;
        const auto columnRight = [&](int c) { return units - c * column; };
        const double firstDigit = columnRight(v.columns());
        // The sign stands before the wider of the two numbers; an answer a digit wider reaches
        // under it, as written by hand.
        const int numbers = std::max(v.rows[0].left(), v.rows[1].left()) + 1;
        const double textLeft = cell + grid.numberSize * widths.number + 0.3 * s;
        const bool across = !q.text.isEmpty();
        const double numberBaseline =
            across ? grid.cellTop(i) + grid.textBaseline : grid.baseline(i, v.longDivision);
        addText(grid.numberSize, textLeft - 0.3 * s - numberWidth(q.number) * grid.numberSize,
                numberBaseline, q.number);
        if (across) addText(grid.textSize, textLeft, numberBaseline, q.text);
        // 列竖式 leaves the room below empty for the pupil; its key shows the 竖式 worked.
        if (across && !page.worked) continue;

        for (int r = 0; r < v.rows.size(); ++r)
            if (page.worked || !v.rows[r].worked)
                addTextRight(s, columnRight(v.rows[r].right), grid.baseline(i, r),
                             v.rows[r].digits);
        double signLeft = firstDigit;
        if (!v.sign.isEmpty()) {
            signLeft = columnRight(numbers) - (signGap + width(v.sign)) * s;
            addText(s, signLeft, grid.baseline(i, 1), v.sign);
        }
        for (const VerticalRule& rule : v.rules) {
            if (!page.worked && v.rows[rule.below].worked) continue;
            const double y = grid.baseline(i, rule.below) + RuleBelow * s;
            const double left = rule.left >= v.columns() ? std::min(signLeft, firstDigit)
                                                         : columnRight(rule.left + 1);
            m_rules << QLineF(left, y, columnRight(rule.right), y);
        }
        if (v.longDivision) {
            // 厂: a bar over the dividend and a stroke down its left, the divisor before it.
            const double dividend = grid.baseline(i, 1);
            const double barY = dividend - (DigitHeight + 0.2) * s;
            const double bracket = firstDigit - 0.15 * s;
            m_rules << QLineF(bracket, barY, units + 0.15 * s, barY)
                    << QLineF(bracket, barY, bracket - BracketSlant * s, dividend + RuleBelow * s);
            addTextRight(s, bracket - (BracketSlant + 0.05) * s, dividend, v.divisor);
            if (page.worked) addText(s, units + 0.05 * s, grid.baseline(i, 0), v.remainder);
        }
        if (!page.worked) continue;
        const double markBaseline = grid.baseline(i, 0) - (DigitHeight + 0.1) * s;
        const double markSize = MarkSize * s;
        for (const int c : v.carries)
            addText(markSize, columnRight(c) - (column + width(QStringLiteral("1")) * markSize) / 2,
                    markBaseline, QStringLiteral("1"));
        for (const int c : v.borrows)
            m_dots << QPointF(columnRight(c) - column / 2, markBaseline - markSize * 0.35);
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
