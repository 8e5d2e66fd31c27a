// Generation on its own: the range gate, the bounds of every mode, the order of draws and
// reseeds, and which draw ends up in which label.

#include "base/core/range_rules.h"
#include "base/core/readings.h"
#include "draws.h"
#include "generate/core/question_generator.h"
#include "sheets.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>

namespace {

// A sheet drawn from the source as the label texts it writes, from the range as the boxes read.
std::optional<LabelTexts> generated(OperationMode mode, const RangeReadings& range,
                                    RandomSource& random) {
    // The already-parsed integer bounds are passed on, not the raw texts. A range the generator
    // refuses comes back as nullopt, which callers catch with QVERIFY(sheet).
    const auto questions = generateQuestions(mode, range.maxInt, range.minInt, random);
    if (!questions) return std::nullopt;
    return labelTexts(*questions);
}

// The sheet is flattened to all operands first, then all operators, in the same order
// sheetFromDraws produces for the comparison in drawsLandInTheirLabels.
QStringList sheetTexts(const LabelTexts& sheet) {
    QStringList texts;
    for (const QString& text : sheet.operands)
        texts << text;
    for (const QString& text : sheet.operators)
        texts << text;
    return texts;
}

} // namespace

// Only pure functions are tested here, so QTEST_GUILESS_MAIN below is enough and no window is
// built.
class TestGenerateRules : public QObject {
    Q_OBJECT

private slots:
    void rangeGate_data();
    void rangeGate();
    void worksheetsStayInsideTheirBounds_data();
    void worksheetsStayInsideTheirBounds();
    void reseedsOnlyBeforeOperandDraws_data();
    void reseedsOnlyBeforeOperandDraws();
    void drawsLandInTheirLabels_data();
    void drawsLandInTheirLabels();
    void mixedOperatorDraws_data();
    void mixedOperatorDraws();
};

// Each row gives a mode, the range texts, the signs allowed and inclusive bounds for the left and
// right operands. Subtraction caps the right side at max−1 (10/0 gives 0…9). Multiplication caps
// it at min, with a negative min treated as 0 (12/9 gives 0…9; 10/-3 gives 0…0). Division's
// divisor runs from 1 to min, never below 1 (5/0 gives 1…1). Fractions are cut (7.9/2.5 gives 2…7;
// −2.5 gives −2).
void TestGenerateRules::worksheetsStayInsideTheirBounds_data() {
    QTest::addColumn<OperationMode>("mode");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QStringList>("operators");
    QTest::addColumn<qint64>("leftLow");
    QTest::addColumn<qint64>("leftHigh");
    QTest::addColumn<qint64>("rightLow");
    QTest::addColumn<qint64>("rightHigh");

    const QStringList plus{"+"}, minus{"-"}, plusMinus{"+", "-"};
    const QStringList times{"×"}, divide{"÷"}, timesDivide{"×", "÷"};
    const qint64 top = 2147483647, bottom = -2147483648LL;
    auto row = [](const char* name, OperationMode mode, const char* max, const char* min,
                  const QStringList& ops, qint64 ll, qint64 lh, qint64 rl, qint64 rh) {
        QTest::newRow(name) << mode << QString::fromUtf8(max) << QString::fromUtf8(min) << ops << ll
                            << lh << rl << rh;
    };
    row("add 1/0", OperationMode::Addition, "1", "0", plus, 0, 1, 0, 1);
    row("add 10/-3", OperationMode::Addition, "10", "-3", plus, -3, 10, -3, 10);
    row("add fractions", OperationMode::Addition, "7.9", "2.5", plus, 2, 7, 2, 7);
    // The mathematical minus "−" and the small minus "﹣" are read as an ordinary minus, so these
    // rows share their bounds with "10"/"-3".
    row("add 10/mathematical minus 3", OperationMode::Addition, "10", "−3", plus, -3, 10, -3, 10);
    row("sub 10/small minus 5", OperationMode::Subtraction, "10", "﹣5", minus, -5, 10, -5, 9);
    row("add full 32 bits", OperationMode::Addition, "2147483647", "-2147483648", plus, bottom, top,
        bottom, top);
    row("sub 10/0", OperationMode::Subtraction, "10", "0", minus, 0, 10, 0, 9);
    row("sub 20/0", OperationMode::Subtraction, "20", "0", minus, 0, 20, 0, 19);
    row("sub 10/-5", OperationMode::Subtraction, "10", "-5", minus, -5, 10, -5, 9);
    row("sub fraction below 0", OperationMode::Subtraction, "10", "-2.5", minus, -2, 10, -2, 9);
    row("sub 1/0", OperationMode::Subtraction, "1", "0", minus, 0, 1, 0, 0);
    row("sub full 32 bits", OperationMode::Subtraction, "2147483647", "-2147483648", minus, bottom,
        top, bottom, top - 1);
    row("mixed +- 20/0", OperationMode::MixedAddSubtract, "20", "0", plusMinus, 0, 20, 0, 20);
    row("mixed +- 10/-5", OperationMode::MixedAddSubtract, "10", "-5", plusMinus, -5, 10, -5, 10);
    row("mul 12/0", OperationMode::Multiplication, "12", "0", times, 0, 12, 0, 0);
    row("mul 12/9", OperationMode::Multiplication, "12", "9", times, 0, 12, 0, 9);
    row("mul 10/-3", OperationMode::Multiplication, "10", "-3", times, 0, 10, 0, 0);
    row("div 20/4", OperationMode::Division, "20", "4", divide, 1, 20, 1, 4);
    row("div 2/1", OperationMode::Division, "2", "1", divide, 1, 2, 1, 1);
    row("div 10/9", OperationMode::Division, "10", "9", divide, 1, 10, 1, 9);
    row("div 5/0", OperationMode::Division, "5", "0", divide, 1, 5, 1, 1);
    row("div 5/-3", OperationMode::Division, "5", "-3", divide, 1, 5, 1, 1);
    row("div fractions", OperationMode::Division, "20.5", "4.7", divide, 1, 20, 1, 4);
    row("div 1000000/999999", OperationMode::Division, "1000000", "999999", divide, 1, 1000000, 1,
        999999);
    row("div top/top-1", OperationMode::Division, "2147483647", "2147483646", divide, 1, top, 1,
        top - 1);
    row("mixed x/ 30/5", OperationMode::MixedMultiplyDivide, "30", "5", timesDivide, 0, 30, 1, 5);
    row("mixed x/ 12/0", OperationMode::MixedMultiplyDivide, "12", "0", timesDivide, 0, 12, 1, 1);
    row("mixed x/ fractions", OperationMode::MixedMultiplyDivide, "30.9", "5.5", timesDivide, 0, 30,
        1, 5);
    row("mixed x/ 1000000/999999", OperationMode::MixedMultiplyDivide, "1000000", "999999",
        timesDivide, 0, 1000000, 1, 999999);
    row("mixed x/ top/top-1", OperationMode::MixedMultiplyDivide, "2147483647", "2147483646",
        timesDivide, 0, top, 1, top - 1);
}

// Every slot of many worksheets lies inside the mode's bounds and is built as its operator
// says; over all of them each operator occurs, and a narrow range reaches both of its ends.
void TestGenerateRules::worksheetsStayInsideTheirBounds() {
    QFETCH(OperationMode, mode);
    QFETCH(QString, max);
    QFETCH(QString, min);
    QFETCH(QStringList, operators);
    QFETCH(qint64, leftLow);
    QFETCH(qint64, leftHigh);
    QFETCH(qint64, rightLow);
    QFETCH(qint64, rightHigh);

    const RangeReadings range = readRange(max, min);
    QVERIFY(rangeIsValid(range));
    QSet<QString> seenOperators;
    // Each entry starts at the opposite end (the lows at the high bounds, the highs at the low
    // bounds), so the first slot read overwrites all four values. The extremes actually reached
    // can then be checked below.
    qint64 seen[4] = {leftHigh, leftLow, rightHigh, rightLow}; // least and most of each side
    // 200 seeds of 50 slots each give 10,000 slots per row.
    for (quint64 seed = 1; seed <= 200; ++seed) {
        auto random = makeSeededRandom(seed);
        const auto sheet = generated(mode, range, *random);
        QVERIFY(sheet);
        for (int q = 1; q <= 50; ++q) {
            const QString& op = sheet->operators[q - 1];
            // Slot q's operands sit at zero-based positions 2q−2 and 2q−1; for example slot 3 uses
            // operands 4 and 5.
            const QString& leftText = sheet->operands[2 * q - 2];
            const QString& rightText = sheet->operands[2 * q - 1];
            const qint64 left = readInteger(leftText);
            const qint64 right = readInteger(rightText);
            const QString where = QStringLiteral("seed %1 slot %2: %3 %4 %5")
                                      .arg(seed)
                                      .arg(q)
                                      .arg(leftText, op, rightText);
            QVERIFY2(operators.contains(op), qPrintable(where));
            // Each text must equal numberToText of the value read from it. This rules out leading
            // zeros, signs such as "+5" and other spellings of the same number.
            QVERIFY2(leftText == numberToText(left) && rightText == numberToText(right),
                     qPrintable(where));
            QVERIFY2(left >= leftLow && left <= leftHigh, qPrintable(where));
            QVERIFY2(right >= rightLow && right <= rightHigh, qPrintable(where));
            // A difference must be strictly positive, unless both operands equal leftLow, where no
            // smaller right value exists (the 1/0 row with 0 − 0).
            if (op == "-")
                QVERIFY2(right < left || (right == left && left == leftLow), qPrintable(where));
            // A division must come out exact, with a dividend no smaller than its divisor. Because
            // every division row has a right bound of at least 1, the % never divides by zero.
            if (op == "÷") QVERIFY2(left >= right && left % right == 0, qPrintable(where));
            seenOperators << op;
            seen[0] = std::min(seen[0], left);
            seen[1] = std::max(seen[1], left);
            seen[2] = std::min(seen[2], right);
            seen[3] = std::max(seen[3], right);
        }
    }
    // Across all 10,000 slots every listed sign must occur, and no other sign may appear.
    QCOMPARE(seenOperators, QSet<QString>(operators.begin(), operators.end()));
    // The ends are checked only when the span is at most 50. For example "div 2/1" must show both
    // 1 and 2 on the left, while the full 32-bit rows are too wide for 10,000 slots to be sure of
    // reaching their ends.
    if (leftHigh - leftLow <= 50) {
        QCOMPARE(seen[0], leftLow);
        QCOMPARE(seen[1], leftHigh);
    }
    if (rightHigh - rightLow <= 50) {
        QCOMPARE(seen[2], rightLow);
        QCOMPARE(seen[3], rightHigh);
    }
}

void TestGenerateRules::reseedsOnlyBeforeOperandDraws_data() {
    QTest::addColumn<OperationMode>("mode");
    // R marks a reseed and d a draw. Addition, subtraction and multiplication expect 100
    // reseed-then-draw pairs, one per operand. The mixed modes first draw 50 operators without
    // reseeding. Division expects two runs of 50 plain draws with no reseed. Mixed ×÷ ends with a
    // run of quotient draws of any length.
    QTest::addColumn<QString>("pattern"); // R reseed, d draw
    QTest::newRow("addition") << OperationMode::Addition << "(Rd){100}";
    QTest::newRow("subtraction") << OperationMode::Subtraction << "(Rd){100}";
    QTest::newRow("mixed +-") << OperationMode::MixedAddSubtract << "d{50}(Rd){100}";
    QTest::newRow("multiplication") << OperationMode::Multiplication << "(Rd){100}";
    QTest::newRow("division") << OperationMode::Division << "d{50}d{50}";
    QTest::newRow("mixed x/") << OperationMode::MixedMultiplyDivide << "d{50}(Rd){100}(d*)";
}

// Operator, divisor and quotient draws continue the sequence; only operand draws reseed first.
void TestGenerateRules::reseedsOnlyBeforeOperandDraws() {
    QFETCH(OperationMode, mode);
    QFETCH(QString, pattern);
    RecordingRandom random;
    const auto sheet = generated(mode, readRange("30", "5"), random);
    QVERIFY(sheet);
    // The anchors make any extra or missing log entry fail the match, and the log itself is
    // printed on failure.
    const auto match = QRegularExpression("^" + pattern + "$").match(random.log);
    QVERIFY2(match.hasMatch(), qPrintable(random.log));
    // Capture 1 is the last (Rd) repetition and capture 2 is the trailing d* run, so its length
    // must equal the number of ÷ slots. Each quotient takes one draw.
    if (mode == OperationMode::MixedMultiplyDivide) // one quotient per division slot
        QCOMPARE(match.captured(2).size(),
                 std::count(sheet->operators.begin(), sheet->operators.end(), "÷"));
}

// These rows expect a max above both min and 0 (0/-5 and -3/-10 fail) and bounds within 32-bit
// signed limits. An empty or blank min passes but an empty max fails. Fractions are compared after
// cutting: 1.5/1 becomes 1 against 1 and fails, while 2.5/1.9 becomes 2 against 1 and passes.
// Group separators, "nan", an emoji and a lone minus all fail.
void TestGenerateRules::rangeGate_data() {
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("min");
    QTest::addColumn<bool>("valid");
    QTest::newRow("0/0") << "0"
                         << "0" << false;
    QTest::newRow("5/5") << "5"
                         << "5" << false;
    QTest::newRow("5/4") << "5"
                         << "4" << true;
    QTest::newRow("1/0") << "1"
                         << "0" << true;
    QTest::newRow("10/-3") << "10"
                           << "-3" << true;
    QTest::newRow("0/-5") << "0"
                          << "-5" << false;
    QTest::newRow("-3/-10") << "-3"
                            << "-10" << false;
    QTest::newRow("abc/0") << "abc"
                           << "0" << false;
    QTest::newRow("5/abc") << "5"
                           << "abc" << false;
    QTest::newRow("5/nan") << "5"
                           << "nan" << false;
    QTest::newRow("1,000/0") << "1,000"
                             << "0" << false;
    QTest::newRow("5/emoji") << "5"
                             << "😀" << false;
    QTest::newRow("5/lone minus") << "5"
                                  << "-" << false;
    QTest::newRow("5/empty") << "5"
                             << "" << true;
    QTest::newRow("5/blanks") << "5"
                              << "  " << true;
    QTest::newRow("10/mathematical minus 100") << "10"
                                               << "−100" << true;
    QTest::newRow("10/small minus 100") << "10"
                                        << "﹣100" << true;
    QTest::newRow("empty") << ""
                           << "" << false;
    QTest::newRow("1.5/1") << "1.5"
                           << "1" << false;
    QTest::newRow("2.5/1.9") << "2.5"
                             << "1.9" << true;
    QTest::newRow("top/top-1") << "2147483647"
                               << "2147483646" << true;
    QTest::newRow("10/bottom") << "10"
                               << "-2147483648" << true;
    QTest::newRow("top+1/0") << "2147483648"
                             << "0" << false;
    QTest::newRow("10/bottom-1") << "10"
                                 << "-2147483649" << false;
    QTest::newRow("5000000000/0") << "5000000000"
                                  << "0" << false;
    QTest::newRow("10/-5000000000") << "10"
                                    << "-5000000000" << false;
    QTest::newRow("beyond 64 bits") << "99999999999999999999"
                                    << "0" << false;
}

// The gate is checked on its own, from parsing to validity, with no generation involved.
void TestGenerateRules::rangeGate() {
    QFETCH(QString, max);
    QFETCH(QString, min);
    QFETCH(bool, valid);
    QCOMPARE(rangeIsValid(readRange(max, min)), valid);
}

void TestGenerateRules::drawsLandInTheirLabels_data() {
    QTest::addColumn<OperationMode>("mode");
    // One row is made per two-number mode by casting 0 to TwoNumberModeCount−1, so these modes
    // must be the first, consecutive enum values.
    for (int mode = 0; mode < TwoNumberModeCount; ++mode)
        QTest::addRow("mode %d", mode) << OperationMode(mode);
}

// Each label shows the draw that the mode's order of draws gives it, worked out from the
// recorded draws alone.
void TestGenerateRules::drawsLandInTheirLabels() {
    QFETCH(OperationMode, mode);
    // The recording source both supplies draws seeded from 11 and keeps them. The expected labels
    // are then rebuilt from those draws alone.
    RecordingRandom random(11);
    const auto sheet = generated(mode, readRange("100", "9"), random);
    QVERIFY(sheet);
    QCOMPARE(sheetTexts(*sheet), sheetFromDraws(mode, random.draws));
}

void TestGenerateRules::mixedOperatorDraws_data() {
    QTest::addColumn<OperationMode>("mode");
    QTest::addColumn<QString>("oddSign");
    QTest::addColumn<QString>("evenSign");
    QTest::newRow("mixed +-") << OperationMode::MixedAddSubtract << "+"
                              << "-";
    QTest::newRow("mixed x/") << OperationMode::MixedMultiplyDivide << "×"
                              << "÷";
}

// A mixed sheet draws each slot's operator from 1 … 10, ten equally likely choices: an odd draw
// gives the first sign and an even one the second, so each sign has five of the ten.
void TestGenerateRules::mixedOperatorDraws() {
    QFETCH(OperationMode, mode);
    QFETCH(QString, oddSign);
    QFETCH(QString, evenSign);
    RecordingRandom random;
    // The script feeds the values 1, 2, …, 10, 1, … to the 50 operator draws, so each value
    // appears five times and both parities appear 25 times.
    for (int q = 1; q <= 50; ++q)
        random.script.push_back(1 + (q - 1) % 10);
    const auto sheet = generated(mode, readRange("30", "5"), random);
    QVERIFY(sheet);
    for (int q = 1; q <= 50; ++q) {
        // The first 50 recorded draws are the operator draws, because operators are drawn before
        // any operand. Slot 1 draws 1, which is odd and gives the first sign; slot 2 draws 2,
        // which is even and gives the second.
        const Draw& draw = random.draws[size_t(q - 1)];
        QCOMPARE(draw.low, qint64(1));
        QCOMPARE(draw.high, qint64(10));
        QCOMPARE(sheet->operators[size_t(q - 1)], draw.value % 2 != 0 ? oddSign : evenSign);
    }
}

// Only a core application is created, since nothing here needs widgets.
QTEST_GUILESS_MAIN(TestGenerateRules)
#include "tst_generate_rules.moc"
