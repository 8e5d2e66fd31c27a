/*
 * Builds the texts the command line shares: the table of options, the list of presets, and the
 * --help, --version and man-page texts. commandLineOptions assembles the option table once,
 * putting the output and page options first, then every form option that optionTable marks with a
 * command word, then the preset, mix, history and help switches. helpText and manPage both walk
 * the same Synopsis, Description, Output, ExitStatus and Examples constants and the same option
 * table, so a change to any of these shows up in both. The man page passes its prose through roff,
 * which escapes it for groff and adds break points between Chinese characters.
 */
#include "cli/core/command_line.h"

#include "base/core/mode_captions.h"
#include "cli/core/command_line_options.h"
#include "generate/core/option_table.h"
#include "generate/core/presets.h"
#include "generate/core/recipe_words.h"
#include "record/core/check_record.h"

#include <QRegularExpression>

#include <algorithm>

// A one-letter name gets one dash and any longer name gets two, so "h" becomes "-h" and "help"
// becomes "--help".
QString dashed(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// "1–6": the numbers the modes go by, in tab order.
QString modeNumbers() {
    // The upper number is ModeCount, so the range follows the mode count without editing this
    // text.
    return QStringLiteral("1–%1").arg(ModeCount);
}

// The row's command word is a Latin-1 C string; it must not be null, and commandOptions is what
// filters out the rows where it is.
QString commandWord(const OptionRow& row) {
    return QString::fromLatin1(row.commandWord);
}

// The rows of the options the command line has.
QList<const OptionRow*> commandOptions() {
    // Only rows with a non-null commandWord are kept, in table order; the other rows get no
    // command-line option.
    QList<const OptionRow*> rows;
    for (const OptionRow& row : optionTable())
        if (row.commandWord) rows << &row;
    return rows;
}

namespace {

// The first line is printed after "用法：" and the rest are indented under it; roffSynopsis splits
// each line on single blanks, so words must be separated by exactly one space.
const QStringList Synopsis = {
    QStringLiteral("--pdf FILE --max A [--min B] [--mode M] [OPTIONS] [--layout L] [--sheets N] "
                   "[--answers]"),
    QStringLiteral("--pdf FILE --preset NAME [--layout L] [--sheets N] [--answers]"),
    QStringLiteral("--pdf FILE --mix \"NAME:COUNT,NAME:COUNT,...\" [--shuffle] [--layout L] "
                   "[--sheets N] [--answers]"),
    QStringLiteral("--pdf FILE --code CODE [--code CODE ...] [--layout L] [--answers]"),
    QStringLiteral(
        "--text FILE ...（以上四种用法都可以用 --text FILE 代替 --pdf FILE，或两个都给）"),
    QStringLiteral("--png PREFIX [--dpi N] ...（同样可以代替 --pdf FILE，或与它同用）"),
    QStringLiteral("--pdf FILE ... [--per-page N] [--fields LIST] [--title TEXT]"),
    QStringLiteral("--save-preset NAME (--max A [--min B] [--mode M] [OPTIONS] | --preset NAME | "
                   "--mix ... [--shuffle])"),
    QStringLiteral("--delete-preset NAME"),
    QStringLiteral("--export-presets FILE | --import-presets FILE"),
    QStringLiteral("--list-presets [--edition 新版|旧版]"),
    QStringLiteral("--export-history FILE [--pupil NAME]"),
};

// The same text serves as the --help paragraph and the man page's DESCRIPTION, where roff escapes
// it.
const QString Description = QStringLiteral(
    "不带参数时打开出题窗口。带参数时不打开窗口，也不需要显示器：把一套练习卷写入 PDF "
    "文件、PNG 图片或纯文字文件。每份练习卷 50 道题，默认印在一页 A4 上，印有卷号；"
    "凭卷号可以随时重印同一份练习卷和它的答案。每页题数、表头栏目和标题只改版面，不改卷号。");

const QString Output = QStringLiteral(
    "写入成功后，标准输出每份练习卷一行：序号、制表符、卷号。出错时标准错误输出一行说明，"
    "不写任何文件，已有的文件保持原样。");

// The leading digit of each line is the process exit code it documents; the lines are printed in
// this order in both --help and the man page.
const QStringList ExitStatus = {
    QStringLiteral("0：练习卷已写入。"),
    QStringLiteral("1：无法写入文件，或者读不出学习记录。"),
    QStringLiteral("2：用法、模式、范围、题型或卷号有误，或者题型文件无法使用；没有任何改动。"),
};

// The man page prints these under no-fill, so each example must stay on one line to be shown as
// one command.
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
    QStringLiteral("vevuzov --text today.txt --preset 20以内的进位加法 --answers"),
    QStringLiteral("vevuzov --pdf big.pdf --preset 20以内的进位加法 --per-page 20"),
    QStringLiteral("vevuzov --pdf class.pdf --preset 表内乘法 --sheets 40 --per-page 100"),
    QStringLiteral(
        "vevuzov --png day12 --preset 20以内的退位减法 --title \"三(2)班 口算天天练 第12天\" "
        "--fields 姓名,用时,对题数,家长签字"),
};

// "--pdf FILE", "-h, --help".
QString optionSyntax(const CommandLineOption& option) {
    // For example, {"h","help"} with no value gives "-h, --help", and {"pdf"} with "FILE" gives
    // "--pdf FILE".
    QStringList names;
    for (const QString& name : option.names)
        names << dashed(name);
    QString syntax = names.join(QStringLiteral(", "));
    if (!option.valueName.isEmpty()) syntax += u' ' + option.valueName;
    return syntax;
}

} // namespace

const QList<CommandLineOption>& commandLineOptions() {
    // The lambda runs once, on the first call; C++ makes this static's initialisation happen
    // exactly once even with several threads. The list order is the order --help and the man page
    // print.
    static const QList<CommandLineOption> options = [] {
        QList<CommandLineOption> all = {
            {{QStringLiteral("pdf")},
             QStringLiteral("FILE"),
             QStringLiteral("把练习卷写入 PDF 文件 FILE，不打开窗口。")},
            {{QStringLiteral("text")},
             QStringLiteral("FILE"),
             QStringLiteral("把练习卷写成纯文字（UTF-8）文件 FILE，可以贴进班级群或用读屏软件朗读："
                            "每份先是标题和卷号一行，然后一行一题，如“1：23 + 15 =”；"
                            "加 --answers 时答案页写成“1：23 + 15 = 38”。可代替 --pdf，"
                            "也可与它同用。")},
            {{QStringLiteral("png")},
             QStringLiteral("PREFIX"),
             QStringLiteral(
                 "把每一页印成 PNG 图片 PREFIX-1.png、PREFIX-2.png……，与 PDF 的页面相同，"
                 "整页 A4，可以发到家长群用手机打印。可代替 --pdf，也可与它同用。")},
            {{QStringLiteral("dpi")},
             QStringLiteral("N"),
             QStringLiteral("与 --png 同用：图片的分辨率，%1–%2，默认 %3（150 时每页 1240 × 1754 "
                            "像素）。")
                 .arg(LeastPngDpi)
                 .arg(MostPngDpi)
                 .arg(DefaultPngDpi)},
            {{QStringLiteral("per-page")},
             QStringLiteral("N"),
             QStringLiteral("每页题数：10、20、25、50 或 100，默认 50。少于 50 时字印得更大，一份"
                            "练习卷分几页，题号接着往下排，表头只在第一页，每页都印卷号；100 时两份"
                            "练习卷合印一页，各有表头和卷号，印完从中间裁开。竖式按每页排得下的"
                            "题数印，不能用此选项。")},
            {{QStringLiteral("fields")},
             QStringLiteral("LIST"),
             QStringLiteral("表头让学生填写的栏目，用逗号隔开，从 %1 中选，按这个次序印出；默认"
                            "“姓名,班级,日期,得分”。")
                 .arg(allHeaderFieldNames())},
            {{QStringLiteral("title")},
             QStringLiteral("TEXT"),
             QStringLiteral(
                 "自己的标题，印在最上面，如“三(2)班 口算天天练 第12天”（最多 %1 个字）；"
                 "单元或题型的名称移到它下面一行。")
                 .arg(LongestTitle)},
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
            {{LayoutOption},
             QStringLiteral("L"),
             QStringLiteral("印成竖式：vertical 或 竖式，数字按数位对齐，得数留空；written 或 "
                            "列竖式，横着写出算式，下面留出列竖式的地方。每页印得下多少题就印多少，"
                            "答案页是算好的竖式。只用于两个数的加、减、乘、除；小数只有加、减、乘，"
                            "小数点对齐，积的小数位数数出来，答案保留竖式里的小数位数。")},
        };
        // The form options, in the option table's order.
        for (const OptionRow* row : commandOptions())
            all.append({{commandWord(*row)},
                        row->valueName ? QString::fromUtf16(row->valueName) : QString(),
                        QString::fromUtf16(row->help)});
        // A switch with no value, added after the form options so that it follows them in help.
        all.append({{TrivialOption},
                    QString(),
                    QStringLiteral("模式 7 也出简单题（它默认不出，如同给出了 --no-trivial）。")});
        // The remaining options go at the end, and help and version close the list.
        all.append({
            {{QStringLiteral("preset")},
             QStringLiteral("NAME"),
             QStringLiteral(
                 "常用题型，如“20以内进位加法”；代替 --mode、--max、--min 和上面的题型选项。"
                 "可与 --sheets、--answers 同用。")},
            {{QStringLiteral("mix")},
             QStringLiteral("NAME:COUNT,..."),
             QStringLiteral("组卷：2–5 个常用题型或我的题型，各出 COUNT 道题，题数合计 50；"
                            "按部分分节排列。名称中有逗号时，用引号把名称括起来。代替 --mode、"
                            "--max、--min 和题型选项。")},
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

// Each built-in line is made from an index p into presets(), taken from the terms of the chosen
// edition. For example, term T holding preset "P" gives "T\tP\t<recipe words>\n". Own presets
// follow under OwnPresetsGroup; with own empty, only built-in lines appear, and with no terms
// either the result is empty.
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
    // The continuation lines start with three ideographic spaces, the width of "用法：", so every
    // "vevuzov" lines up in a monospaced terminal.
    QString text = QStringLiteral("用法：vevuzov %1\n").arg(Synopsis[0]);
    for (const QString& line : Synopsis.mid(1))
        text += QStringLiteral("　　　vevuzov %1\n").arg(line);
    text += u'\n' + Description + u'\n' + Output + QStringLiteral("\n\n选项：\n");
    // column is the widest option syntax. A negative field width in arg left-aligns and pads with
    // spaces, so when the widest is 21 characters, "--pdf FILE" (10) gets 11 trailing spaces
    // before its description.
    qsizetype column = 0;
    for (const CommandLineOption& option : commandLineOptions())
        column = std::max(column, optionSyntax(option).size());
    for (const CommandLineOption& option : commandLineOptions())
        text += QStringLiteral("  %1  %2\n")
                    .arg(optionSyntax(option), -int(column))
                    .arg(option.description);
    // The exit codes and examples follow the options, each indented by two spaces.
    text += QStringLiteral("\n退出码：\n");
    for (const QString& line : ExitStatus)
        text += QStringLiteral("  %1\n").arg(line);
    text += QStringLiteral("\n例：\n");
    for (const QString& example : Examples)
        text += QStringLiteral("  %1\n").arg(example);
    return text;
}

QString versionText() {
    // VEVUZOV_VERSION has to expand to a string literal, since QStringLiteral accepts only
    // literals.
    return QStringLiteral("vevuzov %1\n").arg(QStringLiteral(VEVUZOV_VERSION));
}

namespace {

// Text for man(7): a backslash and every hyphen escaped, a dot or quote that would begin a line
// kept from reading as a request, and a break point after every Chinese character, since groff
// breaks lines only at blanks.
QString roff(const QString& text) {
    // The class covers CJK punctuation, the unified ideographs and full-width forms; being static,
    // the expression is compiled only once.
    static const QRegularExpression chinese(
        QStringLiteral("([\\x{3000}-\\x{303f}\\x{4e00}-\\x{9fff}\\x{ff00}-\\x{ffef}])"));
    QString escaped = text;
    // Backslashes are escaped before the hyphens and break points are added, so the backslashes
    // those introduce are not escaped again. "a-b" becomes "a\-b"; in the reverse order it would
    // become "a\e-b".
    escaped.replace(u'\\', QStringLiteral("\\e")).replace(u'-', QStringLiteral("\\-"));
    // Each matched character is kept and followed by \:, an invisible break point, so groff may
    // wrap the line after it.
    escaped.replace(chinese, QStringLiteral("\\1\\:"));
    // Only the very start of the text is checked, which is enough for strings that hold no
    // newline.
    if (escaped.startsWith(u'.') || escaped.startsWith(u'\''))
        escaped.prepend(QStringLiteral("\\&"));
    return escaped;
}

// A synopsis line in man(7): options bold, their values italic.
QString roffSynopsis(const QString& line) {
    // The brackets are stripped only to find the word to style; replacing bare inside the original
    // word puts them back. "[--min" gives "[\fB\-\-min\fR", "B]" gives "\fIB\fR]", and "..." is
    // left in roman type.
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

// The sections are written in order: NAME, SYNOPSIS, DESCRIPTION, OPTIONS, EXIT STATUS, EXAMPLES.
QString manPage() {
    // Ragged right and no hyphens: justification would stretch the blanks of Chinese lines.
    QString page =
        QStringLiteral(".TH VEVUZOV 1 \"\" \"vevuzov %1\" \"User Commands\"\n.ad l\n.nh\n")
            .arg(QStringLiteral(VEVUZOV_VERSION));
    // "\-" is written by hand here because this line does not go through roff.
    page += QStringLiteral(".SH NAME\nvevuzov \\- 出题并批改小学口算练习，为全班打印练习卷\n");
    page += QStringLiteral(".SH SYNOPSIS\n\\fBvevuzov\\fR\n");
    // .br before each synopsis line starts it on a new line, so the forms are not filled together
    // into one paragraph.
    for (const QString& line : Synopsis)
        page += QStringLiteral(".br\n") + roffSynopsis(line) + u'\n';
    page += QStringLiteral(".SH DESCRIPTION\n") + roff(Description) + QStringLiteral("\n.PP\n") +
            roff(Output) + u'\n';
    page += QStringLiteral(".SH OPTIONS\n");
    // Each option becomes a .TP tagged paragraph: the tag lists its names in bold, joined by
    // commas, with the value name in italics, and the escaped description is the body.
    for (const CommandLineOption& option : commandLineOptions()) {
        QStringList names;
        for (const QString& name : option.names)
            names << QStringLiteral("\\fB%1\\fR").arg(roff(dashed(name)));
        QString item = names.join(QStringLiteral(", "));
        if (!option.valueName.isEmpty())
            item += QStringLiteral(" \\fI%1\\fR").arg(option.valueName);
        page += QStringLiteral(".TP\n") + item + u'\n' + roff(option.description) + u'\n';
    }
    // The heading is quoted so that its two words form a single argument to .SH.
    page += QStringLiteral(".SH \"EXIT STATUS\"\n");
    // The .br after each line keeps one exit code per line instead of filling them into one
    // paragraph.
    for (const QString& line : ExitStatus)
        page += roff(line) + QStringLiteral("\n.br\n");
    // .nf prints each example exactly as written, one per line, and the .fi after the loop turns
    // filling back on.
    page += QStringLiteral(".SH EXAMPLES\n.nf\n");
    for (const QString& example : Examples)
        page += roff(example) + u'\n';
    page += QStringLiteral(".fi\n");
    return page;
}
