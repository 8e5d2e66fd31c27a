/*
 * Works a question step by step as a pupil would: secondFirst picks which step comes first, whole
 * gives a step's value unless it is a negative difference or an inexact or zero-divisor quotient,
 * and each check feeds the first step's value into the second.
 */
#include "steps.h"

#include <optional>
#include <utility>

namespace {

bool timesOrDivide(Operator op) {
    return op == Operator::Times || op == Operator::Divide;
}

bool trivial(Operator op, qint64 a, qint64 b) {
    switch (op) {
    case Operator::Plus:
        return a == 0 || b == 0;
    case Operator::Minus:
        return b == 0 || a == b;
    case Operator::Times:
        return a == 0 || b == 0 || a == 1 || b == 1;
    case Operator::Divide:
        return b == 1 || a == 0;
    }
    return false;
}

// A step's value when it is a whole number: no negative difference, no inexact quotient.
std::optional<qint64> whole(Operator op, qint64 a, qint64 b) {
    switch (op) {
    case Operator::Plus:
        return a + b;
    case Operator::Minus:
        return a < b ? std::nullopt : std::optional(a - b);
    case Operator::Times:
        return a * b;
    case Operator::Divide:
        return b == 0 || a % b != 0 ? std::nullopt : std::optional(a / b);
    }
    return std::nullopt;
}

// Whether the step in the second place is done first.
bool secondFirst(const Question& q) {
    // Explicit brackets decide the order; without them the second step comes first only when it is
    // × or ÷ and the first is not, so 2 + 3 × 4 works 3 × 4 first.
    if (q.brackets != Brackets::None) return q.brackets == Brackets::Second;
    return timesOrDivide(q.operators[1]) && !timesOrDivide(q.operators[0]);
}

} // namespace

bool hasTrivialStep(const Question& q) {
    const auto& n = q.numbers;
    if (q.count == 2) return trivial(q.operators[0], n[0], n[1]);
    if (secondFirst(q)) {
        const auto inner = whole(q.operators[1], n[1], n[2]);
        return trivial(q.operators[1], n[1], n[2]) ||
               (inner && trivial(q.operators[0], n[0], *inner));
    }
    const auto inner = whole(q.operators[0], n[0], n[1]);
    // The outer step is judged only when the inner one has a whole value: 5 - 7 + 0 has none, so
    // its + 0 is not counted.
    return trivial(q.operators[0], n[0], n[1]) || (inner && trivial(q.operators[1], *inner, n[2]));
}

bool bracketsNeeded(const Question& q) {
    Question plain = q;
    plain.brackets = Brackets::None;
    const auto& n = q.numbers;
    std::optional<qint64> value;
    if (secondFirst(plain)) {
        if (const auto inner = whole(q.operators[1], n[1], n[2]))
            value = whole(q.operators[0], n[0], *inner);
    } else if (const auto inner = whole(q.operators[0], n[0], n[1])) {
        value = whole(q.operators[1], *inner, n[2]);
    }
    // A missing bracket-free value counts as needing brackets: for 10 - (8 - 5), 10 - 8 = 2, then
    // 2 - 5 has no whole value.
    return !value || *value != valueOf(q).value;
}
