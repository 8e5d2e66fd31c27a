/*
 * Computes page geometry in millimetres for printed sheets: the header's baselines, the writing
 * fields on top, the rows and columns the questions fill, and the sizes a page of a given count
 * may try. planRows maps each question index to a column and a top row, adding heading rows before
 * each section. PageGrid::spread stores that plan with the pitches, and rowOf, cellLeft, cellTop
 * and baseline read it back. Fitted sizes go through stepDown, so rounding never pushes one past
 * the room it was fitted to.
 */
#include "print/core/page_layout.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>

using namespace PageLayout;

namespace {

// Baseline to baseline, in mm.
constexpr double TitleToWriting = 10;
constexpr double TitleToSubtitle = 7.5;
constexpr double WritingPitch = 9;
constexpr double ToInfo = 9;
constexpr double InfoToRule = 3.5;
constexpr double RuleToGrid = 2;
constexpr double InfoSeparation = 2; // ems between the range text and the code

// The shares of the page width that the four writing fields take, and the room left after each.
constexpr double FieldShares[] = {0.32, 0.24, 0.24, 0.20};
constexpr double FieldGap = 5; // mm

} // namespace

// Cuts to hundredths downward: 4.567 becomes 4.56, never 4.57.
double PageLayout::stepDown(double size) {
    return std::floor(size * 100) / 100;
}

RowPlan planRows(int columns, int questionCount, const QList<int>& sections) {
    RowPlan plan;
    // Without sections all questions form one run and no heading rows are added.
    const QList<int> runs = sections.isEmpty() ? QList<int>{questionCount} : sections;
    for (const int count : runs) {
        if (!sections.isEmpty()) {
            plan.headingTop << plan.rows;
            plan.rows += HeadingRows;
        }
        for (int i = 0; i < count; ++i) {
            plan.column << i % columns;
            // plan.rows is still the run's first row here, so index i of a run takes column i %
            // columns and that row plus i / columns.
            plan.rowTop << plan.rows + i / columns;
        }
        // Rounds up: 50 questions in 4 columns take 13 rows, the last holding 2.
        plan.rows += (count + columns - 1) / columns;
    }
    return plan;
}

HeaderLayout layoutHeader(double areaWidth, const HeaderLines& lines, double infoWidth) {
    HeaderLayout header;
    const double s = lines.scale;
    header.scale = s;
    // Without a title the first line's ink starts at the top all the same.
    double baseline = lines.title ? InkTop * TitleSize * s : InkTop * WritingSize * s - ToInfo * s;
    header.titleBaseline = baseline;
    // A subtitle is placed only under a title.
    if (lines.title && lines.subtitle) {
        header.subtitleBaseline = baseline + TitleToSubtitle * s;
        baseline = header.subtitleBaseline;
    }
    header.writingPitch = WritingPitch * s;
    for (int line = 0; line < lines.writing; ++line) {
        // The first writing line sits TitleToWriting below the previous baseline, and each later
        // one sits WritingPitch below the one before.
        baseline += (line == 0 ? TitleToWriting : WritingPitch) * s;
        if (line == 0) header.writingBaseline = baseline;
    }
    if (infoWidth > 0) {
        // infoWidth is in ems, so dividing the width by it gives the largest size that fits; the
        // result never exceeds InfoSize × scale.
        header.infoSize =
            std::min(InfoSize * s, stepDown(areaWidth / (infoWidth + InfoSeparation)));
        header.infoBaseline = baseline + ToInfo * s;
        baseline = header.infoBaseline;
    }
    header.ruleY = baseline + InfoToRule * s;
    header.gridTop = header.ruleY + RuleToGrid * s;
    return header;
}

// field is 0 to 3, and its left edge is the sum of the earlier shares: field 2 of a 180 mm area
// spans 100.8 mm to 100.8 + 43.2 − 5 = 139 mm.
WritingField writingField(int field, double areaWidth, double labelWidth, double scoreTail) {
    double left = 0;
    for (int i = 0; i < field; ++i)
        left += FieldShares[i] * areaWidth;
    const double right = left + FieldShares[field] * areaWidth - FieldGap;
    WritingField place;
    place.labelLeft = left;
    place.ruleLeft = left + labelWidth * WritingSize;
    place.tailLeft = right - scoreTail * WritingSize;
    // Only the last field keeps its rule 1 mm clear of the score tail; the others run to the
    // field's right edge.
    place.ruleRight = field == 3 ? place.tailLeft - 1 : right;
    return place;
}

int writingLineCount(int fields) {
    // Four fields to a line, rounded up: 5 fields take 2 lines.
    return (fields + 3) / 4;
}

QList<PlacedField> layoutWritingFields(double areaWidth, double size,
                                       const QList<FieldRoom>& fields) {
    QList<PlacedField> placed;
    const int lines = writingLineCount(int(fields.size()));
    // Lines of as even a count as may be, the longer first.
    qsizetype first = 0;
    for (int line = 0; line < lines; ++line) {
        // The fields left are divided by the lines left, rounded up, so earlier lines take the
        // extra: 7 fields on 2 lines split 4 then 3.
        const qsizetype count = (fields.size() - first + (lines - line) - 1) / (lines - line);
        const QList<FieldRoom> row = fields.mid(first, count);
        double weights = 0;
        for (const FieldRoom& field : row)
            weights += field.weight;
        double left = 0;
        for (const FieldRoom& field : row) {
            // Each field takes its weight's share of the full width minus FieldGap, and the next
            // field starts after that gap.
            const double right = left + field.weight / weights * areaWidth - FieldGap;
            PlacedField place;
            place.line = line;
            place.labelLeft = left;
            place.ruleLeft = left + field.labelWidth * size;
            place.tailLeft = right - field.tail * size;
            place.ruleRight = field.tail > 0 ? place.tailLeft - 1 : right;
            placed << place;
            left = right + FieldGap;
        }
        first += count;
    }
    return placed;
}

QList<PageFit> pageFits(int perPage, bool expressions) {
    // The sizes keep the numbers 1.35, 1.5 and 1.9 times as tall as at 50, with a little room.
    switch (perPage) {
    case 10:
        return {{2, 5, 9.6}, {1, 10, 9.6}};
    case 20:
        return {{2, 10, 7.6}, {1, 20, 7.6}};
    case 25:
        return {{3, 9, 6.8}, {2, 13, 6.8}, {1, 25, 6.8}};
    case 100:
        return {{5, 10, 3.6}, {4, 13, 3.6}, {3, 17, 3.6}};
    default:
        break;
    }
    // Every other count, 50 included, gets the default grid, and only expressions get the narrower
    // fallback.
    if (expressions)
        return {{Columns, Rows, QuestionSize}, {NarrowColumns, NarrowRows, QuestionSize}};
    return {{Columns, Rows, QuestionSize}};
}

double pageScale(double size) {
    // Sizes below 72% of QuestionSize count as 72%, so the scale is never below 0.72; QuestionSize
    // itself gives 1.
    return std::max(size, QuestionSize * 0.72) / QuestionSize;
}

double PageGrid::spread(QSizeF area, double gridTop, int count, const QList<int>& sections) {
    // Gaps lie only between columns: 4 columns have 3 gaps.
    const double columnWidth = (area.width() - (columns - 1) * ColumnGap) / columns;
    columnPitch = columnWidth + ColumnGap;
    top = gridTop;
    plan = planRows(columns, count, sections);
    // The larger of the fit's rows and the plan's rows is used, so heading rows shrink the pitch
    // instead of running off the page.
    rowPitch = (area.height() - gridTop) / std::max<double>(rows, plan.rows);
    return columnWidth;
}

void PageGrid::fitBoxes() {
    // Half as much taller as the questions: room for larger writing, yet no narrow tower.
    const double taller = (std::max(1.0, pageScale(size)) + 1) / 2;
    // The cap leaves at least 4 mm of every row outside its box.
    boxHeight = std::min(AnswerBoxHeight * taller, rowPitch - 4);
}

double PageGrid::rowOf(int index) const {
    // An index beyond the plan falls back to the plain row-major place, index / columns.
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
    // Half a digit height below the row's middle centres the digits vertically in the row.
    return rowMiddle(index) + DigitHeight * size / 2;
}
