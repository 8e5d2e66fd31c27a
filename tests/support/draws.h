#pragma once

// Generation seen from its random source: a source that records every call, and the worksheet
// that a mode makes of the draws it recorded, worked out here from the order in which each mode
// draws, independently of the generator.

#include "base/core/operation_mode.h"
#include "generate/core/random_source.h"

#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <vector>

struct Draw {
    qint64 low = 0;
    qint64 high = 0;
    qint64 value = 0;
};

// Passes every call on to a seeded source and records it. Scripted values, while there are any,
// answer the next draws in place of the seeded source (its bounds are still recorded).
class RecordingRandom final : public RandomSource {
public:
    explicit RecordingRandom(quint64 seed = 7);

    void reseed() override;
    qint64 randomInRange(qint64 a, qint64 b) override;

    // Forgets what was recorded; the seeded sequence goes on.
    void clear();

    QString log;               // one letter per call: R a reseed, d a draw
    std::vector<Draw> draws;   // every draw, in order
    std::deque<qint64> script; // values for the next draws

private:
    std::unique_ptr<RandomSource> m_inner;
};

// The 100 operand texts, then the 50 operator texts, of the worksheet that the mode makes of
// these draws: the operators of a mixed mode first, an odd draw giving "+" or "×" and an even
// one "-" or "÷"; then the operands in label order; in division, the 50 divisors first and then
// a quotient per slot; in mixed multiplication and division, a quotient per "÷" slot after all
// operands, which makes that slot's left operand the product of quotient and divisor.
QStringList sheetFromDraws(OperationMode mode, const std::vector<Draw>& draws);
