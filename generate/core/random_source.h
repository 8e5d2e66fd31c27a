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

// The generator behind every sheet: one seed fixes every draw, and each reseed takes the next
// seed of a sequence that the first one fixes. Nothing but 64-bit unsigned arithmetic, and a
// bounded draw of its own, so a seed gives the same questions with every compiler, standard
// library and machine: a sheet code printed today brings back the same sheet anywhere later.
std::unique_ptr<RandomSource> makeSeededRandom(quint64 seed);

// Where the seed of each new sheet comes from.
class SeedSource {
public:
    virtual ~SeedSource() = default;
    virtual quint64 next() = 0;
};

// The program's seeds: fresh from the system's entropy source, one per sheet.
std::unique_ptr<SeedSource> makeSystemSeeds();

// A fixed sequence of seeds, for tests and benchmarks.
std::unique_ptr<SeedSource> makeSeedSequence(quint64 start);
