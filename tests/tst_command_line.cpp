// The program run from its command line, as a teacher's script runs it: on a machine with no
// display, writing a set to a PDF, or failing with one line and no file.

#include "base/core/echo_text.h"
#include "base/core/range_rules.h"
#include "generate/core/presets.h"
#include "generate/core/recipe.h"
#include "generate/core/sheet_code.h"
#include "mark/core/answer_rule.h"
#include "pdf_tools.h"
#include "record/core/history_csv.h"
#include "record/record_store.h"
#include "settings/core/own_presets.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program at that path with no display to talk to and no platform chosen for it.
// dataHome, when given, is the user's data folder ($XDG_DATA_HOME) for the run.
Run runProgram(const QString& program, const QStringList& arguments,
               const QString& dataHome = QString()) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    if (!dataHome.isEmpty()) environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    const bool finished = process.waitForFinished(120000);
    Run run{finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
    // A run that did not start, hung or crashed says so where a failed check shows its stderr.
    if (run.exitCode == -1) run.err = QStringLiteral("[%1] ").arg(process.errorString()) + run.err;
    return run;
}

Run vevuzov(const QStringList& arguments, const QString& dataHome = QString()) {
    return runProgram(QStringLiteral(VEVUZOV_PROGRAM), arguments, dataHome);
}

QString pageText(const QString& pdf, int page) {
    return pdfPageText(pdf, page).value_or(QString());
}

// The questions of a page as pdftotext sets it out, in order of their numbers "N：", each as
// its numbers and signs. A box the pupil writes in reads as nothing.
QList<QStringList> questionsOn(const QString& pdf, int page) {
    static const QRegularExpression numbered(QStringLiteral("(\\d+)："));
    static const QRegularExpression token(QStringLiteral("\\d+|[−+×÷()=]|……"));
    std::map<int, QStringList> questions;
    for (const QString& line : pageText(pdf, page).split(u'\n')) {
        QList<QRegularExpressionMatch> marks;
        for (auto it = numbered.globalMatch(line); it.hasNext();)
            marks << it.next();
        for (int i = 0; i < marks.size(); ++i) {
            const qsizetype end = i + 1 < marks.size() ? marks[i + 1].capturedStart() : line.size();
            const QString text = line.mid(marks[i].capturedEnd(), end - marks[i].capturedEnd());
            QStringList tokens;
            for (auto it = token.globalMatch(text); it.hasNext();)
                tokens << it.next().captured();
            questions[marks[i].captured(1).toInt()] = tokens;
        }
    }
    QList<QStringList> ordered;
    for (const auto& [number, tokens] : questions)
        if (number == ordered.size() + 1) ordered << tokens;
    return ordered;
}

// True when a key's equation is right by the rule that marks answers: its left side worked out
// gives the number (and remainder) after "=".
bool keyIsRight(const QStringList& key) {
    const qsizetype equals = key.indexOf(QStringLiteral("="));
    if (equals < 0) return false;
    QString expression = key.mid(0, equals).join(u' ') + QStringLiteral(" =");
    expression.replace(QStringLiteral("( "), QStringLiteral("("))
        .replace(QStringLiteral(" )"), QStringLiteral(")"));
    const std::optional<Answer> expected = expectedAnswer(expression);
    const QStringList result = key.mid(equals + 1);
    if (!expected) return false;
    if (result.size() == 1)
        return expected->remainder == 0 && result[0].toLongLong() == expected->value;
    return result.size() == 3 && result[1] == QStringLiteral("……") &&
           result[0].toLongLong() == expected->value &&
           result[2].toLongLong() == expected->remainder;
}

// True when the worksheet's question is the key's with the numbers the pupil writes left out:
// one, or a quotient and its remainder.
bool sheetMatchesKey(const QStringList& sheet, const QStringList& key) {
    QStringList left = key;
    qsizetype at = 0;
    for (const QString& token : sheet) {
        while (at < left.size() && left[at] != token) {
            if (!left[at].front().isDigit() && left[at] != QStringLiteral("……")) return false;
            ++at;
        }
        if (at == left.size()) return false;
        left.removeAt(at);
    }
    left.removeAll(QStringLiteral("……"));
    return (left.size() == 1 || (left.size() == 2 && key.contains(QStringLiteral("……"))));
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class CommandLineTest final : public QObject {
    Q_OBJECT

private slots:
    void weekOfSheetsAndAReprint();
    void verticalSetAndItsReprint();
    void setAsPlainText();
    void everyFormPrintsWithARightKey_data();
    void everyFormPrintsWithARightKey();
    void presetSetForAClass();
    void mixedSetForAClass();
    void ownPresetsShared();
    void narrowRangeWarnsAndStillWrites();
    void errorsLeaveNoFile_data();
    void errorsLeaveNoFile();
    void missingPrintModuleLeavesNoFile();
    void helpAndVersion();
    void errorLinesAreSafeToPrint_data();
    void errorLinesAreSafeToPrint();
    void fullWidthNumbersEverywhere();
    void specialFilesAreNeverReplaced_data();
    void specialFilesAreNeverReplaced();
    void historyExportedAsCsv();
    void ownDataIsNeverAnOutput_data();
    void ownDataIsNeverAnOutput();
    void nameTakenEndsAlikeWhereverCaught();
    void undecodableNameIsRefused();
    void picturesOfASet();
};

// A teacher's week: sheets and keys in one PDF, a line per sheet on stdout, and any of its codes,
// typed in small letters, printing that sheet again.
void CommandLineTest::weekOfSheetsAndAReprint() {
    QTemporaryDir dir;
    const QString week = dir.filePath(QStringLiteral("week.pdf"));
    const Run run = vevuzov({"--pdf", week, "--mode", "除法运算", "--max", "100", "--min", "2",
                             "--sheets", "3", "--answers"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QStringList codes;
    for (int i = 0; i < 3; ++i) {
        const QStringList fields = lines[i].split(u'\t');
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields[0], QString::number(i + 1));
        const CodeReading reading = readSheetCode(fields[1]);
        QVERIFY2(reading.sheet, qPrintable(fields[1]));
        QCOMPARE(reading.sheet->recipe.mode, OperationMode::Division);
        QCOMPARE(reading.sheet->recipe.max, 100);
        QCOMPARE(reading.sheet->recipe.min, 2);
        codes << fields[1];
    }
    QCOMPARE(pdfPageCount(week), std::optional(6));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(pageText(week, i + 1).contains(QStringLiteral("卷号：") + codes[i]));
        QVERIFY(pageText(week, i + 4).contains(QStringLiteral("卷号：") + codes[i]));
    }

    const QString again = dir.filePath(QStringLiteral("again.pdf"));
    const Run reprint = vevuzov({"--pdf", again, "--code", codes[1].toLower()});
    QCOMPARE(reprint.exitCode, 0);
    QCOMPARE(reprint.out, QStringLiteral("1\t%1\n").arg(codes[1]));
    QCOMPARE(pdfPageCount(again), std::optional(1));
    QCOMPARE(pageText(again, 1), pageText(week, 2));
}

// A class set of 竖式 from the command line: the sheets, then their keys, each with a code that
// prints the same pages again.
void CommandLineTest::verticalSetAndItsReprint() {
    const auto flat = [](const QString& pdf, int page) {
        return pageText(pdf, page).remove(QRegularExpression(QStringLiteral("[\\s\\x{3000}]")));
    };
    QTemporaryDir dir;
    const QString set = dir.filePath(QStringLiteral("long.pdf"));
    const Run run = vevuzov({"--pdf", set, "--mode", "5", "--max", "999", "--min", "9", "--layout",
                             "vertical", "--sheets", "2", "--answers"});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(pdfPageCount(set), std::optional(4));
    QStringList codes;
    for (int i = 0; i < 2; ++i) {
        const QString code = lines[i].section(u'\t', 1);
        QVERIFY2(code.startsWith(u'Y'), qPrintable(code));
        QVERIFY(flat(set, i + 1).startsWith(QStringLiteral("除法运算竖式练习")));
        QVERIFY(flat(set, i + 3).startsWith(QStringLiteral("除法运算竖式答案")));
        QVERIFY(flat(set, i + 3).contains(QStringLiteral("卷号：") + code));
        codes << code;
    }
    const QString again = dir.filePath(QStringLiteral("again.pdf"));
    const Run reprint = vevuzov({"--pdf", again, "--code", codes[1], "--answers"});
    QCOMPARE(reprint.exitCode, 0);
    QCOMPARE(pdfPageCount(again), std::optional(2));
    QCOMPARE(flat(again, 1), flat(set, 2));
    // The key of a set's second sheet says so; reprinted alone, it is the first.
    const QRegularExpression place(QStringLiteral("第\\d份"));
    QCOMPARE(flat(again, 2).remove(place), flat(set, 4).remove(place));
}

// A set as plain text, beside its PDF or alone: each sheet's title and code, then a question a
// line as on screen, the keys after; a 竖式 set keeps the code its paper bears.
void CommandLineTest::setAsPlainText() {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("week.txt"));
    const QString pdf = dir.filePath(QStringLiteral("week.pdf"));
    const Run run = vevuzov({"--text", text, "--pdf", pdf, "--mode", "5", "--max", "999", "--min",
                             "9", "--layout", "竖式", "--sheets", "2", "--answers"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(pdfPageCount(pdf), std::optional(4));
    const QStringList pages = QString::fromUtf8(contents(text)).split(QStringLiteral("\n\n"));
    QCOMPARE(pages.size(), 4);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const QString code = lines[i].section(u'\t', 1);
        const std::optional<Sheet> sheet = readSheetCode(code).sheet;
        QVERIFY2(sheet && code.startsWith(u'Y'), qPrintable(code));
        const QStringList asked = pages[i].split(u'\n', Qt::SkipEmptyParts);
        const QStringList answered = pages[i + 2].split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(asked.size(), 51);
        QCOMPARE(answered.size(), 51);
        QCOMPARE(asked[0], QStringLiteral("除法运算 练习　卷号：") + code);
        QCOMPARE(answered[0],
                 QStringLiteral("除法运算 答案　第 %1 份　卷号：%2").arg(i + 1).arg(code));
        for (int slot = 0; slot < 50; ++slot) {
            const Question& question = sheet->questions[size_t(slot)];
            QCOMPARE(asked[slot + 1],
                     QStringLiteral("%1：").arg(slot + 1) + expressionText(question));
            QCOMPARE(answered[slot + 1], QStringLiteral("%1：").arg(slot + 1) + keyText(question));
        }
    }
    const QString alone = dir.filePath(QStringLiteral("again.txt"));
    const Run reprint = vevuzov({"--text", alone, "--code", lines[1].section(u'\t', 1)});
    QCOMPARE(reprint.exitCode, 0);
    QCOMPARE(QString::fromUtf8(contents(alone)), pages[1] + u'\n');
}

void CommandLineTest::everyFormPrintsWithARightKey_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("everyKey"); // a pattern each key's tokens, joined by blanks, match
    QTest::addColumn<QString>("header");   // a word of the line under the title

    QTest::newRow("carry within") << QStringList{"--max", "100", "--carry", "yes", "--within"}
                                  << "^\\d+ \\+ \\d+ = \\d+$"
                                  << "必须进位 · 得数不超过 100";
    QTest::newRow("no borrow, nothing trivial")
        << QStringList{"--mode", "2", "--max", "1000", "--borrow", "no", "--no-trivial"}
        << "^\\d+ − \\d+ = [1-9]\\d*$"
        << "不退位";
    QTest::newRow("remainders") << QStringList{"--mode", "5", "--max",      "100",
                                               "--min",  "9", "--remainder"}
                                << "^\\d+ ÷ \\d+ = \\d+ …… [1-8]$"
                                << "有余数";
    QTest::newRow("a missing number")
        << QStringList{"--max", "20", "--blank", "--distinct"} << "^\\d+ \\+ \\d+ = \\d+$"
        << "求未知数";
    QTest::newRow("a missing factor or divisor")
        << QStringList{"--mode", "6", "--max", "81", "--min", "9", "--blank"}
        << "^\\d+ [×÷] \\d+ = \\d+$"
        << "求未知数";
    QTest::newRow("three numbers with brackets")
        << QStringList{"--mode", "7", "--max", "100", "--brackets"} << "\\("
        << "带括号";
    QTest::newRow("three numbers, + and - only")
        << QStringList{"--mode", "综合运算", "--max", "100", "--ops", "+-"}
        << "^\\d+ [−+] \\d+ [−+] \\d+ = \\d+$"
        << "综合运算";
}

// Each form on its worksheet and its key, read back from the PDF: 50 questions on each, the key's
// equations right by the marking rule, each worksheet question its key's with the pupil's
// numbers left out, and the recipe's words on the key alone.
void CommandLineTest::everyFormPrintsWithARightKey() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, everyKey);
    QFETCH(QString, header);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("form.pdf"));
    const Run run = vevuzov(QStringList{"--pdf", pdf, "--answers"} + arguments);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(pdfPageCount(pdf), std::optional(2));
    // The recipe in the program's words is on the key; the pupil's sheet has none of them.
    QVERIFY2(pageText(pdf, 2).contains(header), qPrintable(pageText(pdf, 2)));
    for (const char* words : {"最大数值", "不出简单题", "题目不重复"})
        QVERIFY2(!pageText(pdf, 1).contains(QString::fromUtf8(words)),
                 qPrintable(pageText(pdf, 1)));
    const QList<QStringList> sheet = questionsOn(pdf, 1);
    const QList<QStringList> key = questionsOn(pdf, 2);
    QCOMPARE(sheet.size(), 50);
    QCOMPARE(key.size(), 50);
    const QRegularExpression pattern(everyKey);
    for (int i = 0; i < 50; ++i) {
        const QString shown = key[i].join(u' ');
        QVERIFY2(keyIsRight(key[i]), qPrintable(shown));
        QVERIFY2(pattern.match(shown).hasMatch(), qPrintable(shown));
        QVERIFY2(sheetMatchesKey(sheet[i], key[i]),
                 qPrintable(sheet[i].join(u' ') + QStringLiteral(" / ") + shown));
    }
}

// A class's set of a preset: 30 sheets then their 30 keys, every sum carrying and at most 20,
// every key right, each sheet titled with the name of the unit the preset's old name finds.
void CommandLineTest::presetSetForAClass() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("f.pdf"));
    const Run run =
        vevuzov({"--pdf", pdf, "--preset", "20以内进位加法", "--sheets", "30", "--answers"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.count(u'\n'), 30);
    QCOMPARE(pdfPageCount(pdf), std::optional(60));
    QSet<QString> sheets;
    for (int s = 1; s <= 30; ++s) {
        QVERIFY(pageText(pdf, s).contains(QStringLiteral("20以内的进位加法 练习")));
        QVERIFY(pageText(pdf, s + 30).contains(QStringLiteral("20以内的进位加法 答案")));
        const QList<QStringList> sheet = questionsOn(pdf, s);
        const QList<QStringList> key = questionsOn(pdf, s + 30);
        QCOMPARE(key.size(), 50);
        QCOMPARE(sheet.size(), 50);
        QStringList all;
        for (int i = 0; i < 50; ++i) {
            const QStringList& q = key[i];
            QVERIFY2(q.size() == 5 && q[1] == QStringLiteral("+"), qPrintable(q.join(u' ')));
            const int a = q[0].toInt(), b = q[2].toInt();
            QVERIFY2(a % 10 + b % 10 >= 10 && a + b <= 20, qPrintable(q.join(u' ')));
            QVERIFY2(keyIsRight(q), qPrintable(q.join(u' ')));
            QVERIFY(sheetMatchesKey(sheet[i], q));
            all << q.join(u' ');
        }
        sheets.insert(all.join(u'/'));
    }
    QCOMPARE(sheets.size(), 30); // the sheets of a set differ
}

// A week's review for a class: 30 sheets of three parts in sections and their keys; any code
// brings its sheet back where no own preset was ever kept.
void CommandLineTest::mixedSetForAClass() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("week.pdf"));
    const Run run =
        vevuzov({"--pdf", pdf, "--mix", "20以内进位加法:20,20以内退位减法:20,表内乘法:10",
                 "--sheets", "30", "--answers"},
                dir.filePath(QStringLiteral("data")));
    QCOMPARE(run.exitCode, 0);
    const QStringList codes = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(codes.size(), 30);
    QCOMPARE(pdfPageCount(pdf), std::optional(60));
    for (const int s : {1, 30}) {
        const QString text = pageText(pdf, s);
        // The headings in order, each over its part.
        qsizetype at = 0;
        for (const char* heading :
             {"20以内的进位加法（20题）", "20以内的退位减法（20题）", "表内乘法（10题）"}) {
            at = text.indexOf(QString::fromUtf8(heading), at);
            QVERIFY2(at > 0, qPrintable(text));
        }
        QVERIFY(pageText(pdf, s + 30).contains(QStringLiteral("组卷 答案")));
        const QList<QStringList> sheet = questionsOn(pdf, s);
        const QList<QStringList> key = questionsOn(pdf, s + 30);
        QCOMPARE(sheet.size(), 50);
        QCOMPARE(key.size(), 50);
        for (int i = 0; i < 50; ++i) {
            const QStringList& q = key[i];
            const QString sign = i < 20   ? QStringLiteral("+")
                                 : i < 40 ? QStringLiteral("−")
                                          : QStringLiteral("×");
            QVERIFY2(q.size() == 5 && q[1] == sign, qPrintable(q.join(u' ')));
            QVERIFY2(keyIsRight(q), qPrintable(q.join(u' ')));
            QVERIFY(sheetMatchesKey(sheet[i], q));
        }
    }
    // The last sheet's code, on a machine with nothing kept, prints the same sheet.
    const QString reprint = dir.filePath(QStringLiteral("again.pdf"));
    const QString code = codes.last().section(u'\t', 1);
    const Run again = vevuzov({"--pdf", reprint, "--code", code, "--answers"},
                              dir.filePath(QStringLiteral("elsewhere")));
    QCOMPARE(again.exitCode, 0);
    QCOMPARE(questionsOn(reprint, 2), questionsOn(pdf, 60));
}

// An own preset kept, listed, used, shared with a colleague and deleted; an import never
// overwrites a name silently, and a file that is not a presets file changes nothing.
void CommandLineTest::ownPresetsShared() {
    QTemporaryDir dir;
    const QString mine = dir.filePath(QStringLiteral("mine"));
    const QString colleague = dir.filePath(QStringLiteral("colleague"));
    const QString mix = QStringLiteral("20以内进位加法:25,20以内退位减法:25");
    QCOMPARE(vevuzov({"--save-preset", "周练", "--mix", mix, "--shuffle"}, mine).exitCode, 0);
    QCOMPARE(vevuzov({"--save-preset", "我的加法", "--max", "50", "--carry", "yes"}, mine).exitCode,
             0);
    const Run taken = vevuzov({"--save-preset", "周练", "--max", "20"}, mine);
    QCOMPARE(taken.exitCode, 2);
    QVERIFY(taken.err.contains(QStringLiteral("已在我的题型中")));
    const Run listed = vevuzov({"--list-presets"}, mine);
    QVERIFY(listed.out.endsWith(
        QStringLiteral("我的题型\t我的加法\t加法运算 · 最大数值：50 · 必须进位\n")));
    QVERIFY(listed.out.contains(QStringLiteral("我的题型\t周练\t打乱顺序：")));

    // A part of an own preset, and an own preset on its own.
    const QString pdf = dir.filePath(QStringLiteral("p.pdf"));
    const Run mixed = vevuzov({"--pdf", pdf, "--mix", "我的加法:30,表内乘法:20"}, mine);
    QCOMPARE(mixed.exitCode, 0);
    const Run whole = vevuzov({"--pdf", pdf, "--preset", "周练"}, mine);
    QCOMPARE(whole.exitCode, 0);
    QVERIFY(whole.out.contains(QStringLiteral("\tXS25P")));
    QCOMPARE(vevuzov({"--pdf", pdf, "--mix", "周练:25,表内乘法:25"}, mine).exitCode, 2);

    const QString shared = dir.filePath(QStringLiteral("shared.json"));
    QCOMPARE(vevuzov({"--export-presets", shared}, mine).exitCode, 0);
    QCOMPARE(vevuzov({"--import-presets", shared}, colleague).exitCode, 0);
    QCOMPARE(vevuzov({"--list-presets"}, colleague).out, listed.out);
    // The same recipe: codes alike but for the seed.
    const auto recipePart = [](const QString& out) {
        return out.section(u'\t', 1).section(u'.', 0, -2);
    };
    const Run there = vevuzov({"--pdf", pdf, "--preset", "周练"}, colleague);
    QCOMPARE(recipePart(there.out), recipePart(whole.out));

    const Run twice = vevuzov({"--import-presets", shared}, colleague);
    QCOMPARE(twice.exitCode, 2);
    QVERIFY(twice.err.contains(QStringLiteral("没有导入任何题型")));
    const QString foreign = dir.filePath(QStringLiteral("record.csv"));
    QFile file(foreign);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write("a,b\n") > 0);
    file.close();
    QCOMPARE(vevuzov({"--import-presets", foreign}, colleague).exitCode, 2);
    QCOMPARE(vevuzov({"--list-presets"}, colleague).out, listed.out);

    QCOMPARE(vevuzov({"--delete-preset", "周练"}, colleague).exitCode, 0);
    QVERIFY(!vevuzov({"--list-presets"}, colleague).out.contains(QStringLiteral("周练")));
    QCOMPARE(vevuzov({"--delete-preset", "周练"}, colleague).exitCode, 2);
}

void CommandLineTest::narrowRangeWarnsAndStillWrites() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("narrow.pdf"));
    const Run run = vevuzov({"--pdf", pdf, "--max", "3", "--mode", "2"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, RangeWarning::NarrowRange + u'\n');
    QCOMPARE(pdfPageCount(pdf), std::optional(1));
}

void CommandLineTest::errorsLeaveNoFile_data() {
    QTest::addColumn<QStringList>("arguments"); // FILE stands for the PDF's path
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<bool>("earlierFile");

    QTest::newRow("bad range") << QStringList{"--pdf", "FILE", "--max", "5", "--min", "5"} << 2
                               << false;
    QTest::newRow("bad range, earlier file")
        << QStringList{"--pdf", "FILE", "--max", "abc"} << 2 << true;
    QTest::newRow("unknown mode") << QStringList{"--pdf", "FILE", "--max", "20", "--mode", "除法"}
                                  << 2 << false;
    QTest::newRow("unreadable code")
        << QStringList{"--pdf", "FILE", "--code", "5.100.9.ABC.D"} << 2 << true;
    QTest::newRow("unknown option")
        << QStringList{"--pdf", "FILE", "--max", "20", "--colour"} << 2 << false;
    QTest::newRow("an option the mode cannot use")
        << QStringList{"--pdf", "FILE", "--max", "20", "--remainder"} << 2 << true;
    QTest::newRow("a preset with a range")
        << QStringList{"--pdf", "FILE", "--preset", "表内乘法", "--max", "20"} << 2 << false;
    QTest::newRow("a recipe no question satisfies")
        << QStringList{"--pdf", "FILE", "--max", "4", "--carry", "yes", "--sheets", "3"} << 2
        << true;
    QTest::newRow("brackets within 1, nothing trivial")
        << QStringList{"--pdf", "FILE", "--mode", "7", "--max", "1", "--brackets", "--no-trivial"}
        << 2 << false;
    const QString week = QStringLiteral("20以内进位加法:20,20以内退位减法:20,表内乘法:10");
    QTest::newRow("a mix of 49") << QStringList{"--pdf", "FILE", "--mix",
                                                QString(week).replace("10", "9")}
                                 << 2 << true;
    QTest::newRow("a mix with an unknown name")
        << QStringList{"--pdf", "FILE", "--mix", QString(week).replace("表内乘法", "乘法表")} << 2
        << false;
    QTest::newRow("a mix with a part of 0")
        << QStringList{"--pdf", "FILE", "--mix", week + QStringLiteral(",表内乘法:0")} << 2
        << false;
    QTest::newRow("a mix of one part")
        << QStringList{"--pdf", "FILE", "--mix", "表内乘法:50", "--sheets", "2"} << 2 << true;
    QTest::newRow("shuffle without a mix")
        << QStringList{"--pdf", "FILE", "--max", "20", "--shuffle"} << 2 << false;
    QTest::newRow("a mix with a range")
        << QStringList{"--pdf", "FILE", "--mix", week, "--max", "20"} << 2 << false;
    QTest::newRow("no 竖式 for three numbers")
        << QStringList{"--pdf", "FILE", "--mode", "7", "--max", "100", "--layout", "竖式"} << 2
        << true;
    QTest::newRow("no 竖式 for decimal division")
        << QStringList{"--pdf", "FILE", "--preset", "小数除法", "--layout", "竖式"} << 2 << true;
    QTest::newRow("no 列竖式 for fractions")
        << QStringList{"--pdf", "FILE", "--preset", "分数乘法", "--layout", "列竖式"} << 2 << false;
    QTest::newRow("the PDF and the text one file")
        << QStringList{"--pdf", "FILE", "--text", "FILE", "--max", "20"} << 2 << true;
    QTest::newRow("a count a page not offered")
        << QStringList{"--pdf", "FILE", "--max", "20", "--per-page", "30"} << 2 << true;
    QTest::newRow("a count a page for 竖式")
        << QStringList{"--pdf", "FILE", "--mode",   "5",    "--max",      "999",
                       "--min", "9",    "--layout", "竖式", "--per-page", "20"}
        << 2 << false;
    QTest::newRow("a count a page for a 笔算 unit, 竖式 by itself")
        << QStringList{"--pdf", "FILE", "--preset", "两位数加两位数（不进位）", "--per-page", "100"}
        << 2 << true;
    QTest::newRow("an unknown field")
        << QStringList{"--pdf", "FILE", "--max", "20", "--fields", "姓名,签名"} << 2 << false;
    QTest::newRow("a title of two lines")
        << QStringList{"--pdf", "FILE", "--max", "20", "--title", "第一行\n第二行"} << 2 << true;
    QTest::newRow("pictures at 50 dpi")
        << QStringList{"--png", "FILE", "--max", "20", "--dpi", "50"} << 2 << false;
    QTest::newRow("a dpi without pictures")
        << QStringList{"--pdf", "FILE", "--max", "20", "--dpi", "300"} << 2 << true;
    QTest::newRow("page options are no preset's")
        << QStringList{"--save-preset", "周练", "--max", "20", "--per-page", "20"} << 2 << false;
    QTest::newRow("no such folder")
        << QStringList{"--pdf", "FILE.missing/set.pdf", "--max", "20"} << 1 << false;
    QTest::newRow("a folder in the way")
        << QStringList{"--pdf", "FILE.d", "--max", "20", "--sheets", "2"} << 1 << true;
}

// One Chinese line on stderr, nothing on stdout, the right exit code, and the file system as it
// was: no file created, an earlier file untouched, no temporary file left behind.
void CommandLineTest::errorsLeaveNoFile() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(bool, earlierFile);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("set.pdf"));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("set.pdf.d")));
    const QByteArray earlier("an earlier week");
    if (earlierFile) {
        QFile file(pdf);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    arguments.replaceInStrings(QStringLiteral("FILE"), pdf);

    const Run run = vevuzov(arguments);
    QVERIFY2(run.exitCode == exitCode,
             qPrintable(QStringLiteral("exit %1: %2").arg(run.exitCode).arg(run.err)));
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.endsWith(u'\n') && run.err.count(u'\n') == 1, qPrintable(run.err));
    QVERIFY2(run.err.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))),
             qPrintable(run.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    QCOMPARE(contents(pdf), earlierFile ? earlier : QByteArray());
    QVERIFY(QDir(pdf + QStringLiteral(".d")).isEmpty());
}

// The print module lies beside the program's bin/; a program copied without it refuses the set
// in one line, with status 1, and writes nothing.
void CommandLineTest::missingPrintModuleLeavesNoFile() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("bin")));
    const QString program = dir.filePath(QStringLiteral("bin/vevuzov"));
    QVERIFY(QFile::copy(QStringLiteral(VEVUZOV_PROGRAM), program));
    const QString pdf = dir.filePath(QStringLiteral("set.pdf"));

    const Run run = runProgram(program, {"--pdf", pdf, "--max", "20"});
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.startsWith(QStringLiteral("无法载入打印模块")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("libvevuzov_print.so")), qPrintable(run.err));
    QVERIFY2(run.err.endsWith(u'\n') && run.err.count(u'\n') == 1, qPrintable(run.err));
    QVERIFY(!QFileInfo::exists(pdf));
}

void CommandLineTest::helpAndVersion() {
    const Run help = vevuzov({"--help"});
    QCOMPARE(help.exitCode, 0);
    QCOMPARE(help.err, QString());
    for (const char* option : {"--pdf FILE",
                               "--max A",
                               "--min B",
                               "--mode M",
                               "--sheets N",
                               "--answers",
                               "--code CODE",
                               "--layout L",
                               "--carry yes|no|any",
                               "--borrow yes|no|any",
                               "--within",
                               "--remainder",
                               "--blank",
                               "--ops SIGNS",
                               "--brackets",
                               "--no-trivial",
                               "--distinct",
                               "--preset NAME",
                               "--list-presets",
                               "--help",
                               "--version",
                               "--export-history FILE",
                               "--pupil NAME"})
        QVERIFY2(help.out.contains(QString::fromUtf8(option)), option);
    for (const char* option :
         {"--first SHAPE", "--second SHAPE", "--table 2-6|7-9|2-9|any", "--first-range LOW-HIGH",
          "--second-range LOW-HIGH", "--result-min N", "--second-ops SIGNS", "--quotient SHAPE",
          "--digits-divisible", "--either-order", "--edition 新版|旧版"})
        QVERIFY2(help.out.contains(QString::fromUtf8(option)), option);

    const Run version = vevuzov({"--version"});
    QCOMPARE(version.exitCode, 0);
    QVERIFY2(QRegularExpression(QStringLiteral("^vevuzov \\d+\\.\\d+\\.\\d+\\n$"))
                 .match(version.out)
                 .hasMatch(),
             qPrintable(version.out));
}

void CommandLineTest::errorLinesAreSafeToPrint_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("echo"); // how the line quotes what was typed
    QTest::addColumn<int>("exitCode");

    const QStringList base{"--pdf", "set.pdf", "--max", "20"};
    QTest::newRow("value after a switch")
        << base + QStringList{"--answers=yes"} << "--answers" << 2;
    QTest::newRow("unknown word after one dash") << base + QStringList{"-colour"} << "-colour" << 2;
    QTest::newRow("escape in a mode") << base + QStringList{"--mode", "\x1b[2J6"} << "\\e[2J6" << 2;
    QTest::newRow("escape in an option")
        << base + QStringList{"--\x1b]0;title\x07"} << "--\\e]0;title\\x07" << 2;
    QTest::newRow("escape in a range")
        << QStringList{"--pdf", "a.pdf", "--max", "\x1b[31m"} << "\\e[31m" << 2;
    QTest::newRow("escape in a code")
        << QStringList{"--pdf", "a.pdf", "--code", "1.100.\x1b.A"} << "1.100.\\e.A" << 2;
    QTest::newRow("right-to-left override in a mode")
        << base + QStringList{"--mode", "6\u202e1"} << "6\\x202e1" << 2;
    QTest::newRow("line separator in a mode")
        << base + QStringList{"--mode", "6\u2028x"} << "6\\x2028x" << 2;
    QTest::newRow("a long value is cut") << base + QStringList{"--sheets", QString(500, u'9')}
                                         << QString(EchoLength, u'9') + u'…' << 2;
    QTest::newRow("escape in the file's folder")
        << QStringList{"--pdf", "missing\x1b[2J/set.pdf", "--max", "20"} << "missing\\e[2J" << 1;
}

// Every error is one Chinese line, whatever was typed: no English from the parser, no control
// character reaching the terminal, and no typed value quoted at more than its first characters.
void CommandLineTest::errorLinesAreSafeToPrint() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, echo);
    QFETCH(int, exitCode);
    QTemporaryDir dir;
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });

    const Run run = vevuzov(arguments);
    QVERIFY2(run.exitCode == exitCode,
             qPrintable(QStringLiteral("exit %1: %2").arg(run.exitCode).arg(run.err)));
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.endsWith(u'\n') && run.err.count(u'\n') == 1, qPrintable(run.err));
    QVERIFY2(run.err.contains(echo), qPrintable(run.err));
    for (const QChar c : run.err.chopped(1))
        QVERIFY2(c.unicode() >= 0x20 && c.unicode() != 0x7f, qPrintable(run.err));
    QVERIFY2(!run.err.contains(QRegularExpression(QStringLiteral("Unexpected|Unknown|Missing"))),
             qPrintable(run.err));
    QVERIFY2(run.err.contains(QRegularExpression(QStringLiteral("[\\x{4e00}-\\x{9fff}]"))),
             qPrintable(run.err));
    QVERIFY2(run.err.size() < 200, qPrintable(run.err));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Full-width digits, as a Chinese input method types them, read alike in every number option;
// "-help" with one dash is the help.
void CommandLineTest::fullWidthNumbersEverywhere() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("set.pdf"));
    const Run run =
        vevuzov({"--pdf", pdf, "--max", "１００", "--min", "２", "--mode", "６", "--sheets", "３"});
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    for (const QString& line : lines)
        QVERIFY2(line.section(u'\t', 1).startsWith(QStringLiteral("6.100.2.")), qPrintable(line));
    QCOMPARE(pdfPageCount(pdf), std::optional(3));

    const Run help = vevuzov({"-help"});
    QCOMPARE(help.exitCode, 0);
    QVERIFY2(help.out.startsWith(QStringLiteral("用法：")), qPrintable(help.out + help.err));
}

void CommandLineTest::specialFilesAreNeverReplaced_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("arguments"); // FILE stands for the node or the link
    const QStringList pdf = {"--pdf", "FILE", "--max", "20"};
    const QStringList presets = {"--export-presets", "FILE"};
    QTest::newRow("FIFO") << "fifo" << pdf;
    QTest::newRow("text to a FIFO") << "fifo" << QStringList{"--text", "FILE", "--max", "20"};
    QTest::newRow("device node") << "device" << pdf;
    QTest::newRow("link to a device") << "link" << pdf;
    // The full device: a presets export that wrote nothing used to end well.
    QTest::newRow("presets to the full device") << "full" << presets;
    QTest::newRow("presets through a link to it") << "link to full" << presets;
}

// A device node, a FIFO or a link to one at the PDF's name stays as it is: one line, exit 1.
void CommandLineTest::specialFilesAreNeverReplaced() {
    QFETCH(QString, kind);
    QFETCH(QStringList, arguments);
    QTemporaryDir dir;
    const QString node = dir.filePath(QStringLiteral("node"));
    const QByteArray nodePath = QFile::encodeName(node);
    // A node of its own, never the system's: a fault here must not replace /dev/full itself.
    const unsigned minor = kind.contains(QStringLiteral("full")) ? 7 : 3;
    if (kind == QStringLiteral("fifo")) {
        QVERIFY(::mkfifo(nodePath.constData(), 0600) == 0);
    } else if (::mknod(nodePath.constData(), S_IFCHR | 0666, makedev(1, minor)) != 0) {
        QSKIP("making a device node needs root");
    }
    QString target = node;
    if (kind.startsWith(QStringLiteral("link"))) {
        target = dir.filePath(QStringLiteral("link.pdf"));
        QVERIFY(QFile::link(node, target));
    }
    struct stat before {};
    QVERIFY(::stat(nodePath.constData(), &before) == 0);

    arguments.replaceInStrings(QStringLiteral("FILE"), target);
    const Run run = vevuzov(arguments, dir.filePath(QStringLiteral("data")));
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.count(u'\n') == 1 && run.err.contains(QStringLiteral("不是普通文件")),
             qPrintable(run.err));
    struct stat after {};
    QVERIFY(::stat(nodePath.constData(), &after) == 0);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_rdev, before.st_rdev);
    QCOMPARE(after.st_ino, before.st_ino);
    if (kind.startsWith(QStringLiteral("link"))) QVERIFY(QFileInfo(target).isSymLink());
}

// The pupil's record as CSV, of one pupil or of all, the same text the record gives; no record
// gives the header alone and makes nothing in the data folder.
void CommandLineTest::historyExportedAsCsv() {
    QTemporaryDir dir;
    const QString dataHome = dir.filePath(QStringLiteral("data"));
    const QString csv = dir.filePath(QStringLiteral("h.csv"));
    QCOMPARE(vevuzov({"--export-history", csv}, dataHome).exitCode, 0);
    QCOMPARE(contents(csv), historyCsv({}));
    QVERIFY(!QFileInfo::exists(dataHome));

    QList<CheckRecord> all;
    {
        RecordStore store(QDir(dataHome).filePath(QStringLiteral("vevuzov")));
        for (const QString& pupil :
             {QStringLiteral("我"), QStringLiteral("小红"), QStringLiteral("我")}) {
            CheckRecord check;
            check.pupil = pupil;
            check.checkedAt = QDateTime(QDate(2026, 3, 2), QTime(18, 0), Qt::UTC);
            check.sheetCode = QStringLiteral("5.20.0.0K3F9QZ-4");
            check.recipe = QStringLiteral("加法运算 · 最大数值：20");
            check.milliseconds = 90000;
            for (int slot = 1; slot <= SheetQuestionCount; ++slot)
                check.answers.append({slot, QStringLiteral("%1 + 1 =").arg(slot),
                                      QString::number(slot + slot % 2), QString::number(slot + 1),
                                      slot % 2 == 1});
            QVERIFY(store.save(check).done);
        }
        QVERIFY(store.checks(all).done);
    }
    const Run run = vevuzov({"--export-history", csv}, dataHome);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(contents(csv), historyCsv(all));
    QCOMPARE(contents(csv).count("\r\n"), 1 + 3 * SheetQuestionCount);

    QCOMPARE(vevuzov({"--export-history", csv, "--pupil", " 小红\n"}, dataHome).exitCode, 0);
    QCOMPARE(contents(csv), historyCsv({all[1]}));
}

// Every file in a folder and below it, hidden ones too, with its bytes or a link's target.
std::map<QString, QByteArray> folderContents(const QString& folder) {
    std::map<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        entries[entry.filePath()] = entry.isSymLink() ? QFile::encodeName(entry.symLinkTarget())
                                                      : contents(entry.filePath());
    }
    return entries;
}

void CommandLineTest::ownDataIsNeverAnOutput_data() {
    QTest::addColumn<QString>("target"); // DATA stands for the data folder, HERE for the test's
    QTest::addColumn<QString>("link");   // a link made at HERE/link first, to this, or empty

    QTest::newRow("the record") << "DATA/record.sqlite"
                                << "";
    QTest::newRow("its write-ahead log") << "DATA/record.sqlite-wal"
                                         << "";
    QTest::newRow("its shared memory, not there yet") << "DATA/record.sqlite-shm"
                                                      << "";
    QTest::newRow("the presets file") << "DATA/presets.json"
                                      << "";
    QTest::newRow("another file there") << "DATA/week.pdf"
                                        << "";
    QTest::newRow("the record by dots") << "DATA/./sub/../record.sqlite"
                                        << "";
    QTest::newRow("a link to the record") << "HERE/link"
                                          << "DATA/record.sqlite";
    QTest::newRow("a link to a name not there yet") << "HERE/link"
                                                    << "DATA/record.sqlite-shm";
    QTest::newRow("a linked folder") << "HERE/link/presets.json"
                                     << "DATA";
    // ".." after a link goes up from where the link leads, not from where it stands.
    QTest::newRow("up out of a linked folder") << "HERE/link/../record.sqlite"
                                               << "DATA/sub";
}

// The record, the presets file or anything else already in the data folder is never written
// over by a page, a CSV or a presets export, however the path is spelt: one line, status 2,
// every file as it was. A new file of its own there is written.
void CommandLineTest::ownDataIsNeverAnOutput() {
    QFETCH(QString, target);
    QFETCH(QString, link);
    QTemporaryDir dir;
    const QString dataHome = dir.filePath(QStringLiteral("data"));
    const QString data = QDir(dataHome).filePath(QStringLiteral("vevuzov"));
    QVERIFY(QDir().mkpath(QDir(data).filePath(QStringLiteral("sub"))));
    const int table = presetNamed(QStringLiteral("表内乘法")).value();
    const QList<std::pair<const char*, QByteArray>> files = {
        {"record.sqlite", "the pupils' record"},
        {"record.sqlite-wal", "its log"},
        {"presets.json",
         presetsJson({{QStringLiteral("乘法"),
                       {{SheetPart{presets()[table].recipe, table, SheetQuestionCount}}}}})},
        {"week.pdf", "an earlier page"}};
    for (const auto& [name, bytes] : files) {
        QFile file(QDir(data).filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    const auto placed = [&](QString path) {
        return path.replace(QStringLiteral("DATA"), data)
            .replace(QStringLiteral("HERE"), dir.path());
    };
    if (!link.isEmpty())
        QVERIFY(::symlink(QFile::encodeName(placed(link)).constData(),
                          QFile::encodeName(dir.filePath(QStringLiteral("link"))).constData()) ==
                0);
    const std::map<QString, QByteArray> before = folderContents(dir.path());

    for (const QStringList& arguments : {QStringList{"--pdf", placed(target), "--max", "20"},
                                         QStringList{"--text", placed(target), "--max", "20"},
                                         QStringList{"--export-history", placed(target)},
                                         QStringList{"--export-presets", placed(target)}}) {
        const Run run = vevuzov(arguments, dataHome);
        QCOMPARE(run.exitCode, 2);
        QCOMPARE(run.out, QString());
        QVERIFY2(run.err.count(u'\n') == 1 && run.err.contains(QStringLiteral("不能写入")),
                 qPrintable(run.err));
        QVERIFY(folderContents(dir.path()) == before);
    }
    const QString fresh = QDir(data).filePath(QStringLiteral("sub/shared.json"));
    QCOMPARE(vevuzov({"--export-presets", fresh}, dataHome).exitCode, 0);
    QCOMPARE(contents(fresh), contents(QDir(data).filePath(QStringLiteral("presets.json"))));
}

// Two programs keeping one name at once: one keeps it, and the other is refused with the same
// status whether it finds the name taken on reading its command line or on writing the file.
void CommandLineTest::nameTakenEndsAlikeWhereverCaught() {
    QTemporaryDir dir;
    for (int round = 0; round < 8; ++round) {
        const QString name = QStringLiteral("周练%1").arg(round);
        QList<std::shared_ptr<QProcess>> programs;
        for (int i = 0; i < 2; ++i) {
            auto program = std::make_shared<QProcess>();
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.path());
            program->setProcessEnvironment(environment);
            program->start(QStringLiteral(VEVUZOV_PROGRAM),
                           {"--save-preset", name, "--preset", "表内乘法"});
            programs << program;
        }
        QList<int> codes;
        for (const auto& program : programs) {
            QVERIFY(program->waitForFinished(60000));
            codes << program->exitCode();
        }
        std::sort(codes.begin(), codes.end());
        QCOMPARE(codes, (QList<int>{0, 2}));
    }
}

// A name whose bytes are not UTF-8 is refused as typed, not kept as U+FFFD, where a second
// such name would collide with it.
void CommandLineTest::undecodableNameIsRefused() {
    QTemporaryDir dir;
    QProcess shell;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.path());
    shell.setProcessEnvironment(environment);
    shell.start(QStringLiteral("/bin/sh"),
                {"-c", "exec \"$0\" --save-preset \"$(printf '\\377周练')\" --preset 表内乘法",
                 QStringLiteral(VEVUZOV_PROGRAM)});
    QVERIFY(shell.waitForFinished(60000));
    QCOMPARE(shell.exitCode(), 2);
    const QString err = QString::fromUtf8(shell.readAllStandardError());
    QVERIFY2(err.count(u'\n') == 1 && err.contains(QStringLiteral("UTF-8")), qPrintable(err));
    QVERIFY(QDir(dir.path()).isEmpty());
}

QTEST_GUILESS_MAIN(CommandLineTest)
// --png writes a picture a page, A4 at the dpi asked, with the PDF's pages beside them; a name
// the record keeps, or a FIFO where a picture goes, is never written.
void CommandLineTest::picturesOfASet() {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("day.pdf"));
    const QString prefix = dir.filePath(QStringLiteral("day"));
    const Run run = vevuzov({"--pdf", pdf, "--png", prefix, "--dpi", "100", "--preset",
                             "20以内的进位加法", "--per-page", "20", "--answers", "--title",
                             "口算天天练", "--fields", "家长签字,姓名"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out.count(u'\n'), 1);
    QCOMPARE(pdfPageCount(pdf), std::optional(6));
    QVERIFY(pdfPageText(pdf, 1).value_or(QString()).contains(QStringLiteral("姓名：")));
    for (int page = 1; page <= 6; ++page)
        QCOMPARE(QImage(QStringLiteral("%1-%2.png").arg(prefix).arg(page)).size(),
                 QSize(827, 1169));
    QVERIFY(!QFile::exists(prefix + QStringLiteral("-7.png")));

    const QString dataHome = dir.filePath(QStringLiteral("data"));
    const QString data = QDir(dataHome).filePath(QStringLiteral("vevuzov"));
    QVERIFY(QDir().mkpath(data));
    const Run own = vevuzov(
        {"--png", QDir(data).filePath(QStringLiteral("record.sqlite")), "--max", "20"}, dataHome);
    QCOMPARE(own.exitCode, 2);
    QVERIFY2(own.err.count(u'\n') == 1 && own.err.contains(QStringLiteral("不能写入")),
             qPrintable(own.err));
    QVERIFY(QDir(data).isEmpty());

    const QString fifo = dir.filePath(QStringLiteral("chat-1.png"));
    QVERIFY(::mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0);
    const Run special = vevuzov({"--png", dir.filePath(QStringLiteral("chat")), "--max", "20"});
    QCOMPARE(special.exitCode, 1);
    QVERIFY2(special.err.contains(QStringLiteral("不是普通文件")), qPrintable(special.err));
    QVERIFY(QFileInfo(fifo).isFile() == false);
}

#include "tst_command_line.moc"
