#include "app/cli/core/command_line.h"

#include "app/core/echo_text.h"
#include "app/core/mode_captions.h"
#include "app/core/operation_mode.h"
#include "app/core/range_rules.h"
#include "app/core/readings.h"
#include "generate/core/presets.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>

namespace {

const QString HelpHint = QStringLiteral("（用 --help 查看用法）");

const QStringList Synopsis = {
    QStringLiteral("--pdf FILE --max A [--min B] [--mode M] [OPTIONS] [--sheets N] [--answers]"),
    QStringLiteral("--pdf FILE --preset NAME [--sheets N] [--answers]"),
    QStringLiteral("--pdf FILE --code CODE [--code CODE ...] [--answers]"),
    QStringLiteral("--list-presets"),
};

const QString Description = QStringLiteral(
    "不带参数时打开出题窗口。带参数时不打开窗口，也不需要显示器：把一套练习卷写入 PDF "
    "文件。每份练习卷是一页 A4，50 道题，印有卷号；凭卷号可以随时重印同一份练习卷和它的答案。");

const QString Output = QStringLiteral(
    "写入成功后，标准输出每份练习卷一行：序号、制表符、卷号。出错时标准错误输出一行说明，"
    "不写任何文件，已有的文件保持原样。");

const QStringList ExitStatus = {
    QStringLiteral("0：练习卷已写入。"),
    QStringLiteral("1：无法写入文件。"),
    QStringLiteral("2：用法、模式、范围或卷号有误。"),
};

const QStringList Examples = {
    QStringLiteral(
        "vevuzov --pdf week.pdf --mode 除法运算 --max 100 --min 2 --sheets 30 --answers"),
    QStringLiteral("vevuzov --pdf carry.pdf --preset 20以内进位加法 --sheets 30 --answers"),
    QStringLiteral("vevuzov --pdf sub.pdf --mode 2 --max 100 --borrow yes --no-trivial"),
    QStringLiteral("vevuzov --pdf rest.pdf --mode 5 --max 50 --min 9 --remainder"),
    QStringLiteral("vevuzov --pdf mix.pdf --mode 7 --max 100 --ops \"+-×\" --brackets --distinct"),
    QStringLiteral("vevuzov --pdf find.pdf --max 20 --blank"),
};

// The form options, each with the option of the recipe it sets.
struct FormSwitch {
    const char* name;
    FormOption option;
};
constexpr FormSwitch FormSwitches[] = {
    {"carry", FormOption::Carry},       {"borrow", FormOption::Borrow},
    {"within", FormOption::Within},     {"remainder", FormOption::Remainder},
    {"blank", FormOption::Blank},       {"ops", FormOption::Operators},
    {"brackets", FormOption::Brackets}, {"no-trivial", FormOption::NoTrivial},
    {"distinct", FormOption::Distinct},
};

// "yes", "no" or "any" for --carry and --borrow.
std::optional<ColumnRule> readColumnRule(const QString& text) {
    const QString value = text.trimmed().toLower();
    if (value == QStringLiteral("yes")) return ColumnRule::Always;
    if (value == QStringLiteral("no")) return ColumnRule::Never;
    if (value == QStringLiteral("any")) return ColumnRule::Any;
    return std::nullopt;
}

// Any of + - × ÷, with * and / for × and ÷; blanks and commas between them are allowed.
std::optional<OperatorSet> readSigns(const QString& text) {
    OperatorSet set = 0;
    for (const QChar c : text) {
        if (c.isSpace() || c == u',') continue;
        if (c == u'+')
            set |= operatorBit(Operator::Plus);
        else if (c == u'-')
            set |= operatorBit(Operator::Minus);
        else if (c == u'×' || c == u'*')
            set |= operatorBit(Operator::Times);
        else if (c == u'÷' || c == u'/')
            set |= operatorBit(Operator::Divide);
        else
            return std::nullopt;
    }
    if (set == 0) return std::nullopt;
    return set;
}

QString dashed(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// "--pdf FILE", "-h, --help".
QString optionSyntax(const CommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names)
        names << dashed(name);
    QString syntax = names.join(QStringLiteral(", "));
    if (!option.valueName.isEmpty()) syntax += u' ' + option.valueName;
    return syntax;
}

// The error as one line, whatever line breaks the texts it quotes hold.
CommandLine failure(const QString& line) {
    CommandLine command;
    command.action = CommandLine::Action::Fail;
    command.exitCode = 2;
    command.output = line.simplified();
    return command;
}

// "1–6": the numbers the modes go by, in tab order.
QString modeNumbers() {
    return QStringLiteral("1–%1").arg(ModeCount);
}

// 1 … ModeCount in tab order (full-width digits too, as every number option reads them), or the
// tab's caption.
std::optional<OperationMode> readMode(const QString& text) {
    const QString mode = text.trimmed();
    const std::optional<qint64> number = readWholeNumber(mode);
    for (int m = 0; m < ModeCount; ++m)
        if (number == m + 1 || mode == modeCaption(OperationMode(m))) return OperationMode(m);
    return std::nullopt;
}

// The option an argument names, without its dashes and any "=value".
QString optionName(const QString& argument) {
    QString name = argument.section(u'=', 0, 0);
    while (name.startsWith(u'-'))
        name.remove(0, 1);
    return name;
}

const CommandLineOption* findOption(const QString& name) {
    for (const CommandLineOption& option : commandLineOptions())
        if (option.names.contains(name)) return &option;
    return nullptr;
}

// Why the parser stopped, in Chinese: its own texts are English.
QString parseError(const QCommandLineParser& parser, const QStringList& arguments) {
    const QStringList options = arguments.mid(1);
    if (!parser.unknownOptionNames().isEmpty()) {
        const QString unknown = parser.unknownOptionNames().first();
        QString typed = dashed(unknown);
        for (const QString& argument : options)
            if (argument.startsWith(u'-') && optionName(argument) == unknown)
                typed = argument.section(u'=', 0, 0);
        return QStringLiteral("未知的选项：%1").arg(echoText(typed)) + HelpHint;
    }
    for (const QString& argument : options) {
        const CommandLineOption* option = findOption(optionName(argument));
        if (argument.startsWith(u'-') && argument.contains(u'=') && option &&
            option->valueName.isEmpty())
            return QStringLiteral("选项 %1 不带取值").arg(dashed(optionName(argument))) + HelpHint;
    }
    const QString& last = arguments.last();
    if (const CommandLineOption* option = findOption(optionName(last));
        option && last.startsWith(u'-') && !last.contains(u'=') && !option->valueName.isEmpty())
        return QStringLiteral("选项 %1 缺少取值 %2").arg(echoText(last), option->valueName) +
               HelpHint;
    return QStringLiteral("命令行有误，无法读取") + HelpHint;
}

// --sheets read into the command; the reason in Chinese when it cannot be.
QString sheetsProblem(const QCommandLineParser& parser, CommandLine& command) {
    const QString sheetsText = parser.isSet(QStringLiteral("sheets"))
                                   ? parser.value(QStringLiteral("sheets"))
                                   : QStringLiteral("1");
    const std::optional<qint64> sheets = readWholeNumber(sheetsText);
    if (!sheets || *sheets < 1 || *sheets > MostSheetsFromCommandLine)
        return QStringLiteral("份数“%1”无效：请给出 1–%2 的整数")
            .arg(echoText(sheetsText))
            .arg(MostSheetsFromCommandLine);
    command.sheets = int(*sheets);
    return {};
}

// The form options read into the command, each checked against the mode; the reason in Chinese
// when one cannot be used.
QString readForms(const QCommandLineParser& parser, CommandLine& command) {
    FormOptions& options = command.options;
    for (const FormSwitch& form : FormSwitches) {
        const QString name = QString::fromLatin1(form.name);
        if (!parser.isSet(name)) continue;
        if (!optionFits(command.mode, form.option))
            return QStringLiteral("选项 --%1 不能用于%2").arg(name, modeCaption(command.mode));
        const QString value = parser.value(name);
        switch (form.option) {
        case FormOption::Carry:
        case FormOption::Borrow: {
            const std::optional<ColumnRule> rule = readColumnRule(value);
            if (!rule)
                return QStringLiteral("--%1 的取值“%2”无效：请给出 yes、no 或 any")
                    .arg(name, echoText(value));
            (form.option == FormOption::Carry ? options.carry : options.borrow) = *rule;
            break;
        }
        case FormOption::Operators: {
            const std::optional<OperatorSet> signs = readSigns(value);
            if (!signs)
                return QStringLiteral(
                           "--ops 的取值“%1”无效：请给出 + - × ÷ 中的符号，× ÷ 也可写作 * /")
                    .arg(echoText(value));
            options.operators = *signs;
            break;
        }
        case FormOption::Within:
            options.within = true;
            break;
        case FormOption::Remainder:
            options.remainder = true;
            break;
        case FormOption::Blank:
            options.blank = true;
            break;
        case FormOption::Brackets:
            options.brackets = true;
            break;
        case FormOption::NoTrivial:
            options.noTrivial = true;
            break;
        case FormOption::Distinct:
            options.distinct = true;
            break;
        case FormOption::QuotientBound:
            break;
        }
    }
    return {};
}

} // namespace

const QList<CommandLineOption>& commandLineOptions() {
    static const QList<CommandLineOption> options = {
        {{QStringLiteral("pdf")},
         QStringLiteral("FILE"),
         QStringLiteral("把练习卷写入 PDF 文件 FILE，不打开窗口。")},
        {{QStringLiteral("max")},
         QStringLiteral("A"),
         QStringLiteral(
             "最大值，乘法为最大被乘数，除法为最大被除数。与“出题”读取、检查范围框的方式相同。")},
        {{QStringLiteral("min")},
         QStringLiteral("B"),
         QStringLiteral("最小值，默认 0；乘法、除法和乘除运算中是乘数、除数的上限。")},
        {{QStringLiteral("mode")},
         QStringLiteral("M"),
         QStringLiteral("模式：%1（选项卡的次序），或选项卡的名称：%2。默认 1。")
             .arg(modeNumbers(), modeCaptions().join(u'、'))},
        {{QStringLiteral("sheets")},
         QStringLiteral("N"),
         QStringLiteral("份数，1–%1，默认 1。各份练习卷互不相同。").arg(MostSheetsFromCommandLine)},
        {{QStringLiteral("answers")},
         QString(),
         QStringLiteral("在全部练习卷之后，按同样的次序附上每份的答案页。")},
        {{QStringLiteral("carry")},
         QStringLiteral("yes|no|any"),
         QStringLiteral("加法和加减运算的加法题：yes 每题都进位，no 都不进位，any 不限（默认）。")},
        {{QStringLiteral("borrow")},
         QStringLiteral("yes|no|any"),
         QStringLiteral("减法和加减运算的减法题：yes 每题都退位，no 都不退位，any 不限（默认）。")},
        {{QStringLiteral("within")},
         QString(),
         QStringLiteral("加法和加减运算：每道加法题的得数不超过最大值。")},
        {{QStringLiteral("remainder")},
         QString(),
         QStringLiteral("除法运算：每题都有余数，除数从 2 到 --min，被除数不超过 --max。")},
        {{QStringLiteral("blank")},
         QString(),
         QStringLiteral("求未知数：每题给出得数，空出其中一个数，如“7 + □ = 12”。")},
        {{QStringLiteral("ops")},
         QStringLiteral("SIGNS"),
         QStringLiteral("只用于模式 7：可用的运算符号，+ - × ÷ 中任选，× ÷ 也可写作 * /；"
                        "默认四种都用。")},
        {{QStringLiteral("brackets")},
         QString(),
         QStringLiteral("只用于模式 7：每题带一对改变运算顺序的括号。")},
        {{QStringLiteral("no-trivial")},
         QString(),
         QStringLiteral("不出简单题：没有 +0、-0、a-a、×0、×1、1×、÷1、0÷b。")},
        {{QStringLiteral("distinct")},
         QString(),
         QStringLiteral("同一份练习卷中题目不重复（范围够大时）。")},
        {{QStringLiteral("preset")},
         QStringLiteral("NAME"),
         QStringLiteral("常用题型，如“20以内进位加法”；代替 --mode、--max、--min 和上面的题型选项。"
                        "可与 --sheets、--answers 同用。")},
        {{QStringLiteral("list-presets")},
         QString(),
         QStringLiteral("列出常用题型并退出：每行一个，名称、制表符、题型说明。")},
        {{QStringLiteral("code")},
         QStringLiteral("CODE"),
         QStringLiteral("按卷号重印一份练习卷，可以给出多次；代替 --mode、--max、--min 和 "
                        "--sheets。卷号不分大小写。")},
        {{QStringLiteral("h"), QStringLiteral("help")},
         QString(),
         QStringLiteral("显示本帮助并退出。")},
        {{QStringLiteral("v"), QStringLiteral("version")},
         QString(),
         QStringLiteral("显示版本并退出。")},
    };
    return options;
}

CommandLine parseCommandLine(const QStringList& arguments) {
    QCommandLineParser parser;
    // "-help" is "--help", as a user who types one dash means it, not "-h -e -l -p".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const CommandLineOption& option : commandLineOptions())
        parser.addOption(QCommandLineOption(option.names, option.description, option.valueName));
    if (!parser.parse(arguments)) return failure(parseError(parser, arguments));

    CommandLine command;
    if (parser.isSet(QStringLiteral("help"))) {
        command.action = CommandLine::Action::Help;
        command.output = helpText();
        return command;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        command.action = CommandLine::Action::Version;
        command.output = versionText();
        return command;
    }
    if (parser.isSet(QStringLiteral("list-presets"))) {
        command.action = CommandLine::Action::ListPresets;
        command.output = presetList();
        return command;
    }
    if (!parser.positionalArguments().isEmpty())
        return failure(
            QStringLiteral("多余的参数：%1").arg(echoText(parser.positionalArguments().first())) +
            HelpHint);
    for (const char* once :
         {"pdf", "max", "min", "mode", "sheets", "carry", "borrow", "ops", "preset"}) {
        const QString name = QString::fromLatin1(once);
        if (parser.values(name).size() > 1)
            return failure(QStringLiteral("选项 --%1 只能给出一次").arg(name));
    }
    command.pdf = parser.value(QStringLiteral("pdf"));
    if (command.pdf.isEmpty())
        return failure(QStringLiteral("缺少 --pdf FILE：请给出要写入的 PDF 文件") + HelpHint);
    command.answers = parser.isSet(QStringLiteral("answers"));

    const QStringList codes = parser.values(QStringLiteral("code"));
    if (!codes.isEmpty()) {
        for (const char* replaced : {"mode", "max", "min", "sheets", "preset"})
            if (parser.isSet(QString::fromLatin1(replaced)))
                return failure(QStringLiteral("--code 代替 --mode、--max、--min、--sheets 和 "
                                              "--preset，不能与它们同时给出"));
        for (const FormSwitch& form : FormSwitches)
            if (parser.isSet(QString::fromLatin1(form.name)))
                return failure(QStringLiteral("--code 已记下题型，不能再给出 --%1")
                                   .arg(QString::fromLatin1(form.name)));
        for (const QString& code : codes) {
            const CodeReading reading = readSheetCode(code);
            if (!reading.sheet) return failure(reading.error);
            command.codes << *reading.sheet;
        }
        command.sheets = int(command.codes.size());
        command.action = CommandLine::Action::WriteSet;
        return command;
    }

    if (parser.isSet(QStringLiteral("preset"))) {
        for (const char* replaced : {"mode", "max", "min"})
            if (parser.isSet(QString::fromLatin1(replaced)))
                return failure(QStringLiteral("--preset 已定下模式和范围，不能再给出 --%1")
                                   .arg(QString::fromLatin1(replaced)));
        for (const FormSwitch& form : FormSwitches)
            if (parser.isSet(QString::fromLatin1(form.name)))
                return failure(QStringLiteral("--preset 已定下题型，不能再给出 --%1")
                                   .arg(QString::fromLatin1(form.name)));
        const QString name = parser.value(QStringLiteral("preset"));
        const std::optional<int> preset = presetNamed(name);
        if (!preset)
            return failure(QStringLiteral("未知的常用题型“%1”：用 --list-presets 查看全部")
                               .arg(echoText(name)));
        command.preset = *preset;
        command.mode = presets()[*preset].recipe.mode;
    } else if (!parser.isSet(QStringLiteral("max")))
        return failure(QStringLiteral("缺少 --max A：请给出最大值") + HelpHint);
    if (command.preset >= 0) {
        if (const QString problem = sheetsProblem(parser, command); !problem.isEmpty())
            return failure(problem);
        command.action = CommandLine::Action::WriteSet;
        return command;
    }
    const QString modeText = parser.isSet(QStringLiteral("mode"))
                                 ? parser.value(QStringLiteral("mode"))
                                 : QStringLiteral("1");
    const auto mode = readMode(modeText);
    if (!mode)
        return failure(
            QStringLiteral("未知的模式“%1”：请给出 %2，或选项卡的名称，如“%3”")
                .arg(echoText(modeText), modeNumbers(), modeCaption(OperationMode::Division)));
    command.mode = *mode;

    if (const QString problem = sheetsProblem(parser, command); !problem.isEmpty())
        return failure(problem);
    if (const QString problem = readForms(parser, command); !problem.isEmpty())
        return failure(problem);

    // Read and gated exactly as "出题" reads and gates the two range boxes.
    const QString maxText = parser.value(QStringLiteral("max"));
    const QString minText = parser.isSet(QStringLiteral("min"))
                                ? parser.value(QStringLiteral("min"))
                                : QStringLiteral("0");
    command.range = readRange(maxText, minText);
    if (!rangeIsValid(command.range))
        return failure(
            QStringLiteral("范围无效（--max %1 --min %2）：最大值须至少为 1，且大于最小值")
                .arg(echoText(maxText), echoText(minText)));
    const Recipe recipe{command.mode, command.range.maxInt, command.range.minInt, command.options};
    if (!isPlain(recipe) || command.mode == OperationMode::Combined) {
        if (const QString problem = recipeProblem(recipe); !problem.isEmpty())
            return failure(problem);
        if (!recipeIsPossible(recipe)) return failure(ImpossibleRecipe);
    } else if (isNarrowRange(command.range.maxNum, command.range.minNum)) {
        command.warnings << RangeWarning::NarrowRange;
    }
    command.action = CommandLine::Action::WriteSet;
    return command;
}

std::optional<Sheet> firstSheet(const CommandLine& command, quint64 seed) {
    if (command.preset >= 0) return presetSheet(command.preset, seed);
    const Recipe recipe{command.mode, command.range.maxInt, command.range.minInt, command.options};
    if (!isPlain(recipe) || command.mode == OperationMode::Combined) return newSheet(recipe, seed);
    return newSheet(command.mode, command.range, seed);
}

QString presetList() {
    QString lines;
    for (const Preset& preset : presets())
        lines += preset.name + u'\t' + recipeInWords(preset.recipe) + u'\n';
    return lines;
}

QString helpText() {
    QString text = QStringLiteral("用法：vevuzov %1\n").arg(Synopsis[0]);
    for (const QString& line : Synopsis.mid(1))
        text += QStringLiteral("　　　vevuzov %1\n").arg(line);
    text += u'\n' + Description + u'\n' + Output + QStringLiteral("\n\n选项：\n");
    qsizetype column = 0;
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
    return QStringLiteral("vevuzov %1\n").arg(QStringLiteral(VEVUZOV_VERSION));
}

namespace {

// Text for man(7): a backslash and every hyphen escaped, a dot or quote that would begin a line
// kept from reading as a request, and a break point after every Chinese character, since groff
// breaks lines only at blanks.
QString roff(const QString& text) {
    static const QRegularExpression chinese(
        QStringLiteral("([\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}])"));
    QString escaped = text;
    escaped.replace(u'\\', QStringLiteral("\\e")).replace(u'-', QStringLiteral("\\-"));
    escaped.replace(chinese, QStringLiteral("\\1\\:"));
    if (escaped.startsWith(u'.') || escaped.startsWith(u'\''))
        escaped.prepend(QStringLiteral("\\&"));
    return escaped;
}

// A synopsis line in man(7): options bold, their values italic.
QString roffSynopsis(const QString& line) {
    QStringList words;
    for (const QString& word : line.split(u' ')) {
        QString bare = word;
        bare.remove(u'[').remove(u']');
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
    page += QStringLiteral(".SH NAME\nvevuzov \\- 出题并批改小学口算练习，为全班打印练习卷\n");
    page += QStringLiteral(".SH SYNOPSIS\n\\fBvevuzov\\fR\n");
    for (const QString& line : Synopsis)
        page += QStringLiteral(".br\n") + roffSynopsis(line) + u'\n';
    page += QStringLiteral(".SH DESCRIPTION\n") + roff(Description) + QStringLiteral("\n.PP\n") +
            roff(Output) + u'\n';
    page += QStringLiteral(".SH OPTIONS\n");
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
    for (const QString& line : ExitStatus)
        page += roff(line) + QStringLiteral("\n.br\n");
    page += QStringLiteral(".SH EXAMPLES\n.nf\n");
    for (const QString& example : Examples)
        page += roff(example) + u'\n';
    page += QStringLiteral(".fi\n");
    return page;
}
