#include "record/core/practice_sheet.h"

#include "generate/core/sheet.h"
#include "generate/core/sheet_code.h"

#include <QSet>

#include <algorithm>

std::optional<Question> questionOfText(const QString& text) {
    if (std::optional<Question> exact = readExactExpression(text)) return exact;
    const std::optional<ShownQuestion> shown = readExpression(text);
    if (!shown) return std::nullopt;
    Question question = shown->question;
    if (question.missing >= 0) {
        const std::optional<qint64> missing = solveMissing(question, shown->shownResult);
        if (!missing) return std::nullopt;
        question.numbers[size_t(question.missing)] = *missing;
    }
    return question;
}

namespace {

// The fresh questions of one recipe: its sheets drawn one after another as they run out.
struct Draw {
    SheetRecipe recipe;
    quint64 place = 0; // among the recipes of the sheet
    SheetQuestions questions{};
    int next = SheetQuestionCount; // none drawn yet
    int sheets = 0;
};

// Enough sheets of a recipe to find fresh questions among those already on the sheet.
constexpr int SheetsPerRecipe = 8;

// The recipe's next question not yet on the sheet, its sheets drawn from seeds of the practice
// sheet's own; none once SheetsPerRecipe sheets have nothing more.
std::optional<Question> nextFresh(Draw& draw, const QSet<QString>& onSheet, quint64 seed) {
    for (;;) {
        if (draw.next == SheetQuestionCount) {
            if (draw.sheets == SheetsPerRecipe) return std::nullopt;
            const quint64 drawSeed =
                (seed * 1000003 + draw.place * 7919 + quint64(draw.sheets)) % SeedCount;
            ++draw.sheets;
            const SheetMaking made = makeSheetOf(draw.recipe, drawSeed);
            if (!made.sheet) continue;
            draw.questions = made.sheet->questions;
            draw.next = 0;
        }
        const Question& question = draw.questions[size_t(draw.next++)];
        if (!onSheet.contains(expressionText(question))) return question;
    }
}

} // namespace

std::optional<SheetQuestions> practiceQuestions(const MistakeBook& book, quint64 seed) {
    QList<Question> chosen;
    QSet<QString> onSheet;
    QList<Draw> draws;
    const auto add = [&](const Question& question) {
        const QString text = expressionText(question);
        if (onSheet.contains(text)) return;
        onSheet.insert(text);
        chosen.append(question);
    };
    for (const MistakeGroup& group : book.open) {
        for (const Mistake& mistake : group.mistakes) {
            if (chosen.size() == SheetQuestionCount) break;
            const std::optional<Question> question = questionOfText(mistake.question);
            if (!question) continue;
            add(*question);
            const CodeReading reading = readSheetCode(mistake.sheet);
            if (!reading.sheet) continue;
            const SheetRecipe recipe = recipeOf(*reading.sheet);
            if (std::none_of(draws.begin(), draws.end(),
                             [&recipe](const Draw& d) { return d.recipe == recipe; }))
                draws.append({recipe, quint64(draws.size())});
        }
    }
    if (chosen.isEmpty()) return std::nullopt;

    // Fresh questions, a recipe at a time.
    const qsizetype mistakes = chosen.size();
    for (qsizetype turn = 0; chosen.size() < SheetQuestionCount && !draws.isEmpty();) {
        const qsizetype place = turn % draws.size();
        const std::optional<Question> question = nextFresh(draws[place], onSheet, seed);
        if (!question) {
            draws.removeAt(place);
            continue;
        }
        add(*question);
        ++turn;
    }
    // A book whose sheets cannot be drawn again, or hold too few questions: the mistakes again.
    for (qsizetype i = 0; chosen.size() < SheetQuestionCount; ++i)
        chosen.append(chosen[i % mistakes]);

    SheetQuestions questions{};
    std::copy(chosen.begin(), chosen.end(), questions.begin());
    return questions;
}
