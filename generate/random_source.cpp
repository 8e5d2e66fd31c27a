#include "generate/random_source.h"

#include <random>

namespace {

qint64 drawFrom(std::mt19937_64& engine, qint64 a, qint64 b) {
    if (b < a) return a;
    return std::uniform_int_distribution<qint64>(a, b)(engine);
}

class EntropyRandom final : public RandomSource {
public:
    void reseed() override {
        std::random_device entropy;
        std::seed_seq seeds{entropy(), entropy(), entropy(), entropy()};
        m_engine.seed(seeds);
    }
    qint64 randomInRange(qint64 a, qint64 b) override { return drawFrom(m_engine, a, b); }

private:
    std::mt19937_64 m_engine{std::random_device{}()};
};

class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(quint64 seed) : m_seeds(seed), m_engine(seed) {}
    void reseed() override { m_engine.seed(m_seeds()); }
    qint64 randomInRange(qint64 a, qint64 b) override { return drawFrom(m_engine, a, b); }

private:
    std::mt19937_64 m_seeds;
    std::mt19937_64 m_engine;
};

} // namespace

std::unique_ptr<RandomSource> makeEntropyRandom() {
    return std::make_unique<EntropyRandom>();
}

std::unique_ptr<RandomSource> makeSeededRandom(quint64 seed) {
    return std::make_unique<SeededRandom>(seed);
}
