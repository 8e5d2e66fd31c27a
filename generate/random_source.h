#pragma once

#include <QtGlobal>

#include <memory>

// Where generation takes its numbers from. It reseeds the source before each operand and draws
// every number from a closed range.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // Starts afresh from a seed that the source chooses itself.
    virtual void reseed() = 0;

    // An integer from a to b, both ends included. An empty range (b < a) gives a, so that a
    // subtraction whose left operand sits on the lower bound gets a difference of 0, and the
    // divisor range [1, 0] gives 1, never a division by zero.
    virtual qint64 randomInRange(qint64 a, qint64 b) = 0;
};

// The program's source: every reseed takes a new seed from the system's entropy source, so a
// reseed before each draw still gives varied operands and a new worksheet on every click.
std::unique_ptr<RandomSource> makeEntropyRandom();

// A reproducible source for tests and benchmarks: reseeds continue a sequence fixed by seed.
std::unique_ptr<RandomSource> makeSeededRandom(quint64 seed);
