/*
 * Measures and draws pages whose questions are whole expression texts. drawExpressions first
 * measures every question in ems: its number, its text pieces between answer boxes, its fractions,
 * and the gaps round a key's framed number. It hands those widths to layoutExpressionGrid, then
 * places each question in its cell. Pieces go through addExpression, which stacks fractions over a
 * bar kept in m_rules, while boxes and frames are kept through addBox and addFrame until the next
 * flush.
 */
#include "print/page_painter.h"

#include "print/core/expression_page.h"

#include <algorithm>

using namespace PageLayout;

void PagePainter::drawExpressions(const SheetPage& page, QSizeF area) {
    const double gridTop = drawHeader(page, area.width(), ScoreOutOf).gridTop;
    QList<ExpressionWidths> widths;
    for (const PageQuestion& q : page.questions) {
        ExpressionWidths w;
        w.number = numberWidth(q.number);
        // A text with n boxes splits into n + 1 pieces; only the pieces' widths are summed here,
        // and the box count goes to the layout on its own.
        w.boxes = int(q.text.count(AnswerBox));
        for (const QString& piece : q.text.split(AnswerBox))
            w.text += expressionWidth(piece);
        // Any slash marks the question as holding a stacked fraction.
        w.stacked = q.text.contains(u'/');
        // Matches the gap drawMarkedKey leaves on each side of the framed number.
        if (q.markLength > 0) w.text += 2 * KeyMarkGap;
        // Room in each box for the longest answer of the sheet, and two digits at least.
        w.answer = w.boxes > 0 ? width(QString(std::max(2, page.boxDigits), u'0')) : 0;
        widths << w;
    }
    const ExpressionGridLayout grid =
        layoutExpressionGrid(area, gridTop, widths, sectionCounts(page), page.perPage);
    drawHeadings(page, grid.plan, grid.top, grid.rowPitch);
    for (int i = 0; i < page.questions.size(); ++i) {
        const PageQuestion& q = page.questions[i];
        const double cell = grid.cellLeft(i);
        const double baseline = grid.baseline(i);
        // Right-aligned to numberEnd; numberWidth leaves out the blank half of a trailing
        // full-width colon, so numbers of different lengths end at the same ink.
        addText(grid.numberSize, cell + grid.numberEnd - numberWidth(q.number) * grid.numberSize,
                baseline, q.number);
        double x = cell + grid.textLeft;
        // A key with a marked number is drawn framed instead, and such a question draws no boxes.
        if (q.markLength > 0) {
            drawMarkedKey(q, grid, i, x);
            continue;
        }
        const QStringList pieces = q.text.split(AnswerBox);
        for (int p = 0; p < pieces.size(); ++p) {
            // Each box sits between two pieces, with boxSpace on both sides, and is centred on the
            // row's middle; for "3 + □ = 5" the pieces are "3 + " and " = 5", with one box between
            // them.
            if (p > 0) {
                x += grid.boxSpace;
                addBox(QRectF(x, grid.rowMiddle(i) - grid.boxHeight / 2, grid.boxWidth,
                              grid.boxHeight));
                x += grid.boxWidth + grid.boxSpace;
            }
            x = addExpression(grid.size, x, baseline, pieces[p]);
        }
    }
}

void PagePainter::drawMarkedKey(const PageQuestion& q, const ExpressionGridLayout& grid, int index,
                                double x) {
    const double baseline = grid.baseline(index);
    const double gap = KeyMarkGap * grid.size;
    const QString number = q.text.mid(q.markFrom, q.markLength);
    const QString before = q.text.left(q.markFrom);
    // addExpression returns where the part before the number ends, so the number starts one gap
    // after it.
    x = addExpression(grid.size, x, baseline, before) + gap;
    addText(grid.size, x, baseline, number);
    // The frame is padded by KeyMarkPad on each side and spans a digit's height plus that pad
    // above and below, centred on the row's middle.
    const double pad = KeyMarkPad * grid.size;
    const double height = (DigitHeight + 2 * KeyMarkPad) * grid.size;
    const double digits = width(number) * grid.size;
    addFrame(QRectF(x - pad, grid.rowMiddle(index) - height / 2, digits + 2 * pad, height));
    // The rest of the text starts one gap after the number's digits, clear of the frame's padding.
    addExpression(grid.size, x + digits + gap, baseline, q.text.mid(q.markFrom + q.markLength));
}

double PagePainter::expressionWidth(const QString& text) {
    double ems = 0;
    for (const ExpressionPiece& piece : expressionPieces(text)) {
        // Each piece's text, then its fraction's bar when it has one, in the same order
        // addExpression draws them.
        ems += width(piece.text);
        if (piece.hasFraction()) ems += fractionBar(piece);
    }
    return ems;
}

double PagePainter::fractionBar(const ExpressionPiece& piece) {
    // The bar spans the wider of numerator and denominator at the reduced fraction size, plus an
    // overhang at each end.
    return std::max(width(piece.numerator), width(piece.denominator)) * FractionScale +
           2 * FractionOverhang;
}

double PagePainter::addExpression(double size, double x, double baseline, const QString& text) {
    for (const ExpressionPiece& piece : expressionPieces(text)) {
        addText(size, x, baseline, piece.text);
        x += width(piece.text) * size;
        if (!piece.hasFraction()) continue;
        // The bar on the line of the signs, the numerator and denominator centred over it.
        const double small = size * FractionScale;
        const double bar = fractionBar(piece) * size;
        // The bar lies at the height of the middle of "+", so it lines up with the signs; the
        // numerator's baseline is a gap above it and the denominator's top a gap below.
        const double barY = baseline - m_signAxis * size;
        const double gap = FractionGap * size;
        const double middle = x + bar / 2;
        addText(small, middle - width(piece.numerator) * small / 2, barY - gap, piece.numerator);
        addText(small, middle - width(piece.denominator) * small / 2,
                barY + gap + DigitHeight * small, piece.denominator);
        // Kept as a rule and stroked with the other rules at the next flush.
        m_rules << QLineF(x, barY, x + bar, barY);
        x += bar;
    }
    // The end of the last piece, past any fraction bar, which drawExpressions uses to place the
    // next box.
    return x;
}
