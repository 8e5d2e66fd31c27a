#include "generate/random_source.h"

#include <array>
#include <cerrno>
#include <random>

#if __has_include(<sys/random.h>)
#include <sys/random.h>
#define VEVUZOV_HAVE_GETRANDOM 1
#endif

namespace {

// SplitMix64: a 64-bit state and a strong output mix. Seeding is one assignment, which matters
// because the generator is reseeded before nearly every operand; a Mersenne Twister would
// spend far longer filling its 312 words of state than a label takes to change its text.
class SplitMix64 {
public:
    using result_type = quint64;
    static constexpr result_type min() { return 0; }
    static constexpr result_type max() { return ~result_type(0); }

    void seed(quint64 seed) { m_state = seed; }
    result_type operator()() {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

private:
    quint64 m_state = 0;
};

// Generation passes its bounds as it works them out, so a range may be empty (b < a); it gives a.
// A subtraction whose left operand sits on the lower bound thus gets a right operand equal to
// it (a difference of 0, never an operand outside the typed range), and the divisor and
// multiplier range [1, minInt] with minInt below 1 gives 1, never a division by zero.
qint64 drawFrom(SplitMix64& engine, qint64 a, qint64 b) {
    if (b < a) return a;
    return std::uniform_int_distribution<qint64>(a, b)(engine);
}

// Seeds straight from the kernel's entropy pool, fetched a batch at a time so that a reseed
// costs a copy rather than a system call. Every seed is used once.
class EntropySeeds {
public:
    quint64 next() {
        if (m_next == m_seeds.size()) refill();
        return m_seeds[m_next++];
    }

private:
    void refill() {
#ifdef VEVUZOV_HAVE_GETRANDOM
        // One call serves several worksheets; a call cut short by a signal is resumed.
        auto* bytes = reinterpret_cast<char*>(m_seeds.data());
        size_t filled = 0;
        while (filled < sizeof m_seeds) {
            const ssize_t got = getrandom(bytes + filled, sizeof m_seeds - filled, 0);
            if (got > 0)
                filled += size_t(got);
            else if (got == 0 || errno != EINTR)
                break;
        }
        if (filled == sizeof m_seeds) {
            m_next = 0;
            return;
        }
#endif
        std::random_device device;
        for (quint64& seed : m_seeds)
            seed = (quint64(device()) << 32) ^ device();
        m_next = 0;
    }

    std::array<quint64, 512> m_seeds{};
    size_t m_next = m_seeds.size();
};

class EntropyRandom final : public RandomSource {
public:
    EntropyRandom() { reseed(); }
    void reseed() override { m_engine.seed(m_seeds.next()); }
    qint64 randomInRange(qint64 a, qint64 b) override { return drawFrom(m_engine, a, b); }

private:
    EntropySeeds m_seeds;
    SplitMix64 m_engine;
};

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(quint64 seed) {
        m_seeds.seed(seed);
        reseed();
    }
    void reseed() override { m_engine.seed(m_seeds()); }
    qint64 randomInRange(qint64 a, qint64 b) override { return drawFrom(m_engine, a, b); }

private:
    SplitMix64 m_seeds;
    SplitMix64 m_engine;
};

} // namespace

std::unique_ptr<RandomSource> makeEntropyRandom() {
    return std::make_unique<EntropyRandom>();
}

std::unique_ptr<RandomSource> makeSeededRandom(quint64 seed) {
    return std::make_unique<SeededRandom>(seed);
}
