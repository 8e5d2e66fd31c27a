#include "generate/core/random_source.h"

#include <array>
#include <cerrno>
#include <random>

#if __has_include(<sys/random.h>)
#include <sys/random.h>
#define VEVUZOV_HAVE_GETRANDOM 1
#endif

namespace {

// SplitMix64: a 64-bit state and a strong output mix, fully defined by its few lines of
// unsigned arithmetic. Seeding is one assignment, which matters because generation reseeds
// before nearly every operand.
class SplitMix64 {
public:
    explicit SplitMix64(quint64 seed = 0) : m_state(seed) {}
    void seed(quint64 seed) { m_state = seed; }
    quint64 operator()() {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

private:
    quint64 m_state = 0;
};

// An integer from a to b, every value equally likely, by plain unsigned arithmetic. An empty
// range (b < a) gives a: a subtraction whose left operand sits on the lower bound gets the right
// operand equal to it (difference 0, never an operand outside the typed range), and the divisor
// and multiplier range [1, minInt] with minInt below 1 gives 1, never a division by zero.
qint64 drawBetween(SplitMix64& engine, qint64 a, qint64 b) {
    if (b < a) return a;
    const quint64 span = quint64(b) - quint64(a) + 1; // 0: all 2^64 values
    if (span == 0) return qint64(engine());
    if (span <= 0xFFFFFFFFULL) {
        // Every range of 32-bit operands: the high half of a 32-bit draw times the span (Lemire's
        // multiply and shift), drawn again in the rare case that its low half falls below
        // 2^32 mod span, where some results would come up once more often than others.
        quint64 product = (engine() >> 32) * span;
        if (quint32(product) < span) {
            const quint64 favoured = (0x100000000ULL - span) % span;
            while ((product & 0xFFFFFFFFULL) < favoured)
                product = (engine() >> 32) * span;
        }
        return qint64(quint64(a) + (product >> 32));
    }
    // Wider ranges: a remainder, drawn again below 2^64 mod span for the same reason.
    const quint64 favoured = (0 - span) % span;
    quint64 x = engine();
    while (x < favoured)
        x = engine();
    return qint64(quint64(a) + x % span);
}

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(quint64 seed) : m_seeds(seed) { reseed(); }
    void reseed() override { m_engine.seed(m_seeds()); }
    qint64 randomInRange(qint64 a, qint64 b) override { return drawBetween(m_engine, a, b); }

private:
    SplitMix64 m_seeds;
    SplitMix64 m_engine;
};

class SystemSeeds final : public SeedSource {
public:
    quint64 next() override {
        // Fetched 32 at a time: a call to the system costs more than the rest of a sheet's draws.
        if (m_next == m_seeds.size()) refill();
        return m_seeds[m_next++];
    }

private:
    void refill() {
        m_next = 0;
#ifdef VEVUZOV_HAVE_GETRANDOM
        // A call cut short by a signal is made again.
        ssize_t got = 0;
        do
            got = getrandom(m_seeds.data(), sizeof m_seeds, 0);
        while (got < 0 && errno == EINTR);
        if (got == ssize_t(sizeof m_seeds)) return;
#endif
        std::random_device device;
        for (quint64& seed : m_seeds)
            seed = (quint64(device()) << 32) ^ device();
    }

    std::array<quint64, 32> m_seeds{};
    size_t m_next = m_seeds.size();
};

class SeedSequence final : public SeedSource {
public:
    explicit SeedSequence(quint64 start) : m_seeds(start) {}
    quint64 next() override { return m_seeds(); }

private:
    SplitMix64 m_seeds;
};

} // namespace

std::unique_ptr<RandomSource> makeSeededRandom(quint64 seed) {
    return std::make_unique<SeededRandom>(seed);
}

std::unique_ptr<SeedSource> makeSystemSeeds() {
    return std::make_unique<SystemSeeds>();
}

std::unique_ptr<SeedSource> makeSeedSequence(quint64 start) {
    return std::make_unique<SeedSequence>(start);
}
