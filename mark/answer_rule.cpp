/*
 * Works out one question's expected answer from its mode, operator text and two operands in 64-bit
 * integers. Each arithmetic helper gives 0 in place of an overflowed or undefined result, so
 * overflow and division by zero both come out as 0.
 */
#include "mark/answer_rule.h"

#include <QtNumeric>

#include <limits>

namespace {

// The mixed modes compare the operator text exactly with these; any other text takes the second
// operation.
const QString Plus = QStringLiteral("+");
const QString Times = QStringLiteral("×");

qint64 add(qint64 a, qint64 b) {
    qint64 result = 0;
    // When the sum would not fit in qint64, the answer is 0 rather than the wrapped value.
    return qAddOverflow(a, b, &result) ? 0 : result;
}

qint64 subtract(qint64 a, qint64 b) {
    qint64 result = 0;
    return qSubOverflow(a, b, &result) ? 0 : result;
}

qint64 multiply(qint64 a, qint64 b) {
    qint64 result = 0;
    return qMulOverflow(a, b, &result) ? 0 : result;
}

qint64 divide(qint64 a, qint64 b) {
    // The one quotient that does not fit: the smallest value divided by -1.
    if (b == 0 || (a == std::numeric_limits<qint64>::min() && b == -1)) return 0;
    // For example, -7 / 2 gives -3.
    return a / b; // C++ division truncates toward zero
}

} // namespace

qint64 expectedAnswer(int mode, const QString& operatorText, qint64 left, qint64 right) {
    switch (mode) {
    case ModeIndex::Addition:
        return add(left, right);
    case ModeIndex::Subtraction:
        return subtract(left, right);
    case ModeIndex::MixedAddSub:
        // "−", an empty string or any other text subtracts.
        return operatorText == Plus ? add(left, right) : subtract(left, right);
    case ModeIndex::Multiplication:
        return multiply(left, right);
    case ModeIndex::Division:
        return divide(left, right);
    case ModeIndex::MixedMulDiv:
        return operatorText == Times ? multiply(left, right) : divide(left, right);
    // A mode outside the six also answers 0.
    default:
        return 0;
    }
}
