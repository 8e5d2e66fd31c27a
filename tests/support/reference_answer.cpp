#include "reference_answer.h"

#include <limits>

qint64 referenceAnswer(OperationMode mode, const QString& sign, qint64 a, qint64 b) {
    using Wide = __int128;
    const Wide x = a;
    const Wide y = b;
    Wide result = 0;
    switch (mode) {
    case OperationMode::Addition:
        result = x + y;
        break;
    case OperationMode::Subtraction:
        result = x - y;
        break;
    case OperationMode::MixedAddSubtract:
        result = sign == QStringLiteral("+") ? x + y : x - y;
        break;
    case OperationMode::Multiplication:
        result = x * y;
        break;
    case OperationMode::Division:
        result = y == 0 ? 0 : x / y;
        break;
    case OperationMode::MixedMultiplyDivide:
        result = sign == QStringLiteral("×") ? x * y : (y == 0 ? 0 : x / y);
        break;
    }
    if (result > std::numeric_limits<qint64>::max() || result < std::numeric_limits<qint64>::min())
        return 0;
    return qint64(result);
}
