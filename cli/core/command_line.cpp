/*
 * Turns the decoded argument list into a CommandLine value that names one action and carries what
 * that action needs. parseCommandLine registers every entry of commandLineOptions on a
 * QCommandLineParser, then settles the action in a fixed order: --list-presets, --edition, --help
 * and --version, the preset-file actions, --shuffle, --save-preset, --export-history and --pupil,
 * and last a set made from codes, a preset, a mix or a recipe. The helpers only read the parser;
 * the set readers take a CommandLine by value and return it filled. Every refusal goes through
 * failure, so it becomes action Fail with exit code 2 and a one-line Chinese message.
 */
#include "cli/core/command_line.h"

#include "cli/core/command_line_options.h"
#include "cli/core/command_sheets.h"

#include "base/core/echo_text.h"
#include "base/core/mode_captions.h"
#include "base/core/operation_mode.h"
#include "base/core/range_rules.h"
#include "base/core/readings.h"
#include "generate/core/option_table.h"
#include "generate/core/presentation.h"
#include "generate/core/presets.h"
#include "record/core/check_record.h"
#include "settings/core/own_presets.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>

namespace {

// The error as one line, whatever line breaks the texts it quotes hold.
CommandLine failure(const QString& line) {
    CommandLine command;
    command.action = CommandLine::Action::Fail;
    command.exitCode = 2;
    // simplified() trims both ends and collapses every run of whitespace, line breaks included,
    // into one space, so a quoted name that holds a newline still gives a single-line error.
    command.output = line.simplified();
    return command;
}

// 1 … ModeCount in tab order (full-width digits too, as every number option reads them), or the
// tab's caption.
std::optional<OperationMode> readMode(const QString& text) {
    const QString mode = text.trimmed();
    // An empty optional never equals m + 1, so text that is not a number can still match a caption
    // in the same pass; "3" gives number 3, which matches at m = 2.
    const std::optional<qint64> number = readWholeNumber(mode);
    for (int m = 0; m < ModeCount; ++m)
        if (number == m + 1 || mode == modeCaption(OperationMode(m))) return OperationMode(m);
    return std::nullopt;
}

// The option an argument names, without its dashes and any "=value".
QString optionName(const QString& argument) {
    // Only the text before the first '=' counts, and every leading dash is removed: "--max=5" and
    // "-max" both give "max". An argument with no dash comes back unchanged, so callers test
    // startsWith('-') themselves.
    QString name = argument.section(u'=', 0, 0);
    while (name.startsWith(u'-'))
        name.remove(0, 1);
    return name;
}

const CommandLineOption* findOption(const QString& name) {
    // Returns the first entry whose names include the name, or nullptr when none does.
    for (const CommandLineOption& option : commandLineOptions())
        if (option.names.contains(name)) return &option;
    return nullptr;
}

// Why the parser stopped, in Chinese: its own texts are English.
QString parseError(const QCommandLineParser& parser, const QStringList& arguments) {
    // Index 0 is the program name, so the search below looks only at what the user typed.
    const QStringList options = arguments.mid(1);
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString unknown = parser.unknownOptionNames().first();
        // The parser reports the unknown name without dashes; the loop below swaps in the form
        // actually typed ("-foo" or "--foo", any "=value" cut off), the last matching argument
        // winning, so the message echoes the user's own spelling.
        QString typed = dashed(unknown);
        for (const QString& argument : options)
            if (argument.startsWith(u'-') && optionName(argument) == unknown)
                typed = argument.section(u'=', 0, 0);
        return QStringLiteral("未知的选项：%1").arg(echoText(typed)) + HelpHint;
    }
    // Catches a flag given a value, as "--answers=1": the option is known but has no valueName.
    for (const QString& argument : options) {
        const CommandLineOption* option = findOption(optionName(argument));
        if (argument.startsWith(u'-') && argument.contains(u'=') && option &&
            option->valueName.isEmpty())
            return QStringLiteral("选项 %1 不带取值").arg(dashed(optionName(argument))) + HelpHint;
    }
    // The parser takes the following argument as an option's value, so only the last argument can
    // be left without one; "--max" at the very end gives the "缺少取值" message.
    const QString& last = arguments.last();
    if (const CommandLineOption* option = findOption(optionName(last));
        option && last.startsWith(u'-') && !last.contains(u'=') && !option->valueName.isEmpty())
        return QStringLiteral("选项 %1 缺少取值 %2").arg(echoText(last), option->valueName) +
               HelpHint;
    // Reached when none of the known causes fits.
    return QStringLiteral("命令行有误，无法读取") + HelpHint;
}

// --sheets read into the command; the reason in Chinese when it cannot be.
QString sheetsProblem(const QCommandLineParser& parser, CommandLine& command) {
    // An absent --sheets reads as "1", so the default passes through the same reading and bounds
    // as a typed value.
    const QString sheetsText = parser.isSet(QStringLiteral("sheets"))
                                   ? parser.value(QStringLiteral("sheets"))
                                   : QStringLiteral("1");
    const std::optional<qint64> sheets = readWholeNumber(sheetsText);
    // An unreadable text gives nullopt and is refused like an out-of-range number; full-width
    // digits read as ordinary ones.
    if (!sheets || *sheets < 1 || *sheets > MostSheetsFromCommandLine)
        return QStringLiteral("份数“%1”无效：请给出 1–%2 的整数")
            .arg(echoText(sheetsText))
            .arg(MostSheetsFromCommandLine);
    command.sheets = int(*sheets);
    return {};
}

// The first form option given, for the commands that take none.
std::optional<QString> anyFormOption(const QCommandLineParser& parser) {
    // Rows are tried in commandOptions order and TrivialOption only after all of them, so the
    // message names the first form option found that way.
    for (const OptionRow* row : commandOptions())
        if (parser.isSet(commandWord(*row))) return commandWord(*row);
    if (parser.isSet(TrivialOption)) return TrivialOption;
    return std::nullopt;
}

// The form options read into the options, each checked against the mode; the reason in Chinese
// when one cannot be used.
QString readForms(const QCommandLineParser& parser, OperationMode mode, FormOptions& options) {
    const auto given = [&parser](FormOption option) {
        return parser.isSet(commandWord(optionRow(option)));
    };
    // The pairwise clashes are refused before any value is read, so they are reported even when a
    // value beside them is also invalid.
    if (given(FormOption::Decimals) && given(FormOption::Fractions))
        return QStringLiteral("--decimals 和 --fractions 不能同时给出");
    if (given(FormOption::Denominator) && !given(FormOption::Fractions))
        return QStringLiteral("--denominator 只与 --fractions 同用");
    for (const OptionRow* row : commandOptions()) {
        const QString name = commandWord(*row);
        if (!parser.isSet(name)) continue;
        // The first given option that does not fit the mode stops the reading, and the mode's
        // caption goes into the message.
        if (!row->fits(mode))
            return QStringLiteral("选项 --%1 不能用于%2").arg(name, modeCaption(mode));
        // A row without a valueName is a flag; giving it stores 1.
        if (!row->valueName) {
            row->set(options, 1);
            continue;
        }
        const QString value = parser.value(name);
        // readValue yields nullopt for a value the row cannot take, and the message then adds the
        // row's own UTF-16 hint.
        const std::optional<quint32> read = row->readValue(value);
        if (!read)
            return QStringLiteral("--%1 的取值“%2”无效：%3")
                .arg(name, echoText(value), QString::fromUtf16(row->valueHint));
        row->set(options, *read);
    }
    // The trivial option has no row of its own: it clears noTrivial, which startingOptions may
    // have set. Because the rows loop has already stored the no-trivial flag by this point, giving
    // both is refused here.
    if (parser.isSet(TrivialOption)) {
        const QString noTrivial = commandWord(optionRow(FormOption::NoTrivial));
        if (parser.isSet(noTrivial))
            return QStringLiteral("--%1 和 --%2 不能同时给出").arg(TrivialOption, noTrivial);
        options.noTrivial = false;
    }
    return {};
}

} // namespace
namespace {

CommandLine simpleAction(CommandLine::Action action, const QString& output) {
    CommandLine command;
    command.action = action;
    command.output = output;
    return command;
}

// --help and --version, which stop at once.
std::optional<CommandLine> immediateAction(const QCommandLineParser& parser) {
    // --help is checked before --version, so giving both prints the help.
    if (parser.isSet(QStringLiteral("help")))
        return simpleAction(CommandLine::Action::Help, helpText());
    if (parser.isSet(QStringLiteral("version")))
        return simpleAction(CommandLine::Action::Version, versionText());
    return std::nullopt;
}

// What every set needs: no stray argument, an option given twice, a file to write.
QString setProblem(const QCommandLineParser& parser) {
    // Stray positional arguments are refused before anything else about the set.
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("多余的参数：%1")
                   .arg(echoText(parser.positionalArguments().first())) +
               HelpHint;
    // Options that may appear only once; the loop below adds every form option that takes a value.
    // Flags given twice are not refused.
    QStringList once = {
        QStringLiteral("pdf"),    QStringLiteral("text"), QStringLiteral("max"),
        QStringLiteral("min"),    QStringLiteral("mode"), QStringLiteral("sheets"),
        QStringLiteral("preset"), QStringLiteral("mix"),  LayoutOption,
        QStringLiteral("png"),    QStringLiteral("dpi"),  QStringLiteral("per-page"),
        QStringLiteral("fields"), QStringLiteral("title")};
    for (const OptionRow* row : commandOptions())
        if (row->valueName) once << commandWord(*row);
    for (const QString& name : once)
        if (parser.values(name).size() > 1)
            return QStringLiteral("选项 --%1 只能给出一次").arg(name);
    const QString pdf = parser.value(QStringLiteral("pdf"));
    const QString text = parser.value(QStringLiteral("text"));
    // A set must be written somewhere: at least one of --pdf, --png or --text.
    if (pdf.isEmpty() && text.isEmpty() && parser.value(QStringLiteral("png")).isEmpty())
        return QStringLiteral("缺少 --pdf FILE、--png PREFIX 或 --text FILE：请给出要写入的文件") +
               HelpHint;
    if (!pdf.isEmpty() && pdf == text)
        return QStringLiteral("--pdf 和 --text 不能写入同一个文件“%1”").arg(echoText(pdf));
    return {};
}

// --per-page, --fields, --title, --png and --dpi read into the command; the reason in Chinese
// when one cannot be.
QString pageProblem(const QCommandLineParser& parser, CommandLine& command) {
    // png is read before --dpi so that --dpi can be refused when no prefix was given; it stays
    // empty when --png is absent.
    command.png = parser.value(QStringLiteral("png"));
    if (parser.isSet(QStringLiteral("dpi"))) {
        if (command.png.isEmpty()) return QStringLiteral("--dpi 只能与 --png 同用") + HelpHint;
        const QString typed = parser.value(QStringLiteral("dpi"));
        const std::optional<qint64> dpi = readWholeNumber(typed);
        // Both bounds are inclusive: LeastPngDpi and MostPngDpi themselves are accepted.
        if (!dpi || *dpi < LeastPngDpi || *dpi > MostPngDpi)
            return QStringLiteral("分辨率“%1”无效：请给出 %2–%3 的整数")
                .arg(echoText(typed))
                .arg(LeastPngDpi)
                .arg(MostPngDpi);
        command.dpi = int(*dpi);
    }
    if (parser.isSet(QStringLiteral("per-page"))) {
        const QString typed = parser.value(QStringLiteral("per-page"));
        const std::optional<int> perPage = readPerPage(typed);
        if (!perPage)
            return QStringLiteral("每页题数“%1”无效：请给出 10、20、25、50 或 100")
                .arg(echoText(typed));
        command.pages.perPage = *perPage;
        // Marks that the user chose the count, so the run can refuse --per-page for 竖式 sheets,
        // which lay out their own count.
        command.perPageGiven = true;
    }
    if (parser.isSet(QStringLiteral("fields"))) {
        QString problem;
        const auto fields = readHeaderFields(parser.value(QStringLiteral("fields")), &problem);
        if (!fields) return problem;
        command.pages.fields = *fields;
    }
    if (parser.isSet(QStringLiteral("title"))) {
        // The title is checked and stored trimmed, so surrounding spaces never reach the page.
        const QString title = parser.value(QStringLiteral("title")).trimmed();
        if (const QString problem = titleProblem(title); !problem.isEmpty()) return problem;
        command.pages.title = title;
    }
    return {};
}

// --code CODE …: the sheets the codes name, in order.
CommandLine readCodes(const QCommandLineParser& parser, CommandLine command) {
    // Each code already fixes its sheet, so options that would build a recipe are refused
    // outright.
    for (const char* replaced : {"mode", "max", "min", "sheets", "preset", "mix"})
        if (parser.isSet(QString::fromLatin1(replaced)))
            return failure(QStringLiteral("--code 代替 --mode、--max、--min、--sheets、--preset "
                                          "和 --mix，不能与它们同时给出"));
    if (const auto option = anyFormOption(parser))
        return failure(QStringLiteral("--code 已记下题型，不能再给出 --%1").arg(*option));
    // Codes are read in the order given; the first one that cannot be read ends the command with
    // its own error.
    for (const QString& code : parser.values(QStringLiteral("code"))) {
        const CodeReading reading = readSheetCode(code);
        if (!reading.sheet) return failure(reading.error);
        command.codes << *reading.sheet;
    }
    // The pointers are taken only after command.codes is complete, because appending could
    // reallocate the list and leave earlier pointers dangling; applyLayoutWord then changes those
    // sheets in place.
    QList<Sheet*> sheets;
    for (Sheet& sheet : command.codes)
        sheets << &sheet;
    if (parser.isSet(LayoutOption))
        if (const QString problem = applyLayoutWord(parser.value(LayoutOption), sheets);
            !problem.isEmpty())
            return failure(problem);
    // With codes the number of sheets is simply the number of codes.
    command.sheets = int(command.codes.size());
    command.action = CommandLine::Action::WriteSet;
    return command;
}

// A set of that recipe, set out as --layout asks; the run makes its sheets.
CommandLine recipeSet(const QCommandLineParser& parser, CommandLine command,
                      const SheetRecipe& recipe) {
    command.recipe = recipe;
    // The layout word is kept as text; the run applies it when it makes the sheets from the
    // recipe.
    if (parser.isSet(LayoutOption)) command.layout = parser.value(LayoutOption);
    command.action = CommandLine::Action::WriteSet;
    return command;
}

QString unknownPreset(const QString& name) {
    return QStringLiteral("未知的题型“%1”：用 --list-presets 查看全部").arg(echoText(name));
}

// A preset by name: a built-in one, else an own one.
std::optional<SheetRecipe> presetRecipe(const QString& name, const QList<OwnPreset>& own) {
    // Built-in names are tried first, so an own preset with a built-in name is never reached here.
    // A built-in becomes a one-part recipe of SheetQuestionCount questions that keeps the preset's
    // index.
    if (const std::optional<int> preset = presetNamed(name))
        return SheetRecipe{{SheetPart{presets()[*preset].recipe, *preset, SheetQuestionCount}}};
    if (const std::optional<OwnPreset> mine = ownPresetNamed(own, name)) return mine->recipe;
    return std::nullopt;
}

// --preset NAME: a set of the preset.
CommandLine readPreset(const QCommandLineParser& parser, CommandLine command,
                       const QList<OwnPreset>& own) {
    // --sheets, the outputs and the page options are still allowed with a preset; only what would
    // change its recipe is refused.
    for (const char* replaced : {"mode", "max", "min", "mix", "shuffle"})
        if (parser.isSet(QString::fromLatin1(replaced)))
            return failure(QStringLiteral("--preset 已定下题型，不能再给出 --%1")
                               .arg(QString::fromLatin1(replaced)));
    if (const auto option = anyFormOption(parser))
        return failure(QStringLiteral("--preset 已定下题型，不能再给出 --%1").arg(*option));
    const QString name = parser.value(QStringLiteral("preset"));
    const std::optional<SheetRecipe> recipe = presetRecipe(name, own);
    // An unknown name is reported before any problem with --sheets.
    if (!recipe) return failure(unknownPreset(name));
    if (const QString problem = sheetsProblem(parser, command); !problem.isEmpty())
        return failure(problem);
    return recipeSet(parser, command, *recipe);
}

bool isQuote(QChar c) {
    return c == u'"' || c == u'“' || c == u'”';
}

// The parts of --mix, split at the commas ("," or "，") outside quotes: a name kept with a comma
// in it is given in quotes, as in "\"周练,一\":20,表内乘法:30".
QStringList mixItems(const QString& text) {
    // The list starts with one empty item, so text without commas gives one item and a trailing
    // comma gives an empty last item.
    QStringList items(1);
    bool quoted = false;
    for (const QChar c : text) {
        // Any of the three quote characters toggles the state and is still kept in the item; with
        // "\"周练,一\":20,表内乘法:30" the first comma is inside quotes and the items are "\"周练,一\":20"
        // and "表内乘法:30".
        if (isQuote(c)) quoted = !quoted;
        if (!quoted && (c == u',' || c == u'，'))
            items << QString();
        else
            items.last() += c;
    }
    return items;
}

QString unquoted(const QString& name) {
    // Both ends must be quotes; a lone quote character (size 1) is returned unchanged.
    if (name.size() >= 2 && isQuote(name.front()) && isQuote(name.back()))
        return name.mid(1, name.size() - 2).trimmed();
    return name;
}

// --mix "NAME:COUNT,…" [--shuffle]: a set of sheets of those parts.
CommandLine readMix(const QCommandLineParser& parser, CommandLine command,
                    const QList<OwnPreset>& own) {
    for (const char* replaced : {"mode", "max", "min"})
        if (parser.isSet(QString::fromLatin1(replaced)))
            return failure(QStringLiteral("--mix 已定下题型，不能再给出 --%1")
                               .arg(QString::fromLatin1(replaced)));
    if (const auto option = anyFormOption(parser))
        return failure(QStringLiteral("--mix 已定下题型，不能再给出 --%1").arg(*option));
    // (.*) is greedy, so the split falls at the last colon, half- or full-width: "a:b:5" gives the
    // name "a:b" and the count "5".
    static const QRegularExpression colon(QStringLiteral("^(.*)[:：]([^:：]*)$"));
    SheetRecipe recipe;
    // --shuffle is read only here; elsewhere parseCommandLine refuses it without --mix.
    recipe.shuffled = parser.isSet(QStringLiteral("shuffle"));
    const QStringList items = mixItems(parser.value(QStringLiteral("mix")));
    if (items.size() < MinParts || items.size() > MaxParts)
        return failure(QStringLiteral("--mix 须给出 %1 到 %2 个部分，形如“名称:题数,名称:题数”")
                           .arg(MinParts)
                           .arg(MaxParts));
    for (const QString& item : items) {
        const QRegularExpressionMatch match = colon.match(item);
        if (!match.hasMatch())
            return failure(
                QStringLiteral("--mix 的部分“%1”无效：须为“名称:题数”").arg(echoText(item)));
        const QString name = unquoted(match.captured(1).trimmed());
        const std::optional<qint64> read = readWholeNumber(match.captured(2));
        // An unreadable count becomes 0, so it falls into the range message below rather than a
        // separate one.
        const qint64 count = read.value_or(0);
        if (count < 1 || count > SheetQuestionCount)
            return failure(QStringLiteral("--mix 的部分“%1”的题数须为 1–%2")
                               .arg(echoText(name))
                               .arg(SheetQuestionCount));
        const std::optional<SheetRecipe> part = presetRecipe(name, own);
        if (!part) return failure(unknownPreset(name));
        // A part must be a single sheet part; an own preset that was saved from a mix has several
        // parts and is refused.
        if (part->parts.size() != 1)
            return failure(
                QStringLiteral("“%1”本身是组卷，不能再作为组卷的一部分").arg(echoText(name)));
        // The part keeps the preset's recipe and index but takes the count given in the mix in
        // place of the preset's own.
        recipe.parts << SheetPart{part->parts.first().recipe, part->parts.first().preset,
                                  int(count)};
    }
    if (const QString problem = sheetsProblem(parser, command); !problem.isEmpty())
        return failure(problem);
    return recipeSet(parser, command, recipe);
}

// --export-history FILE [--pupil NAME]: the record as CSV, and nothing else.
CommandLine readExport(const QCommandLineParser& parser) {
    if (!parser.positionalArguments().isEmpty())
        return failure(
            QStringLiteral("多余的参数：%1").arg(echoText(parser.positionalArguments().first())) +
            HelpHint);
    // Any option besides these two, as listed by the parser, ends the command.
    for (const QString& name : parser.optionNames())
        if (name != QStringLiteral("export-history") && name != QStringLiteral("pupil"))
            return failure(
                QStringLiteral("--export-history 不能与 %1 同时给出").arg(echoText(dashed(name))));
    for (const char* name : {"export-history", "pupil"})
        if (parser.values(QString::fromLatin1(name)).size() > 1)
            return failure(QStringLiteral("选项 --%1 只能给出一次").arg(QString::fromLatin1(name)));
    CommandLine command;
    command.history = parser.value(QStringLiteral("export-history"));
    // An empty value such as "--export-history=" is refused, since no file is named.
    if (command.history.isEmpty())
        return failure(QStringLiteral("缺少文件名：--export-history FILE") + HelpHint);
    // Names are kept as the window keeps them.
    if (parser.isSet(QStringLiteral("pupil")))
        command.pupil = pupilName(parser.value(QStringLiteral("pupil")));
    command.action = CommandLine::Action::ExportHistory;
    return command;
}

// --mode, --max, --min and the form options: a set of that recipe.
CommandLine readRecipe(const QCommandLineParser& parser, CommandLine command) {
    // --max is required; --mode defaults to "1", the first tab, and --min below to "0".
    if (!parser.isSet(QStringLiteral("max")))
        return failure(QStringLiteral("缺少 --max A：请给出最大值") + HelpHint);
    const QString modeText = parser.isSet(QStringLiteral("mode"))
                                 ? parser.value(QStringLiteral("mode"))
                                 : QStringLiteral("1");
    const auto mode = readMode(modeText);
    if (!mode)
        return failure(
            QStringLiteral("未知的模式“%1”：请给出 %2，或选项卡的名称，如“%3”")
                .arg(echoText(modeText), modeNumbers(), modeCaption(OperationMode::Division)));
    // --sheets is checked before the form options, so its message comes first when both are wrong.
    if (const QString problem = sheetsProblem(parser, command); !problem.isEmpty())
        return failure(problem);
    // The mode's starting options are the base; readForms overwrites only the options that were
    // given.
    FormOptions options = startingOptions(*mode);
    if (const QString problem = readForms(parser, *mode, options); !problem.isEmpty())
        return failure(problem);

    // Read and gated exactly as "出题" reads and gates the two range boxes.
    const QString maxText = parser.value(QStringLiteral("max"));
    const QString minText = parser.isSet(QStringLiteral("min"))
                                ? parser.value(QStringLiteral("min"))
                                : QStringLiteral("0");
    const RangeReadings range = readRange(maxText, minText);
    if (!rangeIsValid(range))
        return failure(
            QStringLiteral("范围无效（--max %1 --min %2）：最大值须至少为 1，且大于最小值")
                .arg(echoText(maxText), echoText(minText)));
    // The narrowness is judged on the numeric readings of the range, not on its integer parts.
    command.narrowRange = isNarrowRange(range.maxNum, range.minNum);
    const Recipe recipe{*mode, range.maxInt, range.minInt, options};
    // Preset index -1 marks a part that no preset made.
    return recipeSet(parser, command, {{SheetPart{recipe, -1, SheetQuestionCount}}});
}

// The only options given, or why others were given with them.
QString onlyWith(const QCommandLineParser& parser, const QString& action,
                 const QStringList& allowed) {
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("多余的参数：%1")
                   .arg(echoText(parser.positionalArguments().first())) +
               HelpHint;
    // Every option name found must be the action itself or in the allowed list; with an empty
    // list, as below, any other option is refused.
    for (const QString& name : parser.optionNames())
        if (name != action && !allowed.contains(name))
            return QStringLiteral("--%1 不能与 %2 同时给出").arg(action, echoText(dashed(name)));
    if (parser.values(action).size() > 1)
        return QStringLiteral("选项 --%1 只能给出一次").arg(action);
    return {};
}

// --delete-preset, --export-presets and --import-presets: the own presets' file, and nothing else.
std::optional<CommandLine> presetFileAction(const QCommandLineParser& parser,
                                            const QList<OwnPreset>& own) {
    using Action = CommandLine::Action;
    // Tried in this order and the first one given wins; since onlyWith refuses every other option,
    // two of them together fail on the first's check.
    const std::pair<const char*, Action> actions[] = {{"delete-preset", Action::DeletePreset},
                                                      {"export-presets", Action::ExportPresets},
                                                      {"import-presets", Action::ImportPresets}};
    for (const auto& [word, action] : actions) {
        const QString name = QString::fromLatin1(word);
        if (!parser.isSet(name)) continue;
        if (const QString problem = onlyWith(parser, name, {}); !problem.isEmpty())
            return failure(problem);
        CommandLine command;
        command.action = action;
        const QString value = parser.value(name);
        if (action == Action::DeletePreset) {
            // Only own presets can be deleted; a built-in name is reported as not among them.
            if (!ownPresetNamed(own, value))
                return failure(QStringLiteral("我的题型中没有“%1”：用 --list-presets 查看全部")
                                   .arg(echoText(value)));
            command.presetName = value;
        } else {
            if (value.isEmpty()) return failure(QStringLiteral("缺少文件名：--%1 FILE").arg(name));
            command.presetsFile = value;
        }
        return command;
    }
    return std::nullopt;
}

// --save-preset NAME with a recipe, a preset or a mix: the recipe to keep under that name.
CommandLine readSavePreset(const QCommandLineParser& parser, const QList<OwnPreset>& own) {
    // Saving keeps only the recipe, so output, sheet-count and page options are refused; the
    // reader chosen below checks mode, range and form options as it would for a set.
    for (const char* other : {"pdf", "text", "png", "dpi", "sheets", "answers", "code", "layout",
                              "per-page", "fields", "title"})
        if (parser.isSet(QString::fromLatin1(other)))
            return failure(QStringLiteral("--save-preset 只保存题型，不能与 --%1 同时给出")
                               .arg(QString::fromLatin1(other)));
    if (parser.values(QStringLiteral("save-preset")).size() > 1)
        return failure(QStringLiteral("选项 --save-preset 只能给出一次"));
    const QString name = parser.value(QStringLiteral("save-preset"));
    // The problem text is passed through echoText before it is shown.
    if (const QString problem = presetNameProblem(name, own); !problem.isEmpty())
        return failure(echoText(problem));
    CommandLine command;
    if (parser.isSet(QStringLiteral("mix")))
        command = readMix(parser, command, own);
    else if (parser.isSet(QStringLiteral("preset")))
        command = readPreset(parser, command, own);
    else
        command = readRecipe(parser, command);
    // A refusal from the reader is returned as it is; otherwise only its recipe goes into the save
    // command.
    if (command.action == CommandLine::Action::Fail) return command;
    CommandLine save;
    save.action = CommandLine::Action::SavePreset;
    save.presetName = name;
    save.recipe = command.recipe;
    return save;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments, const QList<OwnPreset>& own) {
    QCommandLineParser parser;
    // "-help" is "--help", as a user who types one dash means it, not "-h -e -l -p".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const CommandLineOption& option : commandLineOptions())
        parser.addOption(QCommandLineOption(option.names, option.description, option.valueName));
    // A parse failure is explained by parseError, which turns the parser's English cause into a
    // Chinese line.
    if (!parser.parse(arguments)) return failure(parseError(parser, arguments));
    // --list-presets is handled before everything else and ignores every other option except
    // --edition, which defaults to Edition::Revised.
    if (parser.isSet(QStringLiteral("list-presets"))) {
        const QString typed = parser.value(QStringLiteral("edition"));
        const std::optional<Edition> edition =
            parser.isSet(QStringLiteral("edition")) ? readEdition(typed) : Edition::Revised;
        if (!edition)
            return failure(
                QStringLiteral("--edition 的取值“%1”无效：请给出 新版（new）或 旧版（old）")
                    .arg(echoText(typed)));
        return simpleAction(CommandLine::Action::ListPresets, presetList(own, *edition));
    }
    if (parser.isSet(QStringLiteral("edition")))
        return failure(QStringLiteral("--edition 只能与 --list-presets 同用") + HelpHint);
    // Help and version come after --list-presets, so "--help --list-presets" lists the presets.
    if (auto command = immediateAction(parser)) return *command;
    if (auto command = presetFileAction(parser, own)) return *command;
    // Refused here, before --save-preset, so a save cannot carry a stray --shuffle either.
    if (parser.isSet(QStringLiteral("shuffle")) && !parser.isSet(QStringLiteral("mix")))
        return failure(QStringLiteral("--shuffle 只能与 --mix 同用") + HelpHint);
    if (parser.isSet(QStringLiteral("save-preset"))) return readSavePreset(parser, own);
    if (parser.isSet(QStringLiteral("export-history"))) return readExport(parser);
    if (parser.isSet(QStringLiteral("pupil")))
        return failure(QStringLiteral("--pupil 只能与 --export-history 同用") + HelpHint);
    // Only a set reaches this point, so only a set is held to the output and once-only rules.
    if (const QString problem = setProblem(parser); !problem.isEmpty()) return failure(problem);

    CommandLine command;
    command.pdf = parser.value(QStringLiteral("pdf"));
    command.text = parser.value(QStringLiteral("text"));
    command.answers = parser.isSet(QStringLiteral("answers"));
    // The page options are read before the source of the sheets is chosen, so they apply alike to
    // codes, presets, mixes and recipes.
    if (const QString problem = pageProblem(parser, command); !problem.isEmpty())
        return failure(problem);
    // Codes come first, then a preset, then a mix, and a recipe last; readCodes and readPreset
    // refuse the options that belong to those read after them.
    if (parser.isSet(QStringLiteral("code"))) return readCodes(parser, command);
    if (parser.isSet(QStringLiteral("preset"))) return readPreset(parser, command, own);
    if (parser.isSet(QStringLiteral("mix"))) return readMix(parser, command, own);
    return readRecipe(parser, command);
}
