#include "generate/core/sheet.h"

#include "base/core/mode_captions.h"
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

// Each part of a sheet of several parts draws from a seed of its own, and the order of a shuffled
// sheet from one more, all fixed by the sheet's seed (SplitMix64's finaliser).
quint64 partSeed(quint64 seed, int part) {
    quint64 z = seed + quint64(part + 1) * 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return (z ^ (z >> 31)) % SeedCount;
}

// Where each slot of a shuffled sheet takes its question from, in the sections' order.
QList<int> shuffledOrder(quint64 seed) {
    QList<int> order(SheetQuestionCount);
    for (int i = 0; i < SheetQuestionCount; ++i)
        order[i] = i;
    const auto random = makeSeededRandom(partSeed(seed, MaxParts));
    for (int i = SheetQuestionCount - 1; i > 0; --i)
        std::swap(order[i], order[int(random->randomInRange(0, i))]);
    return order;
}

QString partProblem(int part, const QString& problem) {
    return QStringLiteral("第 %1 部分：%2").arg(part + 1).arg(problem);
}

} // namespace

namespace {

// A part of a sheet of several parts asks for its first questions only, and how many different
// questions its recipe allows; the pools that judge it give both, so it costs one making of them.
struct PartDraw {
    int questions = SheetQuestionCount;
    std::optional<quint64> different;
};

SheetMaking makeCountedSheet(const Recipe& recipe, quint64 seed, DrawRules draws, PartDraw* part) {
    if (const QString problem = recipeProblem(recipe); !problem.isEmpty()) return {{}, problem};
    // A range that passes the gate always holds questions of the two-number modes.
    const bool classic = isPlain(recipe) && twoNumbers(recipe.mode);
    if (classic)
        draws = NewestDraws; // drawn as they always were
    else if (twoNumbers(recipe.mode) && draws == DrawRules::Original)
        draws = DrawRules::Counted; // the same draws, said one way
    Sheet sheet;
    sheet.recipe = recipe;
    sheet.seed = seed % SeedCount;
    sheet.draws = draws;
    if (classic) {
        sheet.questions = recipeQuestions(recipe, sheet.seed, sheet.draws);
        return {sheet, QString()};
    }
    const RecipeDraw drawn =
        drawRecipe(recipe, sheet.seed, draws, part ? part->questions : SheetQuestionCount);
    if (!drawn.judged.possible) return {{}, ImpossibleRecipe};
    // A mixed sheet of one sign only would not be the sheet its heading promises.
    if (drawn.judged.signWithout)
        return {{}, signWithoutQuestionsProblem(recipe, *drawn.judged.signWithout)};
    sheet.questions = drawn.questions;
    if (part) part->different = drawn.count;
    return {sheet, QString()};
}

SheetMaking makeCountedPresetSheet(int preset, quint64 seed, DrawRules draws, PartDraw* part) {
    if (preset < 0 || preset >= presets().size()) return {{}, QStringLiteral("没有这个常用题型。")};
    // A preset's code names only its place: its sheets come from the rules it was added under,
    // or later ones while it is offered (those after the check character for a checked code), and
    // none newer than those of the day it stopped being offered.
    const Preset& chosen = presets()[preset];
    draws = std::max(draws, chosen.draws);
    draws = std::min(draws, chosen.lastDraws);
    SheetMaking made = makeCountedSheet(chosen.recipe, seed, draws, part);
    if (made.sheet) made.sheet->preset = preset;
    return made;
}

} // namespace

SheetMaking makeSheet(const Recipe& recipe, quint64 seed, DrawRules draws) {
    return makeCountedSheet(recipe, seed, draws, nullptr);
}

SheetMaking makePresetSheet(int preset, quint64 seed, DrawRules draws) {
    return makeCountedPresetSheet(preset, seed, draws, nullptr);
}

SheetMaking makeMixedSheet(const QList<SheetPart>& parts, bool shuffled, quint64 seed) {
    if (parts.size() < MinParts || parts.size() > MaxParts)
        return {{}, QStringLiteral("组卷须有 %1 到 %2 个部分。").arg(MinParts).arg(MaxParts)};
    int total = 0;
    for (const SheetPart& part : parts) {
        if (part.count < 1 || part.count > SheetQuestionCount)
            return {{},
                    QStringLiteral("组卷的每个部分须有 1 到 %1 道题。").arg(SheetQuestionCount)};
        total += part.count;
    }
    if (total != SheetQuestionCount)
        return {{},
                QStringLiteral("组卷各部分的题数加起来须是 %1，现在是 %2。")
                    .arg(SheetQuestionCount)
                    .arg(total)};

    Sheet sheet;
    sheet.seed = seed % SeedCount;
    sheet.shuffled = shuffled;
    QList<Question> inOrder;
    for (int i = 0; i < parts.size(); ++i) {
        const SheetPart& part = parts[i];
        const quint64 own = partSeed(sheet.seed, i);
        PartDraw drawn{part.count, std::nullopt};
        const SheetMaking made = part.preset >= 0
                                     ? makeCountedPresetSheet(part.preset, own, NewestDraws, &drawn)
                                     : makeCountedSheet(part.recipe, own, NewestDraws, &drawn);
        const std::optional<quint64>& count = drawn.different;
        if (!made.sheet) return {{}, partProblem(i, made.problem)};
        const Recipe& recipe = made.sheet->recipe;
        if (recipe.options.distinct) {
            if (count && *count < quint64(part.count))
                return {{},
                        partProblem(i, QStringLiteral("这个范围只能出 %1 道不同的题，不够 %2 "
                                                      "道：请减少题数或放宽范围。")
                                           .arg(*count)
                                           .arg(part.count))};
        }
        sheet.parts << SheetPart{recipe, part.preset, part.count};
        for (int q = 0; q < part.count; ++q)
            inOrder << made.sheet->questions[size_t(q)];
    }
    sheet.recipe = sheet.parts.first().recipe;
    const QList<int> order = shuffled ? shuffledOrder(sheet.seed) : QList<int>();
    for (int slot = 0; slot < SheetQuestionCount; ++slot)
        sheet.questions[size_t(slot)] = inOrder[shuffled ? order[slot] : slot];
    return {sheet, QString()};
}

SheetMaking makeSheetOf(const SheetRecipe& recipe, quint64 seed) {
    if (recipe.parts.size() != 1) return makeMixedSheet(recipe.parts, recipe.shuffled, seed);
    const SheetPart& only = recipe.parts.first();
    return only.preset >= 0 ? makePresetSheet(only.preset, seed) : makeSheet(only.recipe, seed);
}

SheetRecipe recipeOf(const Sheet& sheet) {
    if (!sheet.parts.isEmpty()) return {sheet.parts, sheet.shuffled};
    return {{SheetPart{sheet.recipe, sheet.preset, SheetQuestionCount}}, false};
}

Sheet redrawn(const Sheet& sheet, quint64 seed) {
    if (sheet.parts.isEmpty()) {
        Sheet again = sheet;
        again.seed = seed % SeedCount;
        again.questions = recipeQuestions(again.recipe, again.seed, again.draws);
        return again;
    }
    // The parts made a sheet once, and every seed gives them one.
    Sheet again = *makeMixedSheet(sheet.parts, sheet.shuffled, seed).sheet;
    again.layout = sheet.layout;
    return again;
}

QList<int> partOfSlots(const Sheet& sheet) {
    QList<int> parts;
    for (int i = 0; i < sheet.parts.size(); ++i)
        parts += QList<int>(sheet.parts[i].count, i);
    if (parts.isEmpty()) return QList<int>(SheetQuestionCount, 0);
    if (!sheet.shuffled) return parts;
    const QList<int> order = shuffledOrder(sheet.seed);
    QList<int> owners(SheetQuestionCount);
    for (int slot = 0; slot < SheetQuestionCount; ++slot)
        owners[slot] = parts[order[slot]];
    return owners;
}

bool isClassicSheet(const Sheet& sheet) {
    return sheet.parts.isEmpty() && sheet.preset < 0 && twoNumbers(sheet.recipe.mode) &&
           isPlain(sheet.recipe);
}

QList<Sheet> classSet(const Sheet& first, int count, SeedSource& seeds) {
    // A practice sheet is one of a kind: its questions are the pupil's, not a recipe's.
    if (first.practice > 0) return {first};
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
            quint64 seed = 0;
            do
                seed = seeds.next() % SeedCount;
            while (seedsUsed.contains(seed));
            sheet = redrawn(first, seed);
            questions = fingerprint(sheet);
            if (!seen.contains(questions)) break;
        }
        seedsUsed.insert(sheet.seed);
        seen.insert(questions);
        sheets << sheet;
    }
    return sheets;
}
