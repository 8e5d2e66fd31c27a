/*
 * Turns a parsed command line into its first sheet: makeSheetOf builds it from the recipe and
 * seed, the sheet takes its preset's layout, and a --layout word then overrides that through
 * applyLayoutWord. Any refusal becomes the FirstSheet's problem, flattened to one line.
 */
#include "cli/core/command_sheets.h"

#include "base/core/echo_text.h"
#include "base/core/range_rules.h"
#include "generate/core/presentation.h"
#include "generate/core/presets.h"

namespace {

// --layout: the words each way of setting a sheet out goes by.
const struct {
    SheetLayout layout;
    QStringList words;
} LayoutWords[] = {
    {SheetLayout::Vertical, {QStringLiteral("vertical"), QStringLiteral("竖式")}},
    {SheetLayout::Written, {QStringLiteral("written"), QStringLiteral("列竖式")}},
};

} // namespace

QString applyLayoutWord(const QString& word, const QList<Sheet*>& sheets) {
    const QString trimmed = word.trimmed();
    for (const auto& choice : LayoutWords) {
        // Words match case-insensitively after trimming, so " Vertical " picks the vertical
        // layout.
        if (!choice.words.contains(trimmed, Qt::CaseInsensitive)) continue;
        for (Sheet* sheet : sheets) {
            // Sheets are set one by one, so on a refusal the sheets before it already hold the new
            // layout.
            if (const QString problem = layoutProblem(*sheet, choice.layout); !problem.isEmpty())
                return problem;
            sheet->layout = choice.layout;
        }
        return {};
    }
    return QStringLiteral("--layout 的取值“%1”无效：请给出 vertical（竖式）或 written（列竖式）")
        .arg(echoText(trimmed));
}

bool madeFromRecipe(const CommandLine& command) {
    return command.action == CommandLine::Action::SavePreset ||
           (command.action == CommandLine::Action::WriteSet && command.codes.isEmpty());
}

FirstSheet firstSheetOf(const CommandLine& command, quint64 seed) {
    // Refusals are one line, whatever line breaks the texts they quote hold.
    const auto refused = [](const QString& problem) {
        return FirstSheet{std::nullopt, problem.simplified(), {}};
    };
    SheetMaking made = makeSheetOf(command.recipe, seed);
    if (!made.sheet) return refused(made.problem);
    Sheet& sheet = *made.sheet;
    // The preset's layout goes first so that a --layout word, applied next, wins over it.
    if (sheet.preset >= 0) sheet.layout = presets()[sheet.preset].layout;
    if (command.layout)
        if (const QString problem = applyLayoutWord(*command.layout, {&sheet}); !problem.isEmpty())
            return refused(problem);
    FirstSheet first{sheet, {}, {}};
    // The narrow-range warning is added only for classic sheets.
    if (command.narrowRange && isClassicSheet(sheet)) first.warnings << RangeWarning::NarrowRange;
    return first;
}
