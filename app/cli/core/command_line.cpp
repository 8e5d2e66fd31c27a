/*
 * Turns the program's arguments into one CommandLine value that says what to do: fail with a
 * one-line Chinese message and exit code 2, print help, the version or the preset list, change the
 * own presets, save a preset, export the learning record, or write a set of sheets to a PDF.
 * parseCommandLine registers every entry of commandLineOptions with QCommandLineParser, then tries
 * the actions in a fixed order, and the first that matches decides which other options are
 * refused. For a set, one reader per source (codes, a preset, a mix or a plain recipe) rejects the
 * options that would contradict it and builds the first sheet from the given seed. The same option
 * list also feeds helpText and manPage.
 */
#include "app/cli/core/command_line.h"

#include "app/core/echo_text.h"
#include "app/core/mode_captions.h"
#include "app/core/operation_mode.h"
#include "app/core/range_rules.h"
#include "app/core/readings.h"
#include "generate/core/option_table.h"
#include "generate/core/presets.h"
#include "record/core/check_record.h"
#include "settings/core/own_presets.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>

namespace {

// Appended to usage errors, never to errors about values that were read.
const QString HelpHint = QStringLiteral("（用 --help 查看用法）");

// helpText prints the first line after "用法：vevuzov" and indents the rest under it. manPage styles
// each one word by word, splitting at single blanks.
const QStringList Synopsis = {
    QStringLiteral("--pdf FILE --max A [--min B] [--mode M] [OPTIONS] [--layout L] [--sheets N] "
                   "[--answers]"),
    QStringLiteral("--pdf FILE --preset NAME [--layout L] [--sheets N] [--answers]"),
    QStringLiteral("--pdf FILE --mix \"NAME:COUNT,NAME:COUNT,...\" [--shuffle] [--layout L] "
                   "[--sheets N] [--answers]"),
    QStringLiteral("--pdf FILE --code CODE [--code CODE ...] [--layout L] [--answers]"),
    QStringLiteral("--save-preset NAME (--max A [--min B] [--mode M] [OPTIONS] | --preset NAME | "
                   "--mix ... [--shuffle])"),
    QStringLiteral("--delete-preset NAME"),
    QStringLiteral("--export-presets FILE | --import-presets FILE"),
    QStringLiteral("--list-presets [--edition 新版|旧版]"),
    QStringLiteral("--export-history FILE [--pupil NAME]"),
};

// Shared by helpText and manPage, which escapes it with roff.
const QString Description = QStringLiteral(
    "不带参数时打开出题窗口。带参数时不打开窗口，也不需要显示器：把一套练习卷写入 PDF "
    "文件。每份练习卷是一页 A4，50 道题，印有卷号；凭卷号可以随时重印同一份练习卷和它的答案。");

const QString Output = QStringLiteral(
    "写入成功后，标准输出每份练习卷一行：序号、制表符、卷号。出错时标准错误输出一行说明，"
    "不写任何文件，已有的文件保持原样。");

// Every failure built in this file carries exit code 2; no code path here sets 1 or 0.
const QStringList ExitStatus = {
    QStringLiteral("0：练习卷已写入。"),
    QStringLiteral("1：无法写入文件，或者读不出学习记录。"),
    QStringLiteral("2：用法、模式、范围、题型或卷号有误，或者题型文件无法使用；没有任何改动。"),
};

const QStringList Examples = {
    QStringLiteral(
        "vevuzov --pdf week.pdf --mode 除法运算 --max 100 --min 2 --sheets 30 --answers"),
    QStringLiteral("vevuzov --pdf carry.pdf --preset 20以内进位加法 --sheets 30 --answers"),
    QStringLiteral(
        "vevuzov --pdf week.pdf --mix \"20以内进位加法:20,20以内退位减法:20,表内乘法:10\" "
        "--sheets 30 --answers"),
    QStringLiteral("vevuzov --save-preset 周练 --mix \"20以内进位加法:25,20以内退位减法:25\" "
                   "--shuffle"),
    QStringLiteral("vevuzov --pdf sub.pdf --mode 2 --max 100 --borrow yes --no-trivial"),
    QStringLiteral("vevuzov --pdf rest.pdf --mode 5 --max 50 --min 9 --remainder"),
    QStringLiteral("vevuzov --pdf mix.pdf --mode 7 --max 100 --ops \"+-×\" --brackets --distinct"),
    QStringLiteral("vevuzov --pdf find.pdf --max 20 --blank"),
    QStringLiteral("vevuzov --pdf tens.pdf --mode 4 --max 990 --min 9 --first 整十数 --second 1d"),
    QStringLiteral("vevuzov --pdf table.pdf --mode 6 --max 81 --min 9 --table 7-9"),
    QStringLiteral("vevuzov --pdf long.pdf --mode 5 --max 999 --min 9 --layout 竖式 --answers"),
};

// One-letter names take one dash and longer names take two: "h" gives "-h", "help" gives "--help".
QString dashed(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// "--pdf FILE", "-h, --help".
QString optionSyntax(const CommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names)
        names << dashed(name);
    // Flags have an empty valueName, so they show only their names.
    QString syntax = names.join(QStringLiteral(", "));
    if (!option.valueName.isEmpty()) syntax += u' ' + option.valueName;
    return syntax;
}

// The error as one line, whatever line breaks the texts it quotes hold.
CommandLine failure(const QString& line) {
    CommandLine command;
    command.action = CommandLine::Action::Fail;
    command.exitCode = 2;
    // simplified turns each run of whitespace, line breaks included, into one blank and trims both
    // ends, so a quoted value cannot split the message.
    command.output = line.simplified();
    return command;
}

// "1–6": the numbers the modes go by, in tab order.
QString modeNumbers() {
    // ModeCount is the number of tabs, so a new mode widens this text without other edits.
    return QStringLiteral("1–%1").arg(ModeCount);
}

// 1 … ModeCount in tab order (full-width digits too, as every number option reads them), or the
// tab's caption.
std::optional<OperationMode> readMode(const QString& text) {
    const QString mode = text.trimmed();
    // For text that is not a number this is nullopt, which equals no m + 1, so only the caption
    // can match. "5" gives OperationMode(4); "0" or ModeCount + 1 match nothing.
    const std::optional<qint64> number = readWholeNumber(mode);
    for (int m = 0; m < ModeCount; ++m)
        if (number == m + 1 || mode == modeCaption(OperationMode(m))) return OperationMode(m);
    return std::nullopt;
}

// The option an argument names, without its dashes and any "=value".
QString optionName(const QString& argument) {
    // Only the part before the first '=' is kept, and every leading dash is stripped: "--max=5"
    // gives "max", "-h" gives "h".
    QString name = argument.section(u'=', 0, 0);
    while (name.startsWith(u'-'))
        name.remove(0, 1);
    return name;
}

// Searches short and long names alike. The pointer refers into the function-static list, so it
// stays valid for the rest of the run.
const CommandLineOption* findOption(const QString& name) {
    for (const CommandLineOption& option : commandLineOptions())
        if (option.names.contains(name)) return &option;
    return nullptr;
}

// Why the parser stopped, in Chinese: its own texts are English.
QString parseError(const QCommandLineParser& parser, const QStringList& arguments) {
    // The first argument is the program name and is never an option.
    const QStringList options = arguments.mid(1);
    if (!parser.unknownOptionNames().isEmpty()) {
        // Echoes what the user typed rather than the parser's bare name: for "--maxx=3" this shows
        // "--maxx". If several arguments match, the last one wins.
        const QString unknown = parser.unknownOptionNames().first();
        QString typed = dashed(unknown);
        for (const QString& argument : options)
            if (argument.startsWith(u'-') && optionName(argument) == unknown)
                typed = argument.section(u'=', 0, 0);
        return QStringLiteral("未知的选项：%1").arg(echoText(typed)) + HelpHint;
    }
    // A value given to a flag, for example "--answers=yes", gives "选项 --answers 不带取值".
    for (const QString& argument : options) {
        const CommandLineOption* option = findOption(optionName(argument));
        if (argument.startsWith(u'-') && argument.contains(u'=') && option &&
            option->valueName.isEmpty())
            return QStringLiteral("选项 %1 不带取值").arg(dashed(optionName(argument))) + HelpHint;
    }
    // A valued option that is the last argument and has no "=value" is missing its value, as in
    // "vevuzov --pdf".
    const QString& last = arguments.last();
    if (const CommandLineOption* option = findOption(optionName(last));
        option && last.startsWith(u'-') && !last.contains(u'=') && !option->valueName.isEmpty())
        return QStringLiteral("选项 %1 缺少取值 %2").arg(echoText(last), option->valueName) +
               HelpHint;
    // Any other parser failure gets this general message.
    return QStringLiteral("命令行有误，无法读取") + HelpHint;
}

// --sheets read into the command; the reason in Chinese when it cannot be.
QString sheetsProblem(const QCommandLineParser& parser, CommandLine& command) {
    // An absent --sheets counts as "1", so every reader that calls this gets a count.
    const QString sheetsText = parser.isSet(QStringLiteral("sheets"))
                                   ? parser.value(QStringLiteral("sheets"))
                                   : QStringLiteral("1");
    const std::optional<qint64> sheets = readWholeNumber(sheetsText);
    // readWholeNumber also accepts full-width digits, as readMode relies on. Anything outside
    // 1..MostSheetsFromCommandLine is refused, zero and negative numbers included.
    if (!sheets || *sheets < 1 || *sheets > MostSheetsFromCommandLine)
        return QStringLiteral("份数“%1”无效：请给出 1–%2 的整数")
            .arg(echoText(sheetsText))
            .arg(MostSheetsFromCommandLine);
    // command.sheets is written only on success; the empty string returned below means no problem.
    command.sheets = int(*sheets);
    return {};
}

// commandWord is a Latin-1 C string. Rows without one are skipped by commandOptions, so this is
// never called on a null pointer.
QString commandWord(const OptionRow& row) {
    return QString::fromLatin1(row.commandWord);
}

// The rows of the options the command line has.
QList<const OptionRow*> commandOptions() {
    // Pointers into optionTable(), in the table's order, which the help text and the parser
    // registration follow.
    QList<const OptionRow*> rows;
    for (const OptionRow& row : optionTable())
        if (row.commandWord) rows << &row;
    return rows;
}

// --trivial: the seventh mode's trivial steps back, which it leaves out unless told.
const QString Trivial = QStringLiteral("trivial");

// The first form option given, for the commands that take none.
std::optional<QString> anyFormOption(const QCommandLineParser& parser) {
    // --code, --preset and --mix fix the forms themselves. This reports the first form option in
    // table order, then --trivial, so those readers can name it in their refusal.
    for (const OptionRow* row : commandOptions())
        if (parser.isSet(commandWord(*row))) return commandWord(*row);
    if (parser.isSet(Trivial)) return Trivial;
    return std::nullopt;
}

const QString Layout = QStringLiteral("layout");

// --layout: the words each way of setting a sheet out goes by.
const struct {
    SheetLayout layout;
    QStringList words;
} LayoutWords[] = {
    {SheetLayout::Vertical, {QStringLiteral("vertical"), QStringLiteral("竖式")}},
    {SheetLayout::Written, {QStringLiteral("written"), QStringLiteral("列竖式")}},
};

// The sheets set out as --layout asks, or the reason in Chinese why they cannot be.
QString applyLayout(const QCommandLineParser& parser, QList<Sheet*> sheets) {
    // Without --layout the sheets keep whatever layout they already carry, such as a preset's
    // default.
    if (!parser.isSet(Layout)) return {};
    const QString word = parser.value(Layout).trimmed();
    for (const auto& choice : LayoutWords) {
        if (!choice.words.contains(word, Qt::CaseInsensitive)) continue;
        for (Sheet* sheet : sheets) {
            // Each sheet is checked before it is changed. A refusal stops the loop, and the caller
            // then fails the whole command, so sheets changed before the refused one go unused.
            if (const QString problem = layoutProblem(*sheet, choice.layout); !problem.isEmpty())
                return problem;
            sheet->layout = choice.layout;
        }
        return {};
    }
    // Reached only when the word matched no choice.
    return QStringLiteral("--layout 的取值“%1”无效：请给出 vertical（竖式）或 written（列竖式）")
        .arg(echoText(word));
}

// The form options read into the options, each checked against the mode; the reason in Chinese
// when one cannot be used.
QString readForms(const QCommandLineParser& parser, OperationMode mode, FormOptions& options) {
    // Options are read in table order, so the first unusable one in that order is the one
    // reported.
    for (const OptionRow* row : commandOptions()) {
        const QString name = commandWord(*row);
        if (!parser.isSet(name)) continue;
        // Each row says which modes it fits; an option given for another mode stops the command
        // rather than being ignored.
        if (!row->fits(mode))
            return QStringLiteral("选项 --%1 不能用于%2").arg(name, modeCaption(mode));
        // A row without valueName is a flag, stored as 1.
        if (!row->valueName) {
            row->set(options, 1);
            continue;
        }
        const QString value = parser.value(name);
        // readValue returns nullopt for text it cannot use, and the row's valueHint then tells the
        // user what it takes.
        const std::optional<quint32> read = row->readValue(value);
        if (!read)
            return QStringLiteral("--%1 的取值“%2”无效：%3")
                .arg(name, echoText(value), QString::fromUtf16(row->valueHint));
        row->set(options, *read);
    }
    // --trivial and --no-trivial would contradict each other, so both together fail. --trivial
    // alone clears noTrivial even where the starting options set it.
    if (parser.isSet(Trivial)) {
        const QString noTrivial = commandWord(optionRow(FormOption::NoTrivial));
        if (parser.isSet(noTrivial))
            return QStringLiteral("--%1 和 --%2 不能同时给出").arg(Trivial, noTrivial);
        options.noTrivial = false;
    }
    return {};
}

} // namespace

const QList<CommandLineOption>& commandLineOptions() {
    // Built once on the first call; the order here is the order of the help text and of the man
    // page's OPTIONS section.
    static const QList<CommandLineOption> options = [] {
        QList<CommandLineOption> all = {
            {{QStringLiteral("pdf")},
             QStringLiteral("FILE"),
             QStringLiteral("把练习卷写入 PDF 文件 FILE，不打开窗口。")},
            {{QStringLiteral("max")},
             QStringLiteral("A"),
             QStringLiteral("最大值，乘法为最大被乘数，除法为最大被除数。与“出题”读取、检查范围框的"
                            "方式相同。")},
            {{QStringLiteral("min")},
             QStringLiteral("B"),
             QStringLiteral("最小值，默认 0；乘法、除法和乘除运算中是乘数、除数的上限。")},
            {{QStringLiteral("mode")},
             QStringLiteral("M"),
             QStringLiteral("模式：%1（选项卡的次序），或选项卡的名称：%2。默认 1。")
                 .arg(modeNumbers(), modeCaptions().join(u'、'))},
            {{QStringLiteral("sheets")},
             QStringLiteral("N"),
             QStringLiteral("份数，1–%1，默认 1。各份练习卷互不相同。")
                 .arg(MostSheetsFromCommandLine)},
            {{QStringLiteral("answers")},
             QString(),
             QStringLiteral("在全部练习卷之后，按同样的次序附上每份的答案页。")},
            {{Layout},
             QStringLiteral("L"),
             QStringLiteral("印成竖式：vertical 或 竖式，数字按数位对齐，得数留空；written 或 "
                            "列竖式，横着写出算式，下面留出列竖式的地方。每页印得下多少题就印多少，"
                            "答案页是算好的竖式。只用于两个数的加、减、乘、除。")},
        };
        // The form options, in the option table's order.
        for (const OptionRow* row : commandOptions())
            all.append({{commandWord(*row)},
                        row->valueName ? QString::fromUtf16(row->valueName) : QString(),
                        QString::fromUtf16(row->help)});
        // --trivial goes after the form options because it belongs to no table row.
        all.append({{Trivial},
                    QString(),
                    QStringLiteral("模式 7 也出简单题（它默认不出，如同给出了 --no-trivial）。")});
        all.append({
            {{QStringLiteral("preset")},
             QStringLiteral("NAME"),
             QStringLiteral(
                 "常用题型，如“20以内进位加法”；代替 --mode、--max、--min 和上面的题型选项。"
                 "可与 --sheets、--answers 同用。")},
            {{QStringLiteral("mix")},
             QStringLiteral("NAME:COUNT,..."),
             QStringLiteral("组卷：2–5 个常用题型或我的题型，各出 COUNT 道题，题数合计 50；"
                            "按部分分节排列。代替 --mode、--max、--min 和题型选项。")},
            {{QStringLiteral("shuffle")},
             QString(),
             QStringLiteral("与 --mix 同用：把各部分的题目打乱顺序排列。")},
            {{QStringLiteral("list-presets")},
             QString(),
             QStringLiteral("列出常用题型并退出：每行一个，学期、制表符、名称、制表符、题型说明；"
                            "我的题型在最后，学期一栏为“我的题型”。")},
            {{QStringLiteral("edition")},
             QStringLiteral("新版|旧版"),
             QStringLiteral("与 --list-presets 同用：按哪一版教材的学期列出常用题型，新版（new，"
                            "默认）或旧版（old）；只有一版教材有的单元只在那一版列出。")},
            {{QStringLiteral("save-preset")},
             QStringLiteral("NAME"),
             QStringLiteral("把 --mode、--max、--min 和题型选项，或 --preset、--mix 给出的题型"
                            "存为我的题型 NAME（1–%1 个字）；不写 PDF。")
                 .arg(LongestPresetName)},
            {{QStringLiteral("delete-preset")},
             QStringLiteral("NAME"),
             QStringLiteral("删除我的题型 NAME。")},
            {{QStringLiteral("export-presets")},
             QStringLiteral("FILE"),
             QStringLiteral("把我的题型写入 JSON 文件 FILE，可以交给同事导入。")},
            {{QStringLiteral("import-presets")},
             QStringLiteral("FILE"),
             QStringLiteral("导入同事导出的题型文件 FILE；有同名的题型时不导入任何题型。")},
            {{QStringLiteral("code")},
             QStringLiteral("CODE"),
             QStringLiteral("按卷号重印一份练习卷，可以给出多次；代替 --mode、--max、--min 和 "
                            "--sheets。卷号不分大小写。")},
            {{QStringLiteral("export-history")},
             QStringLiteral("FILE"),
             QStringLiteral("把学习记录写成 CSV 文件 FILE（UTF-8，带 BOM，电子表格可以直接打开），"
                            "每道答过的题一行，不打开窗口。")},
            {{QStringLiteral("pupil")},
             QStringLiteral("NAME"),
             QStringLiteral("与 --export-history 同用：只写这个学生的记录。")},
            {{QStringLiteral("h"), QStringLiteral("help")},
             QString(),
             QStringLiteral("显示本帮助并退出。")},
            {{QStringLiteral("v"), QStringLiteral("version")},
             QString(),
             QStringLiteral("显示版本并退出。")},
        });
        return all;
    }();
    return options;
}

namespace {

// Sets only the action and the output text; every other field keeps the value CommandLine starts
// with.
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

// What every set needs: no stray argument, an option given twice or a missing --pdf.
QString setProblem(const QCommandLineParser& parser) {
    // Any word that is not an option, or not the value of one, is refused.
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("多余的参数：%1")
                   .arg(echoText(parser.positionalArguments().first())) +
               HelpHint;
    // Options that can only take one value. Valued form options are added from the table. --code
    // and --answers are left out, and several --code options are allowed.
    QStringList once = {QStringLiteral("pdf"),    QStringLiteral("max"),
                        QStringLiteral("min"),    QStringLiteral("mode"),
                        QStringLiteral("sheets"), QStringLiteral("preset"),
                        QStringLiteral("mix"),    Layout};
    for (const OptionRow* row : commandOptions())
        if (row->valueName) once << commandWord(*row);
    for (const QString& name : once)
        if (parser.values(name).size() > 1)
            return QStringLiteral("选项 --%1 只能给出一次").arg(name);
    // An absent --pdf and an empty one both give an empty value, and both are refused.
    if (parser.value(QStringLiteral("pdf")).isEmpty())
        return QStringLiteral("缺少 --pdf FILE：请给出要写入的 PDF 文件") + HelpHint;
    return {};
}

// --code CODE …: the sheets the codes name, in order.
CommandLine readCodes(const QCommandLineParser& parser, CommandLine command) {
    // Each code fixes its own sheet completely, so anything else that picks the recipe or the
    // count is refused.
    for (const char* replaced : {"mode", "max", "min", "sheets", "preset", "mix"})
        if (parser.isSet(QString::fromLatin1(replaced)))
            return failure(QStringLiteral("--code 代替 --mode、--max、--min、--sheets、--preset "
                                          "和 --mix，不能与它们同时给出"));
    if (const auto option = anyFormOption(parser))
        return failure(QStringLiteral("--code 已记下题型，不能再给出 --%1").arg(*option));
    for (const QString& code : parser.values(QStringLiteral("code"))) {
        // Codes are read in the order given, and the first unreadable code fails the whole command
        // with that code's own error.
        const CodeReading reading = readSheetCode(code);
        if (!reading.sheet) return failure(reading.error);
        command.codes << *reading.sheet;
    }
    // Pointers are taken only after command.codes is complete, because appending to a QList can
    // move its elements.
    QList<Sheet*> sheets;
    for (Sheet& sheet : command.codes)
        sheets << &sheet;
    if (const QString problem = applyLayout(parser, sheets); !problem.isEmpty())
        return failure(problem);
    // The count is the number of codes, since --sheets is refused.
    command.sheets = int(command.codes.size());
    command.action = CommandLine::Action::WriteSet;
    return command;
}

// The first sheet of a set of that recipe, or why there is none.
CommandLine firstSheet(const QCommandLineParser& parser, CommandLine command,
                       const SheetRecipe& recipe, quint64 seed) {
    // Only the first sheet is built here, from the seed, and any problem making it fails the
    // command.
    SheetMaking made = makeSheetOf(recipe, seed);
    if (!made.sheet) return failure(made.problem);
    // A 笔算 unit comes as 竖式 unless asked otherwise.
    if (made.sheet->preset >= 0) made.sheet->layout = presets()[made.sheet->preset].layout;
    // The pointer refers into made, so the layout must be applied before made.sheet is copied into
    // command.first.
    if (const QString problem = applyLayout(parser, {&*made.sheet}); !problem.isEmpty())
        return failure(problem);
    command.preset = made.sheet->preset;
    command.mode = made.sheet->recipe.mode;
    command.first = made.sheet;
    command.action = CommandLine::Action::WriteSet;
    return command;
}

QString unknownPreset(const QString& name) {
    return QStringLiteral("未知的题型“%1”：用 --list-presets 查看全部").arg(echoText(name));
}

// A preset by name: a built-in one, else an own one.
std::optional<SheetRecipe> presetRecipe(const QString& name, const QList<OwnPreset>& own) {
    // A built-in preset wins over an own preset of the same name. It is wrapped as a one-part
    // recipe of SheetQuestionCount questions.
    if (const std::optional<int> preset = presetNamed(name))
        return SheetRecipe{{SheetPart{presets()[*preset].recipe, *preset, SheetQuestionCount}}};
    if (const std::optional<OwnPreset> mine = ownPresetNamed(own, name)) return mine->recipe;
    return std::nullopt;
}

// --preset NAME: the set's first sheet of the preset.
CommandLine readPreset(const QCommandLineParser& parser, CommandLine command, quint64 seed,
                       const QList<OwnPreset>& own) {
    // "mix" is on this list because parseCommandLine reaches readPreset first when --preset and
    // --mix are both given, so that pair fails here.
    for (const char* replaced : {"mode", "max", "min", "mix", "shuffle"})
        if (parser.isSet(QString::fromLatin1(replaced)))
            return failure(QStringLiteral("--preset 已定下题型，不能再给出 --%1")
                               .arg(QString::fromLatin1(replaced)));
    if (const auto option = anyFormOption(parser))
        return failure(QStringLiteral("--preset 已定下题型，不能再给出 --%1").arg(*option));
    const QString name = parser.value(QStringLiteral("preset"));
    // The preset name is checked before --sheets, so an unknown name is the error shown when both
    // are wrong.
    const std::optional<SheetRecipe> recipe = presetRecipe(name, own);
    if (!recipe) return failure(unknownPreset(name));
    if (const QString problem = sheetsProblem(parser, command); !problem.isEmpty())
        return failure(problem);
    return firstSheet(parser, command, *recipe, seed);
}

// --mix "NAME:COUNT,…" [--shuffle]: the set's first sheet of those parts.
CommandLine readMix(const QCommandLineParser& parser, CommandLine command, quint64 seed,
                    const QList<OwnPreset>& own) {
    for (const char* replaced : {"mode", "max", "min"})
        if (parser.isSet(QString::fromLatin1(replaced)))
            return failure(QStringLiteral("--mix 已定下题型，不能再给出 --%1")
                               .arg(QString::fromLatin1(replaced)));
    if (const auto option = anyFormOption(parser))
        return failure(QStringLiteral("--mix 已定下题型，不能再给出 --%1").arg(*option));
    // Half-width and full-width commas both separate parts.
    static const QRegularExpression commas(QStringLiteral("[,，]"));
    // The greedy first group makes the last colon, half- or full-width, split the part:
    // "20以内进位加法:20" gives that name and 20. The count is one to three ASCII digits, with blanks
    // allowed around it.
    static const QRegularExpression colon(QStringLiteral("^(.*)[:：]\\s*([0-9]{1,3})\\s*$"));
    SheetRecipe recipe;
    recipe.shuffled = parser.isSet(QStringLiteral("shuffle"));
    const QStringList items = parser.value(QStringLiteral("mix")).split(commas);
    // A trailing comma adds an empty part, which counts here and then fails the pattern below.
    if (items.size() < MinParts || items.size() > MaxParts)
        return failure(QStringLiteral("--mix 须给出 %1 到 %2 个部分，形如“名称:题数,名称:题数”")
                           .arg(MinParts)
                           .arg(MaxParts));
    for (const QString& item : items) {
        const QRegularExpressionMatch match = colon.match(item);
        if (!match.hasMatch())
            return failure(
                QStringLiteral("--mix 的部分“%1”无效：须为“名称:题数”").arg(echoText(item)));
        const QString name = match.captured(1).trimmed();
        const int count = match.captured(2).toInt();
        // Each part's count lies in 1..SheetQuestionCount; the pattern already caps it at three
        // digits.
        if (count < 1 || count > SheetQuestionCount)
            return failure(QStringLiteral("--mix 的部分“%1”的题数须为 1–%2")
                               .arg(echoText(name))
                               .arg(SheetQuestionCount));
        const std::optional<SheetRecipe> part = presetRecipe(name, own);
        if (!part) return failure(unknownPreset(name));
        // A part must be one preset. An own preset saved from a mix has several parts and is
        // refused.
        if (part->parts.size() != 1)
            return failure(
                QStringLiteral("“%1”本身是组卷，不能再作为组卷的一部分").arg(echoText(name)));
        recipe.parts << SheetPart{part->parts.first().recipe, part->parts.first().preset, count};
    }
    if (const QString problem = sheetsProblem(parser, command); !problem.isEmpty())
        return failure(problem);
    return firstSheet(parser, command, recipe, seed);
}

// --export-history FILE [--pupil NAME]: the record as CSV, and nothing else.
CommandLine readExport(const QCommandLineParser& parser) {
    if (!parser.positionalArguments().isEmpty())
        return failure(
            QStringLiteral("多余的参数：%1").arg(echoText(parser.positionalArguments().first())) +
            HelpHint);
    // Every other option, whatever its value, is refused: "--export-history h.csv --pdf x.pdf"
    // fails.
    for (const QString& name : parser.optionNames())
        if (name != QStringLiteral("export-history") && name != QStringLiteral("pupil"))
            return failure(
                QStringLiteral("--export-history 不能与 %1 同时给出").arg(echoText(dashed(name))));
    for (const char* name : {"export-history", "pupil"})
        if (parser.values(QString::fromLatin1(name)).size() > 1)
            return failure(QStringLiteral("选项 --%1 只能给出一次").arg(QString::fromLatin1(name)));
    CommandLine command;
    command.history = parser.value(QStringLiteral("export-history"));
    // Both an absent option and an empty value give an empty file name.
    if (command.history.isEmpty())
        return failure(QStringLiteral("缺少文件名：--export-history FILE") + HelpHint);
    // Names are kept as the window keeps them.
    if (parser.isSet(QStringLiteral("pupil")))
        command.pupil = pupilName(parser.value(QStringLiteral("pupil")));
    command.action = CommandLine::Action::ExportHistory;
    return command;
}

// --mode, --max, --min and the form options: the set's first sheet of that recipe.
CommandLine readRecipe(const QCommandLineParser& parser, CommandLine command, quint64 seed) {
    // --max has no default, while --mode falls back to "1" and --min to "0".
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
    // The mode is stored before any later check, but a failure below discards this command anyway.
    command.mode = *mode;
    if (const QString problem = sheetsProblem(parser, command); !problem.isEmpty())
        return failure(problem);
    // The form options start from the mode's defaults, so readForms changes only what was given.
    FormOptions options = startingOptions(*mode);
    if (const QString problem = readForms(parser, *mode, options); !problem.isEmpty())
        return failure(problem);

    // Read and gated exactly as "出题" reads and gates the two range boxes.
    const QString maxText = parser.value(QStringLiteral("max"));
    const QString minText = parser.isSet(QStringLiteral("min"))
                                ? parser.value(QStringLiteral("min"))
                                : QStringLiteral("0");
    // readRange and rangeIsValid are what the window's range boxes use, so both refuse the same
    // input.
    const RangeReadings range = readRange(maxText, minText);
    if (!rangeIsValid(range))
        return failure(
            QStringLiteral("范围无效（--max %1 --min %2）：最大值须至少为 1，且大于最小值")
                .arg(echoText(maxText), echoText(minText)));
    // Layout is applied only after the sheet exists, because layoutProblem judges the sheet
    // itself.
    SheetMaking made = makeSheet({*mode, range.maxInt, range.minInt, options}, seed);
    if (!made.sheet) return failure(made.problem);
    if (const QString problem = applyLayout(parser, {&*made.sheet}); !problem.isEmpty())
        return failure(problem);
    // A narrow range is only a warning; the set is still written.
    if (isClassicSheet(*made.sheet) && isNarrowRange(range.maxNum, range.minNum))
        command.warnings << RangeWarning::NarrowRange;
    command.first = made.sheet;
    command.action = CommandLine::Action::WriteSet;
    return command;
}

// The only options given, or why others were given with them.
QString onlyWith(const QCommandLineParser& parser, const QString& action,
                 const QStringList& allowed) {
    // Passed an empty allowed list, this lets the named action stand only alone.
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("多余的参数：%1")
                   .arg(echoText(parser.positionalArguments().first())) +
               HelpHint;
    for (const QString& name : parser.optionNames())
        if (name != action && !allowed.contains(name))
            return QStringLiteral("--%1 不能与 %2 同时给出").arg(action, echoText(dashed(name)));
    // The action itself may be given once, however many other checks pass.
    if (parser.values(action).size() > 1)
        return QStringLiteral("选项 --%1 只能给出一次").arg(action);
    return {};
}

// --delete-preset, --export-presets and --import-presets: the own presets' file, and nothing else.
std::optional<CommandLine> presetFileAction(const QCommandLineParser& parser,
                                            const QList<OwnPreset>& own) {
    using Action = CommandLine::Action;
    // The first action set, in this order, is handled. onlyWith refuses any other option, so two
    // of them together always fail.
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
            // ownPresetNamed searches only the own presets, so a built-in name is refused here.
            if (!ownPresetNamed(own, value))
                return failure(QStringLiteral("我的题型中没有“%1”：用 --list-presets 查看全部")
                                   .arg(echoText(value)));
            command.presetName = value;
        } else {
            // Export and import need a file name; an empty value is refused.
            if (value.isEmpty()) return failure(QStringLiteral("缺少文件名：--%1 FILE").arg(name));
            command.presetsFile = value;
        }
        return command;
    }
    return std::nullopt;
}

// --save-preset NAME with a recipe, a preset or a mix: the recipe to keep under that name.
CommandLine readSavePreset(const QCommandLineParser& parser, quint64 seed,
                           const QList<OwnPreset>& own) {
    // Saving writes no PDF, so options that only shape a PDF are refused.
    for (const char* other : {"pdf", "sheets", "answers", "code", "layout"})
        if (parser.isSet(QString::fromLatin1(other)))
            return failure(QStringLiteral("--save-preset 只保存题型，不能与 --%1 同时给出")
                               .arg(QString::fromLatin1(other)));
    if (parser.values(QStringLiteral("save-preset")).size() > 1)
        return failure(QStringLiteral("选项 --save-preset 只能给出一次"));
    const QString name = parser.value(QStringLiteral("save-preset"));
    // The name is checked against the own presets before the recipe is read, so a bad name is
    // reported first.
    if (const QString problem = presetNameProblem(name, own); !problem.isEmpty())
        return failure(echoText(problem));
    CommandLine command;
    // The readers run on an empty command and build a first sheet from the seed, so a recipe that
    // cannot make a sheet cannot be saved either. --sheets is refused above, so their count check
    // always sees the default of 1.
    if (parser.isSet(QStringLiteral("mix")))
        command = readMix(parser, command, seed, own);
    else if (parser.isSet(QStringLiteral("preset")))
        command = readPreset(parser, command, seed, own);
    else
        command = readRecipe(parser, command, seed);
    if (command.action == CommandLine::Action::Fail) return command;
    CommandLine save;
    save.action = CommandLine::Action::SavePreset;
    save.presetName = name;
    // Only the recipe of that first sheet is kept, under the given name.
    save.recipe = recipeOf(*command.first);
    return save;
}

} // namespace

CommandLine parseCommandLine(const QStringList& arguments, quint64 seed,
                             const QList<OwnPreset>& own) {
    QCommandLineParser parser;
    // "-help" is "--help", as a user who types one dash means it, not "-h -e -l -p".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const CommandLineOption& option : commandLineOptions())
        parser.addOption(QCommandLineOption(option.names, option.description, option.valueName));
    // parseError turns the parser's English failure into a Chinese line.
    if (!parser.parse(arguments)) return failure(parseError(parser, arguments));
    // --list-presets is handled before every other check, so other options given with it are
    // ignored.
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
    if (auto command = immediateAction(parser)) return *command;
    if (auto command = presetFileAction(parser, own)) return *command;
    // Checked before --save-preset, so saving a preset or a recipe with --shuffle also fails.
    if (parser.isSet(QStringLiteral("shuffle")) && !parser.isSet(QStringLiteral("mix")))
        return failure(QStringLiteral("--shuffle 只能与 --mix 同用") + HelpHint);
    if (parser.isSet(QStringLiteral("save-preset"))) return readSavePreset(parser, seed, own);
    if (parser.isSet(QStringLiteral("export-history"))) return readExport(parser);
    if (parser.isSet(QStringLiteral("pupil")))
        return failure(QStringLiteral("--pupil 只能与 --export-history 同用") + HelpHint);
    // Only the commands that write a set reach this, so the stray-argument, duplicate and --pdf
    // checks apply to them alone.
    if (const QString problem = setProblem(parser); !problem.isEmpty()) return failure(problem);

    CommandLine command;
    // The file and --answers are set here, and every reader below receives this command by value.
    command.pdf = parser.value(QStringLiteral("pdf"));
    command.answers = parser.isSet(QStringLiteral("answers"));
    // --code comes first, so readCodes is where --preset or --mix given with it is refused.
    if (parser.isSet(QStringLiteral("code"))) return readCodes(parser, command);
    if (parser.isSet(QStringLiteral("preset"))) return readPreset(parser, command, seed, own);
    if (parser.isSet(QStringLiteral("mix"))) return readMix(parser, command, seed, own);
    return readRecipe(parser, command, seed);
}

// One line per preset: the term, a tab, the name, a tab, the recipe in words, then a newline.
// Built-in presets come in term order, then the own presets under OwnPresetsGroup.
QString presetList(const QList<OwnPreset>& own, Edition edition) {
    QString lines;
    for (const Term& term : presetsByTerm(edition))
        for (const int p : term.presets)
            lines += term.name + u'\t' + presets()[p].name + u'\t' +
                     recipeInWords(presets()[p].recipe) + u'\n';
    // Names are checked when kept; the words are the program's own.
    for (const OwnPreset& preset : own)
        lines += OwnPresetsGroup + u'\t' + preset.name + u'\t' + sheetRecipeInWords(preset.recipe) +
                 u'\n';
    return lines;
}

QString helpText() {
    // The first synopsis line follows "用法：", and the full-width blanks indent the others.
    QString text = QStringLiteral("用法：vevuzov %1\n").arg(Synopsis[0]);
    for (const QString& line : Synopsis.mid(1))
        text += QStringLiteral("　　　vevuzov %1\n").arg(line);
    text += u'\n' + Description + u'\n' + Output + QStringLiteral("\n\n选项：\n");
    qsizetype column = 0;
    // The widest option syntax decides the column. size() counts UTF-16 units, so a Chinese
    // character counts as one.
    for (const CommandLineOption& option : commandLineOptions())
        column = std::max(column, optionSyntax(option).size());
    for (const CommandLineOption& option : commandLineOptions())
        text += QStringLiteral("  %1  %2\n")
                    .arg(optionSyntax(option), -int(column))
                    .arg(option.description);
    text += QStringLiteral("\n退出码：\n");
    for (const QString& line : ExitStatus)
        text += QStringLiteral("  %1\n").arg(line);
    text += QStringLiteral("\n例：\n");
    for (const QString& example : Examples)
        text += QStringLiteral("  %1\n").arg(example);
    return text;
}

QString versionText() {
    // VEVUZOV_VERSION has to expand to a string literal, as QStringLiteral takes only literals.
    return QStringLiteral("vevuzov %1\n").arg(QStringLiteral(VEVUZOV_VERSION));
}

namespace {

// Text for man(7): a backslash and every hyphen escaped, a dot or quote that would begin a line
// kept from reading as a request, and a break point after every Chinese character, since groff
// breaks lines only at blanks.
QString roff(const QString& text) {
    // The CJK symbols and punctuation, CJK unified ideographs and halfwidth/fullwidth forms
    // blocks.
    static const QRegularExpression chinese(
        QStringLiteral("([\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}])"));
    QString escaped = text;
    // Backslashes are escaped first, so the backslashes that the hyphen escapes add are not
    // doubled.
    escaped.replace(u'\\', QStringLiteral("\\e")).replace(u'-', QStringLiteral("\\-"));
    // Puts the zero-width break \: after each matched character, so groff can break a Chinese line
    // between any two of them.
    escaped.replace(chinese, QStringLiteral("\\1\\:"));
    // Only the start of the whole text is guarded: the texts passed here begin lines in the page.
    if (escaped.startsWith(u'.') || escaped.startsWith(u'\''))
        escaped.prepend(QStringLiteral("\\&"));
    return escaped;
}

// A synopsis line in man(7): options bold, their values italic.
QString roffSynopsis(const QString& line) {
    QStringList words;
    for (const QString& word : line.split(u' ')) {
        QString bare = word;
        // Brackets are stripped only to choose the style. Putting the styled text back into the
        // word leaves them roman: "[--min" gives "[\fB\-\-min\fR".
        bare.remove(u'[').remove(u']');
        // A word starting with a dash is an option and goes bold; "..." stays plain; every other
        // word, values and pipes included, goes italic.
        const QString styled = bare.startsWith(u'-') ? QStringLiteral("\\fB%1\\fR").arg(roff(bare))
                               : bare == QStringLiteral("...")
                                   ? roff(bare)
                                   : QStringLiteral("\\fI%1\\fR").arg(roff(bare));
        words << QString(word).replace(bare, styled);
    }
    return QStringLiteral("\\fBvevuzov\\fR ") + words.join(u' ');
}

} // namespace

QString manPage() {
    // Ragged right and no hyphens: justification would stretch the blanks of Chinese lines.
    QString page =
        QStringLiteral(".TH VEVUZOV 1 \"\" \"vevuzov %1\" \"User Commands\"\n.ad l\n.nh\n")
            .arg(QStringLiteral(VEVUZOV_VERSION));
    // \- keeps the hyphen in the NAME line from being read as a break point.
    page += QStringLiteral(".SH NAME\nvevuzov \\- 出题并批改小学口算练习，为全班打印练习卷\n");
    page += QStringLiteral(".SH SYNOPSIS\n\\fBvevuzov\\fR\n");
    for (const QString& line : Synopsis)
        page += QStringLiteral(".br\n") + roffSynopsis(line) + u'\n';
    page += QStringLiteral(".SH DESCRIPTION\n") + roff(Description) + QStringLiteral("\n.PP\n") +
            roff(Output) + u'\n';
    page += QStringLiteral(".SH OPTIONS\n");
    // Each option becomes a tagged paragraph: bold names, an italic value name, then the escaped
    // description.
    for (const CommandLineOption& option : commandLineOptions()) {
        QStringList names;
        for (const QString& name : option.names)
            names << QStringLiteral("\\fB%1\\fR").arg(roff(dashed(name)));
        QString item = names.join(QStringLiteral(", "));
        if (!option.valueName.isEmpty())
            item += QStringLiteral(" \\fI%1\\fR").arg(option.valueName);
        page += QStringLiteral(".TP\n") + item + u'\n' + roff(option.description) + u'\n';
    }
    page += QStringLiteral(".SH \"EXIT STATUS\"\n");
    // .br keeps each exit status on a line of its own.
    for (const QString& line : ExitStatus)
        page += roff(line) + QStringLiteral("\n.br\n");
    // .nf and .fi keep each example on one unfilled line.
    page += QStringLiteral(".SH EXAMPLES\n.nf\n");
    for (const QString& example : Examples)
        page += roff(example) + u'\n';
    page += QStringLiteral(".fi\n");
    return page;
}
