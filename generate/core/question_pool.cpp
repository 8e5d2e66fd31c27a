#include "generate/core/question_pool.h"

#include <algorithm>

namespace {

// Draws of an even retry before a pool gives up on finding anything.
constexpr int RetryLimit = 100000;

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
