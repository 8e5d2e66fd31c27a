// Question forms on their own: the question model and its texts, every form option checked
// question by question over many seeds, even draws, impossible recipes, old sheet codes and the
// codes of recipes. Pure core, linked alone.

#include "base/core/readings.h"
#include "generate/core/exact_questions.h"
#include "generate/core/number_shapes.h"
#include "generate/core/presets.h"
#include "generate/core/question.h"
#include "generate/core/recipe.h"
#include "generate/core/recipe_questions.h"
#include "generate/core/recipe_words.h"
#include "generate/core/sheet_code.h"
#include "mark/core/answer_rule.h"
#include "shapes.h"
#include "sheets.h"
#include "steps.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <algorithm>
#include <map>

// Registering Recipe and SheetPart as metatypes lets QTest::addColumn and QFETCH carry them as
// data columns; the slots below pass whole recipes and part lists through their rows.
Q_DECLARE_METATYPE(Recipe)
Q_DECLARE_METATYPE(SheetPart)

namespace {

using M = OperationMode;
using C = ColumnRule;

// The column rule written out plainly, one decimal column at a time.
bool carries(qint64 a, qint64 b) {
    // Adds the two numbers column by column from the units, as written sums are done. The carry
    // added into the next column is always 0, because the function returns at the first column
    // that reaches 10. Example: 47 + 65 gives 7 + 5 = 12 in the units and returns true; 21 + 13
    // gives 4 and then 3, so it returns false. When both numbers are 0 or below, the loop never
    // runs and the answer is false.
    int carry = 0;
    for (; a > 0 || b > 0; a /= 10, b /= 10) {
        carry = (a % 10 + b % 10 + carry) >= 10 ? 1 : 0;
        if (carry) return true;
    }
    return false;
}

// Subtracts column by column from the units and returns at the first column whose digit of a, less
// the incoming borrow, is smaller than the digit of b. As with carries, the borrow carried forward
// is always 0 when it is used. Example: 52 − 17 compares 2 with 7 and returns true; 58 − 13
// compares 8 with 3, then 5 with 1, and returns false.
bool borrows(qint64 a, qint64 b) {
    int borrow = 0;
    for (; a > 0 || b > 0; a /= 10, b /= 10) {
        borrow = (a % 10 - borrow) < b % 10 ? 1 : 0;
        if (borrow) return true;
    }
    return false;
}

// A product written out carries where a column of the partial products, added up without
// carrying, reaches 10.
bool productCarries(qint64 a, qint64 b) {
    // Each pair of digits, of positions i in a and j in b, adds its product to column i + j, which
    // is the long multiplication table without any carrying. Example: 12 × 3 fills column 0 with 6
    // and column 1 with 3, so there is no carry; 15 × 3 puts 15 in column 0, so it carries. When
    // either factor is 0 the loops never run, the map stays empty and the result is false.
    std::map<int, qint64> columns;
    int i = 0;
    for (qint64 x = a; x > 0; x /= 10, ++i) {
        int j = 0;
        for (qint64 y = b; y > 0; y /= 10, ++j)
            columns[i + j] += x % 10 * (y % 10);
    }
    for (const auto& [column, sum] : columns)
        if (sum >= 10) return true;
    return false;
}

// Any accepts either outcome. Always needs the column event to happen. Never gives false ==
// happens, so it needs the event not to happen. Example: with Never and no carry, (false) == false
// is true.
bool follows(C rule, bool happens) {
    return rule == C::Any || (rule == C::Always) == happens;
}

// Both bounds are inclusive, so in(5, 5, 5) is true.
bool in(qint64 v, qint64 low, qint64 high) {
    return v >= low && v <= high;
}

// Gives the precedence used to evaluate three-number questions: × and ÷ bind tighter (1) than +
// and − (0).
int rank(Operator op) {
    return op == Operator::Times || op == Operator::Divide ? 1 : 0;
}

// Three numbers within the range and signs from the set; each operation, done in the usual
// order or in the brackets' first, gives a whole number from 0 to the largest value; brackets
// change the order.
bool allowedThree(const Recipe& r, const Question& q) {
    // Rebuilds by hand every rule a three-number question must meet, so that the generator can be
    // checked against it rather than against itself.
    const FormOptions& o = r.options;
    // Anything other than exactly three numbers fails at once, including a two-number question
    // that was handed to a Combined recipe.
    if (q.count != 3) return false;
    for (qint64 n : q.numbers)
        if (!in(n, r.min, r.max)) return false;
    // A zero secondSigns means no separate set was chosen, so the second sign is drawn from the
    // same set as the first.
    const OperatorSet second = o.secondSigns ? o.secondSigns : o.operators;
    if (!(o.operators & operatorBit(q.operators[0])) || !(second & operatorBit(q.operators[1])))
        return false;
    // This is true only when the second sign binds tighter than the first. Example: for 2 + 3 × 4
    // the ranks are 0 and 1, so the second operation is done first.
    const bool usualSecondFirst = rank(q.operators[1]) > rank(q.operators[0]);
    // With the brackets option the brackets must change the order. Brackets around the second pair
    // are accepted only when the usual order would do the first pair first. Example: 56 ÷ (3 + 4)
    // has usualSecondFirst false and Brackets::Second, so (true) == (false) fails the test below
    // and the question is kept; 2 + (3 × 4) would be refused.
    if (o.brackets) {
        if (q.brackets == Brackets::None) return false;
        if ((q.brackets == Brackets::Second) == usualSecondFirst) return false;
    } else if (q.brackets != Brackets::None) {
        return false;
    }
    // Works out one operation and returns nullopt when the option rules forbid that step. With
    // noTrivial, + refuses a 0 operand, − refuses subtracting 0 or subtracting a number from
    // itself, × refuses factors of 0 or 1, and ÷ refuses a divisor of 1 or a dividend of 0. A
    // times table, when one is set, must contain the factors or the divisor and quotient.
    const auto step = [&](Operator op, qint64 a, qint64 b) -> std::optional<qint64> {
        qint64 v = 0;
        switch (op) {
        case Operator::Plus:
            if (o.noTrivial && (a == 0 || b == 0)) return std::nullopt;
            v = a + b;
            break;
        case Operator::Minus:
            if (o.noTrivial && (b == 0 || a == b)) return std::nullopt;
            v = a - b;
            break;
        case Operator::Times:
            if (o.noTrivial && (a <= 1 || b <= 1)) return std::nullopt;
            if (o.tables != TimesTables::Any && !inGroup(o.tables, a, b)) return std::nullopt;
            v = a * b;
            break;
        case Operator::Divide:
            // A zero divisor or an inexact quotient fails whatever the options are. This test
            // comes before a / b and a % b, so neither is ever reached with b equal to 0.
            if (b == 0 || a % b != 0 || (o.noTrivial && (b == 1 || a == 0))) return std::nullopt;
            if (o.tables != TimesTables::Any && !inGroup(o.tables, b, a / b)) return std::nullopt;
            v = a / b;
            break;
        }
        // Every intermediate and final value must lie from 0 to the recipe's max. This is how a
        // negative difference, or a product beyond max, is refused, even though the numbers
        // themselves may start at a negative min.
        if (!in(v, 0, r.max)) return std::nullopt;
        return v;
    };
    // Without brackets the order follows the precedence; with brackets it follows the side they
    // enclose.
    const bool secondFirst =
        q.brackets == Brackets::None ? usualSecondFirst : q.brackets == Brackets::Second;
    const auto& n = q.numbers;
    // The inner result becomes an operand of the outer step. Example: 56 ÷ (3 + 4) computes 3 + 4
    // = 7 first, then 56 ÷ 7 = 8, and both steps must pass.
    if (secondFirst) {
        const auto inner = step(q.operators[1], n[1], n[2]);
        if (!inner || !step(q.operators[0], n[0], *inner)) return false;
    } else {
        const auto inner = step(q.operators[0], n[0], n[1]);
        if (!inner || !step(q.operators[1], *inner, n[2])) return false;
    }
    // The bracketsNeeded check is applied only when the brackets option is on; otherwise passing
    // both steps is enough.
    return !o.brackets || bracketsNeeded(q);
}

// What each recipe promises of a question with every number shown, as the range labels and
// the options' names say it.
bool allowed(const Recipe& r, const Question& q) {
    // Checks a two-number question against the recipe's range, shapes, tables and column rules,
    // reading min as a lower bound for + and − but as the multiplier, divisor and quotient bound
    // for × and ÷.
    const FormOptions& o = r.options;
    const qint64 a = q.numbers[0];
    const qint64 b = q.numbers[1];
    const bool nt = o.noTrivial;
    // Clamps min to at least 1 wherever it serves as a bound. Example: min 9 gives a bound of 9,
    // while min −5 or 0 gives 1.
    const qint64 bound = std::max<qint64>(1, r.min); // multiplier or divisor bound
    // Both addends must lie in min to max, the sum must not exceed max when within is set, the
    // carry rule must hold, and noTrivial forbids a 0 addend.
    const auto sum = [&] {
        return q.operators[0] == Operator::Plus && in(a, r.min, r.max) && in(b, r.min, r.max) &&
               (!o.within || a + b <= r.max) && follows(o.carry, carries(a, b)) &&
               !(nt && (a == 0 || b == 0));
    };
    // The strict b < a excludes results of 0 and below, and min ≤ b also keeps a above min.
    // Example: with min 0, 5 − 5 fails here.
    const auto difference = [&] {
        return q.operators[0] == Operator::Minus && r.min <= b && b < a && a <= r.max &&
               follows(o.borrow, borrows(a, b)) && !(nt && b == 0);
    };
    // The multiplicand runs from 0, or from 2 with noTrivial, up to max; the multiplier runs over
    // the bounds the caller passes, raised to at least 2 with noTrivial. within caps the product
    // at max, and the carry rule is judged on the long multiplication.
    const auto product = [&](qint64 bLow, qint64 bHigh) {
        return q.operators[0] == Operator::Times && in(a, nt ? 2 : 0, r.max) &&
               in(b, nt ? std::max<qint64>(2, bLow) : bLow, bHigh) &&
               (!o.within || a * b <= r.max) && follows(o.carry, productCarries(a, b));
    };
    // The divisor runs from 1, or from 2 with noTrivial or remainder, up to the bound, and the
    // dividend must not exceed max. The whole quotient must be at least 1, so the dividend is
    // never smaller than the divisor; quotientBound also caps the quotient at the bound. Example:
    // 17 ÷ 5 under remainder has a quotient of 3 and a remainder of 2, so it passes, while 15 ÷ 5
    // does not.
    const auto quotient = [&] {
        if (q.operators[0] != Operator::Divide || !in(b, nt || o.remainder ? 2 : 1, bound) ||
            a > r.max)
            return false;
        const qint64 whole = a / b;
        return whole >= 1 && (!o.quotientBound || whole <= bound) &&
               (o.remainder ? a % b != 0 : a % b == 0);
    };
    // Three-number recipes have their own checker; everything below concerns two numbers only.
    if (r.mode == M::Combined) return allowedThree(r, q);
    if (q.count != 2 || q.brackets != Brackets::None) return false;
    // Shape options restrict each operand by its position, whatever the sign is.
    if (!shaped(o.first, a) || !shaped(o.second, b)) return false;
    if (o.tables != TimesTables::Any) {
        if (q.operators[0] == Operator::Times && !inGroup(o.tables, a, b)) return false;
        // b == 0 is tested first, so a / b is never evaluated with a zero divisor.
        if (q.operators[0] == Operator::Divide && (b == 0 || !inGroup(o.tables, b, a / b)))
            return false;
    }
    switch (r.mode) {
    case M::Addition:
        return sum();
    case M::Subtraction:
        return difference();
    case M::MixedAddSubtract:
        return sum() || difference();
    case M::Multiplication:
        // In Multiplication, min is the multiplier's bound, and the multiplier may be 0. Example:
        // recipe 99/7 allows 0…99 × 0…7.
        return product(0, std::max<qint64>(0, r.min));
    case M::Division:
        return quotient();
    case M::MixedMultiplyDivide:
        // The × side of a mixed × ÷ recipe takes multipliers from 1 to the bound, not from 0 as
        // plain Multiplication does.
        return product(1, bound) || quotient();
    // Combined never reaches the switch, since it returned earlier; the case is present only so
    // that every enumerator is listed.
    case M::Combined:
        break;
    }
    return false;
}

// Every question a small recipe allows, found by trying all numbers.
QList<Question> allAllowed(const Recipe& r) {
    // Brute force over every number, used as the reference answer that the generator and
    // recipeIsPossible are compared with.
    QList<Question> all;
    // For three numbers this tries every pair of signs, all three bracket kinds and every triple
    // in min to max. Its cost grows with the cube of the range's width, which is why the callers
    // only pass small maxima.
    if (r.mode == M::Combined) {
        for (int first = 0; first < OperatorCount; ++first)
            for (int second = 0; second < OperatorCount; ++second)
                for (Brackets b : {Brackets::None, Brackets::First, Brackets::Second})
                    for (qint64 x = r.min; x <= r.max; ++x)
                        for (qint64 y = r.min; y <= r.max; ++y)
                            for (qint64 z = r.min; z <= r.max; ++z) {
                                Question q;
                                q.count = 3;
                                q.numbers = {x, y, z};
                                q.operators = {Operator(first), Operator(second)};
                                q.brackets = b;
                                if (allowed(r, q)) all << q;
                            }
        return all;
    }
    // Only the numbers of the shapes, so that 整百数 up to 9900 is quick to try.
    const qint64 low = std::min<qint64>(0, r.min);
    // Listing only the numbers of each shape keeps the pair loop short. Example: WholeHundreds up
    // to 9900 gives far fewer candidates than every integer in that range.
    const auto numbers = [&](NumberShape shape, qint64 high) {
        QList<qint64> list;
        for (qint64 n = low; n <= high; ++n)
            if (shaped(shape, n)) list << n;
        return list;
    };
    const QList<qint64> firsts = numbers(r.options.first, r.max);
    // The second operand also runs up to min when min is above max, since for × and ÷ min bounds
    // the multiplier or divisor.
    const QList<qint64> seconds = numbers(r.options.second, std::max(r.max, r.min));
    for (int op = 0; op < OperatorCount; ++op)
        for (const qint64 a : firsts)
            for (const qint64 b : seconds) {
                Question q;
                // The third number and the second sign are placeholders that a two-number question
                // does not use.
                q.numbers = {a, b, 0};
                q.operators = {Operator(op), Operator::Plus};
                if (allowed(r, q)) all << q;
            }
    return all;
}

// Clearing missing makes the question show every number, so that rule checks and texts see the
// whole question even on a sheet with blanks.
Question whole(Question q) {
    q.missing = -1;
    return q;
}

// Builds a counting key. Two-number questions are written with no spaces, number, sign, number, in
// the same form as the stored lists of old codes, for example "47+65"; three-number questions use
// their full key text.
QString compact(const Question& q) {
    if (q.count == 3) return keyText(whole(q));
    return numberToText(q.numbers[0]) + operatorText(q.operators[0]) + numberToText(q.numbers[1]);
}

// Sheets draw each kind of question (sign, or pair of signs) equally often, then evenly among
// its questions.
int kindOf(const Question& q) {
    // Multiplying the first sign by OperatorCount and adding the second sign plus 1 for three
    // numbers keeps every two-number kind, at offset 0, apart from every three-number kind.
    // Example: first sign 1 gives OperatorCount for two numbers, and OperatorCount + 1 when the
    // second sign is 0.
    return int(q.operators[0]) * OperatorCount + (q.count == 3 ? int(q.operators[1]) + 1 : 0);
}

// Aggregate order is mode, max, min, options, so every call passes max before min.
Recipe recipe(M mode, qint64 max, qint64 min, FormOptions o = {}) {
    return {mode, max, min, o};
}

// How many three-number questions a recipe allows, by trying every number under its signs.
qint64 threeNumberCount(const Recipe& r) {
    // Counts through allowedThree, but skips sign pairs outside r.options.operators for both
    // signs, so it agrees with allowedThree only when no separate secondSigns are set. Its cost is
    // cubic in the range's width.
    qint64 count = 0;
    Question q;
    q.count = 3;
    for (int first = 0; first < OperatorCount; ++first)
        for (int second = 0; second < OperatorCount; ++second)
            for (Brackets b : {Brackets::None, Brackets::First, Brackets::Second}) {
                q.operators = {Operator(first), Operator(second)};
                q.brackets = b;
                if (!(r.options.operators & operatorBit(Operator(first))) ||
                    !(r.options.operators & operatorBit(Operator(second))))
                    continue;
                for (qint64 x = r.min; x <= r.max; ++x)
                    for (qint64 y = r.min; y <= r.max; ++y)
                        for (qint64 z = r.min; z <= r.max; ++z) {
                            q.numbers = {x, y, z};
                            if (allowedThree(r, q)) ++count;
                        }
            }
    return count;
}

} // namespace

// Each private slot is run by QtTest, once for every row that its _data function adds.
class FormsRulesTest final : public QObject {
    Q_OBJECT

private slots:
    void questionTexts_data();
    void questionTexts();
    void labelsReadBack_data();
    void labelsReadBack();
    void oldCodesKeepTheirSheets_data();
    void oldCodesKeepTheirSheets();
    void everyQuestionKeepsItsRecipe_data();
    void everyQuestionKeepsItsRecipe();
    void possibleExactlyWhenSomeQuestionFits();
    void drawsAreEven_data();
    void drawsAreEven();
    void recipeProblems_data();
    void recipeProblems();
    void presetsKeepTheirNames();
    void recipeLineSaysTheRecipe_data();
    void recipeLineSaysTheRecipe();
    void presetsKeepWithinTheirNumber_data();
    void presetsKeepWithinTheirNumber();
    void recipeCodesRoundTrip_data();
    void recipeCodesRoundTrip();
    void badRecipeCodes_data();
    void badRecipeCodes();
    void threeNumbersNeverRunOut_data();
    void threeNumbersNeverRunOut();
    void shapesHoldTheirNumbers();
    void shapesAndTablesKeepTheirRecipe_data();
    void shapesAndTablesKeepTheirRecipe();
    void mixedSheetsKeepTheirParts_data();
    void mixedSheetsKeepTheirParts();
    void mixedSheetRefusals_data();
    void mixedSheetRefusals();
    void distinctPartUpToItsCount();
};

// Each row gives one question and its three texts: the expression, the worksheet line and the key
// line.
void FormsRulesTest::questionTexts_data() {
    QTest::addColumn<Question>("question");
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("key");

    // missing is the index of the number shown as a box, and −1 shows every number. Unused numbers
    // and signs are still filled in to complete the arrays.
    const auto make = [](std::array<qint64, 3> n, std::array<Operator, 2> ops, int count,
                         Brackets brackets = Brackets::None, int missing = -1) {
        Question q;
        q.count = count;
        q.numbers = n;
        q.operators = ops;
        q.brackets = brackets;
        q.missing = missing;
        return q;
    };
    using O = Operator;
    QTest::newRow("brackets first")
        << make({23, 15, 4}, {O::Minus, O::Times}, 3, Brackets::First) << "(23 - 15) × 4 ="
        << "(23 - 15) × 4 = □"
        << "(23 - 15) × 4 = 32";
    QTest::newRow("brackets second")
        << make({56, 3, 4}, {O::Divide, O::Plus}, 3, Brackets::Second) << "56 ÷ (3 + 4) ="
        << "56 ÷ (3 + 4) = □"
        << "56 ÷ (3 + 4) = 8";
    QTest::newRow("times before plus") << make({2, 3, 4}, {O::Plus, O::Times}, 3) << "2 + 3 × 4 ="
                                       << "2 + 3 × 4 = □"
                                       << "2 + 3 × 4 = 14";
    QTest::newRow("left to right") << make({20, 5, 2}, {O::Divide, O::Divide}, 3) << "20 ÷ 5 ÷ 2 ="
                                   << "20 ÷ 5 ÷ 2 = □"
                                   << "20 ÷ 5 ÷ 2 = 2";
    // A blank worksheet line has no box after "=": the box stands in for the missing number, and
    // the key puts the 5 back.
    QTest::newRow("missing right")
        << make({7, 5, 0}, {O::Plus, O::Plus}, 2, Brackets::None, 1) << "7 + □ = 12"
        << "7 + □ = 12"
        << "7 + 5 = 12";
    QTest::newRow("missing dividend")
        << make({36, 4, 0}, {O::Divide, O::Plus}, 2, Brackets::None, 0) << "□ ÷ 4 = 9"
        << "□ ÷ 4 = 9"
        << "36 ÷ 4 = 9";
    // A division without a whole quotient is written on the worksheet with two boxes, for quotient
    // and remainder, and on the key as 3……2.
    QTest::newRow("remainder") << make({17, 5, 0}, {O::Divide, O::Plus}, 2) << "17 ÷ 5 ="
                               << "17 ÷ 5 = □……□"
                               << "17 ÷ 5 = 3……2";
    // Negative numbers are printed just as they are, so the minus sign and a negative operand
    // stand side by side.
    QTest::newRow("negative") << make({-3, -4, 0}, {O::Minus, O::Plus}, 2) << "-3 - -4 ="
                              << "-3 - -4 = □"
                              << "-3 - -4 = 1";
}

// How a question reads on the screen, the worksheet and the key.
void FormsRulesTest::questionTexts() {
    QFETCH(Question, question);
    QFETCH(QString, expression);
    QFETCH(QString, sheet);
    QFETCH(QString, key);
    // The expression is what marking reads; the worksheet and key forms are what gets printed.
    QCOMPARE(expressionText(question), expression);
    QCOMPARE(sheetText(question), sheet);
    QCOMPARE(keyText(question), key);
}

// Rows give a label, whether it can be read at all and, when it can, the answer and the remainder
// that marking expects.
void FormsRulesTest::labelsReadBack_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<qint64>("answer");
    QTest::addColumn<qint64>("remainder");

    QTest::newRow("brackets") << "(23 - 15) × 4 =" << true << qint64(32) << qint64(0);
    QTest::newRow("brackets right") << "56 ÷ (3 + 4) =" << true << qint64(8) << qint64(0);
    QTest::newRow("order") << "2 + 3 × 4 =" << true << qint64(14) << qint64(0);
    // The minus sign character and * for times are read as − and ×.
    QTest::newRow("minus sign and stars") << "9 − 2 * 3 =" << true << qint64(3) << qint64(0);
    QTest::newRow("full-width brackets") << "（8 + 2）÷ 5 =" << true << qint64(2) << qint64(0);
    QTest::newRow("missing addend") << "7 + □ = 12" << true << qint64(5) << qint64(0);
    QTest::newRow("missing minuend") << "□ - 5 = 8" << true << qint64(13) << qint64(0);
    QTest::newRow("missing subtrahend") << "13 - □ = 8" << true << qint64(5) << qint64(0);
    QTest::newRow("missing factor") << "6 × □ = 42" << true << qint64(7) << qint64(0);
    QTest::newRow("missing dividend") << "□ ÷ 4 = 9" << true << qint64(36) << qint64(0);
    QTest::newRow("missing divisor") << "36 ÷ □ = 9" << true << qint64(4) << qint64(0);
    QTest::newRow("missing in brackets") << "(□ - 15) × 4 = 32" << true << qint64(23) << qint64(0);
    QTest::newRow("missing outside") << "56 ÷ (□ + 4) = 8" << true << qint64(3) << qint64(0);
    QTest::newRow("missing last") << "2 + 3 × □ = 14" << true << qint64(4) << qint64(0);
    QTest::newRow("remainder") << "17 ÷ 5 =" << true << qint64(3) << qint64(2);
    // A zero divisor still reads, with 0 and 0 expected.
    QTest::newRow("division by zero") << "7 ÷ 0 =" << true << qint64(0) << qint64(0);
    // A box after "=" is treated like a plain "=", so 17 ÷ 5 still gives 3 remainder 2.
    QTest::newRow("box printed after =") << "17 ÷ 5 = □" << true << qint64(3) << qint64(2);
    // 0 × □ = 0 is met by every factor, so the box has no single answer and the label does not
    // read.
    QTest::newRow("no unique factor") << "0 × □ = 0" << false << qint64(0) << qint64(0);
    // 4 × □ = 10 would need 2.5, and only whole answers are accepted.
    QTest::newRow("no whole factor") << "4 × □ = 10" << false << qint64(0) << qint64(0);
    QTest::newRow("two boxes") << "□ + □ = 4" << false << qint64(0) << qint64(0);
    QTest::newRow("two brackets") << "(1 + 2) × (3 + 4) =" << false << qint64(0) << qint64(0);
    QTest::newRow("brackets around one") << "(1) + 2 =" << false << qint64(0) << qint64(0);
    QTest::newRow("four numbers") << "1 + 2 + 3 + 4 =" << false << qint64(0) << qint64(0);
    QTest::newRow("no equals") << "1 + 2" << false << qint64(0) << qint64(0);
    QTest::newRow("empty") << "" << false << qint64(0) << qint64(0);
    QTest::newRow("letters") << "a + 2 =" << false << qint64(0) << qint64(0);
}

// Marking works the answer out from what the label shows.
void FormsRulesTest::labelsReadBack() {
    QFETCH(QString, label);
    QFETCH(bool, reads);
    QFETCH(qint64, answer);
    QFETCH(qint64, remainder);
    // expectedAnswer returns nothing for a label it cannot read, and otherwise a value with its
    // remainder.
    const auto expected = expectedAnswer(label);
    QCOMPARE(expected.has_value(), reads);
    if (reads) {
        QCOMPARE(expected->value, answer);
        QCOMPARE(expected->remainder, remainder);
    }
}

// Each row pairs a code with its 50 questions, written in the compact form, as fixed references
// that later generators must keep producing.
void FormsRulesTest::oldCodesKeepTheirSheets_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("questions"); // all 50, written down before the forms came
    QTest::newRow("1.100.0.0000001")
        << QStringLiteral("1.100.0.0000001")
        << QStringLiteral(
               "47+65 24+25 100+96 92+89 17+88 44+11 6+94 37+46 87+12 97+55 20+87 98+15 41+16 "
               "25+36 80+80 22+87 99+88 77+73 3+2 100+80 80+81 69+95 35+84 0+7 12+69 53+2 27+87 "
               "25+67 59+24 50+56 84+1 52+35 92+60 16+40 74+45 6+50 61+80 13+20 57+99 29+92 92+12 "
               "41+100 13+52 79+9 38+42 36+98 70+85 65+19 46+27 89+17");
    QTest::newRow("1.20.0.1K")
        << QStringLiteral("1.20.0.1K")
        << QStringLiteral("9+16 9+14 12+14 19+14 14+10 3+6 13+5 19+1 5+0 11+1 3+17 11+20 7+16 "
                          "10+16 15+16 9+4 12+20 4+19 12+18 8+18 20+10 2+5 11+14 19+12 9+10 20+16 "
                          "17+3 9+10 6+14 7+6 13+8 0+10 16+7 12+11 0+15 20+1 16+12 17+18 6+16 7+14 "
                          "2+5 2+13 3+17 5+18 4+9 9+15 0+4 18+12 10+3 7+20");
    QTest::newRow("1.10.-3.ABCDEF")
        << QStringLiteral("1.10.-3.ABCDEF")
        << QStringLiteral(
               "0+9 -3+4 5+1 5+8 7+1 -2+7 1+2 -2+8 0+-1 10+9 9+2 -3+9 1+10 6+2 9+6 6+1 6+5 1+-3 "
               "-2+-2 7+-2 8+7 9+3 3+8 7+-2 3+8 6+1 7+1 -1+1 2+6 -2+8 1+10 7+-2 -3+4 8+5 8+7 7+6 "
               "3+9 3+-1 9+-3 4+9 7+8 -3+5 3+7 -3+5 7+1 7+9 0+10 1+-3 4+3 6+-1");
    QTest::newRow("2.20.-5.ZZZZZZZ")
        << QStringLiteral("2.20.-5.ZZZZZZZ")
        << QStringLiteral("6-0 6-0 13-8 3-1 15-0 13-8 14-6 -5--5 -3--5 15-5 -2--4 -1--5 17-3 19-17 "
                          "10--5 7-2 6-1 6--2 15--5 5--4 2-0 8--5 7-0 19-0 -2--3 9--1 16-3 -1--2 "
                          "10--4 13--1 19--3 -1--2 -5--5 11-9 -3--4 16--1 -2--5 17-13 18--4 1-0 "
                          "20--4 9-4 0--4 0--4 17-9 3--1 15-11 20-11 4--2 10-0");
    QTest::newRow("2.100.0.7Q")
        << QStringLiteral("2.100.0.7Q")
        << QStringLiteral("35-13 62-16 76-10 35-3 65-45 97-54 29-26 48-42 90-60 64-61 66-17 39-16 "
                          "32-24 18-8 73-19 98-33 55-26 38-8 78-61 19-17 93-40 11-8 13-7 75-31 "
                          "69-4 10-8 62-40 15-7 53-44 93-25 8-6 53-23 71-51 85-78 95-40 52-27 93-0 "
                          "6-3 32-8 10-4 62-56 85-59 0-0 31-25 26-23 11-4 20-18 93-34 20-5 1-0");
    QTest::newRow("3.1000.0.0K3F9QZ")
        << QStringLiteral("3.1000.0.0K3F9QZ")
        << QStringLiteral(
               "48+199 975-0 941+311 923-124 826+561 135+484 216-88 43+214 135-41 907+895 459+731 "
               "172-94 584+20 464-304 571-557 397+700 440+903 736-705 60+672 440+899 344+146 "
               "139+157 802+175 244-180 206-162 497+950 689-671 70-12 648-61 661+667 721+698 "
               "454+789 245-25 346-329 721-0 753-456 70-42 936-42 657-525 66+347 913-149 442+100 "
               "744-653 160+555 534-492 376+308 536+409 619-467 476+546 707+575");
    QTest::newRow("3.20.0.X1")
        << QStringLiteral("3.20.0.X1")
        << QStringLiteral("16+19 0+18 15+6 1+11 18-16 9-1 0-0 10-2 11-6 14+12 11+12 15-11 18+17 "
                          "19+1 20+15 3-2 0-0 14-1 11-1 9+3 13-0 4+2 4+1 6+17 18-10 17+10 17-12 "
                          "9-8 6-3 8+12 15+16 0-0 0-0 14+19 10-6 3+12 13+7 4+11 16-8 2-0 11-10 "
                          "16+0 6+0 4+16 13+14 6+8 14-1 4+2 4-1 7+14");
    QTest::newRow("4.99.9.12AB34C")
        << QStringLiteral("4.99.9.12AB34C")
        << QStringLiteral("79×1 47×8 23×8 80×3 58×4 31×4 58×8 94×9 42×3 45×3 83×5 99×4 1×9 97×5 "
                          "92×0 73×5 97×4 93×0 61×7 48×4 69×4 42×1 35×3 63×0 17×0 21×3 25×4 68×9 "
                          "51×7 99×7 34×0 90×4 2×2 63×8 66×7 81×8 48×1 89×0 5×0 25×7 70×0 5×1 30×6 "
                          "39×7 78×0 64×1 2×5 71×4 70×4 83×8");
    QTest::newRow("4.12.9.5")
        << QStringLiteral("4.12.9.5")
        << QStringLiteral("2×3 10×5 2×4 9×1 7×9 10×1 2×4 9×1 4×1 4×5 5×9 10×8 10×9 0×4 3×1 0×1 4×4 "
                          "12×7 7×3 7×5 2×5 1×7 8×8 5×3 8×8 7×3 6×9 4×6 6×4 5×5 9×3 8×9 0×6 0×7 "
                          "3×1 12×3 9×5 9×2 11×6 4×1 0×5 5×6 9×0 11×8 9×9 10×4 10×7 8×1 8×6 0×1");
    QTest::newRow("5.100.9.VEVUZOV")
        << QStringLiteral("5.100.9.VEVUZOV")
        << QStringLiteral(
               "44÷1 96÷8 91÷7 24÷1 57÷3 98÷7 19÷1 81÷9 45÷5 60÷4 72÷4 68÷4 72÷8 5÷1 7÷7 72÷6 12÷6 "
               "63÷7 8÷8 4÷4 30÷6 90÷2 28÷7 80÷4 57÷3 16÷4 35÷5 61÷1 62÷2 99÷9 93÷3 85÷5 56÷2 32÷1 "
               "56÷7 6÷6 84÷4 4÷2 60÷5 18÷9 50÷1 4÷4 50÷5 69÷3 81÷9 25÷5 33÷1 64÷4 28÷4 89÷1");
    QTest::newRow("5.81.9.3C")
        << QStringLiteral("5.81.9.3C")
        << QStringLiteral("20÷4 15÷5 40÷5 20÷5 25÷5 50÷5 60÷6 35÷7 36÷9 50÷5 28÷7 32÷8 56÷7 27÷9 "
                          "28÷4 14÷2 28÷4 36÷9 24÷3 80÷8 30÷6 70÷7 56÷8 35÷7 80÷8 50÷2 39÷3 48÷6 "
                          "32÷8 72÷3 42÷7 75÷5 46÷2 38÷1 18÷9 66÷3 45÷5 50÷5 8÷8 18÷3 72÷9 81÷9 "
                          "30÷5 48÷8 54÷6 6÷2 54÷6 36÷6 63÷9 9÷9");
    QTest::newRow("6.1000000.999999.0000042")
        << QStringLiteral("6.1000000.999999.0000042")
        << QStringLiteral("791368÷791368 342198÷342198 972580÷972580 409276×575790 380623÷380623 "
                          "567380×524536 921692÷460846 574396÷574396 615584×904951 640785×842705 "
                          "604957÷604957 487109÷487109 511079÷511079 984296÷984296 235752×484165 "
                          "780649÷780649 654500×870146 207921×166086 751752÷751752 30036×836881 "
                          "837270×833502 608290×42993 522299÷522299 283492÷141746 757891÷757891 "
                          "477414×200816 797842×274569 967763×431206 950115×560079 822274×564075 "
                          "927974÷927974 766827÷766827 749738÷749738 566992÷283496 521138÷521138 "
                          "512419×113485 345107×2586 497880÷497880 958370÷958370 348197×336894 "
                          "900399×263684 987392×195527 440824×715050 930570×888095 304902÷304902 "
                          "937595÷937595 614389÷614389 597213×56209 37731×320295 660443×858351");
    QTest::newRow("6.50.5.77")
        << QStringLiteral("6.50.5.77")
        << QStringLiteral(
               "14÷2 11×2 8×5 33÷3 28÷4 22÷2 24÷2 32÷4 16×2 0×3 44×4 8÷4 22÷2 32÷2 4÷2 8÷4 38×5 "
               "20×2 39÷3 40÷4 27÷3 48×3 2×1 12÷1 47÷1 19×4 3×5 36÷2 45×3 4÷4 41×3 23×3 15÷5 6÷3 "
               "14÷1 21÷1 17÷1 44÷2 33÷3 48÷4 27×5 36÷3 17×3 19×1 10×5 12÷3 36÷3 2×2 18×3 16×4");
    QTest::newRow("A.ZIK0ZJ.-ZIK0ZK.1")
        << QStringLiteral("A.ZIK0ZJ.-ZIK0ZK.1")
        << QStringLiteral("1117505640+-2058284770 -1618510880+238269096 -1746025529+-1022797067 "
                          "-382729609+-734625331 2099948519+552268045 1368594520+2064762799 "
                          "-1758565258+-1896661873 1749882966+1827803185 -728496228+1744598212 "
                          "1188478475+1879629741 -1830008811+111970088 -238996846+-770758128 "
                          "-469207385+260519833 2025941641+77790393 -944444239+1624549635 "
                          "875465307+-1371113242 -1055173173+192376144 -980311325+684037833 "
                          "-837069994+-1368027623 1719067269+-1807179037 1332368577+-1328617157 "
                          "-983919728+1044157168 -1463589099+1206355804 -1733171972+-1444632654 "
                          "1838059226+-898585020 -959601204+-1603238605 -880460670+1982725917 "
                          "-1060132266+-1768845420 1046440732+510357953 -136382729+-742978891 "
                          "-1603939149+1206298752 -578429006+-1860348801 -1061888425+1548334022 "
                          "1293830861+1358014129 -11021339+-1271604991 1387292728+1526519687 "
                          "49401446+709645509 1701733680+790847471 1745078470+-1430926723 "
                          "1982282227+1549579737 1216115558+-179801716 432241640+2005488876 "
                          "-890224772+-888676764 -810812994+1947594924 -667069606+-600972074 "
                          "643902857+-158559757 1007630444+1970307190 576413457+1812550747 "
                          "-1545588162+1462259769 -933862737+1204348128");
}

// A code printed before brings back the same 50 questions, on the grid and as questions.
void FormsRulesTest::oldCodesKeepTheirSheets() {
    QFETCH(QString, code);
    QFETCH(QString, questions);
    // A reading carries either a sheet or an error message, which the verify prints on failure.
    const CodeReading reading = readSheetCode(code);
    QVERIFY2(reading.sheet, qPrintable(reading.error));
    // Writing the code again and reading it back must give the same sheet, so the current writer
    // and reader agree on codes of this form.
    QCOMPARE(*readSheetCode(sheetCode(*reading.sheet)).sheet, *reading.sheet);
    const LabelTexts texts = labelTexts((*reading.sheet).questions);
    QStringList fromTexts, fromQuestions;
    // Operands come two per question and operators one per question, joined with no spaces to
    // match the stored list.
    for (int q = 0; q < 50; ++q)
        fromTexts << texts.operands[2 * q] + texts.operators[q] + texts.operands[2 * q + 1];
    for (const Question& q : (*reading.sheet).questions)
        fromQuestions << compact(q);
    // Both the grid texts and the question model must reproduce the stored list exactly, in order.
    QCOMPARE(fromTexts.join(u' '), questions);
    QCOMPARE(fromQuestions.join(u' '), questions);
}

// Builds one row for every mode, option choice and range that recipeProblem accepts, and adds the
// presets this test can judge.
void FormsRulesTest::everyQuestionKeepsItsRecipe_data() {
    QTest::addColumn<Recipe>("recipe");

    // Each choice pairs a name for the row with the options it sets on top of the defaults.
    struct Choice {
        const char* name;
        FormOptions options;
    };
    QList<Choice> choices;
    const auto add = [&](const char* name, auto set) {
        FormOptions o;
        set(o);
        choices.append({name, o});
    };
    add("carry", [](FormOptions& o) { o.carry = C::Always; });
    add("no carry", [](FormOptions& o) { o.carry = C::Never; });
    // The comma operator sets both fields in one statement.
    add("carry within", [](FormOptions& o) { o.carry = C::Always, o.within = true; });
    add("no carry within", [](FormOptions& o) { o.carry = C::Never, o.within = true; });
    add("within", [](FormOptions& o) { o.within = true; });
    add("borrow", [](FormOptions& o) { o.borrow = C::Always; });
    add("no borrow", [](FormOptions& o) { o.borrow = C::Never; });
    add("carry and no borrow", [](FormOptions& o) { o.carry = C::Always, o.borrow = C::Never; });
    add("remainder", [](FormOptions& o) { o.remainder = true; });
    add("remainder in table", [](FormOptions& o) { o.remainder = o.quotientBound = true; });
    add("quotient bound", [](FormOptions& o) { o.quotientBound = true; });
    add("blank", [](FormOptions& o) { o.blank = true; });
    add("no trivial", [](FormOptions& o) { o.noTrivial = true; });
    add("distinct", [](FormOptions& o) { o.distinct = true; });
    add("all three", [](FormOptions& o) { o.blank = o.noTrivial = o.distinct = true; });
    add("no trivial carry distinct",
        [](FormOptions& o) { o.noTrivial = o.distinct = true, o.carry = C::Always; });
    add("plus minus", [](FormOptions& o) {
        o.operators = operatorBit(Operator::Plus) | operatorBit(Operator::Minus);
    });
    add("times divide", [](FormOptions& o) {
        o.operators = operatorBit(Operator::Times) | operatorBit(Operator::Divide);
    });
    add("divide only", [](FormOptions& o) { o.operators = operatorBit(Operator::Divide); });
    add("brackets", [](FormOptions& o) { o.brackets = true; });
    add("brackets no trivial", [](FormOptions& o) { o.brackets = o.noTrivial = true; });
    add("brackets divide plus blank", [](FormOptions& o) {
        o.brackets = o.blank = true;
        o.operators = operatorBit(Operator::Plus) | operatorBit(Operator::Divide);
    });

    // Ranges include a single-value gap, a negative min, six-digit numbers and a range at the top
    // of 32-bit values, where sums overflow that type.
    const struct {
        const char* name;
        qint64 max, min;
    } ranges[] = {{"0..9", 9, 0},
                  {"0..10", 10, 0},
                  {"57/56", 57, 56},
                  {"12/3", 12, 3},
                  {"10/-5", 10, -5},
                  {"100000..999999", 999999, 100000},
                  {"top", 2147483647, 2147483646},
                  {"0..100", 100, 0},
                  {"0..10000", 10000, 0},
                  {"95..3000", 3000, 95}};
    // Combinations that recipeProblem refuses are skipped, so this test never sees a recipe that
    // cannot be built; recipeProblems covers the refusals.
    for (int mode = 0; mode < ModeCount; ++mode)
        for (const Choice& c : choices)
            for (const auto& range : ranges) {
                const Recipe r = recipe(M(mode), range.max, range.min, c.options);
                if (recipeProblem(r).isEmpty())
                    QTest::addRow("%s, %d, %s", c.name, mode, range.name) << r;
            }
    // The units' own options (a number's range, a result's lower bound, 整十、整百、整千数 …) are
    // judged by tst_presets, unit by unit; decimals and fractions by tst_exact_sheets too.
    const auto judgedHere = [](const Recipe& r) {
        if (hasExactNumbers(r)) return false;
        for (const FormOption option :
             {FormOption::FirstRange, FormOption::SecondRange, FormOption::ResultLow,
              FormOption::SecondSigns, FormOption::QuotientShape, FormOption::DigitsDivisible,
              FormOption::EitherOrder})
            if (isSet(r.options, option)) return false;
        return r.options.first != NumberShape::Round && r.options.second != NumberShape::Round;
    };
    for (const Preset& p : presets())
        if (judgedHere(p.recipe)) QTest::newRow(qPrintable(p.name)) << p.recipe;
}

// Every question of every seed satisfies every option of its recipe; a missing number is the
// one number that fits; distinct sheets repeat a question only where the recipe runs out.
void FormsRulesTest::everyQuestionKeepsItsRecipe() {
    QFETCH(Recipe, recipe);
    // small decides whether brute force is affordable: three numbers cost the cube of the range,
    // so their limit is 12 against 100 for two numbers.
    const bool small = recipe.max <= (recipe.mode == M::Combined ? 12 : 100);
    const QList<Question> all = small ? allAllowed(recipe) : QList<Question>();
    // Over small ranges recipeIsPossible must agree with brute force in both directions.
    if (small) QCOMPARE(recipeIsPossible(recipe), !all.isEmpty());
    // An impossible wide recipe has nothing to draw, so nothing more is checked for it.
    if (!recipeIsPossible(recipe)) return; // a wide range that no question fits: 2147483646 + …

    // Twelve seeds spaced by 7919 give sheets from well-separated seeds.
    for (quint64 seed = 1; seed <= 12; ++seed) {
        const SheetQuestions questions = recipeQuestions(recipe, seed * 7919);
        std::map<QString, int> times;
        for (const Question& q : questions) {
            const QString shown = sheetText(q);
            // The check is made on the whole question, so a blank sheet is judged by its full
            // numbers.
            QVERIFY2(allowed(recipe, whole(q)), qPrintable(keyText(q)));
            // Every question has a box exactly when the recipe asks for blanks.
            QCOMPARE(q.missing >= 0, recipe.options.blank);
            // Marking must be able to read the expression back, and the answer it works out must
            // be the one a pupil is expected to write.
            const auto answer = expectedAnswer(expressionText(q));
            QVERIFY2(answer, qPrintable(shown));
            QCOMPARE(*answer, pupilAnswer(q));
            ++times[compact(q)];
        }
        // Distinct: no repeat where 50 different questions exist; where N < 50 do, each comes
        // up at most ⌈50/N⌉ times and never in neighbouring slots. A question no number of
        // which a pupil could find alone is never asked with one left out, so then N is less.
        if (recipe.options.distinct && (small || recipe.max - recipe.min > 1000)) {
            const qsizetype kinds = small ? all.size() : 50;
            const bool exact = !recipe.options.blank;
            // Example: with 20 distinct questions the limit is (50 + 19) / 20 = 3 per question,
            // and with blanks it is 4, since some questions are never asked with a number left
            // out.
            const int most = kinds >= 50 ? 1 : int((50 + kinds - 1) / kinds) + (exact ? 0 : 1);
            for (const auto& [question, count] : times)
                QVERIFY2(count <= most, qPrintable(question));
            // An exact small recipe with fewer than 50 questions must use every one of them.
            if (small && kinds < 50 && exact) QCOMPARE(qsizetype(times.size()), kinds);
            // Two neighbouring slots never hold the same question, except when the recipe has only
            // one question or asks for blanks.
            for (size_t i = 1; exact && kinds > 1 && i < questions.size(); ++i)
                QVERIFY2(compact(questions[i]) != compact(questions[i - 1]),
                         qPrintable(keyText(questions[i])));
        }
    }
}

// Whether a recipe can be set, and whether a mixed one makes questions of both its signs, is
// decided exactly: over small ranges it agrees with trying every pair of numbers.
void FormsRulesTest::possibleExactlyWhenSomeQuestionFits() {
    // Builds many option sets and checks, over every mode and small range, that recipeIsPossible
    // and signWithoutQuestions match brute force.
    QList<FormOptions> optionSets;
    for (C carry : {C::Any, C::Always, C::Never})
        for (C borrow : {C::Any, C::Always, C::Never})
            for (bool within : {false, true})
                for (bool noTrivial : {false, true}) {
                    FormOptions o;
                    o.carry = carry, o.borrow = borrow, o.within = within, o.noTrivial = noTrivial;
                    optionSets << o;
                }
    for (bool remainder : {false, true})
        for (bool bound : {false, true})
            for (bool noTrivial : {false, true}) {
                FormOptions o;
                o.remainder = remainder, o.quotientBound = bound, o.noTrivial = noTrivial;
                optionSets << o;
            }
    using S = NumberShape;
    for (S first : {S::Any, S::OneDigit, S::TwoDigits, S::WholeTens})
        for (S second : {S::Any, S::OneDigit, S::TwoDigits})
            for (bool noTrivial : {false, true}) {
                FormOptions o;
                o.first = first, o.second = second, o.noTrivial = noTrivial;
                // The Any and Any shape pair is skipped, since it repeats option sets built above.
                if (first != S::Any || second != S::Any) optionSets << o;
            }
    for (TimesTables tables : {TimesTables::TwoToSix, TimesTables::SevenToNine})
        for (S second : {S::Any, S::OneDigit}) {
            FormOptions o;
            o.tables = tables, o.second = second;
            optionSets << o;
        }
    for (OperatorSet set : {OperatorSet(0b0011), OperatorSet(0b1100), OperatorSet(0b1001),
                            OperatorSet(0b1000), AllOperators})
        for (bool brackets : {false, true})
            for (bool noTrivial : {false, true}) {
                FormOptions o;
                o.operators = set, o.brackets = brackets, o.noTrivial = noTrivial;
                optionSets << o;
            }
    // checked counts the combinations that were actually compared; the final verify requires more
    // than 1000, so that mass skipping cannot pass silently.
    int checked = 0;
    for (int mode = 0; mode < ModeCount; ++mode)
        for (const FormOptions& o : optionSets)
            for (qint64 max = 1; max <= 13; ++max)
                for (qint64 min = -2; min <= max; ++min) {
                    const Recipe r = recipe(M(mode), max, min, o);
                    // Refused recipes are skipped, and Combined stops at max 5 because its brute
                    // force is cubic.
                    if (!recipeProblem(r).isEmpty() || (r.mode == M::Combined && max > 5)) continue;
                    ++checked;
                    const QList<Question> all = allAllowed(r);
                    const QString said = QStringLiteral("mode %1, %2/%3: %4")
                                             .arg(mode)
                                             .arg(max)
                                             .arg(min)
                                             .arg(recipeInWords(r));
                    QVERIFY2(recipeIsPossible(r) == !all.isEmpty(), qPrintable(said));
                    // A mixed mode's two signs: the one with no question while the other has.
                    std::optional<Operator> lacking;
                    if (r.mode == M::MixedAddSubtract || r.mode == M::MixedMultiplyDivide) {
                        const Operator first =
                            r.mode == M::MixedAddSubtract ? Operator::Plus : Operator::Times;
                        // The mode's other sign is taken as the enumerator right after the first,
                        // + then −, × then ÷.
                        const Operator second = Operator(int(first) + 1);
                        const auto has = [&](Operator op) {
                            return std::any_of(all.begin(), all.end(), [op](const Question& q) {
                                return q.operators[0] == op;
                            });
                        };
                        if (has(first) != has(second)) lacking = has(first) ? second : first;
                    }
                    // signWithoutQuestions must name the same sign, or none when both or neither
                    // have questions.
                    QVERIFY2(signWithoutQuestions(r) == lacking, qPrintable(said));
                }
    QVERIFY(checked > 1000);
}

// Recipes with few enough questions to count exactly, covering column rules, remainders, blanks,
// three numbers with brackets, wide three-number ranges, shapes, tables and a negative min.
void FormsRulesTest::drawsAreEven_data() {
    QTest::addColumn<Recipe>("recipe");
    FormOptions carry;
    carry.carry = C::Always, carry.within = true;
    FormOptions noBorrow;
    noBorrow.borrow = C::Never;
    FormOptions remainder;
    remainder.remainder = remainder.quotientBound = true;
    FormOptions division;
    division.noTrivial = true;
    FormOptions mixed;
    mixed.carry = C::Never, mixed.borrow = C::Always, mixed.blank = true;
    QTest::newRow("carry within 14") << recipe(M::Addition, 14, 0, carry);
    QTest::newRow("no borrow 0..25") << recipe(M::Subtraction, 25, 0, noBorrow);
    QTest::newRow("remainder 40/6") << recipe(M::Division, 40, 6, remainder);
    QTest::newRow("division 60/30") << recipe(M::Division, 60, 30, division);
    QTest::newRow("mixed 15") << recipe(M::MixedAddSubtract, 15, 0, mixed);
    FormOptions three;
    three.operators = operatorBit(Operator::Times) | operatorBit(Operator::Minus);
    QTest::newRow("three numbers 0..6") << recipe(M::Combined, 6, 0, three);
    FormOptions bracketed;
    bracketed.brackets = true;
    bracketed.operators = operatorBit(Operator::Divide) | operatorBit(Operator::Plus);
    QTest::newRow("brackets 1..8") << recipe(M::Combined, 8, 1, bracketed);
    // Beyond 100 three numbers are drawn by the first step's value, and just as evenly.
    FormOptions wide;
    wide.brackets = true;
    wide.operators = operatorBit(Operator::Divide) | operatorBit(Operator::Times);
    QTest::newRow("× ÷ with brackets 100..200") << recipe(M::Combined, 200, 100, wide);
    FormOptions plusMinus;
    plusMinus.operators = operatorBit(Operator::Plus) | operatorBit(Operator::Minus);
    QTest::newRow("+ − 280..300, buckets of two values")
        << recipe(M::Combined, 300, 280, plusMinus);
    // Shapes and tables: counted exactly, each question as likely as the next.
    FormOptions twoAndOne;
    twoAndOne.first = NumberShape::TwoDigits, twoAndOne.second = NumberShape::OneDigit;
    twoAndOne.carry = C::Always, twoAndOne.within = true;
    QTest::newRow("两位数加一位数, carry within 30") << recipe(M::Addition, 30, 0, twoAndOne);
    FormOptions hundreds;
    hundreds.first = NumberShape::WholeHundreds, hundreds.second = NumberShape::OneDigit;
    QTest::newRow("整百数 ÷ 一位数, 900/9") << recipe(M::Division, 900, 9, hundreds);
    FormOptions tens;
    tens.second = NumberShape::WholeTens;
    QTest::newRow("除数是整十数, 200/90") << recipe(M::Division, 200, 90, tens);
    FormOptions sevens;
    sevens.tables = TimesTables::SevenToNine;
    QTest::newRow("7～9的乘法口诀, × and ÷") << recipe(M::MixedMultiplyDivide, 81, 9, sevens);
    // Below zero the sums are drawn from the whole square: every sum up to the largest value.
    FormOptions within;
    within.within = true;
    QTest::newRow("within 4, from -3") << recipe(M::Addition, 4, -3, within);
}

// Each allowed question comes up about equally often: a chi-square test over many sheets, at a
// level that an even draw fails about once in a hundred million runs.
void FormsRulesTest::drawsAreEven() {
    // Draws 600 sheets and compares how often each allowed question appears with an even draw,
    // grouped by kind.
    QFETCH(Recipe, recipe);
    const QList<Question> all = allAllowed(recipe);
    // More than 5 questions keeps the degrees of freedom meaningful.
    QVERIFY(all.size() > 5);
    std::map<QString, int> times;
    // Every allowed question starts at 0, so one that is never drawn still counts in the sum.
    for (const Question& q : all)
        times[compact(q)] = 0;
    const auto forms = kindOf;
    int draws = 0;
    for (quint64 seed = 0; seed < 600; ++seed)
        for (const Question& q : recipeQuestions(recipe, seed)) {
            // Any drawn question outside the brute-force list fails at once, before the counts are
            // compared.
            QVERIFY(times.count(compact(whole(q))));
            ++times[compact(whole(q))];
            ++draws;
        }
    // Mixed sheets draw each sign half the time, then evenly among its questions.
    std::map<int, int> perSign;
    for (const Question& q : all)
        ++perSign[forms(q)];
    double chi = 0;
    for (const Question& q : all) {
        // Example: with 30000 draws, 2 kinds and 100 questions in this one's kind, each question
        // expects 30000 / 2 / 100 = 150 draws.
        const double expected = double(draws) / double(perSign.size()) / perSign[forms(q)];
        const double d = times[compact(q)] - expected;
        chi += d * d / expected;
    }
    // One degree of freedom is lost for each kind, since each kind's total is fixed by the even
    // split.
    const double freedom = double(all.size() - perSign.size());
    // The chi-square has mean freedom and spread √(2·freedom); the bound allows 8 spreads plus 10.
    // Example: 50 degrees give 50 + 80 + 10 = 140.
    QVERIFY2(chi < freedom + 8 * std::sqrt(2 * freedom) + 10,
             qPrintable(QStringLiteral("chi-square %1 over %2 degrees").arg(chi).arg(freedom)));
}

// Each row gives a recipe, a fragment of the expected refusal, or empty for none, and whether a
// sheet can be made.
void FormsRulesTest::recipeProblems_data() {
    QTest::addColumn<Recipe>("recipe");
    QTest::addColumn<QString>("problem"); // a word of it; empty: no problem
    QTest::addColumn<bool>("possible");

    const auto with = [](auto set) {
        FormOptions o;
        set(o);
        return o;
    };
    const FormOptions carry = with([](FormOptions& o) { o.carry = C::Always; });
    const FormOptions remainder = with([](FormOptions& o) { o.remainder = true; });
    const FormOptions brackets = with([](FormOptions& o) { o.brackets = true; });
    const FormOptions noTrivialBrackets =
        with([](FormOptions& o) { o.brackets = o.noTrivial = true; });
    // With noTrivial, max 1 cannot give a bracketed question whose steps all pass.
    QTest::newRow("brackets, max 1") << recipe(M::Combined, 1, 0, noTrivialBrackets) << "" << false;
    QTest::newRow("brackets, max 3") << recipe(M::Combined, 3, 0, noTrivialBrackets) << "" << true;
    QTest::newRow("brackets, divide only 2..3")
        << recipe(M::Combined, 3, 2, with([](FormOptions& o) {
                      o.brackets = true, o.operators = operatorBit(Operator::Divide);
                  }))
        << "" << true; // 2 ÷ (2 ÷ 2)
    QTest::newRow("brackets, divide only, no trivial")
        << recipe(M::Combined, 3, 2, with([](FormOptions& o) {
                      o.brackets = o.noTrivial = true, o.operators = operatorBit(Operator::Divide);
                  }))
        << "" << false;
    QTest::newRow("brackets to 10000") << recipe(M::Combined, 10000, 0, brackets) << "" << true;
    QTest::newRow("brackets beyond 10000")
        << recipe(M::Combined, 10001, 0, brackets) << "10000" << false;
    QTest::newRow("three numbers below 0") << recipe(M::Combined, 10, -1) << "10000" << false;
    QTest::newRow("no signs") << recipe(M::Combined, 10, 0,
                                        with([](FormOptions& o) { o.operators = 0; }))
                              << "运算符号" << false;
    QTest::newRow("brackets in addition")
        << recipe(M::Addition, 10, 0, brackets) << "不能用于" << false;
    // With max 4 the largest units sum is 4 + 4 = 8, so no sum can carry; with max 5, 5 + 5 = 10
    // does.
    QTest::newRow("carry with max 4") << recipe(M::Addition, 4, 0, carry) << "" << false;
    QTest::newRow("carry with max 5") << recipe(M::Addition, 5, 0, carry) << "" << true;
    // A sum that may not exceed 9 can never carry.
    QTest::newRow("carry within 9")
        << recipe(M::Addition, 9, 0,
                  with([](FormOptions& o) { o.carry = C::Always, o.within = true; }))
        << "" << false;
    // With both numbers of one digit and a greater than b, the units never borrow; at 10, 10 − 1
    // borrows.
    QTest::newRow("borrow one digit")
        << recipe(M::Subtraction, 9, 0, with([](FormOptions& o) { o.borrow = C::Always; })) << ""
        << false;
    QTest::newRow("borrow ten") << recipe(M::Subtraction, 10, 0,
                                          with([](FormOptions& o) { o.borrow = C::Always; }))
                                << "" << true;
    // Remainders need a divisor of 2 at least: the box that bounds it is named.
    QTest::newRow("remainder, divisor bound 1")
        << recipe(M::Division, 100, 1, remainder) << "最大除数（--min）至少要是 2" << false;
    QTest::newRow("remainder, divisor bound 0")
        << recipe(M::Division, 100, 0, remainder) << "最大除数（--min）至少要是 2" << false;
    // With divisor 2 and a dividend of at most 2, 1 ÷ 2 has a quotient of 0 and 2 ÷ 2 leaves no
    // remainder; 3 ÷ 2 = 1 remainder 1 is the first that fits.
    QTest::newRow("remainder, max 2") << recipe(M::Division, 2, 2, remainder) << "" << false;
    QTest::newRow("remainder 3 ÷ 2") << recipe(M::Division, 3, 2, remainder) << "" << true;
    QTest::newRow("carry in division") << recipe(M::Division, 9, 9, carry) << "不能用于" << false;
    QTest::newRow("remainder in addition")
        << recipe(M::Addition, 9, 0, remainder) << "不能用于" << false;
    QTest::newRow("carry below 0") << recipe(M::Addition, 20, -1, carry) << "进位" << false;
    // Addition with max equal to min is refused by the range check itself.
    QTest::newRow("max equals min") << recipe(M::Addition, 9, 9) << "输入有误" << false;
    // 9 by 9 only with an option: a sheet without one is held to the range boxes' gate, since
    // its short code could not be read back.
    QTest::newRow("table of nines")
        << recipe(M::Multiplication, 9, 9, with([](FormOptions& o) { o.noTrivial = true; })) << ""
        << true;
    QTest::newRow("table of nines, no option")
        << recipe(M::Multiplication, 9, 9) << "输入有误" << false;
    // A mixed recipe makes questions of both its signs, or says which it cannot make.
    QTest::newRow("mixed, carry within 9")
        << recipe(M::MixedAddSubtract, 9, 0,
                  with([](FormOptions& o) { o.carry = C::Always, o.within = true; }))
        << "这个范围出不了必须进位、得数不超过 9 的加法题" << false;
    QTest::newRow("mixed, borrow within 9")
        << recipe(M::MixedAddSubtract, 9, 0, with([](FormOptions& o) { o.borrow = C::Always; }))
        << "这个范围出不了必须退位的减法题" << false;
    QTest::newRow("mixed, carry and borrow within 20")
        << recipe(M::MixedAddSubtract, 20, 0,
                  with([](FormOptions& o) { o.carry = o.borrow = C::Always; }))
        << "" << true;
    using S = NumberShape;
    const FormOptions twoDigits = with([](FormOptions& o) { o.first = S::TwoDigits; });
    QTest::newRow("shape below 0")
        << recipe(M::Addition, 20, -1, twoDigits) << "最小数值不能小于 0" << false;
    QTest::newRow("shape with remainder")
        << recipe(M::Division, 50, 9,
                  with([](FormOptions& o) { o.remainder = true, o.second = S::OneDigit; }))
        << "“有余数”和“第二个数”不能同时使用" << false;
    QTest::newRow("table with remainder")
        << recipe(M::Division, 50, 9, with([](FormOptions& o) {
                      o.remainder = true, o.tables = TimesTables::TwoToSix;
                  }))
        << "“有余数”和“乘法口诀”不能同时使用" << false;
    QTest::newRow("shape on three numbers")
        << recipe(M::Combined, 100, 0, twoDigits) << "“第一个数”不能用于综合运算" << false;
    QTest::newRow("table in addition")
        << recipe(M::Addition, 81, 9,
                  with([](FormOptions& o) { o.tables = TimesTables::SevenToNine; }))
        << "“乘法口诀”不能用于加法运算" << false;
    QTest::newRow("一位数 − 两位数")
        << recipe(M::Subtraction, 100, 0,
                  with([](FormOptions& o) { o.first = S::OneDigit, o.second = S::TwoDigits; }))
        << "" << false;
    QTest::newRow("两位数 beyond the range") << recipe(M::Addition, 9, 0, twoDigits) << "" << false;
    QTest::newRow("mixed, 一位数 − 两位数")
        << recipe(M::MixedAddSubtract, 100, 0,
                  with([](FormOptions& o) { o.first = S::OneDigit, o.second = S::TwoDigits; }))
        << "这个范围出不了减法题" << false;
    QTest::newRow("7～9, factors up to 6")
        << recipe(M::Multiplication, 6, 6,
                  with([](FormOptions& o) { o.tables = TimesTables::SevenToNine; }))
        << "" << false;
    QTest::newRow("remainder and blank")
        << recipe(M::Division, 50, 9, with([](FormOptions& o) { o.remainder = o.blank = true; }))
        << "同时" << false;
}

// A recipe no question satisfies, or one whose options do not fit, is refused before anything
// is drawn.
void FormsRulesTest::recipeProblems() {
    // One sheet is made with seed 1, to compare with what recipeProblem and recipeIsPossible say.
    QFETCH(Recipe, recipe);
    QFETCH(QString, problem);
    QFETCH(bool, possible);
    const SheetMaking made = makeSheet(recipe, 1);
    // With no refusal expected, the problem text is empty and a sheet exists exactly when the
    // recipe is possible.
    if (problem.isEmpty()) {
        QVERIFY2(recipeProblem(recipe).isEmpty(), qPrintable(recipeProblem(recipe)));
        QCOMPARE(recipeIsPossible(recipe), possible);
        QCOMPARE(made.sheet.has_value(), possible);
    } else {
        // A refusal contains the expected fragment, fits on one line and comes with no sheet.
        QVERIFY2(made.problem.contains(problem), qPrintable(made.problem));
        QVERIFY(!made.problem.contains(u'\n'));
        QVERIFY(!made.sheet);
    }
}

// Every preset is a recipe that can be set, under its own name, and says what it promises.
void FormsRulesTest::presetsKeepTheirNames() {
    // Every preset must be a valid, possible recipe; offered presets must also be found by name at
    // their own index.
    QSet<QString> names;
    int offered = 0;
    for (int i = 0; i < presets().size(); ++i) {
        const Preset& p = presets()[i];
        QVERIFY2(recipeProblem(p.recipe).isEmpty(), qPrintable(p.name));
        // The second argument passes the preset's draws, so possibility is judged as the preset
        // will actually draw.
        QVERIFY2(recipeIsPossible(p.recipe, p.draws), qPrintable(p.name));
        if (!p.offered()) continue;
        ++offered;
        QCOMPARE(presetNamed(p.name), std::optional<int>(i));
        names << p.name;
    }
    // If two offered presets shared a name the set would be smaller than the count, so names are
    // unique.
    QCOMPARE(names.size(), offered);
    // The units a teacher looks for, each in its term of the revised edition; the names before
    // the units find the unit that took them over.
    const std::pair<const char16_t*, const char16_t*> units[] = {
        {u"一年级上册", u"10以内的加、减法"}, {u"一年级上册", u"20以内的进位加法"},
        {u"一年级下册", u"20以内的退位减法"}, {u"一年级下册", u"100以内连加连减"},
        {u"二年级上册", u"1～6的表内除法"},   {u"二年级下册", u"有余数除法"},
        {u"三年级上册", u"两步混合运算"},     {u"三年级上册", u"带括号的混合运算"},
        {u"一年级上册", u"20以内进位加法"},
    };
    // Each name must be found, and the preset must lie in the named term of the revised edition;
    // the last entry is an earlier name that still resolves.
    for (const auto& [term, name] : units) {
        const auto place = presetNamed(QString::fromUtf16(name));
        QVERIFY2(place, qPrintable(QString::fromUtf16(name)));
        QCOMPARE(presets()[*place].termIn(Edition::Revised), QString::fromUtf16(term));
    }

    // These dereferences assume the names exist; a missing one would dereference an empty
    // optional.
    const Recipe carry = presets()[*presetNamed(QStringLiteral("20以内进位加法"))].recipe;
    QCOMPARE(recipeInWords(carry), QStringLiteral("最大数值：9 · 最小数值：2 · 不出简单题 · "
                                                  "题目不重复 · 得数不小于 11"));
    QCOMPARE(recipeInWords(presets()[*presetNamed(QStringLiteral("带括号的混合运算"))].recipe),
             QStringLiteral("综合运算 · 最大数值：100 · 带括号 · 不出简单题 · 题目不重复 · "
                            "表内乘除"));
    // 表内: both factors from 2 to 9, quotients and divisors from 1 to 9.
    const Recipe times = presets()[*presetNamed(QStringLiteral("表内乘法"))].recipe;
    const Recipe divide = presets()[*presetNamed(QStringLiteral("表内除法"))].recipe;
    // Twenty seeds check the 表内 limits on drawn questions, not just on the recipes.
    for (quint64 seed = 0; seed < 20; ++seed) {
        for (const Question& q : recipeQuestions(times, seed)) {
            QVERIFY(in(q.numbers[0], 2, 9) && in(q.numbers[1], 2, 9));
        }
        for (const Question& q : recipeQuestions(divide, seed)) {
            QVERIFY(in(q.numbers[1], 1, 9) && in(valueOf(q).value, 1, 9));
        }
    }
}

// The line under a sheet's title names each range value by what it bounds (the multiplier's
// bound is no smallest multiplier), and every option of the recipe, presets included.
void FormsRulesTest::recipeLineSaysTheRecipe_data() {
    QTest::addColumn<Recipe>("recipe");
    QTest::addColumn<QString>("words");
    const auto preset = [](const char16_t* name) {
        return presets()[*presetNamed(QString::fromUtf16(name))].recipe;
    };
    QTest::newRow("20以内求未知数") << preset(u"20以内求未知数")
                                    << "最大数值：20 · 得数不超过 20 · 求未知数 · 不出简单题 · "
                                       "题目不重复";
    QTest::newRow("表内除法") << preset(u"表内除法")
                              << "被除数不超过 81 · 除数不超过 9 · 商不超过 9 · 不出简单题 · "
                                 "题目不重复";
    QTest::newRow("表内乘法") << preset(u"表内乘法")
                              << "被乘数不超过 9 · 乘数不超过 9 · 不出简单题 · 题目不重复";
    QTest::newRow("mixed times and divide")
        << recipe(M::MixedMultiplyDivide, 50, 6) << "被乘/除数不超过 50 · 乘/除数不超过 6";
    QTest::newRow("addition 50/10") << recipe(M::Addition, 50, 10) << "最大数值：50 · 最小数值：10";
    QTest::newRow("subtraction from -5")
        << recipe(M::Subtraction, 10, -5) << "最大数值：10 · 最小数值：-5";
    QTest::newRow("multiplication 99/7")
        << recipe(M::Multiplication, 99, 7) << "被乘数不超过 99 · 乘数不超过 7";
    FormOptions shapes;
    shapes.first = NumberShape::TwoDigits, shapes.second = NumberShape::OneDigit;
    QTest::newRow("两位数加一位数") << recipe(M::Addition, 100, 0, shapes)
                                    << "最大数值：100 · 第一个数：两位数 · 第二个数：一位数";
    FormOptions divisor;
    divisor.second = NumberShape::WholeTens, divisor.tables = TimesTables::Any;
    QTest::newRow("除数是整十数") << recipe(M::Division, 900, 90, divisor)
                                  << "被除数不超过 900 · 除数不超过 90 · 第二个数：整十数";
    FormOptions hundreds;
    hundreds.first = NumberShape::HundredsAndTens, hundreds.carry = ColumnRule::Never;
    QTest::newRow("几百几十, no carry")
        << recipe(M::Addition, 990, 0, hundreds) << "最大数值：990 · 不进位 · 第一个数：几百几十";
    FormOptions sevens;
    sevens.tables = TimesTables::SevenToNine, sevens.first = NumberShape::WholeTens;
    QTest::newRow("7～9的乘法口诀") << recipe(M::MixedMultiplyDivide, 81, 9, sevens)
                                    << "被乘/除数不超过 81 · 乘/除数不超过 9 · 第一个数：整十数 · "
                                       "7～9的乘法口诀";
    QTest::newRow("multiplication by 0")
        << recipe(M::Multiplication, 9, 0) << "被乘数不超过 9 · 乘数不超过 0";
}

void FormsRulesTest::recipeLineSaysTheRecipe() {
    QFETCH(Recipe, recipe);
    QFETCH(QString, words);
    QCOMPARE(recipeInWords(recipe), words);
}

// Only presets whose name begins with a number followed by 以内 get a row, with that number as the
// limit. Example: 20以内进位加法 gives 20.
void FormsRulesTest::presetsKeepWithinTheirNumber_data() {
    QTest::addColumn<Recipe>("recipe");
    QTest::addColumn<qint64>("within");
    static const QRegularExpression named(QStringLiteral("^(\\d+)以内"));
    for (const Preset& p : presets())
        if (const auto match = named.match(p.name); match.hasMatch())
            QTest::newRow(qPrintable(p.name)) << p.recipe << match.captured(1).toLongLong();
}

// "20以内" on a preset is the curriculum's promise: every number of its sheets, the results
// included, is from 0 to 20.
void FormsRulesTest::presetsKeepWithinTheirNumber() {
    // Every shown number and every result must lie from 0 to the limit, over ten seeds spaced by
    // 104729.
    QFETCH(Recipe, recipe);
    QFETCH(qint64, within);
    for (quint64 seed = 1; seed <= 10; ++seed)
        for (const Question& q : recipeQuestions(recipe, seed * 104729)) {
            for (int i = 0; i < q.count; ++i)
                QVERIFY2(in(q.numbers[size_t(i)], 0, within), qPrintable(keyText(q)));
            QVERIFY2(in(valueOf(q).value, 0, within), qPrintable(keyText(q)));
        }
}

// Rows give a recipe, a preset index or −1 for a plain recipe, and the seed for making the sheet.
void FormsRulesTest::recipeCodesRoundTrip_data() {
    QTest::addColumn<Recipe>("recipe");
    QTest::addColumn<int>("preset");
    QTest::addColumn<quint64>("seed");

    FormOptions many;
    many.carry = C::Never, many.borrow = C::Always, many.within = many.blank = true;
    many.noTrivial = many.distinct = true;
    FormOptions division;
    division.remainder = division.quotientBound = division.distinct = true;
    QTest::newRow("many options") << recipe(M::MixedAddSubtract, 999999, 0, many) << -1
                                  << quint64(1);
    QTest::newRow("negative min") << recipe(M::Subtraction, 999999, -999999, [] {
        FormOptions o;
        o.blank = true;
        return o;
    }()) << -1 << SeedCount - 1;
    QTest::newRow("division") << recipe(M::Division, 999999, 999998, division) << -1
                              << quint64(123456789);
    QTest::newRow("three numbers, no options") << recipe(M::Combined, 100, 0) << -1 << quint64(9);
    QTest::newRow("wide range") << recipe(M::Addition, 2147483647, -2147483648LL, [] {
        FormOptions o;
        o.distinct = true;
        return o;
    }()) << -1 << quint64(5);
    FormOptions shaped;
    shaped.first = NumberShape::HundredsAndTens, shaped.second = NumberShape::HundredsAndTens;
    shaped.carry = C::Always, shaped.borrow = C::Never, shaped.distinct = true;
    QTest::newRow("几百几十 ± 几百几十")
        << recipe(M::MixedAddSubtract, 990, 0, shaped) << -1 << SeedCount - 1;
    FormOptions divisor;
    divisor.first = NumberShape::WholeHundreds, divisor.second = NumberShape::OneDigit;
    divisor.noTrivial = true;
    QTest::newRow("整百数 ÷ 一位数") << recipe(M::Division, 9900, 9, divisor) << -1 << quint64(7);
    FormOptions tables;
    tables.tables = TimesTables::SevenToNine, tables.second = NumberShape::OneDigit;
    tables.blank = true;
    QTest::newRow("7～9的乘法口诀, wide range")
        << recipe(M::MixedMultiplyDivide, 999999, 999998, tables) << -1 << quint64(3);
    for (int i = 0; i < presets().size(); ++i)
        QTest::newRow(qPrintable(presets()[i].name)) << presets()[i].recipe << i << quint64(i * 31);
}

// A code with options writes the whole recipe and reads back, in any case, as the same sheet.
void FormsRulesTest::recipeCodesRoundTrip() {
    QFETCH(Recipe, recipe);
    QFETCH(int, preset);
    QFETCH(quint64, seed);
    // A preset row goes through makePresetSheet, so that the code stores the preset; other rows go
    // through makeSheet.
    const auto sheet =
        preset >= 0 ? makePresetSheet(preset, seed).sheet : makeSheet(recipe, seed).sheet;
    QVERIFY(sheet);
    // The sheet must keep the recipe it was made from, options included.
    QCOMPARE(sheet->recipe, recipe);
    const QString code = sheetCode(*sheet);
    // Codes for ranges within six digits must fit LongestCode; wider ranges may use up to
    // LongestFormCode.
    const bool sixDigits = std::abs(recipe.max) <= 999999 && std::abs(recipe.min) <= 999999;
    QVERIFY2(code.size() <= (sixDigits ? LongestCode : LongestFormCode), qPrintable(code));
    // The writer uses upper case only, and the reader must also accept lower case and surrounding
    // spaces.
    QCOMPARE(code, code.toUpper());
    for (const QString& typed : {code, code.toLower(), QStringLiteral(" %1 ").arg(code)}) {
        const CodeReading reading = readSheetCode(typed);
        QVERIFY2(reading.sheet, qPrintable(reading.error));
        QCOMPARE(*reading.sheet, *sheet);
    }
    // The questions read back must match too, so the code regenerates the same draw.
    QCOMPARE(readSheetCode(code).sheet->questions, sheet->questions);
}

// Each row gives a code that must fail and a word of the one-line reason.
void FormsRulesTest::badRecipeCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("reason"); // a word of the one-line reason

    QTest::newRow("short options") << "G01.K.0.1"
                                   << "无法识别";
    QTest::newRow("unknown option bits") << "GZZZ.K.0.1"
                                         << "无法识别的选项";
    QTest::newRow("carry rule 3") << "G003.K.0.1"
                                  << "无法识别的选项";
    QTest::newRow("carry in division") << "K001.9.9.1"
                                       << "不能用于";
    QTest::newRow("carry, max 4") << "G001.4.0.1"
                                  << "出不了";
    QTest::newRow("carry below 0") << "G001.K.-1.1"
                                   << "进位";
    QTest::newRow("unknown preset") << "PZZ.1"
                                    << "常用题型";
    QTest::newRow("preset with a range") << "P1.K.0.1"
                                         << "无法识别";
    QTest::newRow("mode beyond the tabs") << "N000.K.0.1"
                                          << "无法识别";
    // Today's draws and presets came with the check character: never printed without one.
    QTest::newRow("today's draws unchecked") << "Q00H.K.0.1"
                                             << "无法识别";
    QTest::newRow("today's preset unchecked") << "PG.1"
                                              << "常用题型";
    QTest::newRow("too long") << "G000.ZIK0ZJ.-ZIK0ZK.ABCDEFGH"
                              << "无法识别";
}

// A bad code yields no sheet and a one-line error that contains the expected word.
void FormsRulesTest::badRecipeCodes() {
    QFETCH(QString, code);
    QFETCH(QString, reason);
    const CodeReading reading = readSheetCode(code);
    QVERIFY(!reading.sheet);
    QVERIFY2(reading.error.contains(reason), qPrintable(reading.error));
    QVERIFY(!reading.error.contains(u'\n'));
}

// Rows give three-number recipes and the number of questions they allow, where 0 means at least a
// full sheet.
void FormsRulesTest::threeNumbersNeverRunOut_data() {
    QTest::addColumn<Recipe>("recipe");
    QTest::addColumn<qint64>("count"); // the questions it allows; 0: more than a sheet needs
    // Builds an OperatorSet by or-ing each sign's bit.
    const auto signs = [](std::initializer_list<Operator> ops) {
        OperatorSet set = 0;
        for (Operator op : ops)
            set |= operatorBit(op);
        return set;
    };
    FormOptions brackets;
    brackets.brackets = true;
    FormOptions plusTimes = brackets;
    plusTimes.operators = signs({Operator::Plus, Operator::Times});
    FormOptions plusMinusDistinct = brackets;
    plusMinusDistinct.operators = signs({Operator::Plus, Operator::Minus});
    plusMinusDistinct.distinct = true;
    FormOptions minusDistinct;
    minusDistinct.operators = signs({Operator::Minus});
    minusDistinct.distinct = true;
    FormOptions divideDistinct;
    divideDistinct.operators = signs({Operator::Divide});
    divideDistinct.distinct = true;
    FormOptions blank = brackets;
    blank.blank = true;
    QTest::newRow("brackets, 7 … 100") << recipe(M::Combined, 100, 7, brackets) << qint64(0);
    QTest::newRow("+ ×, brackets, 7 … 100") << recipe(M::Combined, 100, 7, plusTimes) << qint64(0);
    QTest::newRow("50 … 100") << recipe(M::Combined, 100, 50) << qint64(0);
    QTest::newRow("+ −, brackets, distinct, 50 … 100")
        << recipe(M::Combined, 100, 50, plusMinusDistinct) << qint64(0);
    const Recipe minus = recipe(M::Combined, 64, 32, minusDistinct);
    // Narrow single-sign distinct recipes get their exact count from threeNumberCount, which is a
    // brute force over the cubed range.
    QTest::newRow("− only, distinct, 32 … 64") << minus << threeNumberCount(minus);
    const Recipe divide = recipe(M::Combined, 89, 9, divideDistinct);
    QTest::newRow("÷ only, distinct, 9 … 89") << divide << threeNumberCount(divide);
    QTest::newRow("brackets, blank, 7 … 100") << recipe(M::Combined, 100, 7, blank) << qint64(0);
    // Few of its questions can have a number left out: every slot still gets one.
    FormOptions tinyBlank = blank;
    tinyBlank.operators = signs({Operator::Plus, Operator::Minus, Operator::Times});
    QTest::newRow("+ − ×, brackets, blank, 0 … 1")
        << recipe(M::Combined, 1, 0, tinyBlank) << qint64(0);
}

// Recipes where an even draw of three numbers almost never fits: every slot still holds a
// question of the recipe (three numbers, its signs and range, brackets and a missing number as
// asked), and with 题目不重复 no question comes again while the recipe allows another, and then
// never more often than the room forces.
void FormsRulesTest::threeNumbersNeverRunOut() {
    // Twenty seeds each must produce a sheet whose every question fits, with blanks exactly when
    // asked.
    QFETCH(Recipe, recipe);
    QFETCH(qint64, count);
    const FormOptions& o = recipe.options;
    for (quint64 seed = 1; seed <= 20; ++seed) {
        const auto sheet = makeSheet(recipe, seed * 7919).sheet;
        QVERIFY(sheet);
        QHash<QString, int> seen;
        for (const Question& q : sheet->questions) {
            QVERIFY2(allowed(recipe, whole(q)), qPrintable(keyText(q)));
            QCOMPARE(q.missing >= 0, o.blank);
            ++seen[keyText(whole(q))];
        }
        if (!o.distinct) continue;
        // room is the number of distinct questions available, with 0 read as a full sheet.
        const qint64 room = count == 0 ? SheetQuestionCount : count;
        // A distinct sheet uses min(room, 50) different questions, so none repeats while another
        // is unused.
        QCOMPARE(qint64(seen.size()), std::min<qint64>(room, SheetQuestionCount));
        // No question appears more than ⌈50 / room⌉ times. Example: room 20 allows (50 + 19) / 20
        // = 3.
        for (const int times : seen)
            QVERIFY(times <= (SheetQuestionCount + room - 1) / room);
    }
}

// Each shape is the curriculum's set of numbers, and short enough to list.
void FormsRulesTest::shapesHoldTheirNumbers() {
    // Starts from the second shape, so the first enumerator is not listed.
    for (int s = 1; s < NumberShapeCount; ++s) {
        const auto shape = NumberShape(s);
        QList<qint64> expected;
        for (qint64 n = 0; n <= 10000; ++n)
            if (shaped(shape, n)) expected << n;
        // shapeNumbers over the widest range must list exactly the numbers from 0 to 10000 that
        // shaped accepts, so none lie beyond 10000.
        const std::vector<qint64> listed = shapeNumbers(shape, 0, 2147483647);
        QVERIFY(listed.size() <= 990);
        QCOMPARE(QList<qint64>(listed.begin(), listed.end()), expected);
        // Within a range, the shape's numbers in it.
        const std::vector<qint64> clipped = shapeNumbers(shape, 95, 405);
        QCOMPARE(QList<qint64>(clipped.begin(), clipped.end()),
                 QList<qint64>(std::lower_bound(expected.begin(), expected.end(), 95),
                               std::upper_bound(expected.begin(), expected.end(), 405)));
    }
    // Spot checks: 400 is a whole ten, 1000 and 2000 are whole hundreds, and 350 is 几百几十 while 300
    // is not.
    QVERIFY(hasShape(NumberShape::WholeTens, 400));
    QVERIFY(hasShape(NumberShape::WholeHundreds, 1000) &&
            hasShape(NumberShape::WholeHundreds, 2000));
    QVERIFY(!hasShape(NumberShape::HundredsAndTens, 300));
    QVERIFY(hasShape(NumberShape::HundredsAndTens, 350));
}

void FormsRulesTest::shapesAndTablesKeepTheirRecipe_data() {
    QTest::addColumn<Recipe>("recipe");
    QTest::addColumn<qint64>("count"); // the questions it allows; -1: over 50, too many to list

    using S = NumberShape;
    using T = TimesTables;
    // A wide range is not tried number by number: its count is given.
    const auto add = [](const char* name, M mode, qint64 max, qint64 min, auto set,
                        qint64 wide = -1) {
        FormOptions o;
        set(o);
        const Recipe r = recipe(mode, max, min, o);
        // The verify inside the lambda stops only this data function when a row's recipe is
        // refused.
        QVERIFY2(recipeProblem(r).isEmpty(), name);
        QTest::newRow(name) << r << (max <= 10000 ? qint64(allAllowed(r).size()) : wide);
    };
    add("两位数加一位数, carry", M::Addition, 100, 0, [](FormOptions& o) {
        o.first = S::TwoDigits, o.second = S::OneDigit, o.carry = C::Always;
    });
    add("两位数加一位数, no carry", M::Addition, 100, 0,
        [](FormOptions& o) { o.first = S::TwoDigits, o.second = S::OneDigit, o.carry = C::Never; });
    add("两位数加一位数, carry within 20", M::Addition, 20, 0, [](FormOptions& o) {
        o.first = S::TwoDigits, o.second = S::OneDigit, o.carry = C::Always, o.within = true;
    });
    add("两位数减两位数, borrow", M::Subtraction, 99, 0,
        [](FormOptions& o) { o.first = o.second = S::TwoDigits, o.borrow = C::Always; });
    add("两位数减两位数, no borrow, no trivial", M::Subtraction, 99, 0, [](FormOptions& o) {
        o.first = o.second = S::TwoDigits, o.borrow = C::Never, o.noTrivial = true;
    });
    add("两位数 within 25 … 60", M::Addition, 60, 25,
        [](FormOptions& o) { o.first = o.second = S::TwoDigits; });
    add("整十数 ± 整十数 within 100", M::MixedAddSubtract, 100, 0,
        [](FormOptions& o) { o.first = o.second = S::WholeTens, o.within = true; });
    add("整十数 − 整十数, 100 − 30", M::Subtraction, 100, 0,
        [](FormOptions& o) { o.first = o.second = S::WholeTens; });
    add("几百几十 + 几百几十, no carry", M::Addition, 990, 0,
        [](FormOptions& o) { o.first = o.second = S::HundredsAndTens, o.carry = C::Never; });
    add("几百几十 − 几百几十 to 200, no borrow", M::Subtraction, 200, 0,
        [](FormOptions& o) { o.first = o.second = S::HundredsAndTens, o.borrow = C::Never; });
    add("三位数 − 整十数, borrow, blank", M::Subtraction, 999, 0, [](FormOptions& o) {
        o.first = S::ThreeDigits, o.second = S::WholeTens, o.borrow = C::Always, o.blank = true;
    });
    add("一位数 + a wide range, carry", M::Addition, 2147483647, 0,
        [](FormOptions& o) { o.first = S::OneDigit, o.carry = C::Always; });
    add("整百数 − 两位数 from 50, borrow", M::Subtraction, 999999, 50, [](FormOptions& o) {
        o.first = S::WholeHundreds, o.second = S::TwoDigits, o.borrow = C::Always;
    });
    add("整十数 × 一位数", M::Multiplication, 990, 9,
        [](FormOptions& o) { o.first = S::WholeTens, o.second = S::OneDigit; });
    add("整十数 × 一位数, no trivial", M::Multiplication, 990, 9,
        [](FormOptions& o) { o.first = S::WholeTens, o.second = S::OneDigit, o.noTrivial = true; });
    add("整百数 × 一位数 to 9900", M::Multiplication, 9900, 9,
        [](FormOptions& o) { o.first = S::WholeHundreds, o.second = S::OneDigit; });
    add("一位数 × 两位数, wide", M::Multiplication, 2147483647, 99,
        [](FormOptions& o) { o.first = S::OneDigit, o.second = S::TwoDigits; });
    add("整百数 ÷ 一位数", M::Division, 9900, 9,
        [](FormOptions& o) { o.first = S::WholeHundreds, o.second = S::OneDigit; });
    add("整百数 ÷ 一位数 to 900, no trivial", M::Division, 900, 9, [](FormOptions& o) {
        o.first = S::WholeHundreds, o.second = S::OneDigit, o.noTrivial = true;
    });
    add("整十数 ÷ 一位数, quotient bound", M::Division, 990, 9, [](FormOptions& o) {
        o.first = S::WholeTens, o.second = S::OneDigit, o.quotientBound = true;
    });
    add("两位数 ÷ 一位数, blank", M::Division, 99, 9,
        [](FormOptions& o) { o.first = S::TwoDigits, o.second = S::OneDigit, o.blank = true; });
    add("几百几十 ÷ anything", M::Division, 990, 990,
        [](FormOptions& o) { o.first = S::HundredsAndTens; });
    add("除数是整十数", M::Division, 1000, 90, [](FormOptions& o) { o.second = S::WholeTens; });
    add("除数是整十数 to 100", M::Division, 100, 90,
        [](FormOptions& o) { o.second = S::WholeTens; });
    add("除数是整十数, wide", M::Division, 2147483647, 990,
        [](FormOptions& o) { o.second = S::WholeTens; });
    add("× ÷ 整十数, no trivial", M::MixedMultiplyDivide, 1000, 90,
        [](FormOptions& o) { o.second = S::WholeTens, o.noTrivial = true; });
    add("2～6的乘法口诀", M::Multiplication, 9, 9, [](FormOptions& o) { o.tables = T::TwoToSix; });
    add("2～6的乘法口诀, multiplier up to 4", M::Multiplication, 100, 4,
        [](FormOptions& o) { o.tables = T::TwoToSix; });
    add("7～9的乘法口诀", M::Multiplication, 9, 9,
        [](FormOptions& o) { o.tables = T::SevenToNine; });
    add("7～9 division", M::Division, 81, 9, [](FormOptions& o) { o.tables = T::SevenToNine; });
    add("2～6 division, quotient bound 5", M::Division, 81, 5,
        [](FormOptions& o) { o.tables = T::TwoToSix, o.quotientBound = true; });
    add("2～6 × ÷", M::MixedMultiplyDivide, 81, 9, [](FormOptions& o) { o.tables = T::TwoToSix; });
    add("7～9 ÷, 两位数 first, blank", M::Division, 81, 9,
        [](FormOptions& o) { o.tables = T::SevenToNine, o.first = S::TwoDigits, o.blank = true; });
    add(
        "7～9 × ÷, 一位数 second, wide", M::MixedMultiplyDivide, 2147483647, 2147483646,
        [](FormOptions& o) { o.tables = T::SevenToNine, o.second = S::OneDigit; }, 39 + 39);
}

// Shapes and tables with every other option: each question of many sheets keeps them all; the
// questions a recipe allows are exactly those a brute force finds; and a sheet of distinct
// questions takes every one before any comes again, so a recipe of N < 50 questions holds each
// at most ⌈50/N⌉ times.
void FormsRulesTest::shapesAndTablesKeepTheirRecipe() {
    // Checks each recipe twice, as given and with distinct forced on.
    QFETCH(Recipe, recipe);
    QFETCH(qint64, count);
    // A count of 0 would mean a recipe with nothing to draw, which no row is meant to have.
    QVERIFY(count != 0);
    QVERIFY(recipeIsPossible(recipe));
    // Only recipes up to 10000 are listed by brute force, to compare drawn questions against.
    const bool listed = recipe.max <= 10000;
    const QList<Question> all = listed ? allAllowed(recipe) : QList<Question>();
    QSet<QString> allowedTexts;
    for (const Question& q : all)
        allowedTexts << keyText(q);
    for (const bool distinct : {false, true}) {
        Recipe r = recipe;
        r.options.distinct = r.options.distinct || distinct;
        QSet<QString> drawn;
        for (quint64 seed = 1; seed <= 30; ++seed) {
            const auto sheet = makeSheet(r, seed * 7919).sheet;
            QVERIFY2(sheet, qPrintable(makeSheet(r, seed * 7919).problem));
            QHash<QString, int> times;
            for (const Question& q : sheet->questions) {
                QVERIFY2(allowed(r, whole(q)), qPrintable(keyText(q)));
                QCOMPARE(q.missing >= 0, r.options.blank);
                ++times[keyText(whole(q))];
            }
            for (auto it = times.begin(); it != times.end(); ++it)
                drawn << it.key();
            if (!distinct) continue;
            // Where the recipe has at least 50 questions, or too many to count, a distinct sheet
            // has 50 different ones.
            if (count < 0 || count >= SheetQuestionCount) {
                QCOMPARE(times.size(), SheetQuestionCount);
                continue;
            }
            // With fewer, every question is used and none appears more than ⌈50 / count⌉ times.
            QCOMPARE(qint64(times.size()), count);
            for (const int n : std::as_const(times))
                QVERIFY(n <= (SheetQuestionCount + count - 1) / count);
        }
        // QSet::contains with a set checks that every drawn question is among those that brute
        // force allows.
        if (listed) QVERIFY(allowedTexts.contains(drawn));
    }
}

namespace {

// value() throws when the name is not a preset, so a misspelt name stops the test instead of
// reading past the list.
SheetPart presetPart(const char* name, int count) {
    const int place = presetNamed(QString::fromUtf8(name)).value();
    return {presets()[place].recipe, place, count};
}

// A place of −1 marks a part made from a plain recipe, not from a preset.
SheetPart recipePart(const Recipe& r, int count) {
    return {r, -1, count};
}

FormOptions distinctCarry() {
    FormOptions o;
    o.carry = C::Always;
    o.distinct = true;
    return o;
}

} // namespace

// Rows give the parts of a mixed sheet and whether their questions are shuffled among one another.
void FormsRulesTest::mixedSheetsKeepTheirParts_data() {
    QTest::addColumn<QList<SheetPart>>("parts");
    QTest::addColumn<bool>("shuffled");
    const QList<SheetPart> week = {presetPart("20以内进位加法", 20),
                                   presetPart("20以内退位减法", 20), presetPart("表内乘法", 10)};
    QTest::newRow("a week's review") << week << false;
    QTest::newRow("a week's review, shuffled") << week << true;
    FormOptions blank;
    blank.blank = true;
    QTest::newRow("result and blank for grade 1")
        << QList<SheetPart>{recipePart(recipe(M::Addition, 10, 0), 25),
                            recipePart(recipe(M::Addition, 10, 0, blank), 25)}
        << true;
    QTest::newRow("carry and no carry")
        << QList<SheetPart>{recipePart(recipe(M::Addition, 100, 0, distinctCarry()), 30),
                            recipePart(recipe(M::Addition, 100, 0), 20)}
        << false;
    FormOptions brackets;
    brackets.brackets = brackets.noTrivial = true;
    FormOptions noTrivial;
    noTrivial.noTrivial = true;
    // The counts 1 + 12 + 12 + 12 + 13 add up to 50, and one part holds a single question.
    QTest::newRow("five parts, one of a single question")
        << QList<SheetPart>{recipePart(recipe(M::Division, 50, 9, {}), 1),
                            recipePart(recipe(M::Combined, 100, 0, brackets), 12),
                            presetPart("两位数加一位数（进位）", 12),
                            recipePart(recipe(M::Subtraction, 12, 3, noTrivial), 12),
                            presetPart("表内乘法", 13)}
        << false;
    // 20 carry sums within 12 exist (3 + 9 … 9 + 3 and more), fewer than the other parts ask.
    FormOptions tight = distinctCarry();
    tight.within = true;
    QTest::newRow("a distinct part that just fits")
        << QList<SheetPart>{recipePart(recipe(M::Addition, 12, 0, tight), 20),
                            presetPart("表内乘法", 30)}
        << true;
}

// Every question satisfies the recipe of the part it belongs to; parts come in sections in order
// unless shuffled; each part gives its count, distinct within the part where it asks; the code
// brings the same sheet back.
void FormsRulesTest::mixedSheetsKeepTheirParts() {
    QFETCH(QList<SheetPart>, parts);
    QFETCH(bool, shuffled);
    // everInOrder records whether every shuffled sheet still came out in part order.
    bool everInOrder = true;
    for (quint64 seed = 1; seed <= 8; ++seed) {
        const SheetMaking made = makeMixedSheet(parts, shuffled, seed * 104729);
        QVERIFY2(made.sheet, qPrintable(made.problem));
        const Sheet& sheet = *made.sheet;
        // partOfSlots gives the index of the owning part for each of the 50 slots.
        const QList<int> owners = partOfSlots(sheet);
        QCOMPARE(owners.size(), SheetQuestionCount);
        QList<int> counts(parts.size(), 0);
        QList<QSet<QString>> seen(parts.size());
        for (int slot = 0; slot < SheetQuestionCount; ++slot) {
            const int part = owners[slot];
            const Question& q = sheet.questions[size_t(slot)];
            QVERIFY2(allowed(parts[part].recipe, whole(q)), qPrintable(keyText(q)));
            QCOMPARE(q.missing >= 0, parts[part].recipe.options.blank);
            // Distinctness is checked only within a part that asks for it; different parts may
            // share a question.
            if (parts[part].recipe.options.distinct) {
                QVERIFY2(!seen[part].contains(compact(q)), qPrintable(keyText(q)));
                seen[part].insert(compact(q));
            }
            ++counts[part];
        }
        for (int i = 0; i < parts.size(); ++i)
            QCOMPARE(counts[i], parts[i].count);
        // Sorted owners mean the parts lie in sections: first part first, then the next.
        const bool inOrder = std::is_sorted(owners.begin(), owners.end());
        if (!shuffled) QVERIFY(inOrder);
        everInOrder = everInOrder && inOrder;

        // A lower-cased code must bring back the whole mixed sheet.
        const CodeReading reading = readSheetCode(sheetCode(sheet).toLower());
        QVERIFY2(reading.sheet, qPrintable(reading.error));
        QCOMPARE(*reading.sheet, sheet);
    }
    // At least one of the eight shuffled sheets must differ from part order, otherwise shuffling
    // did nothing.
    if (shuffled) QVERIFY(!everInOrder);
}

void FormsRulesTest::mixedSheetRefusals_data() {
    QTest::addColumn<QList<SheetPart>>("parts");
    QTest::addColumn<QString>("says");
    const SheetPart table = presetPart("表内乘法", 25);
    QTest::newRow("one part") << QList<SheetPart>{presetPart("表内乘法", 50)} << "2 到 5 个部分";
    QTest::newRow("six parts") << QList<SheetPart>(6, presetPart("表内乘法", 1)) << "2 到 5 个部分";
    // 25 + 20 = 45 parts do not fill the 50 slots, and the message names the total.
    QTest::newRow("not 50") << QList<SheetPart>{table, presetPart("表内乘法", 20)} << "现在是 45";
    QTest::newRow("a part of 0") << QList<SheetPart>{presetPart("表内乘法", 0),
                                                     presetPart("表内乘法", 50)}
                                 << "1 到 50";
    // The counts sum to 50, but 60 and −10 are each outside 1 … 50.
    QTest::newRow("a part of more than 50")
        << QList<SheetPart>{presetPart("表内乘法", 60), presetPart("表内乘法", -10)} << "1 到 50";
    FormOptions tight = distinctCarry();
    tight.within = true;
    QTest::newRow("too few distinct")
        << QList<SheetPart>{table, recipePart(recipe(M::Addition, 10, 0, tight), 25)}
        << "第 2 部分：这个范围只能出";
    // The first part can never carry within 9, so the refusal names part 1.
    QTest::newRow("a part that gives no sheet")
        << QList<SheetPart>{recipePart(recipe(M::Addition, 9, 0, tight), 25), table}
        << "第 1 部分：";
}

// A mix that cannot be made is refused with the reason, naming the part.
void FormsRulesTest::mixedSheetRefusals() {
    QFETCH(QList<SheetPart>, parts);
    QFETCH(QString, says);
    // Every refusal is checked with seed 7, unshuffled.
    const SheetMaking made = makeMixedSheet(parts, false, 7);
    QVERIFY(!made.sheet);
    QVERIFY2(made.problem.contains(says), qPrintable(made.problem));
}

// A part may ask for every distinct question its recipe has, and is refused one more, with a
// line that names both numbers.
void FormsRulesTest::distinctPartUpToItsCount() {
    // Builds a distinct recipe with between 2 and 48 questions and checks that a part may take all
    // of them but not one more.
    FormOptions tight = distinctCarry();
    tight.within = true;
    const Recipe carries = recipe(M::Addition, 12, 0, tight);
    const std::optional<quint64> room = questionCount(carries);
    // room below 49 keeps the 表内乘法 part at least 1 question, even in the refused mix of room + 1.
    QVERIFY(room && *room >= 2 && *room < 49);
    const int all = int(*room);
    const auto mix = [&carries](int count) {
        return QList<SheetPart>{recipePart(carries, count), presetPart("表内乘法", 50 - count)};
    };
    const SheetMaking exact = makeMixedSheet(mix(all), false, 7);
    QVERIFY2(exact.sheet, qPrintable(exact.problem));
    QSet<QString> different;
    // The carry part holds the first slots because the mix is not shuffled, so those slots must
    // all differ.
    for (int q = 0; q < all; ++q)
        different.insert(keyText(exact.sheet->questions[size_t(q)]));
    QCOMPARE(different.size(), all);

    // One more question than the recipe has must be refused with both numbers in the message.
    const SheetMaking over = makeMixedSheet(mix(all + 1), false, 7);
    QVERIFY(!over.sheet);
    QVERIFY2(over.problem.contains(
                 QStringLiteral("只能出 %1 道不同的题，不够 %2 道").arg(all).arg(all + 1)),
             qPrintable(over.problem));
}

// No QApplication is created, since these tests use only the core code and its texts.
QTEST_APPLESS_MAIN(FormsRulesTest)
#include "tst_forms_rules.moc"
