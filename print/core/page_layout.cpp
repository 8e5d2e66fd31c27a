#include "print/core/page_layout.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

using namespace PageLayout;

namespace {

// Gaps in ems of the question font, apart from the one before the box.
constexpr double NumberGap = 0.3;
constexpr double SignGap = 0.15;      // the wide signs × and ÷ bring room of their own
constexpr double NarrowestSign = 0.9; // "+" and "-" are centred in this much room
constexpr double EqualsGap = 0.25;
constexpr double AnswerGap = 0.4;
constexpr double BoxGap = 1.5;  // mm
constexpr double ColumnGap = 2; // mm

// Baseline to baseline, in mm.
constexpr double TitleToWriting = 10;
constexpr double ToInfo = 9;
constexpr double InfoToRule = 3.5;
constexpr double RuleToGrid = 2;
constexpr double InfoSeparation = 2; // ems between the range text and the code

// The shares of the page width that the four writing fields take, and the room left after each.
constexpr double FieldShares[] = {0.32, 0.24, 0.24, 0.20};
constexpr double FieldGap = 5; // mm

// Sizes go down in steps of a hundredth of a millimetre, so that the pages of a set share a few
// sizes of the font rather than one each.
double stepDown(double size) {
    return std::floor(size * 100) / 100;
}

} // namespace

RowPlan planRows(int columns, int questionCount, const QList<int>& sections) {
    RowPlan plan;
    const QList<int> runs = sections.isEmpty() ? QList<int>{questionCount} : sections;
    for (const int count : runs) {
        if (!sections.isEmpty()) {
            plan.headingTop << plan.rows;
            plan.rows += HeadingRows;
        }
        for (int i = 0; i < count; ++i) {
            plan.column << i % columns;
            plan.rowTop << plan.rows + i / columns;
        }
        plan.rows += (count + columns - 1) / columns;
    }
    return plan;
}

HeaderLayout layoutHeader(double areaWidth, bool writingLine, double infoWidth) {
    HeaderLayout header;
    header.titleBaseline = InkTop * TitleSize;
    double baseline = header.titleBaseline;
    if (writingLine) {
        header.writingBaseline = baseline + TitleToWriting;
        baseline = header.writingBaseline;
    }
    if (infoWidth > 0) {
        header.infoSize = std::min(InfoSize, stepDown(areaWidth / (infoWidth + InfoSeparation)));
        header.infoBaseline = baseline + ToInfo;
        baseline = header.infoBaseline;
    }
    header.ruleY = baseline + InfoToRule;
    header.gridTop = header.ruleY + RuleToGrid;
    return header;
}

WritingField writingField(int field, double areaWidth, double labelWidth, double scoreTail) {
    double left = 0;
    for (int i = 0; i < field; ++i)
        left += FieldShares[i] * areaWidth;
    const double right = left + FieldShares[field] * areaWidth - FieldGap;
    WritingField place;
    place.labelLeft = left;
    place.ruleLeft = left + labelWidth * WritingSize;
    place.tailLeft = right - scoreTail * WritingSize;
    place.ruleRight = field == 3 ? place.tailLeft - 1 : right;
    return place;
}

GridLayout layoutGrid(QSizeF area, double top, const GridWidths& widths, bool boxes,
                      const QList<int>& sections) {
    GridLayout grid;
    const double columnWidth = (area.width() - (Columns - 1) * ColumnGap) / Columns;
    grid.columnPitch = columnWidth + ColumnGap;
    grid.top = top;
    grid.plan = planRows(Columns, Rows * Columns, sections);
    grid.rowPitch = (area.height() - top) / std::max<double>(Rows, grid.plan.rows);
    grid.boxHeight = std::min(AnswerBoxHeight, grid.rowPitch - 4);

    // Widths in ems of the question font, from the cell's left edge.
    const double sign = std::max(widths.sign, NarrowestSign);
    const double leftEnd = widths.number * NumberScale + NumberGap + widths.left;
    const double rightStart = leftEnd + SignGap + sign + SignGap;
    const double equalsLeft = rightStart + widths.right + EqualsGap;
    const double textEnd = equalsLeft + widths.equals;

    // The largest size up to the reading size at which the text and its box or answer fit.
    const double fits = boxes ? (columnWidth - BoxGap - SmallestAnswerBox) / textEnd
                              : columnWidth / (textEnd + AnswerGap + widths.answer);
    grid.size = std::min(QuestionSize, stepDown(fits));
    grid.numberSize = grid.size * NumberScale;
    grid.numberEnd = widths.number * grid.numberSize;
    grid.leftEnd = leftEnd * grid.size;
    grid.signCentre = (leftEnd + SignGap + sign / 2) * grid.size;
    grid.rightStart = rightStart * grid.size;
    grid.equalsLeft = equalsLeft * grid.size;
    if (boxes) {
        grid.boxLeft = textEnd * grid.size + BoxGap;
        grid.boxWidth = std::clamp(columnWidth - grid.boxLeft, SmallestAnswerBox, LargestAnswerBox);
    } else {
        grid.boxLeft = (textEnd + AnswerGap) * grid.size;
        grid.boxWidth = widths.answer * grid.size;
    }
    return grid;
}

double GridLayout::cellLeft(int index) const {
    return plan.column.value(index, index % Columns) * columnPitch;
}

double GridLayout::rowMiddle(int index) const {
    return top + (plan.rowTop.value(index, index / Columns) + 0.5) * rowPitch;
}

double GridLayout::baseline(int index) const {
    return rowMiddle(index) + DigitHeight * size / 2;
}

namespace {

constexpr double FormBoxPad = 4;   // mm beside the widest answer inside a box
constexpr double FormBoxSpace = 1; // mm

ExpressionGridLayout expressionGrid(QSizeF area, double top,
                                    const QList<ExpressionWidths>& questions, int columns, int rows,
                                    const QList<int>& sections) {
    ExpressionGridLayout grid;
    grid.columns = columns;
    grid.rows = rows;
    const double columnWidth = (area.width() - (columns - 1) * ColumnGap) / columns;
    grid.columnPitch = columnWidth + ColumnGap;
    grid.top = top;
    grid.plan = planRows(columns, int(questions.size()), sections);
    grid.rowPitch = (area.height() - top) / std::max<double>(rows, grid.plan.rows);
    grid.boxHeight = std::min(AnswerBoxHeight, grid.rowPitch - 4);
    grid.boxSpace = FormBoxSpace;
    double number = 0;
    double answer = 0;
    for (const ExpressionWidths& q : questions) {
        number = std::max(number, q.number);
        answer = std::max(answer, q.answer);
    }
    // Each question's width is linear in the size: ems that scale, millimetres that do not.
    double size = QuestionSize;
    for (const ExpressionWidths& q : questions) {
        const double ems = number * NumberScale + NumberGap + q.text + q.boxes * answer;
        const double fixed = q.boxes * (FormBoxPad + 2 * FormBoxSpace);
        size = std::min(size, (columnWidth - fixed) / ems);
    }
    grid.size = stepDown(size);
    grid.numberSize = grid.size * NumberScale;
    grid.numberEnd = number * grid.numberSize;
    grid.textLeft = grid.numberEnd + NumberGap * grid.size;
    grid.boxWidth = answer * grid.size + FormBoxPad;
    return grid;
}

} // namespace

ExpressionGridLayout layoutExpressionGrid(QSizeF area, double top,
                                          const QList<ExpressionWidths>& questions,
                                          const QList<int>& sections) {
    const ExpressionGridLayout wide = expressionGrid(area, top, questions, Columns, Rows, sections);
    if (wide.size >= SmallestQuestionSize) return wide;
    const ExpressionGridLayout narrow =
        expressionGrid(area, top, questions, NarrowColumns, NarrowRows, sections);
    return narrow.size > wide.size ? narrow : wide;
}

double ExpressionGridLayout::cellLeft(int index) const {
    return plan.column.value(index, index % columns) * columnPitch;
}

double ExpressionGridLayout::rowMiddle(int index) const {
    return top + (plan.rowTop.value(index, index / columns) + 0.5) * rowPitch;
}

double ExpressionGridLayout::baseline(int index) const {
    return rowMiddle(index) + DigitHeight * size / 2;
}
