// Every preset is a textbook unit, and its name a promise a teacher can check: the questions of
// that unit and no others. Each rule below is written from the unit as the book teaches it, apart
// from the program, and checked over 20 sheets: no trivial step (unless the unit teaches 0), no
// question again while another is left (and where N < 50 exist, none more than ⌈50/N⌉ times nor
// twice in a row), every question of a small unit seen, and its code brings the same sheet back.

#include "generate/core/exact_questions.h"
#include "generate/core/presets.h"
#include "generate/core/sheet_code.h"
#include "shapes.h"
#include "steps.h"

#include <QTest>

#include <functional>
#include <map>
#include <set>

namespace {

using Rule = std::function<bool(const Question&)>;

// Goes column by column from the units and answers true at the first column whose two digits reach
// 10, so a carry into the next column is never needed: 27 + 5 gives 7 + 5 = 12, true; 23 + 5 gives
// 8 and then 2, false.
bool carries(qint64 a, qint64 b) {
    for (; a > 0 || b > 0; a /= 10, b /= 10)
        if (a % 10 + b % 10 >= 10) return true;
    return false;
}

// A written subtraction borrows where a column's top digit, less the borrow, is below the other.
bool borrows(qint64 a, qint64 b) {
    // Works from the units up and stops at the first column where the top digit is below the lower
    // one: 42 − 7 fails at 2 < 7, true; 47 − 5 passes 7 ≥ 5 and 4 ≥ 0, false.
    for (int borrow = 0; a > 0 || b > 0; a /= 10, b /= 10) {
        if (a % 10 - borrow < b % 10) return true;
        borrow = 0;
    }
    return false;
}

// Both ends count as inside the range.
bool in(qint64 n, qint64 low, qint64 high) {
    return n >= low && n <= high;
}

// Each of these four shape tests needs exactly two numbers, so a three-number question never
// matches one of them.
bool plus(const Question& q) {
    return q.count == 2 && q.operators[0] == Operator::Plus;
}
bool minus(const Question& q) {
    return q.count == 2 && q.operators[0] == Operator::Minus;
}
bool times(const Question& q) {
    return q.count == 2 && q.operators[0] == Operator::Times;
}
bool divide(const Question& q) {
    return q.count == 2 && q.operators[0] == Operator::Divide;
}
qint64 a(const Question& q) {
    return q.numbers[0];
}
qint64 b(const Question& q) {
    return q.numbers[1];
}

// a ÷ b leaves no remainder and its quotient is within low … high.
bool exactQuotient(const Question& q, qint64 low, qint64 high) {
    // The divisor is checked for zero before the remainder is taken, so 0 never reaches the %
    // operator. For example, 42 ÷ 6 leaves 0 and its quotient 7 is within 2 … 9.
    return divide(q) && b(q) != 0 && a(q) % b(q) == 0 && in(a(q) / b(q), low, high);
}

// 整十、整百、整千数: one digit from 1 to 9 and one to three zeros (30, 400, 6000).
bool roundNumber(qint64 n) {
    // Tries tens, hundreds and thousands in turn: 400 passes at hundreds with 4; 450 fails every
    // place (45 is too large, 450 % 100 ≠ 0); 0 fails because 0 is outside 1 … 9.
    for (qint64 place : {10, 100, 1000})
        if (n % place == 0 && in(n / place, 1, 9)) return true;
    return false;
}
bool wholeTens(qint64 n) {
    return n % 10 == 0 && in(n, 10, 90);
}
// 几百几十: 110 … 990 with a tens digit (350, not 300).
bool hundredsAndTens(qint64 n) {
    // 350 gives a tens digit of 35 % 10 = 5 and passes; 300 gives 0 and fails.
    return in(n, 110, 990) && n % 10 == 0 && n / 10 % 10 != 0;
}
// One step of a question as a pupil works it.
struct Step {
    // The two operands are kept in written order, with op between them.
    qint64 left;
    Operator op;
    qint64 right;
};

// A division that is inexact or by zero gives −1, as does a subtraction below zero, so the range
// check of threeNumbers rejects all of these.
qint64 valueOfStep(const Step& s) {
    switch (s.op) {
    case Operator::Plus:
        return s.left + s.right;
    case Operator::Minus:
        return s.left - s.right;
    case Operator::Times:
        return s.left * s.right;
    case Operator::Divide:
        return s.right == 0 || s.left % s.right != 0 ? -1 : s.left / s.right;
    }
    // Reached only by an operator value outside the four cases, which is likewise treated as a
    // failed step.
    return -1;
}

// The two steps of three numbers in the order they are worked: × and ÷ before + and −, brackets
// first, else left to right.
std::array<Step, 2> stepsOf(const Question& q) {
    // Unpacks the three numbers and both signs by position; a question of two numbers is never
    // sent here, since threeNumbers first requires a count of 3.
    const auto [x, y, z] = q.numbers;
    const auto [first, second] = q.operators;
    const bool timesAfterPlus = (second == Operator::Times || second == Operator::Divide) &&
                                (first == Operator::Plus || first == Operator::Minus);
    // The second pair is worked first when brackets enclose it, or, without brackets, when × or ÷
    // follows + or −. For example, 3 + 4 × 5 gives 4 × 5 = 20 and then 3 + 20, while 8 − 3 + 2
    // gives 5 and then 5 + 2. Any other bracket value is worked left to right.
    const bool lastFirst =
        q.brackets == Brackets::Second || (q.brackets == Brackets::None && timesAfterPlus);
    if (lastFirst) {
        const Step inner{y, second, z};
        return {inner, Step{x, first, valueOfStep(inner)}};
    }
    const Step inner{x, first, y};
    return {inner, Step{valueOfStep(inner), second, z}};
}

// Three numbers with signs from these, every number and step from 0 to top; × and ÷, when
// tableFacts, only as facts of the table: factors 2 … 9, divisor and quotient 2 … 9.
bool threeNumbers(const Question& q, std::set<Operator> signs, qint64 top, bool tableFacts) {
    if (q.count != 3) return false;
    for (const Operator op : q.operators)
        if (!signs.contains(op)) return false;
    for (const qint64 n : q.numbers)
        if (!in(n, 0, top)) return false;
    // Every intermediate and final value must stay within 0 … top. With tableFacts, 56 ÷ 7 + 3
    // passes because divisor 7 and quotient 8 are both 2 … 9; the dividend is bounded only by top.
    for (const Step& s : stepsOf(q)) {
        const qint64 value = valueOfStep(s);
        if (!in(value, 0, top)) return false;
        if (!tableFacts) continue;
        if (s.op == Operator::Times && !(in(s.left, 2, 9) && in(s.right, 2, 9))) return false;
        if (s.op == Operator::Divide && !(in(s.right, 2, 9) && in(value, 2, 9))) return false;
    }
    return true;
}

const std::set<Operator> PlusMinus = {Operator::Plus, Operator::Minus};
const std::set<Operator> AllSigns = {Operator::Plus, Operator::Minus, Operator::Times,
                                     Operator::Divide};

// 20以内的退位减法 and its lessons: 十几 minus a digit of the group, with a borrow.
bool teenMinus(const Question& q, qint64 low, qint64 high) {
    // A units digit below the subtrahend forces a borrow: 13 − 5 passes (3 < 5), while 15 − 3
    // fails.
    return minus(q) && in(a(q), 11, 18) && in(b(q), low, high) && a(q) % 10 < b(q);
}

// 20以内的进位加法 and its lessons: a first addend of the group, sum 11 … 18.
bool carryToTeens(const Question& q, qint64 low, qint64 high) {
    // The sum starts at 11, so sums of exactly 10 are left out. For the group 6 … 8, 7 + 5 = 12
    // passes and 4 + 8 fails because its first addend is outside the group.
    return plus(q) && in(a(q), low, high) && in(b(q), 2, 9) && in(a(q) + b(q), 11, 18);
}

// A unit as the test sees it: the terms are compared with the preset's terms in each edition, the
// rule is applied to every question drawn, and the layout is compared with the preset's layout.
struct Row {
    const char16_t* revisedTerm; // empty where that edition has no such unit
    const char16_t* oldTerm;
    const char16_t* name;
    Rule rule;
    // Two-number units: the largest first and second numbers and the steps between the numbers
    // tried, to count the questions the rule allows and see each of a small unit.
    qint64 firstTop = 0, secondTop = 0, firstStep = 1, secondStep = 1;
    // When set, trivial steps such as + 0 are allowed on the unit's sheets.
    bool teachesZero = false;
    SheetLayout layout = SheetLayout::AsPresented;
};

constexpr const char16_t* G1a = u"一年级上册";
constexpr const char16_t* G1b = u"一年级下册";
constexpr const char16_t* G2a = u"二年级上册";
constexpr const char16_t* G2b = u"二年级下册";
constexpr const char16_t* G3a = u"三年级上册";
constexpr const char16_t* G3b = u"三年级下册";
constexpr const char16_t* G4a = u"四年级上册";
constexpr const char16_t* G4b = u"四年级下册";
constexpr const char16_t* G5a = u"五年级上册";
constexpr const char16_t* G5b = u"五年级下册";
constexpr const char16_t* G6a = u"六年级上册";
constexpr const char16_t* None = u"";

// Decimals and fractions of two numbers: the sign, both numbers above 0 with denominators that
// divide `places` (10, 100) or, for fractions, up to `largest`, at least one not whole, and the
// exact value above 0 and at most top.
bool exactPair(const Question& q, std::set<Operator> signs, qint64 places, qint64 largest,
               qint64 top) {
    // The exact value is taken first. A question without a kind, of the wrong size or sign, or
    // without a value fails at once.
    const auto value = exactValueOf(q);
    if (!q.kind || q.count != 2 || !signs.contains(q.operators[0]) || !value) return false;
    bool notWhole = false;
    for (int i = 0; i < 2; ++i) {
        const Rational n = numberAt(q, i);
        if (!(Rational(0) < n)) return false;
        // Either the denominator divides places, or (with places 0) it is at most largest. With
        // places 10, 0.5 = 1/2 passes because 10 % 2 = 0, while 0.25 = 1/4 fails.
        if (places ? places % n.denominator() != 0 : n.denominator() > largest) return false;
        notWhole = notWhole || !n.isWhole();
    }
    // Rational offers < here, so "at most top" is written as "not top < value".
    return notWhole && Rational(0) < *value && !(Rational(top) < *value);
}

// One denominator, as first taught: the result keeps it (or is whole), so needs no 约分.
bool sameDenominator(const Question& q) {
    // Dereferences the exact value without a check. The one caller runs exactPair first, which has
    // already required the value, and && stops before this call when exactPair fails. For example,
    // 2/7 + 3/7 = 5/7 keeps 7 and passes; 1/6 + 1/6 = 1/3 fails; 1 − 2/7 passes because its left
    // number is whole.
    const Rational left = numberAt(q, 0), right = numberAt(q, 1), value = *exactValueOf(q);
    return (left.isWhole() || left.denominator() == right.denominator()) &&
           (value.isWhole() || value.denominator() == right.denominator());
}

// + 0, − 0, a − a, × 1, 1 ×, ÷ 1 and the like, by the exact numbers.
bool exactTrivial(const Question& q) {
    // Compares exact Rationals, so a zero written as a decimal counts like 0.
    const Rational a = numberAt(q, 0), b = numberAt(q, 1);
    switch (q.operators[0]) {
    case Operator::Plus:
        return a == Rational(0) || b == Rational(0);
    case Operator::Minus:
        return b == Rational(0) || a == b;
    case Operator::Times:
        return a == Rational(1) || b == Rational(1) || a == Rational(0) || b == Rational(0);
    case Operator::Divide:
        return b == Rational(1) || a == Rational(0) || a == b;
    }
    return false;
}

// Built once, on the first call. Test rows refer to units by index into this list, so both slots
// of a run see the same order.
const QList<Row>& units() {
    static const QList<Row> rows = {
        {G1a, G1a, u"5以内的加、减法",
         [](const Question& q) {
             // Zero may appear as an operand and as a result, which is why this row sets
             // teachesZero. Trying 0 … 5 for both numbers finds 21 sums and 21 differences, 42
             // questions in all.
             return (plus(q) && a(q) >= 0 && b(q) >= 0 && a(q) + b(q) <= 5) ||
                    (minus(q) && in(a(q), 0, 5) && in(b(q), 0, a(q)));
         },
         5, 5, 1, 1, true},
        {G1a, G1a, u"10以内的加、减法",
         [](const Question& q) {
             // Operands start at 1, and a subtrahend stays below the minuend, so no answer is 0.
             return (plus(q) && a(q) >= 1 && b(q) >= 1 && a(q) + b(q) <= 10) ||
                    (minus(q) && in(a(q), 2, 10) && in(b(q), 1, a(q) - 1));
         },
         10, 10},
        {G1a, G1a, u"10以内的连加、连减、加减混合",
         [](const Question& q) {
             return threeNumbers(q, PlusMinus, 10, false) && q.brackets == Brackets::None;
         }},
        {G1a, G1a, u"十加几、十几加几及相应的减法",
         [](const Question& q) {
             // The subtrahend either stays within the units digit or is exactly 10. For example,
             // 17 − 7 and 17 − 10 pass, while 15 − 6 fails because 6 > 5.
             return (plus(q) && in(a(q), 10, 19) && in(b(q), 1, 9) && a(q) + b(q) <= 19) ||
                    (minus(q) && in(a(q), 11, 19) && (in(b(q), 1, a(q) % 10) || b(q) == 10));
         },
         19, 19},
        {G1a, G1a, u"20以内的进位加法", [](const Question& q) { return carryToTeens(q, 2, 9); }, 9,
         9},
        {G1a, G1a, u"9加几",
         [](const Question& q) {
             // Either addend may be the 9, and the other addend is at least 2, so the sum is at
             // least 11. That gives 15 questions, each allowed up to ⌈50/15⌉ = 4 times a sheet.
             return plus(q) && (a(q) == 9 || b(q) == 9) && in(a(q), 2, 9) && in(b(q), 2, 9);
         },
         9, 9},
        {G1a, G1a, u"8、7、6加几", [](const Question& q) { return carryToTeens(q, 6, 8); }, 9, 9},
        {G1a, G1a, u"5、4、3、2加几", [](const Question& q) { return carryToTeens(q, 2, 5); }, 9,
         9},
        {G1b, G1b, u"20以内的退位减法", [](const Question& q) { return teenMinus(q, 2, 9); }, 18,
         9},
        {G1b, G1b, u"十几减9", [](const Question& q) { return teenMinus(q, 9, 9); }, 18, 9},
        {G1b, G1b, u"十几减8、7、6", [](const Question& q) { return teenMinus(q, 6, 8); }, 18, 9},
        {G1b, G1b, u"十几减5、4、3、2", [](const Question& q) { return teenMinus(q, 2, 5); }, 18,
         9},
        {G1b, G1b, u"整十数加、减整十数",
         [](const Question& q) {
             // The minuend reaches 100, and a difference must be at least 10, so 50 − 50 is left
             // out.
             const bool tens = in(a(q), 10, 100) && a(q) % 10 == 0 && wholeTens(b(q));
             return tens && ((plus(q) && a(q) + b(q) <= 100) || (minus(q) && a(q) - b(q) >= 10));
         },
         100, 100, 10, 10},
        {G1b, G1b, u"两位数加一位数（不进位）",
         [](const Question& q) {
             // The first addend starts at 20, so the teens stay with 十加几. For example, 34 + 5
             // passes, and 36 + 5 fails because it carries.
             return plus(q) && in(a(q), 20, 99) && in(b(q), 1, 9) && !carries(a(q), b(q));
         },
         99, 9},
        {G1b, G1b, u"两位数加一位数（进位）",
         [](const Question& q) {
             // The sum may reach exactly 100: 95 + 5 carries and passes.
             return plus(q) && in(a(q), 10, 99) && in(b(q), 1, 9) && carries(a(q), b(q)) &&
                    a(q) + b(q) <= 100;
         },
         99, 9},
        {G1b, G1b, u"两位数减一位数（不退位）",
         [](const Question& q) {
             return minus(q) && in(a(q), 20, 99) && in(b(q), 1, 9) && !borrows(a(q), b(q));
         },
         99, 9},
        {G1b, G1b, u"两位数减一位数（退位）",
         [](const Question& q) {
             return minus(q) && in(a(q), 20, 99) && in(b(q), 1, 9) && borrows(a(q), b(q));
         },
         99, 9},
        {G1b, G1b, u"两位数加、减整十数",
         [](const Question& q) {
             // A difference must be above 0, and a sum at most 100.
             const bool shapes = in(a(q), 20, 99) && wholeTens(b(q));
             return shapes && ((plus(q) && a(q) + b(q) <= 100) || (minus(q) && a(q) > b(q)));
         },
         99, 100, 1, 10},
        {G1b, G2a, u"两位数加两位数（不进位）",
         [](const Question& q) {
             // The last two fields set a vertical layout, which must match the preset's own.
             return plus(q) && in(a(q), 10, 99) && in(b(q), 10, 99) && !carries(a(q), b(q));
         },
         99, 99, 1, 1, false, SheetLayout::Vertical},
        {G1b, G2a, u"两位数加两位数（进位）",
         [](const Question& q) {
             return plus(q) && in(a(q), 10, 99) && in(b(q), 10, 99) && carries(a(q), b(q)) &&
                    a(q) + b(q) <= 100;
         },
         99, 99, 1, 1, false, SheetLayout::Vertical},
        {G1b, G2a, u"两位数减两位数（不退位）",
         [](const Question& q) {
             // The subtrahend runs from 10 to one below the minuend, so every difference is at
             // least 1.
             return minus(q) && in(a(q), 11, 99) && in(b(q), 10, a(q) - 1) && !borrows(a(q), b(q));
         },
         99, 99, 1, 1, false, SheetLayout::Vertical},
        {G1b, G2a, u"两位数减两位数（退位）",
         [](const Question& q) {
             return minus(q) && in(a(q), 11, 99) && in(b(q), 10, a(q) - 1) && borrows(a(q), b(q));
         },
         99, 99, 1, 1, false, SheetLayout::Vertical},
        {G1b, G2a, u"100以内的连加、连减、加减混合",
         [](const Question& q) {
             return threeNumbers(q, PlusMinus, 100, false) && q.brackets == Brackets::None;
         }},
        {G2a, G2a, u"1～6的表内乘法",
         [](const Question& q) { return times(q) && in(a(q), 2, 6) && in(b(q), 2, 6); }, 9, 9},
        {G2a, G2a, u"7～9的表内乘法",
         [](const Question& q) {
             // At least one factor must be 7, 8 or 9, which keeps this unit apart from 1～6的表内乘法.
             return times(q) && in(a(q), 2, 9) && in(b(q), 2, 9) && std::max(a(q), b(q)) >= 7;
         },
         9, 9},
        {G2a, G2a, u"乘加、乘减",
         [](const Question& q) {
             // × must come first, followed by + or −, with table facts and every value within 100,
             // as in 6 × 7 + 8.
             return threeNumbers(q, AllSigns, 100, true) && q.brackets == Brackets::None &&
                    q.operators[0] == Operator::Times && q.operators[1] != Operator::Times &&
                    q.operators[1] != Operator::Divide;
         }},
        {G2a, G2b, u"1～6的表内除法",
         [](const Question& q) { return exactQuotient(q, 2, 6) && in(b(q), 2, 6); }, 36, 9},
        {G2a, G2b, u"7～9的表内除法",
         [](const Question& q) {
             // Either the divisor or the quotient must be at least 7, so the dividend can reach
             // 81.
             return exactQuotient(q, 2, 9) && in(b(q), 2, 9) && std::max(b(q), a(q) / b(q)) >= 7;
         },
         81, 9},
        {G2b, G2b, u"有余数的除法",
         [](const Question& q) {
             // The largest dividend is 9 × 9 + 8 = 89, which is the firstTop that is tried.
             return divide(q) && in(b(q), 2, 9) && in(a(q) / b(q), 1, 9) && a(q) % b(q) != 0;
         },
         89, 9},
        {G2b, G2b, u"整百、整千数加减法",
         [](const Question& q) {
             const bool hundreds =
                 in(a(q), 100, 9900) && in(b(q), 100, 9900) && a(q) % 100 == 0 && b(q) % 100 == 0;
             // At least one number must be a whole hundred or whole thousand: 2300 + 400 passes,
             // while 2300 + 1500 fails.
             const bool oneMoves = roundNumber(a(q)) || roundNumber(b(q));
             return hundreds && oneMoves &&
                    ((plus(q) && a(q) + b(q) <= 10000) || (minus(q) && a(q) > b(q)));
         },
         9900, 9900, 100, 100},
        {G2b, G3a, u"两位数加、减两位数（口算）",
         [](const Question& q) {
             const bool shapes = in(a(q), 10, 99) && in(b(q), 10, 99);
             return shapes && ((plus(q) && a(q) + b(q) <= 100) || (minus(q) && a(q) > b(q)));
         },
         99, 99},
        {G2b, G3a, u"几百几十加、减几百几十",
         [](const Question& q) {
             const bool shapes = hundredsAndTens(a(q)) && hundredsAndTens(b(q));
             return shapes && ((plus(q) && a(q) + b(q) <= 1000) || (minus(q) && a(q) > b(q)));
         },
         990, 990, 10, 10},
        {G3a, G2b, u"混合运算",
         [](const Question& q) {
             return threeNumbers(q, AllSigns, 100, true) && q.brackets == Brackets::None;
         }},
        {G3a, G2b, u"带括号的混合运算",
         [](const Question& q) {
             return threeNumbers(q, AllSigns, 100, true) && q.brackets != Brackets::None &&
                    bracketsNeeded(q);
         }},
        {G3a, G3a, u"整十、整百、整千数乘一位数",
         [](const Question& q) { return times(q) && roundNumber(a(q)) && in(b(q), 2, 9); }, 9000, 9,
         10, 1},
        {G3a, G3a, u"两位数乘一位数（不进位）",
         [](const Question& q) {
             // Neither digit product may reach 10: 23 × 3 gives 6 and 9 and passes, while 25 × 3
             // gives 15 and fails.
             return times(q) && in(a(q), 10, 99) && in(b(q), 2, 9) && a(q) / 10 * b(q) < 10 &&
                    a(q) % 10 * b(q) < 10;
         },
         99, 9},
        {G3b, G3b, u"整十、整百、整千数除以一位数",
         [](const Question& q) {
             // The quotient itself must be a round number: 800 ÷ 4 = 200 passes.
             return divide(q) && in(b(q), 2, 9) && in(a(q), 10, 9999) && a(q) % b(q) == 0 &&
                    roundNumber(a(q) / b(q));
         },
         9000, 9, 10, 1},
        {G3b, G3b, u"两位数除以一位数（口算）",
         [](const Question& q) {
             // Each digit of the dividend must divide by the divisor on its own: 84 ÷ 4 passes,
             // and 72 ÷ 3 fails at 7.
             return divide(q) && in(a(q), 10, 99) && in(b(q), 2, 9) && a(q) / 10 % b(q) == 0 &&
                    a(q) % 10 % b(q) == 0;
         },
         99, 9},
        {G4a, G3b, u"整十数乘整十数",
         [](const Question& q) { return times(q) && wholeTens(a(q)) && wholeTens(b(q)); }, 90, 90,
         10, 10},
        {G4a, G3b, u"两位数乘整十数",
         [](const Question& q) {
             return times(q) && in(a(q), 10, 99) && wholeTens(b(q)) && a(q) * b(q) <= 1000;
         },
         99, 90, 1, 10},
        {G4a, None, u"几百几十乘一位数",
         [](const Question& q) {
             return times(q) && hundredsAndTens(a(q)) && in(b(q), 2, 9) && a(q) * b(q) <= 1000;
         },
         990, 9, 10, 1},
        {None, G4a, u"整十数除以整十数",
         [](const Question& q) {
             // Both numbers are whole tens, as in 80 ÷ 20 = 4; a divisor of 10 is left out.
             return exactQuotient(q, 2, 9) && wholeTens(a(q)) && in(b(q), 20, 90) && b(q) % 10 == 0;
         },
         90, 90, 10, 10},
        {None, G4a, u"除数是整十数的口算除法",
         [](const Question& q) {
             // Any dividend with a quotient of 2 … 9 passes; 90 × 9 = 810 is the firstTop that is
             // tried.
             return exactQuotient(q, 2, 9) && in(b(q), 20, 90) && b(q) % 10 == 0;
         },
         810, 90, 10, 10},
        {G3a, G3a, u"同分母分数加、减",
         [](const Question& q) { return exactPair(q, PlusMinus, 0, 10, 1) && sameDenominator(q); }},
        {G3b, G3b, u"一位小数加、减",
         [](const Question& q) { return exactPair(q, PlusMinus, 10, 0, 9); }},
        {None, G4b, u"小数的加法和减法",
         [](const Question& q) { return exactPair(q, PlusMinus, 100, 0, 10); }},
        {G5a, None, u"小数乘法",
         [](const Question& q) { return exactPair(q, {Operator::Times}, 10, 0, 10); }},
        {G5a, None, u"小数除法",
         [](const Question& q) {
             // exactPair has already required a value, so it exists here. The quotient may have at
             // most one decimal place, because its denominator must divide 10.
             return exactPair(q, {Operator::Divide}, 10, 0, 10) &&
                    10 % exactValueOf(q)->denominator() == 0;
         }},
        {None, G5b, u"分数的加法和减法",
         [](const Question& q) { return exactPair(q, PlusMinus, 0, 10, 2); }},
        {G6a, None, u"分数乘法",
         [](const Question& q) { return exactPair(q, {Operator::Times}, 0, 10, 10); }},
        {G6a, None, u"分数除法",
         [](const Question& q) { return exactPair(q, {Operator::Divide}, 0, 10, 10); }},
    };
    return rows;
}

// The questions a two-number rule allows, tried one by one.
std::vector<Question> allowed(const Row& row) {
    // Tries every pair from 0 to each top in the row's steps, with each of the four signs. For
    // 5以内的加、减法 that is 36 pairs × 4 = 144 tries, of which 42 pass.
    std::vector<Question> questions;
    for (qint64 x = 0; x <= row.firstTop; x += row.firstStep)
        for (qint64 y = 0; y <= row.secondTop; y += row.secondStep)
            for (const Operator op : AllSigns)
                if (const Question q = twoNumbers(x, op, y); row.rule(q)) questions.push_back(q);
    return questions;
}

// Sets the missing-number mark to −1, so the key text and the trivial-step check see the question
// written out whole.
Question whole(Question q) {
    q.missing = -1;
    return q;
}

// A unit of up to this many questions shows every one of them in its 20 sheets.
constexpr qint64 SmallUnit = 100;

} // namespace

class PresetsTest final : public QObject {
    Q_OBJECT

private slots:
    // Tags each row with its unit's name and passes the row's index into units().
    void everyUnitHoldsItsQuestions_data() {
        QTest::addColumn<int>("row");
        for (int i = 0; i < units().size(); ++i)
            QTest::newRow(qPrintable(QString::fromUtf16(units()[i].name))) << i;
    }

    void everyUnitHoldsItsQuestions() {
        QFETCH(int, row);
        const Row& unit = units()[row];
        const QString name = QString::fromUtf16(unit.name);
        // A name no preset has gives an empty result and fails here.
        const auto place = presetNamed(name);
        QVERIFY2(place, qPrintable(name));
        const Preset& preset = presets()[*place];
        QCOMPARE(preset.name, name);
        QCOMPARE(preset.termIn(Edition::Revised), QString::fromUtf16(unit.revisedTerm));
        QCOMPARE(preset.termIn(Edition::Old), QString::fromUtf16(unit.oldTerm));
        QCOMPARE(preset.layout, unit.layout);

        // The questions the rule allows, counted by trying them: they are the recipe's own.
        const bool tried = unit.firstTop > 0;
        // Stays empty for units not tried, and room then comes from the recipe's own count.
        const std::vector<Question> all = tried ? allowed(unit) : std::vector<Question>{};
        // Decimals and fractions are drawn until they fit, not counted: plenty of them.
        const qint64 counted = hasExactNumbers(preset.recipe) ? SheetQuestionCount : 0;
        // With neither a count nor exact numbers, room is 0 and the next check fails.
        const qint64 room =
            tried ? qint64(all.size()) : qint64(questionCount(preset.recipe).value_or(counted));
        // The recipe must allow exactly the questions that the rule allows.
        if (tried) QCOMPARE(questionCount(preset.recipe), std::optional(quint64(room)));
        QVERIFY(room > 0);
        // Each question may appear ⌈50/room⌉ times a sheet: a room of 42 gives (50 + 41) / 42 = 2,
        // and a room of 50 or more gives 1.
        const int most = room >= 50 ? 1 : int((50 + room - 1) / room);

        std::set<QString> seen;
        for (quint64 seed = 1; seed <= 20; ++seed) {
            // Spreads the 20 seeds apart as multiples of 7919.
            const SheetMaking made = makePresetSheet(*place, seed * 7919);
            QVERIFY2(made.sheet, qPrintable(made.problem));
            const Sheet& sheet = *made.sheet;
            std::map<QString, int> times;
            QString before;
            for (const Question& q : sheet.questions) {
                const QString key = keyText(whole(q));
                QVERIFY2(unit.rule(q), qPrintable(keyText(q)));
                // Exact numbers are judged by their values, and the others by their steps, written
                // out whole.
                const bool trivial = q.kind ? exactTrivial(q) : hasTrivialStep(whole(q));
                QVERIFY2(unit.teachesZero || !trivial, qPrintable(keyText(q)));
                // Compares each question with the previous question of the same sheet, since
                // before is restarted for each sheet.
                QVERIFY2(key != before, qPrintable(keyText(q)));
                before = key;
                // Counts are kept for each sheet; seen gathers questions over all 20 sheets.
                QVERIFY2(++times[key] <= most, qPrintable(keyText(q)));
                seen.insert(key);
            }
            // The sheet's code must read back to an equal sheet.
            const CodeReading again = readSheetCode(sheetCode(sheet));
            QVERIFY2(again.sheet, qPrintable(again.error));
            QCOMPARE(*again.sheet, sheet);
        }
        // Only for enumerated units of at most 100 questions: every allowed question must have
        // appeared at least once.
        if (tried && room <= SmallUnit)
            for (const Question& q : all)
                QVERIFY2(seen.contains(keyText(q)), qPrintable(keyText(q)));
    }

    // Every preset either edition offers has its rule above, so none goes unchecked, and every
    // rule's unit is offered.
    void everyOfferedPresetHasARow() {
        std::set<QString> ruled;
        for (const Row& row : units())
            ruled.insert(QString::fromUtf16(row.name));
        std::set<QString> offered;
        for (const Edition edition : {Edition::Revised, Edition::Old})
            for (const Term& term : presetsByTerm(edition))
                for (const int p : term.presets)
                    offered.insert(presets()[p].name);
        // Equal sets mean no offered preset lacks a rule, and no rule names a preset that is not
        // offered.
        QCOMPARE(offered, ruled);
    }

    // Each edition lists its units under its own terms, in a pupil's order, and a unit only one
    // edition has only there.
    void eachEditionListsItsOwnTerms_data() {
        QTest::addColumn<Edition>("edition");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("term");
        const auto row = [](const char* tag, Edition e, const char16_t* unit,
                            const char16_t* term) {
            QTest::newRow(tag) << e << QString::fromUtf16(unit) << QString::fromUtf16(term);
        };
        row("new 表内除法", Edition::Revised, u"1～6的表内除法", G2a);
        row("old 表内除法", Edition::Old, u"1～6的表内除法", G2b);
        row("new 混合运算", Edition::Revised, u"混合运算", G3a);
        row("old 混合运算", Edition::Old, u"混合运算", G2b);
        row("new 笔算", Edition::Revised, u"两位数加两位数（进位）", G1b);
        row("old 笔算", Edition::Old, u"两位数加两位数（进位）", G2a);
        row("new only", Edition::Revised, u"几百几十乘一位数", G4a);
        row("not old", Edition::Old, u"几百几十乘一位数", None);
        row("old only", Edition::Old, u"除数是整十数的口算除法", G4a);
        row("not new", Edition::Revised, u"除数是整十数的口算除法", None);
    }

    void eachEditionListsItsOwnTerms() {
        QFETCH(Edition, edition);
        QFETCH(QString, unit);
        QFETCH(QString, term);
        QString listedUnder;
        QStringList order;
        // Records every term in listed order, and notes the one term the unit appears under.
        for (const Term& t : presetsByTerm(edition)) {
            order << t.name;
            for (const int p : t.presets)
                if (presets()[p].name == unit) {
                    QVERIFY2(listedUnder.isEmpty(), qPrintable(unit)); // once only
                    listedUnder = t.name;
                }
        }
        // For a unit the edition lacks, the expected term is None and the unit must not be listed.
        QCOMPARE(listedUnder, term);
        QStringList sorted = order;
        QStringList pupils;
        for (const char16_t* t : {G1a, G1b, G2a, G2b, G3a, G3b, G4a, G4b, G5a, G5b, G6a})
            pupils << QString::fromUtf16(t);
        // Sorts by position in a pupil's order. Order equals sorted only when the terms were
        // already listed that way.
        std::sort(sorted.begin(), sorted.end(), [&](const QString& x, const QString& y) {
            return pupils.indexOf(x) < pupils.indexOf(y);
        });
        QCOMPARE(order, sorted);
    }

    // The names of the presets before the units still find a sheet: the unit that took the
    // name's place, or the old recipe where no unit did.
    void oldNamesStillWork_data() {
        QTest::addColumn<QString>("old");
        QTest::addColumn<QString>("unit");
        const auto row = [](const char16_t* old, const char16_t* unit) {
            const QString name = QString::fromUtf16(old);
            QTest::newRow(qPrintable(name)) << name << QString::fromUtf16(unit);
        };
        row(u"20以内进位加法", u"20以内的进位加法");
        row(u"20以内退位减法", u"20以内的退位减法");
        row(u"10以内加减法", u"10以内的加、减法");
        row(u"2～6的乘法口诀", u"1～6的表内乘法");
        row(u"两步混合运算", u"混合运算");
        row(u"整百整千数加减", u"整百、整千数加减法");
        row(u"除数是整十数的除法", u"除数是整十数的口算除法");
        // Some old names map to themselves: no unit took their place, and the old recipe remains.
        row(u"表内乘法", u"表内乘法");
        row(u"20以内求未知数", u"20以内求未知数");
    }

    void oldNamesStillWork() {
        QFETCH(QString, old);
        QFETCH(QString, unit);
        const auto place = presetNamed(old);
        QVERIFY(place);
        QCOMPARE(presets()[*place].name, unit);
        // The found preset must still make a sheet, from seed 1.
        QVERIFY(makePresetSheet(*place, 1).sheet);
    }
};

// Runs the tests under QCoreApplication, with no widgets.
QTEST_GUILESS_MAIN(PresetsTest)
#include "tst_presets.moc"
