#include "mark/core/answer_rule.h"

#include "app/core/readings.h"

#include <QtNumeric>

#include <limits>

namespace {

qint64 add(qint64 a, qint64 b) {
    qint64 result = 0;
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
    return a / b; // C++ division truncates toward zero
}

} // namespace

qint64 expectedAnswer(OperationMode mode, const QString& operatorText, qint64 left, qint64 right) {
    if (operatorText == OperatorText::Plus) return add(left, right);
    if (operatorText == OperatorText::Minus) return subtract(left, right);
    if (operatorText == OperatorText::Times) return multiply(left, right);
    if (operatorText == OperatorText::Divide) return divide(left, right);
    switch (mode) {
    case OperationMode::Addition:
        return add(left, right);
    case OperationMode::Subtraction:
    case OperationMode::MixedAddSubtract:
        return subtract(left, right);
    case OperationMode::Multiplication:
        return multiply(left, right);
    case OperationMode::Division:
    case OperationMode::MixedMultiplyDivide:
        return divide(left, right);
    case OperationMode::Combined:
        return 0;
    }
    return 0;
}

bool isRightAnswer(const QString& answerText, qint64 expected) {
    const std::optional<qint64> answer = readWholeNumber(answerText);
    return answer && *answer == expected;
}

std::optional<Answer> expectedAnswer(const QString& expression) {
    const auto shown = readExpression(expression);
    if (!shown) return std::nullopt;
    if (shown->question.missing < 0) return valueOf(shown->question);
    const auto missing = solveMissing(shown->question, shown->shownResult);
    if (!missing) return std::nullopt;
    return Answer{*missing, 0};
}
