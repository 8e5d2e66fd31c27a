/*
 * Draws grid pages, where each question is a left operand, a sign, a right operand, an equals
 * sign, and then either a box or its answer. Column widths are the widest of each part over all
 * the page's questions, so every row's columns line up. layoutGrid turns those widths into
 * positions inside each cell.
 */
#include "print/page_painter.h"

#include "print/core/grid_page.h"

#include <algorithm>

using namespace PageLayout;

namespace {

const QString Equals = QStringLiteral("=");

} // namespace

void PagePainter::drawGrid(const SheetPage& page, QSizeF area) {
    const double gridTop = drawHeader(page, area.width(), ScoreOutOf).gridTop;
    GridWidths widths;
    widths.equals = width(Equals);
    bool boxes = true;
    for (const PageQuestion& q : page.questions) {
        widths.number = std::max(widths.number, numberWidth(q.number));
        widths.left = std::max(widths.left, width(q.left));
        widths.sign = std::max(widths.sign, width(q.sign));
        widths.right = std::max(widths.right, width(q.right));
        widths.answer = std::max(widths.answer, width(q.answer));
        // A single question with an answer makes the whole page show its answers as text instead
        // of boxes.
        boxes = boxes && q.answer.isEmpty();
    }
    const GridLayout grid = layoutGrid(area, gridTop, widths, boxes, sectionCounts(page),
                                       page.perPage, int(page.questions.size()));
    drawHeadings(page, grid.plan, grid.top, grid.rowPitch);
    for (int i = 0; i < page.questions.size(); ++i) {
        const PageQuestion& q = page.questions[i];
        const double x = grid.cellLeft(i);
        const double baseline = grid.baseline(i);
        addText(grid.numberSize, x + grid.numberEnd - numberWidth(q.number) * grid.numberSize,
                baseline, q.number);
        // The left operand ends at leftEnd and the sign is centred on signCentre, so operands of
        // different lengths keep the sign in one column.
        addTextRight(grid.size, x + grid.leftEnd, baseline, q.left);
        addText(grid.size, x + grid.signCentre - width(q.sign) * grid.size / 2, baseline, q.sign);
        addText(grid.size, x + grid.rightStart, baseline, q.right);
        addText(grid.size, x + grid.equalsLeft, baseline, Equals);
        if (boxes)
            addBox(QRectF(x + grid.boxLeft, grid.rowMiddle(i) - grid.boxHeight / 2, grid.boxWidth,
                          grid.boxHeight));
        else
            addText(grid.size, x + grid.boxLeft, baseline, q.answer);
    }
}
