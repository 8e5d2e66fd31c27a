#include "generate/core/recipe_words.h"

#include "base/core/mode_captions.h"
#include "base/core/readings.h"
#include "generate/core/exact_questions.h"
#include "generate/core/option_table.h"
#include "generate/core/presets.h"
#include "generate/core/recipe.h"
#include "generate/core/sheet.h"

#include <QStringList>

QString rangeText(const Recipe& recipe) {
    const auto captions = rangeCaptions(recipe.mode);
    if (!captions) return QString();
    return captions->max + numberToText(recipe.max) + QStringLiteral("　") + captions->min +
           numberToText(recipe.min);
}

QString optionInWords(const Recipe& recipe, FormOption option) {
    if (!isSet(recipe.options, option)) return {};
    return optionRow(option).words(recipe);
}

QString recipeInWords(const Recipe& r) {
    QStringList parts;
    if (r.mode == OperationMode::Combined) parts << modeCaption(r.mode);
    const auto captions = rangeBounds(r.mode);
    // Decimals and fractions take the largest value alone, for every number and result.
    if (hasExactNumbers(r)) {
        parts << QStringLiteral("数和得数都不超过 ") + numberToText(r.max);
    } else if (captions) {
        parts << captions->max + numberToText(r.max);
        // A smallest value of 0 goes without saying where it is a lower bound.
        if (r.min != 0 || minBoundsRightOperand(r.mode))
            parts << captions->min + numberToText(r.min);
    }
    for (int i = 0; i < FormOptionCount; ++i)
        if (const QString words = optionInWords(r, FormOption(i)); !words.isEmpty()) parts << words;
    return parts.join(QStringLiteral(" · "));
}

QString unitName(int preset) {
    return preset >= 0 && preset < presets().size() ? presets()[preset].name : QString();
}

QString partInWords(const SheetPart& part) {
    if (const QString unit = unitName(part.preset); !unit.isEmpty()) return unit;
    // The words of the seventh tab's recipes begin with its caption.
    const QString words = recipeInWords(part.recipe);
    if (part.recipe.mode == OperationMode::Combined) return words;
    return words.isEmpty() ? modeCaption(part.recipe.mode)
                           : modeCaption(part.recipe.mode) + QStringLiteral(" · ") + words;
}

QString partWithCount(const SheetPart& part) {
    return QStringLiteral("%1（%2题）").arg(partInWords(part)).arg(part.count);
}

QString sheetRecipeInWords(const SheetRecipe& recipe) {
    if (recipe.parts.size() == 1) return partInWords(recipe.parts.first());
    QStringList parts;
    for (const SheetPart& part : recipe.parts)
        parts << partWithCount(part);
    return (recipe.shuffled ? QStringLiteral("打乱顺序：") : QString()) +
           parts.join(QStringLiteral("；"));
}

QString recipeWords(const Sheet& sheet) {
    if (sheet.practice > 0) return PracticeWords;
    // A sheet of several parts is one form of its own: its parts, each with its count.
    if (!sheet.parts.isEmpty()) {
        QStringList parts;
        for (const SheetPart& part : sheet.parts)
            parts << partWithCount(part);
        return QStringLiteral("组卷：") + parts.join(QStringLiteral("；"));
    }
    const QString unit = unitName(sheet.preset);
    QStringList parts{unit.isEmpty() ? modeCaption(sheet.recipe.mode) : unit};
    if (const QString words = recipeInWords(sheet.recipe); !words.isEmpty()) parts << words;
    parts.removeDuplicates(); // 综合运算 names its mode in its words too
    return parts.join(QStringLiteral(" · "));
}
