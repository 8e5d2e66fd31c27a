#include "print/page_painter.h"

#include "print/core/vertical_page.h"

#include <algorithm>

using namespace PageLayout;

void PagePainter::drawVertical(const SheetPage& page, QSizeF area) {
    // The key's questions start where the worksheet's do, so that it holds the same ones.
    HeaderLines lines = headerLines(page);
    lines.writing = writingLineCount(int(page.fields.size()));
    const double top = layoutHeader(area.width(), lines, 1).gridTop;
    const double signGap = 0.15; // ems between a sign and the widest number's first digit
    const double bracketRoom = 0.8;
    // A page of decimals spaces its columns for the points that stand low between them.
    const bool points = std::any_of(page.vertical.begin(), page.vertical.end(), [](const auto& v) {
        return std::any_of(v.rows.begin(), v.rows.end(),
                           [](const VerticalNumber& row) { return row.digits.contains(u'.'); });
    });
    const double pointRoom = 0.08; // under the gap that breaks a word in a PDF reader's text
    const double digitAdvance = width(QStringLiteral("0"));
    VerticalWidths widths;
    widths.digit = digitAdvance + (points ? pointRoom : 0);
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
    const double pointWidth = width(QStringLiteral("."));
    for (int i = 0; i < grid.count; ++i) {
        const VerticalLayout& v = page.vertical[i];
        const PageQuestion& q = page.questions[i];
        const double cell = grid.cellLeft(i);
        const double units = cell + grid.unitsRight;
        const auto columnRight = [&](int c) { return units - c * column; };
        // On a page of decimals each digit stands in the middle of its column and a point
        // between two columns, taking none.
        const auto drawNumber = [&](const VerticalNumber& n, double baseline) {
            if (!points) return addTextRight(s, columnRight(n.right), baseline, n.digits);
            int c = n.left();
            for (const QChar digit : n.digits)
                if (digit == u'.')
                    addText(s, columnRight(c + 1) - pointWidth * s / 2, baseline, QString(digit));
                else
                    addText(s, columnRight(c--) - (column + digitAdvance * s) / 2, baseline,
                            QString(digit));
        };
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
            if (page.worked || !v.rows[r].worked) drawNumber(v.rows[r], grid.baseline(i, r));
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
