#include "generate/core/question_pool.h"

#include <algorithm>
#include <tuple>

namespace {

// Draws of an even retry before a pool gives up on finding anything.
constexpr int RetryLimit = 100000;

// The most pairs a filtered pool tries one by one.
constexpr quint64 MostTriedPairs = quint64(1) << 20;
// The pairs a filtered pool too big to try looks at, in a fixed walk, before it is drawn from.
constexpr quint64 ProbedPairs = 20000;

} // namespace

bool isTrivial(Operator op, qint64 left, qint64 right) {
    switch (op) {
    case Operator::Plus:
        return left == 0 || right == 0;
    case Operator::Minus:
        return right == 0 || left == right;
    case Operator::Times:
        return left == 0 || right == 0 || left == 1 || right == 1;
    case Operator::Divide:
        return right == 1 || left == 0;
    }
    return false;
}

std::optional<Question> QuestionPool::draw(RandomSource& random, std::set<quint64>* used,
                                           quint64* drawn) {
    if (const auto total = count()) {
        if (*total == 0) return std::nullopt;
        if (!used) return at(quint64(random.randomInRange(0, qint64(*total - 1))));
        if (used->size() >= *total) used->clear();
        quint64 rank = quint64(random.randomInRange(0, qint64(*total - used->size() - 1)));
        for (const quint64 taken : *used) {
            if (taken > rank) break;
            ++rank;
        }
        used->insert(rank);
        if (drawn) *drawn = rank;
        return at(rank);
    }
    for (int tries = 0; tries < RetryLimit; ++tries)
        if (auto q = retry(random)) return q;
    return std::nullopt;
}

PrefixSums::Place PrefixSums::find(quint64 index) const {
    const auto it = std::upper_bound(m_through.begin(), m_through.end(), index);
    const size_t entry = size_t(it - m_through.begin());
    const quint64 before = entry == 0 ? 0 : m_through[entry - 1];
    return {entry, index - before};
}

FilteredPool::FilteredPool(NumberSet a, NumberSet b, Make make, bool eitherOrder)
    : m_a(std::move(a)), m_b(std::move(b)), m_make(std::move(make)), m_eitherOrder(eitherOrder) {
    if (!listed()) return;
    const auto tryAll = [this](const NumberSet& first, const NumberSet& second) {
        for (quint64 i = 0; i < first.size(); ++i)
            for (quint64 j = 0; j < second.size(); ++j)
                if (auto q = m_make(first.at(i), second.at(j))) m_listed.push_back(*q);
    };
    tryAll(m_a, m_b);
    if (m_eitherOrder) {
        tryAll(m_b, m_a);
        const auto order = [](const Question& x, const Question& y) {
            return std::tie(x.numbers[0], x.numbers[1], x.operators[0]) <
                   std::tie(y.numbers[0], y.numbers[1], y.operators[0]);
        };
        const auto same = [](const Question& x, const Question& y) {
            return x.numbers == y.numbers && x.operators == y.operators;
        };
        std::sort(m_listed.begin(), m_listed.end(), order);
        m_listed.erase(std::unique(m_listed.begin(), m_listed.end(), same), m_listed.end());
    }
    m_triedAll = true;
}

bool FilteredPool::listed() const {
    const quint64 pairs = m_a.size() * m_b.size() * (m_eitherOrder ? 2 : 1);
    return m_a.size() <= MostTriedPairs && m_b.size() <= MostTriedPairs && pairs <= MostTriedPairs;
}

bool FilteredPool::possible() {
    if (m_triedAll) return !m_listed.empty();
    if (m_a.size() == 0 || m_b.size() == 0) return false;
    // Too many to try: a fixed walk, which takes no draw, finds a question in any pool that can
    // fill a sheet in time; one that finds none is taken as holding none.
    if (!m_probed) {
        m_probed = true;
        // Spread over both sets as even draws would be, so that a pool found possible so is
        // also drawn from in time.
        const auto spread = [](quint64 i) {
            quint64 z = i * 0x9E3779B97F4A7C15ULL;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            return z ^ (z >> 31);
        };
        for (quint64 i = 0; i < ProbedPairs && !m_probeFound; ++i)
            m_probeFound = m_make(m_a.at(spread(2 * i + 1) % m_a.size()),
                                  m_b.at(spread(2 * i + 2) % m_b.size()))
                               .has_value();
    }
    return m_probeFound;
}

std::optional<quint64> FilteredPool::count() {
    if (m_triedAll) return m_listed.size();
    return std::nullopt;
}

std::optional<Question> FilteredPool::retry(RandomSource& random) {
    if (m_a.size() == 0 || m_b.size() == 0) return std::nullopt;
    const bool swapped = m_eitherOrder && random.randomInRange(0, 1) == 1;
    const NumberSet& first = swapped ? m_b : m_a;
    const NumberSet& second = swapped ? m_a : m_b;
    const qint64 x = first.at(quint64(random.randomInRange(0, qint64(first.size()) - 1)));
    const qint64 y = second.at(quint64(random.randomInRange(0, qint64(second.size()) - 1)));
    return m_make(x, y);
}
