#pragma once

#include "generate/core/number_shapes.h"
#include "generate/core/question.h"
#include "generate/core/random_source.h"
#include "generate/core/recipe_questions.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

// What the pools of two numbers, of division and of three numbers share: the pool itself, the
// listed pool, the trivial steps and the running totals that find the i-th question.

// An operation no pupil needs to work out: + 0, - 0, a - a, × 0, × 1, 1 ×, ÷ 1, 0 ÷ b.
bool isTrivial(Operator op, qint64 left, qint64 right);

// All questions of one kind that a recipe allows. A pool that can count its questions finds
// the i-th one at once, so a draw is one even index; the others retry an even draw from a
// wider set until it fits, which is just as even.
class QuestionPool {
public:
    virtual ~QuestionPool() = default;
    virtual bool possible() = 0;
    // The number of questions, when the pool counts them.
    virtual std::optional<quint64> count() { return std::nullopt; }
    virtual Question at(quint64) { return {}; }
    virtual std::optional<Question> retry(RandomSource&) { return std::nullopt; }

    // An even draw; with a list of ranks already used, one of the others (all, once none is
    // left), and its rank in drawn. Nothing only when the pool holds no question.
    std::optional<Question> draw(RandomSource& random, std::set<quint64>* used,
                                 quint64* drawn = nullptr);
};

using Pools = std::vector<std::unique_ptr<QuestionPool>>;

// Every question of a small kind, listed (a group of the multiplication table, a small signed
// range): counted like the others, so that distinct questions run out only when the kind has.
class ListedPool final : public QuestionPool {
public:
    explicit ListedPool(std::vector<Question> questions) : m_questions(std::move(questions)) {}
    bool possible() override { return !m_questions.empty(); }
    std::optional<quint64> count() override { return m_questions.size(); }
    Question at(quint64 index) override { return m_questions[size_t(index)]; }

private:
    std::vector<Question> m_questions;
};

// A kind drawn by retrying is listed where its retries range over at most this many draws.
inline constexpr qint64 SmallRetrySpace = 4096;

// A kind drawn by retrying, listed where it is small and the draws list such kinds.
template <typename Pool> std::unique_ptr<QuestionPool> listedIfSmall(Pool pool, DrawRules draws) {
    if (draws == DrawRules::Spaced && pool.small()) return std::make_unique<ListedPool>(pool.all());
    return std::make_unique<Pool>(std::move(pool));
}

// Entries of whole weights one after another, as running totals: the entry an index in
// [0, total) falls in and how far into it, by one binary search. An entry of weight 0 is never
// found.
class PrefixSums {
public:
    void add(quint64 weight) { m_through.push_back(total() + weight); }
    quint64 total() const { return m_through.empty() ? 0 : m_through.back(); }
    size_t size() const { return m_through.size(); }

    struct Place {
        size_t entry;
        quint64 offset;
    };
    Place find(quint64 index) const;

private:
    std::vector<quint64> m_through; // the weight up to and including each entry
};

// Two-number questions from the pairs of two sets of numbers, each pair made into a question or
// left out by a rule: every pair tried and the questions listed where the sets are small enough,
// else an even pair drawn until one makes a question. With eitherOrder, the pairs with the first
// number from the second set and the second from the first too, each question once.
class FilteredPool final : public QuestionPool {
public:
    using Make = std::function<std::optional<Question>(qint64 first, qint64 second)>;
    FilteredPool(NumberSet a, NumberSet b, Make make, bool eitherOrder);

    bool possible() override;
    std::optional<quint64> count() override;
    Question at(quint64 index) override { return m_listed[size_t(index)]; }
    std::optional<Question> retry(RandomSource& random) override;

private:
    bool listed() const;

    NumberSet m_a, m_b;
    Make m_make;
    bool m_eitherOrder;
    std::vector<Question> m_listed;
    bool m_triedAll = false;
    bool m_probed = false, m_probeFound = false;
};
