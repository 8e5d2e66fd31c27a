#include "generate/core/sheet.h"

#include "generate/core/presets.h"
#include "generate/core/random_source.h"
#include "generate/core/recipe_questions.h"

#include <QSet>

#include <algorithm>

namespace {

// New seeds tried for a sheet whose questions repeat an earlier sheet's; a range so narrow that
// they all fail allows only a few different sheets.
constexpr int RepeatTries = 20;

bool twoNumbers(OperationMode mode) {
    return numbersIn(mode) == 2;
}

} // namespace

SheetMaking makeSheet(const Recipe& recipe, quint64 seed, DrawRules draws) {
    if (const QString problem = recipeProblem(recipe); !problem.isEmpty()) return {{}, problem};
    // A range that passes the gate always holds questions of the two-number modes.
    const bool classic = isPlain(recipe) && twoNumbers(recipe.mode);
    if (classic)
        draws = NewestDraws; // drawn as they always were
    else if (twoNumbers(recipe.mode) && draws == DrawRules::Original)
        draws = DrawRules::Counted; // the same draws, said one way
    if (!classic) {
        const RecipeJudgement judged = judgeRecipe(recipe, draws);
        if (!judged.possible) return {{}, ImpossibleRecipe};
        // A mixed sheet of one sign only would not be the sheet its heading promises.
        if (judged.signWithout)
            return {{}, signWithoutQuestionsProblem(recipe, *judged.signWithout)};
    }
    Sheet sheet{recipe, seed % SeedCount, -1, draws, {}};
    sheet.questions = recipeQuestions(recipe, sheet.seed, sheet.draws);
    return {sheet, QString()};
}

SheetMaking makePresetSheet(int preset, quint64 seed, DrawRules draws) {
    if (preset < 0 || preset >= presets().size()) return {{}, QStringLiteral("没有这个常用题型。")};
    // A preset's code names only its place: its sheets come from the rules it was added under,
    // or later ones while it is offered (those after the check character for a checked code).
    const Preset& chosen = presets()[preset];
    draws = std::max(draws, chosen.draws);
    if (!chosen.offered()) draws = std::min(draws, DrawRules::Counted);
    SheetMaking made = makeSheet(chosen.recipe, seed, draws);
    if (made.sheet) made.sheet->preset = preset;
    return made;
}

bool isClassicSheet(const Sheet& sheet) {
    return sheet.preset < 0 && twoNumbers(sheet.recipe.mode) && isPlain(sheet.recipe);
}

Presentation presentationOf(const Recipe& recipe) {
    // The grid has room for two numbers, no box in the middle of a question and none after "……".
    return twoNumbers(recipe.mode) && !recipe.options.blank && !recipe.options.remainder
               ? Presentation::Grid
               : Presentation::Expressions;
}

QString layoutProblem(const Sheet& sheet, SheetLayout layout) {
    if (layout == SheetLayout::AsPresented) return QString();
    const QString only = QStringLiteral("：竖式只列两个数的加、减、乘、除。");
    if (!twoNumbers(sheet.recipe.mode))
        return (sheet.recipe.options.brackets ? QStringLiteral("带括号的混合运算没有竖式")
                                              : QStringLiteral("三个数的混合运算没有竖式")) +
               only;
    if (sheet.recipe.options.blank) return QStringLiteral("求未知数的题没有竖式") + only;
    for (const Question& question : sheet.questions)
        if (!hasVerticalForm(question))
            return QStringLiteral("这个范围出的题有负数，没有竖式：请把最小值设为 0 或更大。");
    return QString();
}

QList<Sheet> classSet(const Sheet& first, int count, SeedSource& seeds) {
    const auto fingerprint = [](const Sheet& sheet) {
        QString all;
        for (const Question& question : sheet.questions)
            all += sheetText(question) + u' ';
        return all;
    };
    QList<Sheet> sheets{first};
    QSet<QString> seen{fingerprint(first)};
    QSet<quint64> seedsUsed{first.seed};
    while (sheets.size() < count) {
        Sheet sheet = first;
        QString questions;
        for (int tries = 0; tries < RepeatTries; ++tries) {
            do
                sheet.seed = seeds.next() % SeedCount;
            while (seedsUsed.contains(sheet.seed));
            sheet.questions = recipeQuestions(sheet.recipe, sheet.seed, sheet.draws);
            questions = fingerprint(sheet);
            if (!seen.contains(questions)) break;
        }
        seedsUsed.insert(sheet.seed);
        seen.insert(questions);
        sheets << sheet;
    }
    return sheets;
}
