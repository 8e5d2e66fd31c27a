#include "print/core/page_layout.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

using namespace PageLayout;

namespace {

// Baseline to baseline, in mm.
constexpr double TitleToWriting = 10;
constexpr double ToInfo = 9;
constexpr double InfoToRule = 3.5;
constexpr double RuleToGrid = 2;
constexpr double InfoSeparation = 2; // ems between the range text and the code

// The shares of the page width that the four writing fields take, and the room left after each.
constexpr double FieldShares[] = {0.32, 0.24, 0.24, 0.20};
constexpr double FieldGap = 5; // mm

} // namespace

double PageLayout::stepDown(double size) {
    return std::floor(size * 100) / 100;
}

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

double PageGrid::spread(QSizeF area, double gridTop, int count, const QList<int>& sections) {
    const double columnWidth = (area.width() - (columns - 1) * ColumnGap) / columns;
    columnPitch = columnWidth + ColumnGap;
    top = gridTop;
    plan = planRows(columns, count, sections);
    rowPitch = (area.height() - gridTop) / std::max<double>(rows, plan.rows);
    boxHeight = std::min(AnswerBoxHeight, rowPitch - 4);
    return columnWidth;
}

double PageGrid::rowOf(int index) const {
    return plan.rowTop.value(index, index / columns);
}

double PageGrid::cellLeft(int index) const {
    return plan.column.value(index, index % columns) * columnPitch;
}

double PageGrid::cellTop(int index) const {
    return top + rowOf(index) * rowPitch;
}

double PageGrid::rowMiddle(int index) const {
    return top + (rowOf(index) + 0.5) * rowPitch;
}

double PageGrid::baseline(int index) const {
    return rowMiddle(index) + DigitHeight * size / 2;
}
