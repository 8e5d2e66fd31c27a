#include "mark/core/answer_rule.h"

#include "base/core/readings.h"

namespace {

// The sign a label without a known sign falls back on: the single-operation modes their own,
// the mixed ones subtract or divide.
std::optional<Operator> fallbackOperator(OperationMode mode) {
    switch (mode) {
    case OperationMode::Addition:
        return Operator::Plus;
    case OperationMode::Subtraction:
    case OperationMode::MixedAddSubtract:
        return Operator::Minus;
    case OperationMode::Multiplication:
        return Operator::Times;
    case OperationMode::Division:
    case OperationMode::MixedMultiplyDivide:
        return Operator::Divide;
    case OperationMode::Combined:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

qint64 expectedAnswer(OperationMode mode, const QString& operatorText, qint64 left, qint64 right) {
    const auto shown = operatorOf(operatorText);
    const auto op = shown ? shown : fallbackOperator(mode);
    if (!op) return 0;
    return valueOf(twoNumbers(left, *op, right)).value;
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

namespace {

// Whether a number written in this form belongs on a sheet of this kind.
bool formFits(NumberForm form, NumberKind kind) {
    switch (form) {
    case NumberForm::Whole:
        return true;
    case NumberForm::Decimal:
        return kind == NumberKind::Decimal;
    case NumberForm::Fraction:
    case NumberForm::Mixed:
        return kind == NumberKind::Fraction;
    }
    return false;
}

} // namespace

ExactVerdict judgeExactAnswer(const QString& answerText, const Rational& expected,
                              NumberKind kind) {
    const std::optional<TypedNumber> typed = readTypedNumber(answerText);
    if (!typed || typed->value != expected) return {};
    if (!formFits(typed->form, kind))
        return {false, kind == NumberKind::Decimal ? WriteAsDecimal : WriteAsFraction};
    if (!typed->notSimplest.isEmpty()) return {false, typed->notSimplest};
    return {true, QString()};
}
