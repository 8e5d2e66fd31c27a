/*
 * Works each answer in 128-bit integers so that a sum, difference or product of two 64-bit
 * operands cannot wrap before the range check; the sign text is tried first, and the mode decides
 * only when the sign matches none of the four.
 */
#include "reference_answer.h"

#include <limits>

qint64 referenceAnswer(OperationMode mode, const QString& sign, qint64 a, qint64 b) {
    using Wide = __int128;
    const Wide x = a;
    const Wide y = b;
    const auto divide = [](Wide n, Wide d) { return d == 0 ? Wide(0) : n / d; };
    Wide result = 0;
    if (sign == QStringLiteral("+"))
        result = x + y;
    else if (sign == QStringLiteral("-"))
        result = x - y;
    else if (sign == QStringLiteral("×"))
        result = x * y;
    else if (sign == QStringLiteral("÷"))
        result = divide(x, y);
    else if (mode == OperationMode::Addition)
        result = x + y;
    else if (mode == OperationMode::Multiplication)
        result = x * y;
    else if (mode == OperationMode::Division || mode == OperationMode::MixedMultiplyDivide)
        result = divide(x, y);
    else
        result = x - y;
    // Example: 2^32 × 2^32 gives 2^64, above qint64's maximum, so the question expects 0; so does
    // the lowest qint64 ÷ -1, whose quotient is 2^63.
    if (result > std::numeric_limits<qint64>::max() || result < std::numeric_limits<qint64>::min())
        return 0;
    return qint64(result);
}
