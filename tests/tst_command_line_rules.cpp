// The command line as parsed: what each set of arguments asks for or why it is refused, and
// the help and manual page written from the option table.

#include "app/core/command_line.h"
#include "app/core/operation_mode.h"
#include "settings/core/mode_captions.h"
#include "settings/core/range_rules.h"

#include <QRegularExpression>
#include <QTest>

Q_DECLARE_METATYPE(CommandLine::Action)

class CommandLineRulesTest final : public QObject {
    Q_OBJECT

private slots:
    void commandLine_data();
    void commandLine();
    void helpAndManualShareTheOptionTexts();
};

void CommandLineRulesTest::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<CommandLine::Action>("action");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("said"); // a word of the output, error or warning; "" for none

    using A = CommandLine::Action;
    const QString narrow = RangeWarning::NarrowRange;
    QTest::newRow("a teacher's week")
        << QStringList{"--pdf", "week.pdf", "--mode",   "除法运算", "--max",    "100",
                       "--min", "2",        "--sheets", "30",       "--answers"}
        << A::WriteSet << 30 << 4 << "";
    QTest::newRow("defaults") << QStringList{"--pdf", "a.pdf", "--max", "20"} << A::WriteSet << 1
                              << 0 << "";
    QTest::newRow("mode by number")
        << QStringList{"--pdf=a.pdf", "--max=20", "--mode=6"} << A::WriteSet << 1 << 5 << "";
    QTest::newRow("narrow range warns and writes")
        << QStringList{"--pdf", "a.pdf", "--max", "3"} << A::WriteSet << 1 << 0 << narrow;
    QTest::newRow("codes") << QStringList{"--pdf",  "a.pdf",     "--code",   "5.100.9.VEVUZOV",
                                          "--code", "1.100.0.1", "--answers"}
                           << A::WriteSet << 2 << 0 << "";
    QTest::newRow("help") << QStringList{"--help"} << A::Help << 0 << 0 << "--pdf FILE";
    QTest::newRow("version") << QStringList{"-v"} << A::Version << 0 << 0 << "vevuzov ";
    QTest::newRow("no pdf") << QStringList{"--max", "20"} << A::Fail << 0 << 0 << "--pdf";
    QTest::newRow("no max") << QStringList{"--pdf", "a.pdf"} << A::Fail << 0 << 0 << "--max";
    QTest::newRow("bad range") << QStringList{"--pdf", "a.pdf", "--max", "5", "--min", "5"}
                               << A::Fail << 0 << 0 << "范围无效";
    QTest::newRow("range beyond 32 bits")
        << QStringList{"--pdf", "a.pdf", "--max", "2147483648"} << A::Fail << 0 << 0 << "范围无效";
    QTest::newRow("unknown mode") << QStringList{"--pdf", "a.pdf", "--max", "20", "--mode", "7"}
                                  << A::Fail << 0 << 0 << "模式";
    QTest::newRow("sheets 0") << QStringList{"--pdf", "a.pdf", "--max", "20", "--sheets", "0"}
                              << A::Fail << 0 << 0 << "份数";
    QTest::newRow("sheets 1000") << QStringList{"--pdf", "a.pdf", "--max", "20", "--sheets", "1000"}
                                 << A::WriteSet << 1000 << 0 << "";
    QTest::newRow("sheets 1001") << QStringList{"--pdf", "a.pdf", "--max", "20", "--sheets", "1001"}
                                 << A::Fail << 0 << 0 << "份数";
    QTest::newRow("unreadable code")
        << QStringList{"--pdf", "a.pdf", "--code", "5.100.9"} << A::Fail << 0 << 0 << "卷号";
    QTest::newRow("code with a range")
        << QStringList{"--pdf", "a.pdf", "--code", "1.100.0.1", "--max", "20"} << A::Fail << 0 << 0
        << "--code";
    for (const char* replaced : {"--mode", "--min", "--sheets"})
        QTest::addRow("code with %s", replaced)
            << QStringList{"--pdf", "a.pdf", "--code", "1.100.0.1", replaced, "2"} << A::Fail << 0
            << 0 << "--code";
    QTest::newRow("unknown option")
        << QStringList{"--pdf", "a.pdf", "--maxx", "20"} << A::Fail << 0 << 0 << "--maxx";
    QTest::newRow("missing value")
        << QStringList{"--max", "20", "--pdf"} << A::Fail << 0 << 0 << "缺少取值";
    QTest::newRow("stray argument")
        << QStringList{"--pdf", "a.pdf", "--max", "20", "extra"} << A::Fail << 0 << 0 << "extra";
    QTest::newRow("mode over two lines")
        << QStringList{"--pdf", "a.pdf", "--max", "20", "--mode", "除法\n运算"} << A::Fail << 0 << 0
        << "模式";
    QTest::newRow("twice") << QStringList{"--pdf", "a.pdf", "--max", "20", "--max", "30"} << A::Fail
                           << 0 << 0 << "--max";
}

void CommandLineRulesTest::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(CommandLine::Action, action);
    QFETCH(int, sheets);
    QFETCH(int, mode);
    QFETCH(QString, said);
    const CommandLine command = parseCommandLine(QStringList{"vevuzov"} + arguments);
    QCOMPARE(command.action, action);
    const QString everything = command.output + command.warnings.join(u'\n');
    // No word expected: nothing said at all.
    if (said.isEmpty())
        QVERIFY2(everything.isEmpty(), qPrintable(everything));
    else
        QVERIFY2(everything.contains(said), qPrintable(everything));
    if (action == CommandLine::Action::Fail) {
        QCOMPARE(command.exitCode, 2);
        QVERIFY(!command.output.contains(u'\n'));
        // Chinese, for the teacher who reads it.
        QVERIFY(
            command.output.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))));
    }
    if (action != CommandLine::Action::WriteSet) return;
    QCOMPARE(command.sheets, sheets);
    QVERIFY(!command.pdf.isEmpty());
    if (command.codes.isEmpty()) {
        QCOMPARE(int(command.mode), mode);
        QVERIFY(rangeIsValid(command.range));
    }
    QCOMPARE(command.answers, arguments.contains(QStringLiteral("--answers")));
}

// The help and the man page are written from the one table the parser takes its options from.
void CommandLineRulesTest::helpAndManualShareTheOptionTexts() {
    const QString help = helpText();
    const QString manual = QString(manPage()).remove(QStringLiteral("\\:")); // break points
    QVERIFY(manual.startsWith(QStringLiteral(".TH VEVUZOV 1 ")));
    QVERIFY(manual.contains(QStringLiteral(".SH NAME\nvevuzov \\- ")));
    for (const CommandLineOption& option : commandLineOptions()) {
        const QString name = QStringLiteral("--") + option.names.last();
        QVERIFY2(help.contains(name), qPrintable(name));
        QVERIFY2(help.contains(option.description), qPrintable(option.description));
        QVERIFY2(manual.contains(QString(name).replace(u'-', QStringLiteral("\\-"))),
                 qPrintable(name));
        QVERIFY2(manual.contains(QString(option.description).replace(u'-', QStringLiteral("\\-"))),
                 qPrintable(option.description));
    }
    // Every mode is named where the mode is chosen, in tab order, with the numbers they go by.
    QString modeOption;
    for (const CommandLineOption& option : commandLineOptions())
        if (option.names.contains(QStringLiteral("mode"))) modeOption = option.description;
    QVERIFY(modeOption.contains(QStringLiteral("1–%1").arg(ModeCount)));
    QVERIFY2(modeOption.contains(modeCaptions().join(u'、')), qPrintable(modeOption));
    QCOMPARE(modeCaptions().size(), ModeCount);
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

QTEST_GUILESS_MAIN(CommandLineRulesTest)
#include "tst_command_line_rules.moc"
