// The expected-answer rule, which answers count as right, and the answer key's lines.

#include "base/core/readings.h"
#include "mark/core/answer_rule.h"
#include "print/core/sheet_page.h"
#include "sheets.h"

#include <QTest>

#include <limits>

// Checks the marking rules with data-driven Qt Test slots. Each *_data slot declares columns and
// adds named rows, and Qt Test runs the matching slot once per row. That slot fetches the columns
// and compares one library call against them. The calls tested are expectedAnswer at the 64-bit
// edges and with signs that disagree with the tab, isRightAnswer with many spellings of a whole
// number, keyPage and worksheetPage on a one-question sheet, and judgeExactAnswer with decimal and
// fraction forms. Declaring NumberKind as a metatype lets it travel through addColumn and QFETCH.
Q_DECLARE_METATYPE(NumberKind)

namespace {

// The qint64 limits; the overflow rows add or subtract 1 so that the step just past the edge is
// what each row tests.
constexpr qint64 Max64 = std::numeric_limits<qint64>::max();
constexpr qint64 Min64 = std::numeric_limits<qint64>::min();

} // namespace

class TestMarkRules : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs each slot with the slot of the same name ending in _data, so each pair of
    // names must stay matched.
    void expectedAnswerEdges_data();
    void expectedAnswerEdges();
    void rightAnswer_data();
    void rightAnswer();
    void answerKeyLines_data();
    void answerKeyLines();
    void exactAnswer_data();
    void exactAnswer();
};

// The rule's corners that no generated sheet reaches but typed labels can: nothing may overflow.
void TestMarkRules::expectedAnswerEdges_data() {
    // The mode column is a plain int rather than an OperationMode, so rows can pass -1 and 6,
    // which lie outside the tabs.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("right");
    QTest::addColumn<qint64>("expected");

    // Every row whose true result leaves qint64 expects 0: Max64 - 1 + 1 is exactly Max64 and is
    // kept, while Max64 + 1 in the next row gives 0.
    QTest::newRow("largest sum") << 0 << "" << Max64 - 1 << qint64(1) << Max64;
    QTest::newRow("sum beyond 64 bits") << 0 << "" << Max64 << qint64(1) << qint64(0);
    // On the mixed +/- tab (mode 2) the shown sign picks the operation, so Min64 + (-1) is tried
    // as a sum here and Max64 - (-1) as a difference further down.
    QTest::newRow("negative sum beyond 64 bits") << 2 << "+" << Min64 << qint64(-1) << qint64(0);
    QTest::newRow("smallest difference") << 1 << "" << Min64 + 1 << qint64(1) << Min64;
    QTest::newRow("difference beyond 64 bits") << 1 << "" << Min64 << qint64(1) << qint64(0);
    QTest::newRow("mixed difference beyond") << 2 << "-" << Max64 << qint64(-1) << qint64(0);
    // 2147483647 squared is 4611686014132420609, still below Max64, so that product is kept; 2^32
    // × 2^31 is 2^63, one past Max64, and gives 0.
    QTest::newRow("32-bit product exact")
        << 3 << "" << qint64(2147483647) << qint64(2147483647) << qint64(4611686014132420609LL);
    QTest::newRow("product beyond 64 bits")
        << 3 << "" << qint64(1LL << 32) << qint64(1LL << 31) << qint64(0);
    QTest::newRow("mixed product beyond") << 5 << "×" << Min64 << qint64(-1) << qint64(0);
    // Min64 ÷ -1 would be 2^63, one past Max64, so it gives 0; Min64 ÷ 1 keeps Min64, and division
    // by zero also gives 0.
    QTest::newRow("smallest over -1") << 4 << "" << Min64 << qint64(-1) << qint64(0);
    QTest::newRow("mixed smallest over -1") << 5 << "÷" << Min64 << qint64(-1) << qint64(0);
    QTest::newRow("smallest over 1") << 4 << "" << Min64 << qint64(1) << Min64;
    QTest::newRow("smallest over 0") << 4 << "" << Min64 << qint64(0) << qint64(0);
    // -7 ÷ -2 is 3.5, and the rule answers the whole number 3.
    QTest::newRow("quotient truncates toward zero")
        << 4 << "" << qint64(-7) << qint64(-2) << qint64(3);
    // A mode outside 0 to 5 with no sign has no operation to fall back on and gives 0; with a sign
    // shown, as in the row further down, the sign alone is enough.
    QTest::newRow("mode below the tabs, no sign")
        << -1 << "" << qint64(2) << qint64(3) << qint64(0);
    QTest::newRow("mode beyond the tabs, no sign")
        << 6 << "" << qint64(2) << qint64(3) << qint64(0);

    // The sign shown decides, whatever the tab; a label without one of the four signs falls back
    // on the tab's own operation.
    QTest::newRow("addition tab, minus shown")
        << 0 << "-" << qint64(56) << qint64(27) << qint64(29);
    QTest::newRow("subtraction tab, plus shown")
        << 1 << "+" << qint64(56) << qint64(27) << qint64(83);
    QTest::newRow("multiplication tab, divide shown")
        << 3 << "÷" << qint64(56) << qint64(8) << qint64(7);
    QTest::newRow("division tab, times shown")
        << 4 << "×" << qint64(56) << qint64(8) << qint64(448);
    QTest::newRow("mixed ×/÷ tab, plus shown") << 5 << "+" << qint64(6) << qint64(2) << qint64(8);
    QTest::newRow("outside the tabs, sign shown")
        << -1 << "×" << qint64(6) << qint64(2) << qint64(12);
    QTest::newRow("addition tab, no sign") << 0 << "" << qint64(6) << qint64(2) << qint64(8);
    // On a mixed tab, a label without a recognized sign falls back on the tab's second operation.
    // With 6 and 2 this gives 4 on the +/- tab and 3 on the ×/÷ tab, where the letter x counts as
    // no sign. On the multiplication tab the same x still gives 12, taken from the tab.
    QTest::newRow("mixed +/- tab, no sign") << 2 << "" << qint64(6) << qint64(2) << qint64(4);
    QTest::newRow("multiplication tab, letter x")
        << 3 << "x" << qint64(6) << qint64(2) << qint64(12);
    QTest::newRow("mixed ×/÷ tab, letter x") << 5 << "x" << qint64(6) << qint64(2) << qint64(3);
}

void TestMarkRules::expectedAnswerEdges() {
    QFETCH(int, mode);
    QFETCH(QString, sign);
    QFETCH(qint64, left);
    QFETCH(qint64, right);
    QFETCH(qint64, expected);
    // The int goes through the OperationMode cast unchanged, so the out-of-range modes reach
    // expectedAnswer as they are.
    QCOMPARE(expectedAnswer(OperationMode(mode), sign, left, right), expected);
}

// An answer is right only as a whole number equal to the expected one.
void TestMarkRules::rightAnswer_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<bool>("right");

    // Accepted spellings: a leading plus, leading zeros, full-width digits and minus, the
    // mathematical minus, ASCII and ideographic blanks around the number, and a fraction of only
    // zeros such as 14.0.
    QTest::newRow("plain") << "14" << qint64(14) << true;
    QTest::newRow("leading plus") << "+14" << qint64(14) << true;
    QTest::newRow("leading zeros") << "0014" << qint64(14) << true;
    QTest::newRow("full-width") << "１４" << qint64(14) << true;
    QTest::newRow("blanks around") << " 14\u3000" << qint64(14) << true;
    QTest::newRow("zero fraction") << "14.0" << qint64(14) << true;
    QTest::newRow("full-width minus") << "－１４" << qint64(-14) << true;
    QTest::newRow("mathematical minus") << "−14" << qint64(-14) << true;
    // -0 counts as 0, and Max64 written out in full is still read exactly.
    QTest::newRow("minus zero") << "-0" << qint64(0) << true;
    QTest::newRow("largest 64-bit") << "9223372036854775807" << Max64 << true;
    QTest::newRow("other number") << "15" << qint64(14) << false;
    // Empty or blank text, letters, or a lone sign match no expected number, not even 0.
    QTest::newRow("empty") << "" << qint64(0) << false;
    QTest::newRow("blank only") << "  \u3000" << qint64(0) << false;
    QTest::newRow("letters") << "abc" << qint64(0) << false;
    // Any nonzero fraction is refused even when its whole part matches, so 14.9, 14.0000001 and
    // -2.5 are all wrong against 14 or -2.
    QTest::newRow("fraction") << "14.9" << qint64(14) << false;
    QTest::newRow("tiny fraction") << "14.0000001" << qint64(14) << false;
    QTest::newRow("fraction of zero") << "0.5" << qint64(0) << false;
    QTest::newRow("negative fraction") << "-2.5" << qint64(-2) << false;
    QTest::newRow("sign alone") << "-" << qint64(0) << false;
    // 2^64 does not fit in qint64 and is refused rather than read as 0.
    QTest::newRow("beyond 64 bits") << "18446744073709551616" << qint64(0) << false;
}

void TestMarkRules::rightAnswer() {
    QFETCH(QString, typed);
    QFETCH(qint64, expected);
    QFETCH(bool, right);
    QCOMPARE(isRightAnswer(typed, expected), right);
}

void TestMarkRules::answerKeyLines_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("line");

    // Each expected line is number, left, sign, right and answer. The number carries a full-width
    // colon, and every minus, as sign or as a negative value, is printed as the paper minus, as in
    // 3 − 10 = −7.
    QTest::newRow("addition") << 0 << "12"
                              << "+"
                              << "7"
                              << "1：12 + 7 = 19";
    QTest::newRow("subtraction to zero") << 1 << "7"
                                         << "-"
                                         << "7"
                                         << "1：7 − 7 = 0";
    QTest::newRow("mixed minus") << 2 << "3"
                                 << "-"
                                 << "10"
                                 << "1：3 − 10 = −7";
    QTest::newRow("mixed plus") << 2 << "-5"
                                << "+"
                                << "-4"
                                << "1：−5 + −4 = −9";
    // 70000 × 70000 is 4900000000, past 32 bits, and is shown whole.
    QTest::newRow("product beyond 32 bits") << 3 << "70000"
                                            << "×"
                                            << "70000"
                                            << "1：70000 × 70000 = 4900000000";
    QTest::newRow("division") << 4 << "42"
                              << "÷"
                              << "6"
                              << "1：42 ÷ 6 = 7";
    QTest::newRow("mixed times") << 5 << "9"
                                 << "×"
                                 << "8"
                                 << "1：9 × 8 = 72";
    // 7 ÷ 2 shows 3, the whole part of the quotient.
    QTest::newRow("mixed divides") << 5 << "7"
                                   << "÷"
                                   << "2"
                                   << "1：7 ÷ 2 = 3";
}

void TestMarkRules::answerKeyLines() {
    QFETCH(int, mode);
    QFETCH(QString, left);
    QFETCH(QString, sign);
    QFETCH(QString, right);
    QFETCH(QString, line);
    Sheet sheet;
    // Only the recipe's mode varies from row to row; its other fields stay fixed.
    sheet.recipe = Recipe{OperationMode(mode), 100, 9, {}};
    sheet.draws = DrawRules::Counted;
    // operatorOf is dereferenced without a check, so each row's sign must be one it recognizes.
    const Operator op = *operatorOf(sign);
    // Every slot is first filled with 1 op 1 so the page has a full set of questions; only the
    // first is then replaced by the row's numbers.
    sheet.questions.fill(twoNumbers(1, op, 1));
    sheet.questions[0] = twoNumbers(readInteger(left), op, readInteger(right));
    const QList<PageQuestion> questions = keyPage(sheet, 0, QString()).questions;
    const auto lineOf = [](const PageQuestion& q) {
        return QStringLiteral("%1%2 %3 %4 = %5").arg(q.number, q.left, q.sign, q.right, q.answer);
    };
    QCOMPARE(questions.size(), 50);
    QCOMPARE(lineOf(questions.first()), line);
    // The last question keeps the filler 1 op 1, so only the start of its line is checked, with
    // the sign's ASCII minus swapped for PaperMinus as the page prints it.
    QVERIFY(lineOf(questions.last())
                .startsWith(QStringLiteral("50：1 ") + QString(sign).replace(u'-', PaperMinus) +
                            QStringLiteral(" 1 = ")));
    // A worksheet shows the same questions without their answers.
    QVERIFY(worksheetPage(sheet).questions.first().answer.isEmpty());
}

// Equal and written as the book asks is right; equal and written otherwise is wrong with its
// reason; anything else is simply wrong.
void TestMarkRules::exactAnswer_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<NumberKind>("kind");
    QTest::addColumn<bool>("right");
    QTest::addColumn<QString>("why");

    const auto decimal = NumberKind::Decimal;
    const auto fraction = NumberKind::Fraction;
    // A null QString stands for no reason: either the answer is right, or it does not equal the
    // expected number.
    const QString none;
    QTest::newRow("decimal") << "0.8" << qint64(4) << qint64(5) << decimal << true << none;
    QTest::newRow("whole on a decimal sheet")
        << "3" << qint64(3) << qint64(1) << decimal << true << none;
    // A reason is given only when the value is equal but not in the form the sheet asks for: 0.80
    // equals 4/5 but ends in a zero.
    QTest::newRow("zero at the end")
        << "0.80" << qint64(4) << qint64(5) << decimal << false << TrailingZeros;
    QTest::newRow("whole with a point")
        << "3.0" << qint64(3) << qint64(1) << decimal << false << TrailingZeros;
    QTest::newRow("fraction on a decimal sheet")
        << "4/5" << qint64(4) << qint64(5) << decimal << false << WriteAsDecimal;
    QTest::newRow("fraction") << "3/4" << qint64(3) << qint64(4) << fraction << true << none;
    QTest::newRow("improper") << "5/4" << qint64(5) << qint64(4) << fraction << true << none;
    // A mixed number such as 1又1/4 reads as 5/4, also when written with full-width digits and
    // slash.
    QTest::newRow("mixed") << "1又1/4" << qint64(5) << qint64(4) << fraction << true << none;
    QTest::newRow("full-width") << QString::fromUtf8("１又１／４") << qint64(5) << qint64(4)
                                << fraction << true << none;
    QTest::newRow("not reduced") << "2/8" << qint64(1) << qint64(4) << fraction << false
                                 << NotReduced;
    // 4/4 equals 1 but is not reduced to the whole number, so NotReduced is the reason.
    QTest::newRow("whole as a fraction")
        << "4/4" << qint64(1) << qint64(1) << fraction << false << NotReduced;
    QTest::newRow("decimal on a fraction sheet")
        << "0.25" << qint64(1) << qint64(4) << fraction << false << WriteAsFraction;
    QTest::newRow("not equal") << "3/5" << qint64(3) << qint64(4) << fraction << false << none;
    // 6/10 is not reduced, but it is also not equal to 3/4, so no reason is given.
    QTest::newRow("not equal, not reduced")
        << "6/10" << qint64(3) << qint64(4) << fraction << false << none;
    QTest::newRow("blank") << "" << qint64(3) << qint64(4) << fraction << false << none;
    QTest::newRow("garbage") << "3/4abc" << qint64(3) << qint64(4) << fraction << false << none;
}

void TestMarkRules::exactAnswer() {
    QFETCH(QString, typed);
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(NumberKind, kind);
    QFETCH(bool, right);
    QFETCH(QString, why);
    const ExactVerdict verdict =
        judgeExactAnswer(typed, *Rational::of(numerator, denominator), kind);
    QCOMPARE(verdict.right, right);
    QCOMPARE(verdict.why, why);
}

// The generated main runs the tests without creating an application object.
QTEST_APPLESS_MAIN(TestMarkRules)
#include "tst_mark_rules.moc"
