// The command line as parsed, and the first sheet the run makes of it: what each set of
// arguments asks for or why it is refused, and the help and manual page written from the option
// table.

#include "base/core/mode_captions.h"
#include "base/core/operation_mode.h"
#include "base/core/range_rules.h"
#include "cli/core/command_line.h"
#include "cli/core/command_sheets.h"
#include "generate/core/presets.h"
#include "generate/core/recipe_words.h"
#include "settings/core/own_presets.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <initializer_list>
#include <utility>

// Checks how the command line is parsed and what it answers: the action chosen, the exit code, the
// message or warning, the sheet count, and for recipe sets the first sheet made with a fixed seed.
// The helper answered joins parseCommandLine and firstSheetOf the same way the run does, turning a
// recipe with no sheet into a Fail. The data-driven commandLine test walks a long table of
// argument sets through that helper. The other tests cover the help and man page built from
// commandLineOptions(), how form options, signs, shapes and tables are read, own presets named as
// typed, and the default layout of a preset. The metatype declaration lets CommandLine::Action be
// a QTest data column.
Q_DECLARE_METATYPE(CommandLine::Action)

namespace {

// What the command line answers before it writes anything: the command parsed and, for a set of
// a recipe or a preset to save, the first sheet made from it as the run makes it; a recipe that
// gives no sheet is refused as the run refuses it.
struct Answer {
    // The parsed command; answered may overwrite its action, exit code, output and warnings once
    // the first sheet is tried.
    CommandLine command;
    // Empty unless a first sheet was made from a recipe; help, failures and sets of codes leave it
    // empty.
    std::optional<Sheet> first;
};

// The seed is passed to firstSheetOf so the same arguments always give the same first sheet. own
// supplies the user's presets, which the parser resolves names against.
Answer answered(const QStringList& arguments, quint64 seed, const QList<OwnPreset>& own = {}) {
    // The program name goes first in the list, just as argv would put it, so parseCommandLine sees
    // only the real arguments after it.
    Answer answer{parseCommandLine(QStringList{"vevuzov"} + arguments, own), std::nullopt};
    CommandLine& command = answer.command;
    // Commands that make nothing from a recipe are returned as parsed, with first left empty.
    if (!madeFromRecipe(command)) return answer;
    FirstSheet made = firstSheetOf(command, seed);
    // No sheet means no question fits the recipe. The command becomes a Fail with exit code 2 and
    // firstSheetOf's problem as its output, which is the same shape as a parse failure, so
    // commandLine checks both kinds alike.
    if (!made.sheet) {
        command.action = CommandLine::Action::Fail;
        command.exitCode = 2;
        command.output = made.problem;
        return answer;
    }
    answer.first = made.sheet;
    // Sheet warnings are added after the parser's own, so a row's "said" word can be found in
    // either.
    command.warnings << made.warnings;
    return answer;
}

} // namespace

// Test cases run as Qt private slots. A slot named with _data fills the table that its sibling
// slot of the same name reads.
class CommandLineRulesTest final : public QObject {
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void helpAndManualShareTheOptionTexts();
    void formOptionsAreRead();
    void ownPresetNamesAsTyped();
    void writtenUnitsComeAsVertical_data();
    void writtenUnitsComeAsVertical();
};

// Each row gives the arguments, the action expected, the sheet count and mode for a WriteSet, and
// a word that must appear in the output or warnings. Rows that are not WriteSet put 0 in sheets
// and mode, and commandLine never reads those zeros.
void CommandLineRulesTest::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("said"); // a word of the output, error or warning; "" for none

    using A = CommandLine::Action;
    // The narrow-range warning text, used as the word a warning-only row must contain.
    const QString narrow = RangeWarning::NarrowRange;
    // The mode is named in Chinese here, and it lands on mode 4, the same mode the number 5 gives
    // in the "remainders" row.
    QTest::newRow("a teacher's week")
        << QStringList{"--pdf", "week.pdf", "--mode",   "除法运算", "--max",    "100",
                       "--min", "2",        "--sheets", "30",       "--answers"}
        << A::WriteSet << 30 << 4 << "";
    // Without --mode or --sheets, the result is one sheet in mode 0.
    QTest::newRow("defaults") << QStringList{"--pdf", "a.pdf", "--max", "20"} << A::WriteSet << 1
                              << 0 << "";
    // The option=value form is read like the two-word form. Typed mode numbers are one above the
    // mode value: 6 gives 5.
    QTest::newRow("mode by number")
        << QStringList{"--pdf=a.pdf", "--max=20", "--mode=6"} << A::WriteSet << 1 << 5 << "";
    // A range of 3 is still written, but it carries the narrow-range warning.
    QTest::newRow("narrow range warns and writes")
        << QStringList{"--pdf", "a.pdf", "--max", "3"} << A::WriteSet << 1 << 0 << narrow;
    // Two --code options give two sheets. Because these sheets come from codes, no first sheet is
    // made (see commandLine).
    QTest::newRow("codes") << QStringList{"--pdf",  "a.pdf",     "--code",   "5.100.9.VEVUZOV",
                                          "--code", "1.100.0.1", "--answers"}
                           << A::WriteSet << 2 << 0 << "";
    // Parts are separated by an ASCII comma and also by a full-width comma, and counts follow an
    // ASCII colon and a full-width colon, all within one string.
    const QString week = QStringLiteral("20以内进位加法:20,20以内退位减法:20，表内乘法：10");
    QTest::newRow("a week's mix, either commas")
        << QStringList{"--pdf", "a.pdf", "--mix", week, "--sheets", "3", "--answers"} << A::WriteSet
        << 3 << 0 << "";
    // Counts written in full-width digits are read as numbers.
    QTest::newRow("a mix of full-width counts")
        << QStringList{"--pdf", "a.pdf", "--mix", "20以内进位加法：２５，20以内退位减法：２５"}
        << A::WriteSet << 1 << 0 << "";
    QTest::newRow("a mix shuffled")
        << QStringList{"--pdf", "a.pdf", "--mix", week, "--shuffle"} << A::WriteSet << 1 << 0 << "";
    // A mix cannot be combined with a preset or a code, and each refusal names the option at
    // fault.
    QTest::newRow("a mix and a preset")
        << QStringList{"--pdf", "a.pdf", "--mix", week, "--preset", "表内乘法"} << A::Fail << 0 << 0
        << "--preset";
    QTest::newRow("a mix and a code")
        << QStringList{"--pdf", "a.pdf", "--mix", week, "--code", "1.100.0.1"} << A::Fail << 0 << 0
        << "--mix";
    // The week doubled has six parts, one over the limit of five.
    QTest::newRow("a mix of six") << QStringList{"--pdf", "a.pdf", "--mix", week + "," + week}
                                  << A::Fail << 0 << 0 << "2 到 5 个部分";
    QTest::newRow("a part without its count")
        << QStringList{"--pdf", "a.pdf", "--mix", "表内乘法,20以内进位加法:50"} << A::Fail << 0 << 0
        << "名称:题数";
    // Saving a preset gives SavePreset and writes no sheets, so sheets is 0.
    QTest::newRow("keep a recipe")
        << QStringList{"--save-preset", "我的", "--max", "20", "--carry", "yes"} << A::SavePreset
        << 0 << 0 << "";
    QTest::newRow("keep a mix") << QStringList{"--save-preset", "周练", "--mix", week, "--shuffle"}
                                << A::SavePreset << 0 << 0 << "";
    // --shuffle is accepted only with --mix, as the "keep a mix" row shows.
    QTest::newRow("keep a shuffle without a mix")
        << QStringList{"--save-preset", "我的", "--max", "20", "--shuffle"} << A::Fail << 0 << 0
        << "--shuffle";
    // Saving a preset and writing a PDF are refused together.
    QTest::newRow("keep and write at once")
        << QStringList{"--save-preset", "我的", "--max", "20", "--pdf", "a.pdf"} << A::Fail << 0
        << 0 << "--pdf";
    // A built-in preset's name cannot be used for an own preset.
    QTest::newRow("keep under a built-in name")
        << QStringList{"--save-preset", "表内乘法", "--max", "20"} << A::Fail << 0 << 0
        << "常用题型";
    QTest::newRow("keep under a name with a line break")
        << QStringList{"--save-preset", "周\n练", "--max", "20"} << A::Fail << 0 << 0 << "控制字符";
    // Deleting a name that no own preset has fails. answered is given no own presets here.
    QTest::newRow("delete what is not there")
        << QStringList{"--delete-preset", "周练"} << A::Fail << 0 << 0 << "没有";
    QTest::newRow("export with a set")
        << QStringList{"--export-presets", "p.json", "--pdf", "a.pdf"} << A::Fail << 0 << 0
        << "--pdf";
    QTest::newRow("help") << QStringList{"--help"} << A::Help << 0 << 0 << "--pdf FILE";
    // The version line begins with the program name and a space.
    QTest::newRow("version") << QStringList{"-v"} << A::Version << 0 << 0 << "vevuzov ";
    // Without --pdf, a recipe has nowhere to be written, so the refusal names --pdf.
    QTest::newRow("no pdf") << QStringList{"--max", "20"} << A::Fail << 0 << 0 << "--pdf";
    // Exporting the record needs no --pdf, no --max and no recipe.
    QTest::newRow("the record as CSV")
        << QStringList{"--export-history", "h.csv"} << A::ExportHistory << 0 << 0 << "";
    QTest::newRow("one pupil's record")
        << QStringList{"--export-history", "h.csv", "--pupil", "小红"} << A::ExportHistory << 0 << 0
        << "";
    QTest::newRow("the record with a set")
        << QStringList{"--export-history", "h.csv", "--pdf", "a.pdf"} << A::Fail << 0 << 0
        << "--pdf";
    QTest::newRow("the record and a stray argument")
        << QStringList{"--export-history", "h.csv", "more"} << A::Fail << 0 << 0 << "more";
    QTest::newRow("the record twice")
        << QStringList{"--export-history", "a.csv", "--export-history", "b.csv"} << A::Fail << 0
        << 0 << "--export-history";
    // An empty value after '=' counts as no file, and the message shows the option's usage.
    QTest::newRow("the record into no file")
        << QStringList{"--export-history="} << A::Fail << 0 << 0 << "--export-history FILE";
    // --pupil is accepted only with --export-history.
    QTest::newRow("a pupil without the record")
        << QStringList{"--pdf", "a.pdf", "--max", "20", "--pupil", "小红"} << A::Fail << 0 << 0
        << "--export-history";
    QTest::newRow("no max") << QStringList{"--pdf", "a.pdf"} << A::Fail << 0 << 0 << "--max";
    // A range with min equal to max is invalid: 5 to 5 is refused.
    QTest::newRow("bad range") << QStringList{"--pdf", "a.pdf", "--max", "5", "--min", "5"}
                               << A::Fail << 0 << 0 << "范围无效";
    // 2147483648 is 2^31, one past the largest signed 32-bit value, 2147483647.
    QTest::newRow("range beyond 32 bits")
        << QStringList{"--pdf", "a.pdf", "--max", "2147483648"} << A::Fail << 0 << 0 << "范围无效";
    // The table accepts mode 7 ("three numbers by number") but refuses 8, and
    // helpAndManualShareTheOptionTexts shows that 0 is refused too.
    QTest::newRow("unknown mode") << QStringList{"--pdf", "a.pdf", "--max", "20", "--mode", "8"}
                                  << A::Fail << 0 << 0 << "模式";
    QTest::newRow("three numbers by number")
        << QStringList{"--pdf", "a.pdf", "--max", "100", "--mode", "7"} << A::WriteSet << 1 << 6
        << "";
    // Mode 7 by number and 综合运算 by name both land on mode 6.
    QTest::newRow("three numbers by name")
        << QStringList{"--pdf",    "a.pdf", "--max", "100",       "--mode",
                       "综合运算", "--ops", "*/",    "--brackets"}
        << A::WriteSet << 1 << 6 << "";
    QTest::newRow("forms of addition")
        << QStringList{"--pdf", "a.pdf",    "--max",   "20",           "--carry",
                       "yes",   "--within", "--blank", "--no-trivial", "--distinct"}
        << A::WriteSet << 1 << 0 << "";
    // Carry and borrow values ignore case: "YES" is read like "yes". The mode value 2 comes from
    // the typed 3.
    QTest::newRow("mixed carry and borrow")
        << QStringList{"--pdf", "a.pdf",   "--max", "100",      "--mode",
                       "3",     "--carry", "no",    "--borrow", "YES"}
        << A::WriteSet << 1 << 2 << "";
    QTest::newRow("remainders") << QStringList{"--pdf", "a.pdf",  "--max", "50",         "--min",
                                               "9",     "--mode", "5",     "--remainder"}
                                << A::WriteSet << 1 << 4 << "";
    QTest::newRow("preset with sheets and answers")
        << QStringList{"--pdf",    "a.pdf", "--preset", "20以内进位加法",
                       "--sheets", "30",    "--answers"}
        << A::WriteSet << 30 << 0 << "";
    // The said column here is a whole tab-separated line of the list: term, name, recipe in words.
    QTest::newRow("list presets") << QStringList{"--list-presets"} << A::ListPresets << 0 << 0
                                  << "一年级上册\t20以内的进位加法\t最大数值：9";
    // Edition values are read in Chinese (旧版) and in English (new), and each edition lists its own
    // terms.
    QTest::newRow("list presets of the old edition")
        << QStringList{"--list-presets", "--edition", "旧版"} << A::ListPresets << 0 << 0
        << "二年级下册\t混合运算\t综合运算";
    QTest::newRow("list presets of the new edition")
        << QStringList{"--list-presets", "--edition", "new"} << A::ListPresets << 0 << 0
        << "三年级上册\t混合运算\t综合运算";
    QTest::newRow("edition unknown") << QStringList{"--list-presets", "--edition", "2019"}
                                     << A::Fail << 0 << 0 << "--edition 的取值“2019”无效";
    // --edition is refused outside --list-presets.
    QTest::newRow("edition without the list")
        << QStringList{"--pdf", "a.pdf", "--max", "20", "--edition", "old"} << A::Fail << 0 << 0
        << "--edition 只能与 --list-presets 同用";
    QTest::newRow("shapes with carry")
        << QStringList{"--pdf",  "a.pdf",    "--max", "100",     "--first",
                       "两位数", "--second", "1d",    "--carry", "yes"}
        << A::WriteSet << 1 << 0 << "";
    QTest::newRow("times tables") << QStringList{"--pdf", "a.pdf", "--mode", "5",       "--max",
                                                 "81",    "--min", "9",      "--table", "7-9"}
                                  << A::WriteSet << 1 << 4 << "";
    // The refusal for an unknown shape names the rejected value and lists the accepted ones.
    QTest::newRow("shape unknown")
        << QStringList{"--pdf", "a.pdf", "--max", "100", "--first", "4d"} << A::Fail << 0 << 0
        << "--first 的取值“4d”无效：请给出 一位数、两位数";
    QTest::newRow("table unknown")
        << QStringList{"--pdf", "a.pdf", "--mode", "4", "--max", "9", "--table", "1-5"} << A::Fail
        << 0 << 0 << "--table 的取值“1-5”无效：请给出 2-6、7-9、2-9 或 any";
    // Shape options do not apply to three-number questions in mode 7.
    QTest::newRow("shape with three numbers")
        << QStringList{"--pdf", "a.pdf", "--mode", "7", "--max", "100", "--second", "1d"} << A::Fail
        << 0 << 0 << "--second";
    QTest::newRow("table with addition")
        << QStringList{"--pdf", "a.pdf", "--max", "100", "--table", "2-6"} << A::Fail << 0 << 0
        << "--table";
    // Shapes are refused when the minimum is below zero.
    QTest::newRow("shape below zero")
        << QStringList{"--pdf", "a.pdf", "--max", "100", "--min", "-5", "--first", "1d"} << A::Fail
        << 0 << 0 << "最小数值不能小于 0";
    // Remainders and times tables cannot be used together.
    QTest::newRow("table with remainder")
        << QStringList{"--pdf", "a.pdf", "--mode",      "5",       "--max", "81",
                       "--min", "9",     "--remainder", "--table", "2-6"}
        << A::Fail << 0 << 0 << "“有余数”和“乘法口诀”";
    // Repeating a single-valued option is refused, and the message names that option.
    QTest::newRow("shape twice") << QStringList{"--pdf",   "a.pdf", "--max",   "100",
                                                "--first", "1d",    "--first", "2d"}
                                 << A::Fail << 0 << 0 << "--first";
    // Options that do not fit the mode, named.
    QTest::newRow("remainder with addition")
        << QStringList{"--pdf", "a.pdf", "--max", "20", "--remainder"} << A::Fail << 0 << 0
        << "--remainder";
    // Carry does not fit division in mode 5, and it is refused by name.
    QTest::newRow("carry with division")
        << QStringList{"--pdf", "a.pdf", "--max", "20", "--mode", "5", "--carry", "yes"} << A::Fail
        << 0 << 0 << "--carry";
    QTest::newRow("borrow with addition")
        << QStringList{"--pdf", "a.pdf", "--max", "20", "--borrow", "no"} << A::Fail << 0 << 0
        << "--borrow";
    QTest::newRow("brackets outside three numbers")
        << QStringList{"--pdf", "a.pdf", "--max", "20", "--mode", "3", "--brackets"} << A::Fail << 0
        << 0 << "--brackets";
    QTest::newRow("signs outside three numbers")
        << QStringList{"--pdf", "a.pdf", "--max", "20", "--ops", "+-"} << A::Fail << 0 << 0
        << "--ops";
    // A carry value other than yes or no is refused, and the message quotes the value.
    QTest::newRow("carry maybe") << QStringList{"--pdf", "a.pdf", "--max", "20", "--carry", "maybe"}
                                 << A::Fail << 0 << 0 << "maybe";
    QTest::newRow("signs unknown")
        << QStringList{"--pdf", "a.pdf", "--max", "20", "--mode", "7", "--ops", "+x"} << A::Fail
        << 0 << 0 << "+x";
    // Carry is refused when the minimum is below zero.
    QTest::newRow("carry below zero")
        << QStringList{"--pdf", "a.pdf", "--max", "20", "--min", "-5", "--carry", "yes"} << A::Fail
        << 0 << 0 << "进位";
    // The row's name puts the limit for mode 7 at 10000, and 10001 is refused.
    QTest::newRow("three numbers beyond 10000")
        << QStringList{"--pdf", "a.pdf", "--max", "10001", "--mode", "7"} << A::Fail << 0 << 0
        << "综合运算";
    // A preset already fixes the mode and the range, so each of those options is refused, and the
    // message names it.
    for (const char* replaced : {"--mode", "--max", "--min"})
        QTest::addRow("preset with %s", replaced)
            << QStringList{"--pdf", "a.pdf", "--preset", "表内乘法", replaced, "2"} << A::Fail << 0
            << 0 << replaced;
    // Form options do not combine with a preset.
    QTest::newRow("preset with a form option")
        << QStringList{"--pdf", "a.pdf", "--preset", "表内乘法", "--distinct"} << A::Fail << 0 << 0
        << "--distinct";
    QTest::newRow("unknown preset") << QStringList{"--pdf", "a.pdf", "--preset", "30以内加法"}
                                    << A::Fail << 0 << 0 << "30以内加法";
    // A code does not take form options either.
    QTest::newRow("code with a form option")
        << QStringList{"--pdf", "a.pdf", "--code", "1.100.0.1", "--blank"} << A::Fail << 0 << 0
        << "--blank";
    // Recipes no question satisfies.
    const QString impossible = ImpossibleRecipe;
    // Within a maximum of 4, no addition carries, so the recipe cannot be met.
    QTest::newRow("carry within 4") << QStringList{"--pdf", "a.pdf", "--max", "4", "--carry", "yes"}
                                    << A::Fail << 0 << 0 << impossible;
    // Remainders need --min of at least 2. The message calls --min the largest divisor, and both 1
    // and 0 are refused.
    for (const char* bound : {"1", "0"})
        QTest::addRow("remainder by %s", bound)
            << QStringList{"--pdf", "a.pdf",  "--max", "100",        "--min",
                           bound,   "--mode", "5",     "--remainder"}
            << A::Fail << 0 << 0 << "最大除数（--min）至少要是 2";
    // A mixed mode with one of its signs impossible names that sign.
    QTest::newRow("mixed, carry within 9")
        << QStringList{"--pdf", "a.pdf", "--mode", "3", "--max", "9", "--carry", "yes", "--within"}
        << A::Fail << 0 << 0 << "必须进位、得数不超过 9 的加法题";
    QTest::newRow("mixed, borrow within 9")
        << QStringList{"--pdf", "a.pdf", "--mode", "3", "--max", "9", "--borrow", "yes"} << A::Fail
        << 0 << 0 << "必须退位的减法题";
    QTest::newRow("brackets within 1, nothing trivial")
        << QStringList{"--pdf", "a.pdf", "--max", "1", "--mode", "7", "--brackets", "--no-trivial"}
        << A::Fail << 0 << 0 << impossible;
    // The sheet count must be between 1 and 1000, and both ends are checked: 0 and 1001 fail, 1000
    // writes.
    QTest::newRow("sheets 0") << QStringList{"--pdf", "a.pdf", "--max", "20", "--sheets", "0"}
                              << A::Fail << 0 << 0 << "份数";
    QTest::newRow("sheets 1000") << QStringList{"--pdf", "a.pdf", "--max", "20", "--sheets", "1000"}
                                 << A::WriteSet << 1000 << 0 << "";
    QTest::newRow("sheets 1001") << QStringList{"--pdf", "a.pdf", "--max", "20", "--sheets", "1001"}
                                 << A::Fail << 0 << 0 << "份数";
    // A code with only three dot-separated parts cannot be read.
    QTest::newRow("unreadable code")
        << QStringList{"--pdf", "a.pdf", "--code", "5.100.9"} << A::Fail << 0 << 0 << "卷号";
    QTest::newRow("code with a range")
        << QStringList{"--pdf", "a.pdf", "--code", "1.100.0.1", "--max", "20"} << A::Fail << 0 << 0
        << "--code";
    // Unlike the preset rows, each of these refusals names --code, not the option that came with
    // it.
    for (const char* replaced : {"--mode", "--min", "--sheets"})
        QTest::addRow("code with %s", replaced)
            << QStringList{"--pdf", "a.pdf", "--code", "1.100.0.1", replaced, "2"} << A::Fail << 0
            << 0 << "--code";
    QTest::newRow("unknown option")
        << QStringList{"--pdf", "a.pdf", "--maxx", "20"} << A::Fail << 0 << 0 << "--maxx";
    // A value-taking option at the very end of the arguments has no value to take.
    QTest::newRow("missing value")
        << QStringList{"--max", "20", "--pdf"} << A::Fail << 0 << 0 << "缺少取值";
    // A bare word that belongs to no option is refused by name.
    QTest::newRow("stray argument")
        << QStringList{"--pdf", "a.pdf", "--max", "20", "extra"} << A::Fail << 0 << 0 << "extra";
    // A mode name that contains a line break does not match any mode.
    QTest::newRow("mode over two lines")
        << QStringList{"--pdf", "a.pdf", "--max", "20", "--mode", "除法\n运算"} << A::Fail << 0 << 0
        << "模式";
    QTest::newRow("twice") << QStringList{"--pdf", "a.pdf", "--max", "20", "--max", "30"} << A::Fail
                           << 0 << 0 << "--max";
    // --layout takes the English words vertical and written as well as the Chinese 竖式 and 列竖式.
    QTest::newRow("竖式") << QStringList{"--pdf", "v.pdf",    "--mode",   "1",        "--max",
                                         "999",   "--layout", "vertical", "--answers"}
                          << A::WriteSet << 1 << 0 << "";
    QTest::newRow("列竖式 in Chinese")
        << QStringList{"--pdf", "v.pdf", "--mode", "5",        "--max",
                       "999",   "--min", "9",      "--layout", "列竖式"}
        << A::WriteSet << 1 << 4 << "";
    // A preset takes --layout, and 表内乘法 lands on mode 3.
    QTest::newRow("a preset as 竖式")
        << QStringList{"--pdf", "v.pdf", "--preset", "表内乘法", "--layout", "竖式"} << A::WriteSet
        << 1 << 3 << "";
    // A code also takes --layout, unlike --max or --mode.
    QTest::newRow("a code as 竖式")
        << QStringList{"--pdf", "v.pdf", "--code", "5.100.9.VEVUZOV", "--layout", "written"}
        << A::WriteSet << 1 << 0 << "";
    // Vertical layout is refused for three numbers, for brackets, for blanks and for negative
    // numbers, each with its own message.
    QTest::newRow("no 竖式 for three numbers")
        << QStringList{"--pdf", "v.pdf", "--mode", "7", "--max", "100", "--layout", "竖式"}
        << A::Fail << 0 << 0 << "三个数的混合运算没有竖式";
    QTest::newRow("no 竖式 with brackets")
        << QStringList{"--pdf", "v.pdf",      "--mode",   "7",       "--max",
                       "100",   "--brackets", "--layout", "vertical"}
        << A::Fail << 0 << 0 << "带括号的混合运算没有竖式";
    QTest::newRow("no 竖式 for a missing number")
        << QStringList{"--pdf", "v.pdf", "--max", "100", "--blank", "--layout", "written"}
        << A::Fail << 0 << 0 << "求未知数的题没有竖式";
    QTest::newRow("no 竖式 for negative numbers")
        << QStringList{"--pdf", "v.pdf", "--max", "100", "--min", "-100", "--layout", "vertical"}
        << A::Fail << 0 << 0 << "负数";
    // An unknown layout value and a repeated --layout are both refused by name.
    QTest::newRow("unknown layout")
        << QStringList{"--pdf", "v.pdf", "--max", "100", "--layout", "sideways"} << A::Fail << 0
        << 0 << "--layout";
    QTest::newRow("layout twice") << QStringList{"--pdf",    "v.pdf", "--max",    "100",
                                                 "--layout", "竖式",  "--layout", "written"}
                                  << A::Fail << 0 << 0 << "--layout";
    // Decimals of two places give mode 2 from the typed 3.
    QTest::newRow("decimals of two places")
        << QStringList{"--pdf", "d.pdf", "--mode", "3", "--max", "10", "--decimals", "2"}
        << A::WriteSet << 1 << 2 << "";
    // Fractions work with mode 7, brackets and any denominator up to 12.
    QTest::newRow("fractions, any denominator up to 12")
        << QStringList{"--pdf",       "f.pdf", "--mode",        "7",  "--max",     "5",
                       "--fractions", "any",   "--denominator", "12", "--brackets"}
        << A::WriteSet << 1 << 6 << "";
    QTest::newRow("a preset of fractions")
        << QStringList{"--pdf", "f.pdf", "--preset", "分数除法", "--answers"} << A::WriteSet << 1
        << 4 << "";
    // --decimals and --fractions cannot be used together.
    QTest::newRow("decimals and fractions")
        << QStringList{"--pdf", "a.pdf", "--max", "10", "--decimals", "1", "--fractions", "same"}
        << A::Fail << 0 << 0 << "--decimals 和 --fractions";
    // --denominator is refused without --fractions.
    QTest::newRow("a denominator alone")
        << QStringList{"--pdf", "a.pdf", "--max", "10", "--denominator", "8"} << A::Fail << 0 << 0
        << "--denominator 只与 --fractions";
    // Decimal places must be 1 or 2, and the denominator must be between 2 and 100. Each refusal
    // gives the allowed range.
    QTest::newRow("three places") << QStringList{"--pdf", "a.pdf", "--max", "10", "--decimals", "3"}
                                  << A::Fail << 0 << 0 << "1 或 2";
    QTest::newRow("denominator 101") << QStringList{"--pdf",       "a.pdf", "--max",         "10",
                                                    "--fractions", "any",   "--denominator", "101"}
                                     << A::Fail << 0 << 0 << "2 到 100";
    // Decimal questions refuse the carry option.
    QTest::newRow("decimals with carry")
        << QStringList{"--pdf", "a.pdf", "--max", "10", "--decimals", "1", "--carry", "yes"}
        << A::Fail << 0 << 0 << "小数和分数的题不能用“进位”";
    // Decimals of two places can be written in vertical layout.
    QTest::newRow("竖式 for decimals")
        << QStringList{"--pdf", "v.pdf", "--max", "10", "--decimals", "2", "--layout", "竖式"}
        << A::WriteSet << 1 << 0 << "";
    // This adds six rows, one for each of the three decimal presets under each of the two English
    // layout words. 小数乘法 lands on mode 3 and the others on mode 2.
    for (const QString& preset : {QStringLiteral("一位小数加、减"),
                                  QStringLiteral("小数的加法和减法"), QStringLiteral("小数乘法")})
        for (const QString& layout : {QStringLiteral("vertical"), QStringLiteral("written")})
            QTest::addRow("%s as %s", qPrintable(preset), qPrintable(layout))
                << QStringList{"--pdf", "v.pdf", "--preset", preset, "--layout", layout}
                << A::WriteSet << 1 << (preset == QStringLiteral("小数乘法") ? 3 : 2) << "";
    // Decimal division is refused in vertical layout, whether it comes from --decimals with mode 5
    // or from the 小数除法 preset.
    QTest::newRow("no 竖式 for decimal division")
        << QStringList{"--pdf", "v.pdf",  "--max", "10",       "--decimals",
                       "1",     "--mode", "5",     "--layout", "竖式"}
        << A::Fail << 0 << 0 << "小数除法还不能印成竖式。";
    QTest::newRow("no 竖式 for decimals multiplied and divided")
        << QStringList{"--pdf", "v.pdf", "--preset", "小数除法", "--layout", "列竖式"} << A::Fail
        << 0 << 0 << "小数除法还不能印成竖式。";
    // Fractions are refused in vertical layout.
    QTest::newRow("no 竖式 for fractions")
        << QStringList{"--pdf", "v.pdf", "--max", "10", "--fractions", "same", "--layout", "竖式"}
        << A::Fail << 0 << 0 << "分数的题还不能印成竖式。";
    // --ops given twice is refused, even though each value is a valid sign on its own.
    QTest::newRow("signs twice") << QStringList{"--pdf", "a.pdf", "--max", "100",   "--mode",
                                                "7",     "--ops", "+",     "--ops", "×"}
                                 << A::Fail << 0 << 0 << "--ops";
}

// Every row uses the same seed, 12345, so the first sheets do not change between runs.
void CommandLineRulesTest::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(int, sheets);
    QFETCH(int, mode);
    QFETCH(QString, said);
    const auto [command, first] = answered(arguments, 12345);
    QCOMPARE(command.action, action);
    // Output and warnings are joined into one text so that a row's word can be looked for in a
    // single place.
    const QString everything = command.output + command.warnings.join(u'\n');
    // No word expected: nothing said at all.
    if (said.isEmpty())
        QVERIFY2(everything.isEmpty(), qPrintable(everything));
    else
        QVERIFY2(everything.contains(said), qPrintable(everything));
    // Every refusal, from the parse or from a recipe with no sheet, exits with 2 and gives a
    // single line with at least one CJK ideograph.
    if (action == CommandLine::Action::Fail) {
        QCOMPARE(command.exitCode, 2);
        QVERIFY(!command.output.contains(u'\n'));
        // Chinese, for the teacher who reads it.
        QVERIFY(
            command.output.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))));
    }
    // Only a WriteSet has a sheet count, a PDF path and a first sheet to check.
    if (action != CommandLine::Action::WriteSet) return;
    QCOMPARE(command.sheets, sheets);
    QVERIFY(!command.pdf.isEmpty());
    // The set's first sheet follows the command, its mode and preset included, and holds the
    // questions its code brings back.
    QCOMPARE(bool(first), command.codes.isEmpty());
    if (first) {
        const QList<SheetPart>& parts = command.recipe.parts;
        // A one-part recipe's sheet carries that part's preset index. A mix of several parts
        // carries -1.
        QCOMPARE(first->preset, parts.size() == 1 ? parts.first().preset : -1);
        QCOMPARE(int(first->recipe.mode), mode);
        // Turning the sheet into a code and reading the code back must give the same sheet.
        QCOMPARE(readSheetCode(sheetCode(*first)).sheet, first);
    }
    // command.answers must be true exactly when --answers was among the arguments.
    QCOMPARE(command.answers, arguments.contains(QStringLiteral("--answers")));
}

// The help and the man page are written from the one table the parser takes its options from.
void CommandLineRulesTest::helpAndManualShareTheOptionTexts() {
    const QString help = helpText();
    // The "\:" break points are removed so that option names and descriptions can be found whole.
    const QString manual = QString(manPage()).remove(QStringLiteral("\\:")); // break points
    QVERIFY(manual.startsWith(QStringLiteral(".TH VEVUZOV 1 ")));
    QVERIFY(manual.contains(QStringLiteral(".SH NAME\nvevuzov \\- ")));
    // Each option in the table must appear in both the help and the manual, by its last name and
    // by its description.
    for (const CommandLineOption& option : commandLineOptions()) {
        const QString name = QStringLiteral("--") + option.names.last();
        QVERIFY2(help.contains(name), qPrintable(name));
        QVERIFY2(help.contains(option.description), qPrintable(option.description));
        // The manual writes each hyphen as "\-" in roff style, so the expected strings are escaped
        // the same way.
        QVERIFY2(manual.contains(QString(name).replace(u'-', QStringLiteral("\\-"))),
                 qPrintable(name));
        QVERIFY2(manual.contains(QString(option.description).replace(u'-', QStringLiteral("\\-"))),
                 qPrintable(option.description));
    }
    // Every mode is named where the mode is chosen, in tab order, with the numbers they go by.
    QString modeOption;
    // The description of whichever option has the name "mode" is kept. If several had it, the last
    // one would win.
    for (const CommandLineOption& option : commandLineOptions())
        if (option.names.contains(QStringLiteral("mode"))) modeOption = option.description;
    // The range is written with an en dash, such as "1–7" if ModeCount were 7.
    QVERIFY(modeOption.contains(QStringLiteral("1–%1").arg(ModeCount)));
    // The mode captions must appear in order, joined by the ideographic comma.
    QVERIFY2(modeOption.contains(modeCaptions().join(u'、')), qPrintable(modeOption));
    QCOMPARE(modeCaptions().size(), ModeCount);
    // Mode 0 is refused, and the refusal states the valid range in the same "1–N" form as the
    // help.
    const CommandLine unknown =
        parseCommandLine({"vevuzov", "--pdf", "a.pdf", "--max", "20", "--mode", "0"});
    QVERIFY2(unknown.output.contains(QStringLiteral("1–%1").arg(ModeCount)),
             qPrintable(unknown.output));
    // No line of the page starts with a dot or quote that is not a request.
    for (const QString& line : manual.split(u'\n'))
        if (line.startsWith(u'.'))
            QVERIFY2(QRegularExpression(QStringLiteral("^\\.(TH|SH|TP|PP|br|nf|fi|ad|nh)\\b"))
                         .match(line)
                         .hasMatch(),
                     qPrintable(line));
}

void CommandLineRulesTest::formOptionsAreRead() {
    // Mode 3 is used because it takes both --carry and --borrow, so every form option can be read
    // in one command.
    const auto [addition, additionSheet] =
        answered({"--pdf", "a.pdf", "--max", "100", "--mode", "3", "--carry", "yes", "--borrow",
                  "no", "--within", "--blank", "--no-trivial", "--distinct"},
                 12345);
    QCOMPARE(addition.action, CommandLine::Action::WriteSet);
    FormOptions expected;
    // "yes" is read as ColumnRule::Always and "no" as ColumnRule::Never.
    expected.carry = ColumnRule::Always;
    expected.borrow = ColumnRule::Never;
    expected.within = expected.blank = expected.noTrivial = expected.distinct = true;
    // The whole FormOptions struct is compared, so every field not set above must keep the default
    // of a fresh FormOptions.
    QCOMPARE(additionSheet->recipe.options, expected);

    // Signs as typed on any keyboard: ASCII, the sheet's own, full-width (as a Chinese input
    // method gives them) and the minus sign.
    const auto bits = [](std::initializer_list<Operator> ops) {
        OperatorSet set = 0;
        for (const Operator op : ops)
            set |= operatorBit(op);
        return set;
    };
    using O = Operator;
    // Separators between signs are skipped: spaces, ASCII and full-width commas, and the
    // ideographic space in the last entry. Since the result is a set, the order the signs are
    // typed in does not matter.
    const std::pair<QString, OperatorSet> signs[] = {
        {QStringLiteral("× -"), bits({O::Times, O::Minus})},
        {QStringLiteral("+, */"), bits({O::Plus, O::Times, O::Divide})},
        {QStringLiteral("＋－"), bits({O::Plus, O::Minus})},
        {QStringLiteral("＊，／"), bits({O::Times, O::Divide})},
        {QStringLiteral("−　÷"), bits({O::Minus, O::Divide})},
    };
    for (const auto& [typed, set] : signs) {
        // Mode 7 with brackets is the one that takes --ops, as the "signs outside three numbers"
        // row shows.
        const auto [combined, sheet] = answered(
            {"--pdf", "a.pdf", "--max", "100", "--mode", "7", "--ops", typed, "--brackets"}, 12345);
        QVERIFY2(combined.action == CommandLine::Action::WriteSet, qPrintable(combined.output));
        const FormOptions& o = sheet->recipe.options;
        QCOMPARE(o.operators, set);
        QVERIFY(o.brackets);
    }

    // Shapes by their Chinese names or short ASCII names, in any case; tables by their range.
    using S = NumberShape;
    // The ASCII short names are read without regard to case ("2D", "100S"), and the spaces around
    // " 不限 " are trimmed.
    const std::pair<QString, S> shapes[] = {
        {QStringLiteral("一位数"), S::OneDigit},
        {QStringLiteral("1d"), S::OneDigit},
        {QStringLiteral("两位数"), S::TwoDigits},
        {QStringLiteral("2D"), S::TwoDigits},
        {QStringLiteral("三位数"), S::ThreeDigits},
        {QStringLiteral("3d"), S::ThreeDigits},
        {QStringLiteral("整十数"), S::WholeTens},
        {QStringLiteral("10s"), S::WholeTens},
        {QStringLiteral("整百数"), S::WholeHundreds},
        {QStringLiteral("100S"), S::WholeHundreds},
        {QStringLiteral("几百几十"), S::HundredsAndTens},
        {QStringLiteral("h10s"), S::HundredsAndTens},
        {QStringLiteral(" 不限 "), S::Any},
        {QStringLiteral("any"), S::Any},
    };
    for (const auto& [typed, shape] : shapes)
        for (const char* place : {"--first", "--second"}) {
            // Every shape is tried in both places with the same mode 4 and a range of 999 to 9900.
            const auto [shaped, sheet] = answered(
                {"--pdf", "a.pdf", "--mode", "4", "--max", "9900", "--min", "999", place, typed},
                12345);
            QVERIFY2(shaped.action == CommandLine::Action::WriteSet, qPrintable(shaped.output));
            const FormOptions& o = sheet->recipe.options;
            QCOMPARE(QString::fromLatin1(place) == QStringLiteral("--first") ? o.first : o.second,
                     shape);
        }
    // The table range is read with an ASCII hyphen or a full-width tilde, and "ANY" in capitals is
    // accepted.
    const std::pair<QString, TimesTables> tables[] = {
        {QStringLiteral("2-6"), TimesTables::TwoToSix},
        {QStringLiteral("2～6"), TimesTables::TwoToSix},
        {QStringLiteral("7-9"), TimesTables::SevenToNine},
        {QStringLiteral("ANY"), TimesTables::Any},
    };
    for (const auto& [typed, group] : tables) {
        const auto [read, sheet] = answered(
            {"--pdf", "a.pdf", "--mode", "6", "--max", "81", "--min", "9", "--table", typed},
            12345);
        QVERIFY2(read.action == CommandLine::Action::WriteSet, qPrintable(read.output));
        QCOMPARE(sheet->recipe.options.tables, group);
    }

    // One line a preset the revised edition offers, by term: the term, its name and its
    // recipe, tab between.
    const QStringList lines = presetList().split(u'\n', Qt::SkipEmptyParts);
    QStringList offered;
    // Only presets that have a term in the revised edition are listed, and the count of lines must
    // match.
    for (const Preset& p : presets())
        if (!p.termIn(Edition::Revised).isEmpty()) offered << p.name;
    QCOMPARE(lines.size(), offered.size());
    QStringList terms;
    for (const QString& line : lines) {
        const QStringList fields = line.split(u'\t');
        QCOMPARE(fields.size(), 3);
        // The name field must lead back to a preset, whose term and recipe in words must equal the
        // other two fields.
        const auto place = presetNamed(fields[1]);
        QVERIFY2(place, qPrintable(line));
        QCOMPARE(fields[0], presets()[*place].termIn(Edition::Revised));
        QCOMPARE(fields[2], recipeInWords(presets()[*place].recipe));
        // A term is added each time it differs from the previous line's term, so a term split over
        // two separate runs would be added twice.
        if (terms.isEmpty() || terms.back() != fields[0]) terms << fields[0];
    }
    QVERIFY(terms.startsWith(QStringLiteral("一年级上册")));
    // If no term repeats in that list, all lines of each term are next to each other.
    QCOMPARE(QSet<QString>(terms.begin(), terms.end()).size(), terms.size()); // grouped
}

// Own presets by the names they were kept under: composed or not, a comma in one given in quotes,
// full-width counts.
void CommandLineRulesTest::ownPresetNamesAsTyped() {
    const int table = presetNamed(QStringLiteral("表内乘法")).value();
    // The own preset holds one part made from the built-in preset's recipe and index, with
    // SheetQuestionCount questions.
    const SheetRecipe tables{{SheetPart{presets()[table].recipe, table, SheetQuestionCount}}};
    const int carry = presetNamed(QStringLiteral("20以内进位加法")).value();
    const SheetRecipe carries{{SheetPart{presets()[carry].recipe, carry, SheetQuestionCount}}};
    // One name contains a comma and the other contains a precomposed é, to test quoting and
    // Unicode forms.
    const QList<OwnPreset> own = {{QStringLiteral("周练,一"), tables},
                                  {QStringLiteral("caf\u00e9"), carries}};
    const auto parsed = [&own](const QStringList& arguments) {
        return answered(arguments, 7, own);
    };
    // The first spelling uses ASCII quotes, colons and commas with a precomposed é. The second
    // uses curly quotes, full-width punctuation and digits, and "e" followed by a combining acute
    // accent. Both must resolve to the same two presets.
    for (const QString& mix : {QStringLiteral("\"周练,一\":20,caf\u00e9:30"),
                               QStringLiteral("“周练,一”：２０，cafe\u0301：３０")}) {
        const auto [command, first] = parsed({"--pdf", "a.pdf", "--mix", mix});
        QCOMPARE(command.action, CommandLine::Action::WriteSet);
        QVERIFY(first);
        QCOMPARE(first->parts.size(), 2);
        // An own preset's part keeps the built-in preset index it was made from, and the count
        // comes from the mix.
        QCOMPARE(first->parts[0].preset, table);
        QCOMPARE(first->parts[0].count, 20);
        QCOMPARE(first->parts[1].preset, carry);
        QCOMPARE(first->parts[1].count, 30);
    }
    // Without quotes, the comma in 周练,一 splits the name into two parts, so the mix is refused.
    QCOMPARE(parsed({"--pdf", "a.pdf", "--mix", "周练,一:20,表内乘法:30"}).command.action,
             CommandLine::Action::Fail);
    // --preset and --delete-preset also find an own preset typed in the decomposed form.
    QCOMPARE(parsed({"--pdf", "a.pdf", "--preset", "cafe\u0301"}).first->preset, carry);
    QCOMPARE(parsed({"--delete-preset", "cafe\u0301"}).command.action,
             CommandLine::Action::DeletePreset);
    // Saving under a name that an own preset already has is refused, even when the name is typed
    // in another Unicode form.
    const CommandLine taken = parsed({"--save-preset", "cafe\u0301", "--max", "20"}).command;
    QCOMPARE(taken.action, CommandLine::Action::Fail);
    QCOMPARE(taken.exitCode, 2);
    QVERIFY2(taken.output.contains(QStringLiteral("已在我的题型中")), qPrintable(taken.output));
}

// A 笔算 unit's sheets come as 竖式 unless --layout says otherwise; a 口算 unit's as presented.
void CommandLineRulesTest::writtenUnitsComeAsVertical_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<SheetLayout>("layout");
    // This 笔算 preset comes out in vertical layout by default.
    const QStringList written{"--pdf", "a.pdf", "--preset", "两位数加两位数（进位）"};
    QTest::newRow("笔算") << written << SheetLayout::Vertical;
    // An explicit 列竖式 gives Written, not the Vertical default, so the two layouts stay distinct.
    QTest::newRow("笔算 across") << written + QStringList{"--layout", "列竖式"}
                                 << SheetLayout::Written;
    // This 口算 preset keeps the layout as presented.
    QTest::newRow("口算") << QStringList{"--pdf", "a.pdf", "--preset", "20以内的进位加法"}
                          << SheetLayout::AsPresented;
    // An old preset name resolves to the same 笔算 unit, and that unit keeps its vertical default.
    QTest::newRow("old name of a 笔算 unit")
        << QStringList{"--pdf", "a.pdf", "--preset", "100以内进位加法"} << SheetLayout::Vertical;
}

void CommandLineRulesTest::writtenUnitsComeAsVertical() {
    QFETCH(QStringList, arguments);
    QFETCH(SheetLayout, layout);
    // The layout is read from the first sheet, so each row must be a recipe set and not a set of
    // codes.
    const auto [command, first] = answered(arguments, 7);
    QCOMPARE(command.action, CommandLine::Action::WriteSet);
    QCOMPARE(first->layout, layout);
}

QTEST_GUILESS_MAIN(CommandLineRulesTest)
#include "tst_command_line_rules.moc"
