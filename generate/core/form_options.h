#pragma once

#include "base/core/operation_mode.h"
#include "generate/core/digit_pairs.h"
#include "generate/core/question.h"

#include <QtGlobal>

#include <optional>

// A recipe is everything but the seed that decides a sheet's questions: the mode, the two range
// values as read (their meaning follows the mode, as the range labels say) and the form options.
// The types alone live here, so that the option table and the recipe's rules can both use them.

// The signs a three-number question may use, one bit per Operator.
using OperatorSet = quint8;
inline constexpr OperatorSet AllOperators = 0b1111;
constexpr OperatorSet operatorBit(Operator op) {
    return OperatorSet(1u << unsigned(op));
}

// What a number of a two-number question looks like: 两位数, 整十数 … Any leaves it to the range.
enum class NumberShape : quint8 {
    Any,
    OneDigit,        // 0 … 9
    TwoDigits,       // 10 … 99
    ThreeDigits,     // 100 … 999
    WholeTens,       // 10, 20 … 990
    WholeHundreds,   // 100, 200 … 9900
    HundredsAndTens, // 110 … 990 with a tens digit: 350, not 300
    Round,           // 整十、整百、整千数: one digit and one to three zeros, 10 … 9000
};
inline constexpr int NumberShapeCount = 8;

// A group of the multiplication table (乘法口诀) for × and ÷.
enum class TimesTables : quint8 {
    Any,
    TwoToSix,    // both factors 2 … 6
    SevenToNine, // the larger factor 7 … 9, the other 2 … 9
    All,         // both factors 2 … 9 (表内)
};

// The numbers one place of a two-number question may take besides its shape: low … high, or
// from low up to the tab's range. Both at most RangeBoundLargest, so that a code holds them.
struct NumberRange {
    qint64 low = 0;
    std::optional<qint64> high;

    friend bool operator==(const NumberRange&, const NumberRange&) = default;
};
inline constexpr qint64 RangeBoundLargest = 62;

// The numbers of a sheet: whole, or decimals and fractions, their questions drawn by a
// generator of their own.
enum class NumberStyle : quint8 {
    Whole,
    Decimals,        // up to `size` decimal places (1 or 2), at least one number not whole
    SameDenominator, // fractions of one denominator a question, up to `size` (2 … 100)
    AnyDenominator,  // fractions of any denominators up to `size`
};
struct NumberRecipe {
    NumberStyle style = NumberStyle::Whole;
    int size = 0;
    friend bool operator==(const NumberRecipe&, const NumberRecipe&) = default;
};
inline constexpr int MostDecimalPlaces = 2;
inline constexpr int LeastDenominator = 2;
inline constexpr int MostDenominator = 100;

struct FormOptions {
    ColumnRule carry = ColumnRule::Any;  // the + questions of addition and mixed +/-
    ColumnRule borrow = ColumnRule::Any; // the - questions of subtraction and mixed +/-
    bool within = false;                 // every sum at most the largest value
    bool remainder = false;              // division: every question leaves a remainder
    bool quotientBound = false;          // division: no quotient above the largest divisor (表内)
    bool blank = false;                  // one number left out, the result shown
    OperatorSet operators = AllOperators; // three-number questions only
    bool brackets = false;  // three-number questions only: one pair that changes the order
    bool noTrivial = false; // no + 0, - 0, a - a, × 0, × 1, 1 ×, ÷ 1, 0 ÷ b
    bool distinct = false;  // no two questions of a sheet alike, where the recipe allows
    NumberShape first = NumberShape::Any;   // two-number questions: the number shown first
    NumberShape second = NumberShape::Any;  // and the one shown second
    TimesTables tables = TimesTables::Any;  // ×, ÷: factors, or divisor and quotient; also the
                                            // × and ÷ steps of three numbers
    std::optional<NumberRange> firstRange;  // two-number questions: the number shown first
    std::optional<NumberRange> secondRange; // and the one shown second
    std::optional<qint64> resultLow;        // two numbers: no result (sum, difference …) below it
    OperatorSet secondSigns = 0;            // three numbers: the second sign's set; 0 the same
    NumberShape quotient = NumberShape::Any; // division: the quotient's shape
    bool digitsDivisible = false; // division: every digit of the dividend divides by the divisor
    bool eitherOrder = false;     // two numbers: each question also with its numbers swapped
    // Decimals or fractions: not in the option table, since the codes write them in a field of
    // their own.
    NumberRecipe numbers;

    friend bool operator==(const FormOptions&, const FormOptions&) = default;
};

// The options one by one, for the places that must handle each of them.
enum class FormOption : int {
    Carry,
    Borrow,
    Within,
    Remainder,
    QuotientBound,
    Blank,
    Operators,
    Brackets,
    NoTrivial,
    Distinct,
    FirstShape,
    SecondShape,
    Tables,
    FirstRange,
    SecondRange,
    ResultLow,
    SecondSigns,
    QuotientShape,
    DigitsDivisible,
    EitherOrder,
    Numbers,     // the 题型 menu's 数的类型
    Decimals,    // --decimals
    Fractions,   // --fractions
    Denominator, // --denominator, the largest
};
inline constexpr int FormOptionCount = 24;

struct Recipe {
    OperationMode mode = OperationMode::Addition;
    qint64 max = 0; // the integer reading of 编辑框_最大
    qint64 min = 0; // the integer reading of 编辑框_最小
    FormOptions options;

    friend bool operator==(const Recipe&, const Recipe&) = default;
};
