#include "print/core/grid_page.h"

#include "base/core/readings.h"

#include <algorithm>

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

GridLayout layoutGrid(QSizeF area, double top, const GridWidths& widths, bool boxes,
                      const QList<int>& sections) {
    GridLayout grid;
    const double columnWidth = grid.spread(area, top, Rows * Columns, sections);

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
