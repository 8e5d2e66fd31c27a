/*
 * Works out the expected answer of a question and judges a typed answer against it, using the
 * shared reading and arithmetic helpers. A sign read from the operator label wins over the mode,
 * and fallbackOperator is asked only when the label shows none. The expression form reads the
 * whole label and either evaluates it or solves for the boxed number. The exact verdict turns
 * whyNotWritten's three outcomes into right or wrong, with a reason.
 */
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
    // Combined has no single sign, so a signless label there gets no operator and the answer comes
    // out 0.
    case OperationMode::Combined:
        return std::nullopt;
    }
    // Reached only for a value outside the listed cases.
    return std::nullopt;
}

} // namespace

qint64 expectedAnswer(OperationMode mode, const QString& operatorText, qint64 left, qint64 right) {
    const auto shown = operatorOf(operatorText);
    const auto op = shown ? shown : fallbackOperator(mode);
    // With no sign from either the label or the mode, the answer is 0 rather than a guess.
    if (!op) return 0;
    return valueOf(twoNumbers(left, *op, right)).value;
}

bool isRightAnswer(const QString& answerText, qint64 expected) {
    const std::optional<qint64> answer = readWholeNumber(answerText);
    // An unreadable answer gives no value and is therefore wrong, even when 0 is expected.
    return answer && *answer == expected;
}

std::optional<Answer> expectedAnswer(const QString& expression) {
    const auto shown = readExpression(expression);
    if (!shown) return std::nullopt;
    // A negative missing index means no box was left out, so the value itself, with any remainder,
    // is the answer.
    if (shown->question.missing < 0) return valueOf(shown->question);
    const auto missing = solveMissing(shown->question, shown->shownResult);
    if (!missing) return std::nullopt;
    // A solved box never carries a remainder, so it is 0.
    return Answer{*missing, 0};
}

ExactVerdict judgeExactAnswer(const QString& answerText, const Rational& expected,
                              NumberKind kind) {
    const std::optional<QString> why = whyNotWritten(answerText, expected, kind);
    // No reason means the answer is not equal, so it is wrong with an empty reason; an empty
    // reason means equal and written as asked.
    if (!why) return {};
    return {why->isEmpty(), *why};
}
