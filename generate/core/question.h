#pragma once

#include "base/core/rational.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

// One question of a sheet: two or three whole numbers with the signs between them, at most one
// pair of brackets, and perhaps one number left out for the pupil to find. The grid's
// "a op b = □" is its simplest case.

enum class Operator : quint8 { Plus, Minus, Times, Divide };
inline constexpr int OperatorCount = 4;

// Where the one pair of brackets stands in a three-number question.
enum class Brackets : quint8 {
    None,
    First,  // (a op b) op c
    Second, // a op (b op c)
};

struct Question {
    int count = 2; // numbers: 2 or 3
    std::array<qint64, 3> numbers{};
    std::array<Operator, 2> operators{}; // operators[1] only with three numbers
    Brackets brackets = Brackets::None;
    int missing = -1; // the number left out for the pupil, or -1
    // A question of decimals or fractions: number i is numbers[i] / denominators[i] in lowest
    // terms, written as its kind says. Whole-number questions keep every denominator 1.
    std::array<qint64, 3> denominators{1, 1, 1};
    std::optional<NumberKind> kind;

    friend bool operator==(const Question&, const Question&) = default;
};

// What the pupil writes: the value, or a quotient and its remainder.
struct Answer {
    qint64 value = 0;
    qint64 remainder = 0;
    friend bool operator==(const Answer&, const Answer&) = default;
};

// A two-number question "a op b".
Question twoNumbers(qint64 left, Operator op, qint64 right);

// A two-number question of decimals or fractions.
Question exactTwoNumbers(const Rational& left, Operator op, const Rational& right, NumberKind kind);
// Number i of the question, exact.
Rational numberAt(const Question& question, int i);
void setNumber(Question& question, int i, const Rational& value);

// The 50 questions of a sheet, in slot order.
inline constexpr int SheetQuestionCount = 50;
using SheetQuestions = std::array<Question, SheetQuestionCount>;

// The sign as the sheet shows it: "+", "-", "×", "÷".
const QString& operatorText(Operator op);
// The sign a label shows, read back; nothing for any other text.
std::optional<Operator> operatorOf(const QString& text);

// The value of the expression with every number shown, × and ÷ before + and -, brackets first.
// Exact in 64 bits: a quotient is truncated toward zero, a division by zero and a result beyond
// 64 bits give 0. A two-number division also gives its remainder.
Answer valueOf(const Question& question);

// The exact value of the expression with every number shown, by the same order as valueOf;
// nothing for a division by zero or a value beyond 64 bits. A division's value is its exact
// quotient.
std::optional<Rational> exactValueOf(const Question& question);
// The exact number the pupil is asked for: the left-out number, or else the value.
std::optional<Rational> exactAnswerOf(const Question& question);
// A number as a question of that kind writes it: "0.45", "3/4", "1又1/4"; a whole number as
// itself.
QString exactNumberText(const Rational& value, std::optional<NumberKind> kind);

// The pupil's answer as a key writes it: "12", "0.45", "1又1/4"; without a remainder.
QString pupilAnswerText(const Question& question);

// True when the operation done first is the one in the second place (a op (b op c)).
bool secondDoneFirst(const Question& question);

// The number the pupil is asked for: the left-out number, or else the value (with remainder).
Answer pupilAnswer(const Question& question);

// The left-out number worked back from the result the question shows; nothing when more than
// one whole number, or none, would do ("0 × □ = 0").
std::optional<qint64> solveMissing(const Question& question, qint64 shownResult);

// True when a two-number division leaves a remainder, which the pupil writes after "……".
bool hasRemainder(const Question& question);

// True when the question can be set out as 竖式: two whole numbers or decimals, none of them
// negative or left out, a difference not below 0, and a division of whole numbers by more than 0.
bool hasVerticalForm(const Question& question);

// The expression as its label shows it: "(23 - 15) × 4 =", "7 + □ = 12", "17 ÷ 5 =".
QString expressionText(const Question& question);
// The question as a worksheet prints it, with the boxes: "17 ÷ 5 = □……□", "7 + □ = 12".
QString sheetText(const Question& question);
// The whole equation for the answer key: "17 ÷ 5 = 3……2", "7 + 5 = 12".
QString keyText(const Question& question);

// An expression label of decimals or fractions read back ("0.3 + 1.25 =", "1/2 × 3/4 ="), the
// kind taken from what it shows; nothing for any other text, a left-out number among them.
std::optional<Question> readExactExpression(const QString& text);

// An expression label read back: the question and, for a left-out number, the result it shows.
// The numbers of a question with a left-out number hold 0 in its place.
struct ShownQuestion {
    Question question;
    qint64 shownResult = 0;
};
std::optional<ShownQuestion> readExpression(const QString& text);
