// The pupil's record without a file: names as typed, and what a check counts.

#include "generate/core/presets.h"
#include "generate/core/recipe_words.h"
#include "generate/core/sheet_code.h"
#include "print/core/sheet_page.h"
#include "record/core/check_record.h"
#include "record/core/history_csv.h"
#include "record/core/mistake_book.h"
#include "record/core/practice_sheet.h"
#include "record/core/progress.h"
#include "sheets.h"

#include <QTest>

class TestRecordRules : public QObject {
    Q_OBJECT

private slots:
    void mixedSheetIsOneForm();
    void pupilNames_data();
    void pupilNames();
    void twoRightInARow_data();
    void twoRightInARow();
    void mistakesGroupedByForm();
    void historyCsvReadBack();
    void scoreByDay_data();
    void scoreByDay();
    void shareByForm_data();
    void shareByForm();
    void questionsReadBackFromTheirText();
    void practiceSheetMakeup();
    void practiceCodes();
    void paperChecks_data();
    void paperChecks();
    void practiceSheetPages();
};

void TestRecordRules::pupilNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << "小明"
                           << "小明";
    QTest::newRow("ends trimmed, inner runs one space") << "  王 \t 小明 \n"
                                                        << "王 小明";
    QTest::newRow("control and format characters") << "a\x1b[31mb\u200bc\u0007"
                                                   << "a [31mb c";
    QTest::newRow("line and paragraph separators") << "甲\u2028乙\u2029丙"
                                                   << "甲 乙 丙";
    QTest::newRow("nothing left") << " \r\n\t\u200e" << DefaultPupil;
    QTest::newRow("empty") << "" << DefaultPupil;
    QTest::newRow("quotes kept as they are") << "O'Brien \"Bob\"; --"
                                             << "O'Brien \"Bob\"; --";
    QTest::newRow("cut after twenty characters") << QString(1 << 20, u'字') << QString(20, u'字');
    QTest::newRow("no space left at the cut") << "一二三四五六七八九十一二三四五六七八九 十"
                                              << "一二三四五六七八九十一二三四五六七八九";
    QTest::newRow("a surrogate pair is one character, never split")
        << QString(19, u'a') + QStringLiteral("\U0001F600\U0001F600")
        << QString(19, u'a') + QStringLiteral("\U0001F600");
    QTest::newRow("a lone surrogate is no character")
        << QStringLiteral("x") + QChar(0xd800) + QStringLiteral("y") << "x y";
}

void TestRecordRules::pupilNames() {
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QCOMPARE(pupilName(typed), name);
}

namespace {

// "A1 A0 B1" → sightings: sheet A right, sheet A wrong, sheet B right; "-" a sheet without a
// code.
QList<Sighting> sightingsOf(const QString& text) {
    QList<Sighting> sightings;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts))
        sightings.append({word.first(1) == u'-' ? QString() : word.first(1), word.last(1) == u'1'});
    return sightings;
}

CheckRecord checkOf(const QString& code, int day, const QList<std::pair<QString, bool>>& answers,
                    const QString& recipe = QStringLiteral("加法运算 · 最大数值：20")) {
    CheckRecord check;
    check.pupil = DefaultPupil;
    check.sheetCode = code;
    check.recipe = recipe;
    check.checkedAt = QDateTime(QDate(2026, 3, day), QTime(18, 0), Qt::UTC);
    int slot = 0;
    for (const auto& [question, right] : answers)
        check.answers.append({++slot, question, right ? QStringLiteral("1") : QStringLiteral("2"),
                              QStringLiteral("1"), right});
    return check;
}

} // namespace

void TestRecordRules::twoRightInARow_data() {
    QTest::addColumn<QString>("sightings");
    QTest::addColumn<bool>("mastered");

    QTest::newRow("never wrong") << "A1 B1 C1" << false;
    QTest::newRow("wrong, never again") << "A0" << false;
    QTest::newRow("wrong, then right on one later sheet") << "A0 B1" << false;
    QTest::newRow("wrong, then right on two later sheets") << "A0 B1 C1" << true;
    QTest::newRow("corrected on its own sheet proves nothing") << "A0 A1 B1" << false;
    QTest::newRow("corrected, then two later sheets") << "A0 A1 B1 C1" << true;
    QTest::newRow("one later sheet checked twice counts once") << "A0 B1 B1" << false;
    QTest::newRow("wrong again starts over") << "A0 B1 C0 D1" << false;
    QTest::newRow("wrong again, then two more") << "A0 B1 C0 D1 E1" << true;
    QTest::newRow("wrong twice on one later sheet, right after") << "A0 B0 B1 C1" << false;
    QTest::newRow("an old sheet again counts as later") << "A0 B1 A0 B1 C1" << true;
    QTest::newRow("sheets without a code are each their own") << "-0 -1 -1" << true;
    QTest::newRow("mastered stays mastered on a right answer") << "A0 B1 C1 D1" << true;
}

void TestRecordRules::twoRightInARow() {
    QFETCH(QString, sightings);
    QFETCH(bool, mastered);
    QCOMPARE(isMastered(sightingsOf(sightings)), mastered);
}

// Mistakes are grouped by the form of the sheet they were last wrong on, counted and dated; a
// retired one moves under 已掌握 and a question never wrong is not in the book at all.
void TestRecordRules::mistakesGroupedByForm() {
    const QString carry = QStringLiteral("加法运算 · 最大数值：20 · 必须进位");
    const QString borrow = QStringLiteral("减法运算 · 最大数值：20 · 必须退位");
    const QList<CheckRecord> checks = {
        checkOf("A", 1, {{"9 + 5 =", false}, {"8 + 7 =", false}, {"1 + 1 =", true}}, carry),
        checkOf("B", 2, {{"9 + 5 =", false}, {"8 + 7 =", true}, {"15 - 8 =", false}}, carry),
        checkOf("C", 3, {{"15 - 8 =", false}, {"8 + 7 =", true}}, borrow),
        checkOf("D", 4, {{"13 - 6 =", false}}, borrow),
    };
    const MistakeBook book = mistakeBook(checks);

    QCOMPARE(book.open.size(), 2);
    QCOMPARE(book.open[0].form, borrow);
    QStringList borrowQuestions;
    for (const Mistake& m : book.open[0].mistakes)
        borrowQuestions << m.question;
    QCOMPARE(borrowQuestions, QStringList({"15 - 8 =", "13 - 6 ="}));
    const Mistake& twice = book.open[0].mistakes[0];
    QCOMPARE(twice.wrongAt, QList<QDateTime>({checks[1].checkedAt, checks[2].checkedAt}));
    QCOMPARE(twice.expected, QStringLiteral("1"));

    QCOMPARE(book.open[1].form, carry);
    QCOMPARE(book.open[1].mistakes.size(), 1);
    QCOMPARE(book.open[1].mistakes[0].question, QStringLiteral("9 + 5 ="));
    QCOMPARE(book.open[1].mistakes[0].wrongAt.size(), 2);

    QCOMPARE(book.mastered.size(), 1);
    QCOMPARE(book.mastered[0].question, QStringLiteral("8 + 7 ="));
    QVERIFY(book.mastered[0].mastered);
    QCOMPARE(book.mastered[0].wrongAt, QList<QDateTime>{checks[0].checkedAt});

    // Wrong as often as each other: the one wrong later comes first.
    const MistakeBook tie = mistakeBook({checkOf("E", 5, {{"7 + 7 =", false}}, carry),
                                         checkOf("F", 6, {{"6 + 5 =", false}}, carry)});
    QCOMPARE(tie.open.size(), 1);
    QCOMPARE(tie.open[0].mistakes.size(), 2);
    QCOMPARE(tie.open[0].mistakes[0].question, QStringLiteral("6 + 5 ="));
}

namespace {

// Reads CSV as a spreadsheet does: quoted fields may hold commas, quotes ("") and line breaks;
// lines end in CRLF.
QList<QStringList> readCsv(const QString& text) {
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (inQuotes) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                inQuotes = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            inQuotes = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    if (!row.isEmpty() || !field.isEmpty()) rows << (row << field);
    return rows;
}

} // namespace

// The CSV read back as a spreadsheet reads it: a BOM, the header, one row per answered question
// with every field as recorded, typed text that looks like a formula made inert and numbers
// left as they are.
void TestRecordRules::historyCsvReadBack() {
    CheckRecord first = checkOf("5.20.0.0K3F9QZ-4", 2, {{"9 + 5 =", false}, {"8 - 9 =", true}},
                                QStringLiteral("加法运算 · 最大数值：20, \"进位\""));
    first.pupil = QStringLiteral("O'Brien, \"Bob\"\nJr");
    first.milliseconds = 61499;
    first.attempt = 1;
    first.answers[0].given = QStringLiteral("=HYPERLINK(\"x\")");
    first.answers[1].given = QStringLiteral("-1");
    first.answers[1].expected = QStringLiteral("-1");
    CheckRecord second = checkOf(QString(), 3, {{"17 ÷ 5 =", true}, {"5 - 6 =", false}});
    second.pupil = QStringLiteral("@小红");
    second.answers[0].given = QStringLiteral("3……2");
    second.answers[0].expected = QStringLiteral("3……2");
    // A formula that starts like a negative number.
    second.answers[1].given = QStringLiteral("-1+1");
    second.answers[1].expected = QStringLiteral("-1");
    // Half a second and more is a second more.
    second.milliseconds = 61500;
    second.attempt = 1;

    const QByteArray csv = historyCsv({first, second});
    QVERIFY(csv.startsWith("\xEF\xBB\xBF"));
    const QList<QStringList> rows = readCsv(QString::fromUtf8(csv.mid(3)));
    QCOMPARE(rows.size(), 5);
    QCOMPARE(rows[0], historyCsvHeader());
    QCOMPARE(rows[1], QStringList({"O'Brien, \"Bob\"\nJr", "2026-03-02T18:00:00Z",
                                   "5.20.0.0K3F9QZ-4", "加法运算 · 最大数值：20, \"进位\"", "61",
                                   "1", "1", "9 + 5 =", "'=HYPERLINK(\"x\")", "1", "错"}));
    QCOMPARE(rows[2], QStringList({"O'Brien, \"Bob\"\nJr", "2026-03-02T18:00:00Z",
                                   "5.20.0.0K3F9QZ-4", "加法运算 · 最大数值：20, \"进位\"", "61",
                                   "1", "2", "8 - 9 =", "-1", "-1", "对"}));
    QCOMPARE(rows[3], QStringList({"'@小红", "2026-03-03T18:00:00Z", "", "加法运算 · 最大数值：20",
                                   "62", "1", "1", "17 ÷ 5 =", "3……2", "3……2", "对"}));
    QCOMPARE(rows[4], QStringList({"'@小红", "2026-03-03T18:00:00Z", "", "加法运算 · 最大数值：20",
                                   "62", "1", "2", "5 - 6 =", "'-1+1", "-1", "错"}));
    QCOMPARE(historyCsv({}),
             QByteArray("\xEF\xBB\xBF") + historyCsvHeader().join(u',').toUtf8() + "\r\n");

    // The same file made from the record's rows as they are read gives the same bytes.
    QByteArray fromRows = historyCsvStart();
    HistoryCsvRows lines;
    qint64 place = 0;
    for (const CheckRecord& check : {first, second}) {
        ++place;
        const QByteArray pupil = check.pupil.toUtf8(), code = check.sheetCode.toUtf8(),
                         recipe = check.recipe.toUtf8(),
                         time = check.checkedAt.toUTC().toString(Qt::ISODate).toUtf8();
        for (const AnsweredQuestion& a : check.answers) {
            const QByteArray question = a.question.toUtf8(), given = a.given.toUtf8(),
                             expected = a.expected.toUtf8();
            lines.append(fromRows, {place, pupil, time, code, recipe, check.milliseconds,
                                    check.attempt, a.slot, question, given, expected, a.right});
        }
    }
    QCOMPARE(fromRows, csv);
}

namespace {

// A check with right answers out of 50, the rest blank.
CheckRecord scoredCheck(const QDateTime& at, int attempt, int right,
                        std::optional<qint64> milliseconds, const QString& recipe = QString()) {
    CheckRecord check;
    check.checkedAt = at;
    check.attempt = attempt;
    check.milliseconds = milliseconds;
    check.recipe = recipe;
    for (int slot = 1; slot <= 50; ++slot)
        check.answers.append({slot, QStringLiteral("%1 + 1 =").arg(slot),
                              slot <= right ? QString::number(slot + 1) : QString(),
                              QString::number(slot + 1), slot <= right});
    return check;
}

// "D/H/A/R/M …": in March 2026, day D at H o'clock UTC, attempt A, R right, M minutes ("-" for
// none), oldest first as the record gives them.
QList<CheckRecord> checksOf(const QString& text) {
    QList<CheckRecord> checks;
    for (const QString& word : text.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList f = word.split(u'/');
        const QDateTime at(QDate(2026, 3, f[0].toInt()), QTime(f[1].toInt(), 0), Qt::UTC);
        const std::optional<qint64> ms =
            f[4] == u'-' ? std::nullopt : std::optional<qint64>(f[4].toLongLong() * 60000);
        checks.append(scoredCheck(at, f[2].toInt(), f[3].toInt(), ms));
    }
    return checks;
}

} // namespace

void TestRecordRules::scoreByDay_data() {
    QTest::addColumn<QString>("checks");
    QTest::addColumn<QStringList>("days"); // "day sheets score minutes", in Beijing time

    QTest::newRow("one sheet") << "2/8/1/47/5" << QStringList{"3-2 1 47 5"};
    QTest::newRow("a day's sheets averaged, a later attempt left out")
        << "2/8/1/40/4 2/9/2/50/2 2/10/1/45/7" << QStringList{"3-2 2 42.5 5.5"};
    QTest::newRow("the day as the pupil lives it")
        << "2/15/1/50/5 2/16/1/30/5" << QStringList{"3-2 1 50 5", "3-3 1 30 5"};
    QTest::newRow("用时 from the timed sheets alone")
        << "2/8/1/40/- 2/9/1/50/10" << QStringList{"3-2 2 45 10"};
    QTest::newRow("no 用时 that day") << "2/8/1/40/-" << QStringList{"3-2 1 40 -"};
    QTest::newRow("days in order, none made up between")
        << "5/8/1/30/3 2/8/1/20/3" << QStringList{"3-2 1 20 3", "3-5 1 30 3"};
    QTest::newRow("only later attempts") << "2/8/2/50/1" << QStringList{};
}

void TestRecordRules::scoreByDay() {
    QFETCH(QString, checks);
    QFETCH(QStringList, days);
    QStringList shaped;
    for (const DayScore& d : ::scoreByDay(checksOf(checks), QTimeZone(8 * 3600)))
        shaped << QStringLiteral("%1-%2 %3 %4 %5")
                      .arg(d.day.month())
                      .arg(d.day.day())
                      .arg(d.sheets)
                      .arg(d.score)
                      .arg(d.minutes ? QString::number(*d.minutes) : QStringLiteral("-"));
    QCOMPARE(shaped, days);
}

void TestRecordRules::shareByForm_data() {
    QTest::addColumn<QString>("checks");     // "form/days ago/attempt/right …"
    QTest::addColumn<QStringList>("shares"); // "form right/answered", weakest first

    QTest::newRow("one form") << "加/1/1/40" << QStringList{"加 40/50"};
    QTest::newRow("sheets of a form added up") << "加/1/1/40 加/2/1/50" << QStringList{"加 90/100"};
    QTest::newRow("weakest first")
        << "加/1/1/45 减/1/1/30 乘/1/1/49" << QStringList{"减 30/50", "加 45/50", "乘 49/50"};
    QTest::newRow("the same share: the form answered most first")
        << "加/1/1/25 减/1/1/25 减/2/1/25" << QStringList{"减 50/100", "加 25/50"};
    QTest::newRow("the last 30 days only")
        << "加/29/1/10 加/31/1/0 减/45/1/0" << QStringList{"加 10/50"};
    QTest::newRow("a check exactly 30 days old left out")
        << "加/30/1/10 加/1/1/20" << QStringList{"加 20/50"};
    QTest::newRow("a later attempt left out") << "加/1/1/20 加/1/2/50" << QStringList{"加 20/50"};
    QTest::newRow("nothing in the last 30 days") << "加/40/1/20" << QStringList{};
}

void TestRecordRules::shareByForm() {
    QFETCH(QString, checks);
    QFETCH(QStringList, shares);
    const QDateTime now(QDate(2026, 6, 1), QTime(12, 0), Qt::UTC);
    QList<CheckRecord> records;
    for (const QString& word : checks.split(u' ', Qt::SkipEmptyParts)) {
        const QStringList f = word.split(u'/');
        records.append(scoredCheck(now.addDays(-f[1].toInt()), f[2].toInt(), f[3].toInt(),
                                   std::nullopt, f[0]));
    }
    QStringList shaped;
    for (const FormShare& share : ::shareByForm(records, now))
        shaped << QStringLiteral("%1 %2/%3").arg(share.form).arg(share.right).arg(share.answered);
    QCOMPARE(shaped, shares);
}

// Every question a preset draws, as its label shows it, is the same question read back: what
// the record keeps is enough to put a mistake on a new sheet.
void TestRecordRules::questionsReadBackFromTheirText() {
    for (int p = 0; p < presets().size(); ++p) {
        const SheetMaking made = makePresetSheet(p, 4242 + quint64(p));
        QVERIFY(made.sheet);
        for (const Question& question : made.sheet->questions) {
            const QString text = expressionText(question);
            QCOMPARE(questionOfText(text), std::optional<Question>(question));
        }
    }
    QCOMPARE(questionOfText(QStringLiteral("hello")), std::nullopt);
}

namespace {

// A check of the preset's sheet, every slot given wrong.
CheckRecord wrongEverywhere(const QString& preset, quint64 seed, const QDateTime& at) {
    const Sheet sheet = *makePresetSheet(*presetNamed(preset), seed).sheet;
    CheckRecord check = paperCheck(sheet, {});
    check.checkedAt = at;
    check.attempt = 1;
    for (AnsweredQuestion& answer : check.answers) {
        answer.right = false;
        answer.given = QString();
    }
    return check;
}

} // namespace

// The open mistakes first, in the book's order; then fresh questions of the same recipes, one
// recipe after the other, none twice and none a mistake again; 50 in all.
void TestRecordRules::practiceSheetMakeup() {
    const QDateTime at(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC);
    CheckRecord carry = wrongEverywhere(QStringLiteral("20以内进位加法"), 11, at);
    CheckRecord rest = wrongEverywhere(QStringLiteral("有余数除法"), 12, at.addDays(1));
    // Two and three mistakes: the rest of each sheet answered right.
    for (qsizetype i = 2; i < carry.answers.size(); ++i)
        carry.answers[i].right = true;
    for (qsizetype i = 3; i < rest.answers.size(); ++i)
        rest.answers[i].right = true;
    const MistakeBook book = mistakeBook({carry, rest});
    QCOMPARE(book.open.size(), 2);

    const std::optional<SheetQuestions> made = practiceQuestions(book, 99);
    QVERIFY(made);
    QStringList texts;
    for (const Question& question : *made)
        texts << expressionText(question);
    QStringList mistakes;
    for (const MistakeGroup& group : book.open)
        for (const Mistake& mistake : group.mistakes)
            mistakes << mistake.question;
    QCOMPARE(texts.mid(0, 5), mistakes);
    QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), 50);

    const auto isCarry = [](const Question& q) {
        return q.count == 2 && q.operators[0] == Operator::Plus &&
               q.numbers[0] % 10 + q.numbers[1] % 10 >= 10 && q.numbers[0] + q.numbers[1] <= 20;
    };
    const auto isRest = [](const Question& q) {
        return q.count == 2 && q.operators[0] == Operator::Divide && hasRemainder(q);
    };
    int carries = 0, rests = 0;
    for (qsizetype i = 5; i < texts.size(); ++i) {
        const Question& q = (*made)[size_t(i)];
        QVERIFY2(isCarry(q) || isRest(q), qPrintable(texts[i]));
        // In turn: the form with most open mistakes first.
        QCOMPARE(isRest(q), i % 2 == 1);
        ++(isCarry(q) ? carries : rests);
    }
    QCOMPARE(carries + rests, 45);
    QCOMPARE(practiceQuestions(book, 99), made);

    // Mistakes of sheets that cannot be drawn again (no code) come round again.
    CheckRecord uncoded = carry;
    uncoded.sheetCode.clear();
    const std::optional<SheetQuestions> again = practiceQuestions(mistakeBook({uncoded}), 1);
    QVERIFY(again);
    for (int i = 0; i < 50; ++i)
        QCOMPARE((*again)[size_t(i)], (*again)[size_t(i % 2)]);

    // Nothing open, no sheet: the mistakes answered right on two later sheets.
    QList<CheckRecord> mastered{carry};
    for (const QString& code : {QStringLiteral("A"), QStringLiteral("B")}) {
        CheckRecord right = carry;
        right.sheetCode = code;
        for (AnsweredQuestion& answer : right.answers)
            answer.right = true;
        mastered << right;
    }
    QCOMPARE(mistakeBook(mastered).mastered.size(), 2);
    QCOMPARE(practiceQuestions(mistakeBook(mastered), 1), std::nullopt);

    // One mistake of a classic sheet, whose 50 may repeat a question: the other 49 are fresh and
    // all different all the same, drawn from more than one sheet of its recipe.
    const std::optional<Sheet> classic =
        classicSheet(OperationMode::Addition, QStringLiteral("20"), QString(), 7);
    QVERIFY(classic);
    CheckRecord once = paperCheck(*classic, {1});
    once.checkedAt = at;
    once.attempt = 1;
    const std::optional<SheetQuestions> fresh = practiceQuestions(mistakeBook({once}), 5);
    QVERIFY(fresh);
    QSet<QString> different;
    for (const Question& question : *fresh)
        different.insert(expressionText(question));
    QCOMPARE(different.size(), 50);
    QCOMPARE(practiceQuestions(mistakeBook({}), 1), std::nullopt);
}

// A practice sheet's code names its place in the record and its seed and reads to no sheet by
// itself; one character changed, or two neighbours swapped, it names nothing at all.
void TestRecordRules::practiceCodes() {
    Sheet sheet;
    sheet.practice = 1297;
    sheet.seed = 1234567;
    const QString code = sheetCode(sheet);
    QVERIFY2(code.startsWith(QStringLiteral("N101.")), qPrintable(code));
    const CodeReading reading = readSheetCode(code.toLower());
    QVERIFY(!reading.sheet);
    QVERIFY(reading.error.contains(QStringLiteral("错题练习卷")));
    QCOMPARE(readPracticeCode(code.toLower()),
             std::optional<PracticeCode>(PracticeCode{1297, 1234567}));
    QCOMPARE(readPracticeCode(sheetCode(*makePresetSheet(0, 1).sheet)), std::nullopt);
    QCOMPARE(sheetCode(*makePresetSheet(0, 1).sheet).front(), u'P');

    const QString alphabet = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ.-");
    for (qsizetype i = 0; i < code.size(); ++i) {
        for (QChar c : alphabet) {
            if (c == code[i]) continue;
            QString typo = code;
            typo[i] = c;
            QVERIFY2(!readSheetCode(typo).sheet && !readPracticeCode(typo), qPrintable(typo));
        }
        if (i + 1 < code.size() && code[i] != code[i + 1]) {
            QString swapped = code;
            std::swap(swapped[i], swapped[i + 1]);
            QVERIFY2(!readSheetCode(swapped).sheet && !readPracticeCode(swapped),
                     qPrintable(swapped));
        }
    }
}

void TestRecordRules::paperChecks_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<bool>("remainders");
    QTest::newRow("on the grid") << "20以内进位加法" << false;
    QTest::newRow("remainders after ……") << "有余数除法" << true;
    QTest::newRow("a number left out") << "20以内求未知数" << false;
}

// A sheet marked on paper: its code and recipe, and each question as its label shows it with
// the answer the screen would expect; the slots ticked wrong have no answer.
void TestRecordRules::paperChecks() {
    QFETCH(QString, preset);
    QFETCH(bool, remainders);
    const Sheet sheet = *makePresetSheet(*presetNamed(preset), 31).sheet;
    const CheckRecord check = paperCheck(sheet, {2, 50});
    QCOMPARE(check.sheetCode, sheetCode(sheet));
    QCOMPARE(check.recipe, recipeWords(sheet));
    QCOMPARE(check.answers.size(), 50);
    for (const AnsweredQuestion& a : check.answers) {
        const Question& question = sheet.questions[size_t(a.slot - 1)];
        const Answer answer = pupilAnswer(question);
        QCOMPARE(a.question, expressionText(question));
        QCOMPARE(a.expected, remainders
                                 ? QStringLiteral("%1……%2").arg(answer.value).arg(answer.remainder)
                                 : QString::number(answer.value));
        QCOMPARE(a.right, a.slot != 2 && a.slot != 50);
        QCOMPARE(a.given, a.right ? a.expected : QString());
    }
}

// A practice sheet prints as any sheet: its questions, each division with a remainder in the
// expression rows; its key the whole equations; its own title and its N code.
void TestRecordRules::practiceSheetPages() {
    const Sheet rests = *makePresetSheet(*presetNamed(QStringLiteral("有余数除法")), 5).sheet;
    const Sheet sums = *makePresetSheet(*presetNamed(QStringLiteral("20以内进位加法")), 5).sheet;
    Sheet practice;
    practice.practice = 3;
    practice.seed = 99;
    for (int i = 0; i < SheetQuestionCount; ++i)
        practice.questions[size_t(i)] = (i % 2 ? sums : rests).questions[size_t(i)];
    const SheetPage sheet = worksheetPage(practice);
    const SheetPage key = keyPage(practice, 0, QString());
    QCOMPARE(sheet.title, PracticeTitle + QStringLiteral(" 练习"));
    QCOMPARE(key.title, PracticeTitle + QStringLiteral(" 答案"));
    QCOMPARE(sheet.codeText, QStringLiteral("卷号：") + sheetCode(practice));
    QCOMPARE(sheet.presentation, Presentation::Expressions);
    QCOMPARE(sheet.questions.size(), SheetQuestionCount);
    for (int i = 0; i < SheetQuestionCount; ++i) {
        const Question& question = practice.questions[size_t(i)];
        QCOMPARE(sheet.questions[i].text, sheetText(question));
        QCOMPARE(key.questions[i].text, keyText(question));
    }
    QCOMPARE(remainderSlots(practice).count(true), 25);
}

// A sheet of several parts is kept under its parts, each with its count, not under its first.
void TestRecordRules::mixedSheetIsOneForm() {
    const CodeReading reading = readSheetCode(QStringLiteral("X20PJ.20PL.10P11.KOUII9P-J"));
    QVERIFY(reading.sheet);
    QCOMPARE(
        recipeWords(*reading.sheet),
        QStringLiteral("组卷：20以内进位加法（20题）；20以内退位减法（20题）；表内乘法（10题）"));
}

QTEST_GUILESS_MAIN(TestRecordRules)
#include "tst_record_rules.moc"
