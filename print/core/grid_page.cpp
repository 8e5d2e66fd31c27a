#include "print/core/grid_page.h"

#include "base/core/readings.h"

#include <algorithm>
#include <optional>

using namespace PageLayout;

namespace {

// Gaps in ems of the question font, apart from the one before the box.
constexpr double SignGap = 0.15;      // the wide signs × and ÷ bring room of their own
constexpr double NarrowestSign = 0.9; // "+" and "-" are centred in this much room
constexpr double EqualsGap = 0.25;
constexpr double AnswerGap = 0.4;
constexpr double BoxGap = 1.5; // mm

PageQuestion gridQuestion(int index, const Question& question, bool withAnswers) {
    return {questionNumber(index),
            numberToText(question.numbers[0]),
            operatorText(question.operators[0]),
            numberToText(question.numbers[1]),
            withAnswers ? numberToText(valueOf(question).value) : QString(),
            QString()};
}

} // namespace

void gridQuestions(SheetPage& page, const Sheet& sheet, bool withAnswers) {
    for (int i = 0; i < SheetQuestionCount; ++i)
        page.questions << gridQuestion(i, sheet.questions[size_t(i)], withAnswers);
}

namespace {

GridLayout gridIn(const PageFit& fit, QSizeF area, double top, const GridWidths& widths, bool boxes,
                  const QList<int>& sections, int count) {
    GridLayout grid;
    grid.columns = fit.columns;
    grid.rows = fit.rows;
    const double columnWidth = grid.spread(area, top, count, sections);
    const double scale = std::max(1.0, pageScale(fit.size));
    const double smallestBox = SmallestAnswerBox * scale;

    // Widths in ems of the question font, from the cell's left edge.
    const double sign = std::max(widths.sign, NarrowestSign);
    const double leftEnd = widths.number * NumberScale + NumberGap + widths.left;
    const double rightStart = leftEnd + SignGap + sign + SignGap;
    const double equalsLeft = rightStart + widths.right + EqualsGap;
    const double textEnd = equalsLeft + widths.equals;

    // The largest size up to the reading size at which the text and its box or answer fit.
    const double fits = boxes ? (columnWidth - BoxGap - smallestBox) / textEnd
                              : columnWidth / (textEnd + AnswerGap + widths.answer);
    grid.size = std::min(fit.size, stepDown(fits));
    grid.fitBoxes();
    grid.numberSize = grid.size * NumberScale;
    grid.numberEnd = widths.number * grid.numberSize;
    grid.leftEnd = leftEnd * grid.size;
    grid.signCentre = (leftEnd + SignGap + sign / 2) * grid.size;
    grid.rightStart = rightStart * grid.size;
    grid.equalsLeft = equalsLeft * grid.size;
    if (boxes) {
        grid.boxLeft = textEnd * grid.size + BoxGap;
        grid.boxWidth =
            std::clamp(columnWidth - grid.boxLeft, smallestBox, LargestAnswerBox * scale);
    } else {
        grid.boxLeft = (textEnd + AnswerGap) * grid.size;
        grid.boxWidth = widths.answer * grid.size;
    }
    return grid;
}

} // namespace

GridLayout layoutGrid(QSizeF area, double top, const GridWidths& widths, bool boxes,
                      const QList<int>& sections, int perPage, int count) {
    std::optional<GridLayout> best;
    for (const PageFit& fit : pageFits(perPage, false)) {
        const GridLayout grid = gridIn(fit, area, top, widths, boxes, sections, count);
        if (grid.size >= fit.size) return grid;
        if (!best || grid.size > best->size) best = grid;
    }
    return *best;
}
