#include "print/core/expression_page.h"

#include "base/core/readings.h"

#include <QRegularExpression>

#include <algorithm>
#include <optional>

using namespace PageLayout;

namespace {

constexpr double FormBoxPad = 4;   // mm beside the widest answer inside a box
constexpr double FormBoxSpace = 1; // mm

// An expression with its boxes, or on a key the whole equation.
PageQuestion expressionQuestion(int index, const Question& question, bool withAnswers) {
    PageQuestion page;
    page.number = questionNumber(index);
    page.text = withAnswers ? keyText(question) : sheetText(question);
    if (withAnswers && question.missing >= 0) {
        // The key's equation is the sheet's with the box filled in.
        page.markFrom = sheetText(question).indexOf(AnswerBox);
        page.markLength = pupilAnswerText(question).size();
    }
    return page;
}

ExpressionGridLayout expressionGrid(QSizeF area, double top,
                                    const QList<ExpressionWidths>& questions, const PageFit& fit,
                                    const QList<int>& sections) {
    ExpressionGridLayout grid;
    grid.columns = fit.columns;
    grid.rows = fit.rows;
    const double columnWidth = grid.spread(area, top, int(questions.size()), sections);
    grid.boxSpace = FormBoxSpace;
    double number = 0;
    double answer = 0;
    for (const ExpressionWidths& q : questions) {
        number = std::max(number, q.number);
        answer = std::max(answer, q.answer);
    }
    // Larger print has roomier boxes.
    const double pad = FormBoxPad * std::max(1.0, pageScale(fit.size));
    // Each question's width is linear in the size: ems that scale, millimetres that do not.
    double size = fit.size;
    for (const ExpressionWidths& q : questions) {
        const double ems = number * NumberScale + NumberGap + q.text + q.boxes * answer;
        const double fixed = q.boxes * (pad + 2 * FormBoxSpace);
        size = std::min(size, (columnWidth - fixed) / ems);
    }
    // A stacked fraction keeps clear of the rows above and below.
    const bool stacked = std::any_of(questions.begin(), questions.end(),
                                     [](const ExpressionWidths& q) { return q.stacked; });
    if (stacked) size = std::min(size, (grid.rowPitch / 2 - FractionClearance) / FractionReach);
    grid.size = stepDown(size);
    grid.fitBoxes();
    grid.numberSize = grid.size * NumberScale;
    grid.numberEnd = number * grid.numberSize;
    grid.textLeft = grid.numberEnd + NumberGap * grid.size;
    grid.boxWidth = answer * grid.size + pad;
    return grid;
}

} // namespace

void expressionQuestions(SheetPage& page, const Sheet& sheet, bool withAnswers) {
    for (int i = 0; i < SheetQuestionCount; ++i) {
        const Question& question = sheet.questions[size_t(i)];
        page.questions << expressionQuestion(i, question, withAnswers);
        if (withAnswers) continue;
        const Answer answer = pupilAnswer(question);
        page.boxDigits = std::max({page.boxDigits, int(pupilAnswerText(question).size()),
                                   int(numberToText(answer.remainder).size())});
    }
}

QList<ExpressionPiece> expressionPieces(const QString& text) {
    static const QRegularExpression fraction(QStringLiteral("又?(\\d+)/(\\d+)"));
    QList<ExpressionPiece> pieces;
    qsizetype from = 0;
    for (const QRegularExpressionMatch& match : fraction.globalMatch(text)) {
        pieces << ExpressionPiece{text.mid(from, match.capturedStart() - from), match.captured(1),
                                  match.captured(2)};
        from = match.capturedEnd();
    }
    if (from < text.size()) pieces << ExpressionPiece{text.mid(from), {}, {}};
    return pieces;
}

ExpressionGridLayout layoutExpressionGrid(QSizeF area, double top,
                                          const QList<ExpressionWidths>& questions,
                                          const QList<int>& sections, int perPage) {
    // At 50 a page four columns are kept down to SmallestQuestionSize; a page of larger print
    // keeps its fit's size or takes the next.
    std::optional<ExpressionGridLayout> best;
    for (const PageFit& fit : pageFits(perPage, true)) {
        const ExpressionGridLayout grid = expressionGrid(area, top, questions, fit, sections);
        const double keeps = perPage == DefaultPerPage ? SmallestQuestionSize : fit.size;
        if (grid.size >= keeps) return grid;
        if (!best || grid.size > best->size) best = grid;
    }
    return *best;
}
