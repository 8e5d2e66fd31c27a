#include "generate/core/question_generator.h"

#include "app/core/readings.h"
#include "generate/core/random_source.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int Slots = 50;
constexpr int Operands = 100;

bool isLeft(int k) {
    return k % 2 != 0;
}

// One of ten equally likely choices, alternating between the two texts.
const QString& drawOperator(RandomSource& random, const QString& odd, const QString& even) {
    return random.randomInRange(1, 10) % 2 != 0 ? odd : even;
}

// The largest quotient q in [1, maxInt] whose product with the divisor stays within the limit.
// Every q from 1 up to it fits and none above it does, so drawing from that range directly
// gives each fitting quotient the same chance as drawing candidates until one fits, without
// the wait: a divisor close to the limit leaves a single fitting quotient among millions.
qint64 largestQuotient(qint64 divisor, double limit, qint64 maxInt) {
    if (divisor <= 0) return maxInt; // no product can pass the limit
    const auto fits = [&](qint64 q) {
        return double(q) * double(divisor) - limit <= RangeTolerance;
    };
    qint64 q = Trunc(std::floor((limit + RangeTolerance) / double(divisor)));
    q = std::max<qint64>(0, std::min(q, maxInt));
    // The division may round across a whole number; settle the bound on the product test itself.
    while (q < maxInt && fits(q + 1))
        ++q;
    while (q > 0 && !fits(q))
        --q;
    return q;
}

// The dividend of a division slot: a whole multiple of the divisor within the limit.
qint64 drawDividend(RandomSource& random, qint64 divisor, double limit, qint64 maxInt) {
    const qint64 quotient = random.randomInRange(1, largestQuotient(divisor, limit, maxInt));
    return quotient * divisor;
}

void fillAddition(QuestionTexts& sheet, const RangeReadings& range, RandomSource& random) {
    sheet.operators.fill(OperatorText::Plus);
    for (int k = 1; k <= Operands; ++k) {
        random.reseed();
        sheet.operands[k - 1] = numberToText(random.randomInRange(range.minInt, range.maxInt));
    }
}

// Subtraction and mixed addition/subtraction: a "-" slot draws its right operand below its
// left one, so the difference is positive unless the left operand sits on the lower bound.
void fillAddSubtractOperands(QuestionTexts& sheet, const RangeReadings& range,
                             RandomSource& random) {
    const qint64 low = Trunc(range.minNum);
    const qint64 high = Trunc(range.maxNum);
    qint64 left = 0;
    for (int k = 1; k <= Operands; ++k) {
        random.reseed();
        const bool belowLeft = !isLeft(k) && sheet.operators[k / 2 - 1] == OperatorText::Minus;
        const qint64 value = random.randomInRange(low, belowLeft ? left - 1 : high);
        if (isLeft(k)) left = value;
        sheet.operands[k - 1] = numberToText(value);
    }
}

void fillSubtraction(QuestionTexts& sheet, const RangeReadings& range, RandomSource& random) {
    sheet.operators.fill(OperatorText::Minus);
    fillAddSubtractOperands(sheet, range, random);
}

void fillMixedAddSubtract(QuestionTexts& sheet, const RangeReadings& range, RandomSource& random) {
    for (QString& op : sheet.operators)
        op = drawOperator(random, OperatorText::Plus, OperatorText::Minus);
    fillAddSubtractOperands(sheet, range, random);
}

void fillMultiplication(QuestionTexts& sheet, const RangeReadings& range, RandomSource& random) {
    sheet.operators.fill(OperatorText::Times);
    for (int k = 1; k <= Operands; ++k) {
        random.reseed();
        const double bound = isLeft(k) ? range.maxNum : range.minNum;
        sheet.operands[k - 1] = numberToText(random.randomInRange(0, Trunc(bound)));
    }
}

// Every divisor is drawn first, then each slot's dividend in slot order; nothing is reseeded.
void fillDivision(QuestionTexts& sheet, const RangeReadings& range, RandomSource& random) {
    sheet.operators.fill(OperatorText::Divide);
    std::array<qint64, Slots> divisors{};
    for (qint64& divisor : divisors)
        divisor = random.randomInRange(1, range.minInt);
    const double limit = double(range.maxInt);
    for (int s = 1; s <= Slots; ++s) {
        const qint64 divisor = divisors[s - 1];
        sheet.operands[2 * s - 2] =
            numberToText(drawDividend(random, divisor, limit, range.maxInt));
        sheet.operands[2 * s - 1] = numberToText(divisor);
    }
}

// Operators first, then both operands of every slot as a multiplication, then the dividend of
// each "÷" slot in slot order in place of the multiplicand.
void fillMixedMultiplyDivide(QuestionTexts& sheet, const RangeReadings& range,
                             RandomSource& random) {
    for (QString& op : sheet.operators)
        op = drawOperator(random, OperatorText::Times, OperatorText::Divide);

    std::array<qint64, Operands> values{};
    for (int k = 1; k <= Operands; ++k) {
        random.reseed();
        values[k - 1] = isLeft(k) ? random.randomInRange(0, Trunc(range.maxNum))
                                  : random.randomInRange(1, Trunc(range.minNum));
    }
    for (int s = 1; s <= Slots; ++s) {
        if (sheet.operators[s - 1] == OperatorText::Divide)
            values[2 * s - 2] = drawDividend(random, values[2 * s - 1], range.maxNum, range.maxInt);
    }
    for (int k = 1; k <= Operands; ++k)
        sheet.operands[k - 1] = numberToText(values[k - 1]);
}

} // namespace

std::optional<QuestionTexts> generateQuestions(OperationMode mode, const RangeReadings& range,
                                               RandomSource& random) {
    using Fill = void (*)(QuestionTexts&, const RangeReadings&, RandomSource&);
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
    case OperationMode::Combined: // three numbers do not fit the grid's labels
        break;
    }
    if (!fill) return std::nullopt;
    QuestionTexts sheet;
    fill(sheet, range, random);
    return sheet;
}
