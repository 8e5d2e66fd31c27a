#include "generate/core/question_generator.h"

#include "generate/core/random_source.h"

#include <algorithm>

namespace {

constexpr int Slots = SheetQuestionCount;
constexpr int Operands = 2 * Slots;

// The operands in label order: slot q's left operand at k = 2q - 1, its right at 2q.
using OperandValues = std::array<qint64, Operands>;
using Operators = std::array<Operator, Slots>;

bool isLeft(int k) {
    return k % 2 != 0;
}

// One of ten equally likely choices, alternating between the two signs.
Operator drawOperator(RandomSource& random, Operator odd, Operator even) {
    return random.randomInRange(1, 10) % 2 != 0 ? odd : even;
}

// The dividend of a division slot: a whole multiple of the divisor up to the largest value.
// Every quotient from 1 up to max / divisor fits and none above it does, so drawing from that
// range directly gives each fitting quotient the same chance as drawing candidates until one
// fits, without the wait. A divisor below 1 cannot pass the limit with any quotient up to max.
qint64 drawDividend(RandomSource& random, qint64 divisor, qint64 max) {
    const qint64 largest = divisor <= 0 ? max : max / divisor;
    return random.randomInRange(1, largest) * divisor;
}

struct Draw {
    Operators operators{};
    OperandValues operands{};
};

void fillAddition(Draw& sheet, qint64 max, qint64 min, RandomSource& random) {
    sheet.operators.fill(Operator::Plus);
    for (qint64& operand : sheet.operands) {
        random.reseed();
        operand = random.randomInRange(min, max);
    }
}

// Subtraction and mixed addition/subtraction: a "-" slot draws its right operand below its
// left one, so the difference is positive unless the left operand sits on the lower bound.
void fillAddSubtractOperands(Draw& sheet, qint64 max, qint64 min, RandomSource& random) {
    qint64 left = 0;
    for (int k = 1; k <= Operands; ++k) {
        random.reseed();
        const bool belowLeft = !isLeft(k) && sheet.operators[k / 2 - 1] == Operator::Minus;
        const qint64 value = random.randomInRange(min, belowLeft ? left - 1 : max);
        if (isLeft(k)) left = value;
        sheet.operands[k - 1] = value;
    }
}

void fillSubtraction(Draw& sheet, qint64 max, qint64 min, RandomSource& random) {
    sheet.operators.fill(Operator::Minus);
    fillAddSubtractOperands(sheet, max, min, random);
}

void fillMixedAddSubtract(Draw& sheet, qint64 max, qint64 min, RandomSource& random) {
    for (Operator& op : sheet.operators)
        op = drawOperator(random, Operator::Plus, Operator::Minus);
    fillAddSubtractOperands(sheet, max, min, random);
}

void fillMultiplication(Draw& sheet, qint64 max, qint64 min, RandomSource& random) {
    sheet.operators.fill(Operator::Times);
    for (int k = 1; k <= Operands; ++k) {
        random.reseed();
        sheet.operands[k - 1] = random.randomInRange(0, isLeft(k) ? max : min);
    }
}

// Every divisor is drawn first, then each slot's dividend in slot order; nothing is reseeded.
void fillDivision(Draw& sheet, qint64 max, qint64 min, RandomSource& random) {
    sheet.operators.fill(Operator::Divide);
    std::array<qint64, Slots> divisors{};
    for (qint64& divisor : divisors)
        divisor = random.randomInRange(1, min);
    for (int s = 1; s <= Slots; ++s) {
        const qint64 divisor = divisors[s - 1];
        sheet.operands[2 * s - 2] = drawDividend(random, divisor, max);
        sheet.operands[2 * s - 1] = divisor;
    }
}

// Operators first, then both operands of every slot as a multiplication, then the dividend of
// each "÷" slot in slot order in place of the multiplicand.
void fillMixedMultiplyDivide(Draw& sheet, qint64 max, qint64 min, RandomSource& random) {
    for (Operator& op : sheet.operators)
        op = drawOperator(random, Operator::Times, Operator::Divide);
    for (int k = 1; k <= Operands; ++k) {
        random.reseed();
        sheet.operands[k - 1] =
            isLeft(k) ? random.randomInRange(0, max) : random.randomInRange(1, min);
    }
    for (int s = 1; s <= Slots; ++s) {
        if (sheet.operators[s - 1] == Operator::Divide)
            sheet.operands[2 * s - 2] = drawDividend(random, sheet.operands[2 * s - 1], max);
    }
}

} // namespace

std::optional<SheetQuestions> generateQuestions(OperationMode mode, qint64 max, qint64 min,
                                                RandomSource& random) {
    using Fill = void (*)(Draw&, qint64, qint64, RandomSource&);
    Fill fill = nullptr;
    switch (mode) {
    case OperationMode::Addition:
        fill = fillAddition;
        break;
    case OperationMode::Subtraction:
        fill = fillSubtraction;
        break;
    case OperationMode::MixedAddSubtract:
        fill = fillMixedAddSubtract;
        break;
    case OperationMode::Multiplication:
        fill = fillMultiplication;
        break;
    case OperationMode::Division:
        fill = fillDivision;
        break;
    case OperationMode::MixedMultiplyDivide:
        fill = fillMixedMultiplyDivide;
        break;
    case OperationMode::Combined: // three numbers have draws of their own
        break;
    }
    if (!fill) return std::nullopt;
    Draw draw;
    fill(draw, max, min, random);
    SheetQuestions questions;
    for (int s = 0; s < Slots; ++s)
        questions[size_t(s)] = twoNumbers(draw.operands[size_t(2 * s)], draw.operators[size_t(s)],
                                          draw.operands[size_t(2 * s + 1)]);
    return questions;
}
