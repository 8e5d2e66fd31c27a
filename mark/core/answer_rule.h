#pragma once

#include "base/core/operation_mode.h"
#include "base/core/rational.h"
#include "generate/core/question.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// The expected answer of one question, worked out again from what its labels show. The sign
// the question shows decides: "+" adds, "-" subtracts, "×" multiplies and "÷" divides, whatever
// tab is selected, so a sheet still on screen after a tab change is marked by its own questions.
// A label that shows none of the four (only an empty one, before the first worksheet) falls
// back on the mode: the single-operation modes apply their operation, the mixed ones subtract
// or divide, and three numbers give 0.
//
// Worked out with the question model's own arithmetic (valueOf): exact in 64-bit integers, a
// quotient truncated toward zero, and a division by zero or a result beyond 64 bits (which only
// hand-typed operands can produce) giving 0 rather than a wrapped value.
qint64 expectedAnswer(OperationMode mode, const QString& operatorText, qint64 left, qint64 right);

// The expected answer of a question from its expression label ("(23 - 15) × 4 =", "7 + □ = 12",
// "17 ÷ 5 ="): the left-out number, or else the value, with the remainder of a two-number
// division, by the same arithmetic as above. Nothing when the text is no question, or its
// left-out number is not one whole number.
std::optional<Answer> expectedAnswer(const QString& expression);

// An answer is right only when its box holds a whole number equal to the expected answer: an
// empty, blank, non-numeric or fractional answer is wrong.
bool isRightAnswer(const QString& answerText, qint64 expected);

// The verdict on an answer that need not be whole: right when it equals the expected value and
// is written as the book asks (a decimal without a zero at its end, a fraction in lowest terms,
// a whole number as a whole number, decimals on a decimal sheet and fractions on a fraction
// sheet). An equal answer written otherwise is wrong, and says why for the 错题本.
struct ExactVerdict {
    bool right = false;
    QString why; // empty unless the answer is equal but not written as asked
};
ExactVerdict judgeExactAnswer(const QString& answerText, const Rational& expected, NumberKind kind);
