#include "generate/core/recipe_questions.h"

#include "base/core/readings.h"
#include "generate/core/digit_pairs.h"
#include "generate/core/number_shapes.h"
#include "generate/core/question_generator.h"
#include "generate/core/random_source.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace {

// Draws of an even retry before a pool gives up on finding anything.
constexpr int RetryLimit = 100000;
// Draws spent on finding a question unlike those before it, where the pool cannot count.
constexpr int RepeatTries = 200;

// An operation no pupil needs to work out: + 0, - 0, a - a, × 0, × 1, 1 ×, ÷ 1, 0 ÷ b.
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
                                 quint64* drawn = nullptr) {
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
};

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
constexpr qint64 SmallRetrySpace = 4096;

// Sums and differences of numbers at least 0, column by column.
class DigitPool final : public QuestionPool {
public:
    explicit DigitPool(const DigitPairBounds& bounds)
        : m_pairs(bounds), m_op(bounds.subtract ? Operator::Minus : Operator::Plus) {}
    bool possible() override { return m_pairs.count() > 0; }
    std::optional<quint64> count() override { return m_pairs.count(); }
    Question at(quint64 index) override {
        const auto [x, y] = m_pairs.pairAt(index);
        return twoNumbers(x, m_op, y);
    }

private:
    DigitPairs m_pairs;
    Operator m_op;
};

// Sums and differences where the smallest value is below 0 (no carry or borrow then): drawn
// from the whole square of the range, of which they fill at least a good part.
class SignedPool final : public QuestionPool {
public:
    SignedPool(Operator op, qint64 low, qint64 high, bool within, bool noTrivial)
        : m_op(op), m_low(low), m_high(high), m_within(within), m_noTrivial(noTrivial) {}
    bool possible() override { return true; } // low < 0 < high: low + low and high - low fit
    std::optional<Question> retry(RandomSource& random) override {
        const qint64 a = random.randomInRange(m_low, m_high);
        const qint64 b = random.randomInRange(m_low, m_high);
        if (!fits(a, b)) return std::nullopt;
        return twoNumbers(a, m_op, b);
    }
    bool small() const {
        const qint64 span = m_high - m_low + 1; // up to 2^32: its square is checked by a division
        return span <= SmallRetrySpace / span;
    }
    std::vector<Question> all() const {
        std::vector<Question> questions;
        for (qint64 a = m_low; a <= m_high; ++a)
            for (qint64 b = m_low; b <= m_high; ++b)
                if (fits(a, b)) questions.push_back(twoNumbers(a, m_op, b));
        return questions;
    }

private:
    bool fits(qint64 a, qint64 b) const {
        if (m_op == Operator::Plus && m_within && a + b > m_high) return false;
        if (m_op == Operator::Minus && b >= a) return false;
        return !(m_noTrivial && isTrivial(m_op, a, b));
    }

    Operator m_op;
    qint64 m_low, m_high;
    bool m_within, m_noTrivial;
};

// Products of two factors from two sets: ranges, or the numbers of a shape.
class ProductPool final : public QuestionPool {
public:
    ProductPool(NumberSet a, NumberSet b) : m_a(std::move(a)), m_b(std::move(b)) {}
    bool possible() override { return m_a.size() > 0 && m_b.size() > 0; }
    std::optional<quint64> count() override { return m_a.size() * m_b.size(); }
    Question at(quint64 index) override {
        return twoNumbers(m_a.at(index / m_b.size()), Operator::Times, m_b.at(index % m_b.size()));
    }

private:
    NumberSet m_a, m_b;
};

// Whole quotients: a divisor b from its range and a quotient q from 1 to quotientMax with
// b × q at most the largest dividend. The divisors run in blocks over which the number of
// quotients stays the same, so the blocks (at most about 2√max of them) count every question.
class QuotientPool final : public QuestionPool {
public:
    QuotientPool(qint64 bLow, qint64 bHigh, qint64 dividendMax, qint64 quotientMax) {
        bHigh = std::min(bHigh, dividendMax);
        for (qint64 b = std::max<qint64>(1, bLow); b <= bHigh;) {
            const qint64 fit = dividendMax / b;
            const qint64 end = std::min(bHigh, dividendMax / fit);
            const qint64 quotients = std::min(fit, quotientMax);
            if (quotients > 0) {
                m_blocks.push_back({b, quotients, m_total});
                m_total += quint64(end - b + 1) * quint64(quotients);
            }
            b = end + 1;
        }
    }
    bool possible() override { return m_total > 0; }
    std::optional<quint64> count() override { return m_total; }
    Question at(quint64 index) override {
        const auto block =
            std::prev(std::upper_bound(m_blocks.begin(), m_blocks.end(), index,
                                       [](quint64 i, const Block& b) { return i < b.before; }));
        const quint64 offset = index - block->before;
        const qint64 b = block->first + qint64(offset / quint64(block->quotients));
        const qint64 q = 1 + qint64(offset % quint64(block->quotients));
        return twoNumbers(b * q, Operator::Divide, b);
    }

private:
    struct Block {
        qint64 first;
        qint64 quotients;
        quint64 before;
    };
    std::vector<Block> m_blocks;
    quint64 m_total = 0;
};

// Whole quotients as above where the divisors would run in too many blocks to list: divisors
// in bands from 2^k to 2^(k+1) - 1, each band weighed by its size times the most quotients any
// of its divisors allows; a band by weight, a divisor and a quotient up to that most, kept when
// the divisor allows the quotient. Every (b, q) has the same chance, and at least about a third
// of the draws are kept.
class WideQuotientPool final : public QuestionPool {
public:
    WideQuotientPool(qint64 bLow, qint64 bHigh, qint64 dividendMax, qint64 quotientMax)
        : m_dividendMax(dividendMax), m_quotientMax(quotientMax) {
        bHigh = std::min(bHigh, dividendMax);
        for (qint64 first = std::max<qint64>(1, bLow); first <= bHigh;) {
            const qint64 last = std::min(bHigh, 2 * first - 1);
            const qint64 most = std::min(quotientMax, dividendMax / first);
            m_total += quint64(last - first + 1) * quint64(most);
            m_bands.push_back({first, last, most, m_total});
            first = last + 1;
        }
    }
    bool possible() override { return m_total > 0; }
    std::optional<Question> retry(RandomSource& random) override {
        const quint64 pick = quint64(random.randomInRange(0, qint64(m_total - 1)));
        const auto band = std::upper_bound(m_bands.begin(), m_bands.end(), pick,
                                           [](quint64 p, const Band& b) { return p < b.through; });
        const qint64 b = random.randomInRange(band->first, band->last);
        const qint64 q = random.randomInRange(1, band->most);
        if (q > std::min(m_quotientMax, m_dividendMax / b)) return std::nullopt;
        return twoNumbers(b * q, Operator::Divide, b);
    }

private:
    struct Band {
        qint64 first, last, most;
        quint64 through; // the total weight up to and including this band
    };
    std::vector<Band> m_bands;
    quint64 m_total = 0;
    qint64 m_dividendMax, m_quotientMax;
};

// Whole quotients, counted where their divisors run in few blocks.
std::unique_ptr<QuestionPool> quotientPool(qint64 bLow, qint64 bHigh, qint64 dividendMax,
                                           qint64 quotientMax) {
    constexpr qint64 ListedDivisors = 2000;
    if (std::min(bHigh, dividendMax) - bLow < ListedDivisors || dividendMax < ListedDivisors)
        return std::make_unique<QuotientPool>(bLow, bHigh, dividendMax, quotientMax);
    return std::make_unique<WideQuotientPool>(bLow, bHigh, dividendMax, quotientMax);
}

// Whole quotients by the divisors of a shape (除数是整十数): each listed divisor b with its
// quotients from 1 to quotientMax, b × q at most the largest dividend.
class DivisorListPool final : public QuestionPool {
public:
    DivisorListPool(const std::vector<qint64>& divisors, qint64 dividendMax, qint64 quotientMax) {
        for (const qint64 b : divisors) {
            const qint64 quotients = std::min(quotientMax, dividendMax / b);
            if (quotients <= 0) continue;
            m_total += quint64(quotients);
            m_divisors.push_back({b, m_total});
        }
    }
    bool possible() override { return m_total > 0; }
    std::optional<quint64> count() override { return m_total; }
    Question at(quint64 index) override {
        const auto it = std::upper_bound(m_divisors.begin(), m_divisors.end(), index,
                                         [](quint64 i, const Divisor& d) { return i < d.through; });
        const quint64 before = it == m_divisors.begin() ? 0 : std::prev(it)->through;
        const qint64 q = 1 + qint64(index - before);
        return twoNumbers(it->divisor * q, Operator::Divide, it->divisor);
    }

private:
    struct Divisor {
        qint64 divisor;
        quint64 through; // the questions up to and including this divisor's
    };
    std::vector<Divisor> m_divisors;
    quint64 m_total = 0;
};

// Whole quotients by the dividends of a shape (整百数 ÷ 一位数): each listed dividend with those
// of its divisors that the divisor set holds and that leave a quotient up to quotientMax. A
// dividend is at most 9900, so its divisors are found by trying up to its square root.
class DividendListPool final : public QuestionPool {
public:
    DividendListPool(const std::vector<qint64>& dividends, NumberSet divisors, qint64 quotientMax)
        : m_divisors(std::move(divisors)), m_quotientMax(quotientMax) {
        for (const qint64 a : dividends) {
            m_total += quint64(divisorsOf(a, std::nullopt).first);
            m_dividends.push_back({a, m_total});
        }
    }
    bool possible() override { return m_total > 0; }
    std::optional<quint64> count() override { return m_total; }
    Question at(quint64 index) override {
        const auto it =
            std::upper_bound(m_dividends.begin(), m_dividends.end(), index,
                             [](quint64 i, const Dividend& d) { return i < d.through; });
        const quint64 before = it == m_dividends.begin() ? 0 : std::prev(it)->through;
        const qint64 b = divisorsOf(it->dividend, qint64(index - before)).second;
        return twoNumbers(it->dividend, Operator::Divide, b);
    }

private:
    // How many divisors of a fit, and the one of the given place among them, in a fixed order.
    std::pair<qint64, qint64> divisorsOf(qint64 a, std::optional<qint64> place) const {
        qint64 found = 0;
        const auto sought = [&](qint64 b) { // counts b when it fits
            if (!m_divisors.contains(b) || a / b > m_quotientMax) return false;
            return place == found++;
        };
        for (qint64 d = 1; d * d <= a; ++d) {
            if (a % d != 0) continue;
            if (sought(d)) return {found, d};
            if (d * d != a && sought(a / d)) return {found, a / d};
        }
        return {found, 0};
    }

    struct Dividend {
        qint64 dividend;
        quint64 through;
    };
    NumberSet m_divisors;
    qint64 m_quotientMax;
    std::vector<Dividend> m_dividends;
    quint64 m_total = 0;
};

// Divisions with a remainder: a whole quotient question b × q, and a remainder r from 1 to
// the largest divisor less 1, kept when r < b and b × q + r stays within the largest dividend.
// Every (b, q, r) is drawn with the same chance, so every kept question is too.
class RemainderPool final : public QuestionPool {
public:
    RemainderPool(qint64 bHigh, qint64 dividendMax, qint64 quotientMax)
        : m_quotients(quotientPool(2, bHigh, dividendMax - 1, quotientMax)), m_bHigh(bHigh),
          m_dividendMax(dividendMax) {}
    // The smallest such question is 3 ÷ 2 = 1……1.
    bool possible() override { return m_bHigh >= 2 && m_dividendMax >= 3; }
    std::optional<Question> retry(RandomSource& random) override {
        auto q = *m_quotients->draw(random, nullptr);
        const qint64 r = random.randomInRange(1, m_bHigh - 1);
        if (r >= q.numbers[1] || q.numbers[0] + r > m_dividendMax) return std::nullopt;
        q.numbers[0] += r;
        return q;
    }
    bool small() const {
        const auto quotients = m_quotients->count();
        const qint64 remainders = std::min(m_bHigh, m_dividendMax) - 1;
        if (!quotients || remainders < 1) return false; // too wide to count, or nothing to list
        return *quotients <= quint64(SmallRetrySpace / remainders);
    }
    // In the order of the whole quotient questions, then the remainders.
    std::vector<Question> all() const {
        std::vector<Question> questions;
        const auto total = m_quotients->count();
        for (quint64 i = 0; total && i < *total; ++i) {
            const Question q = m_quotients->at(i);
            for (qint64 r = 1; r < q.numbers[1] && q.numbers[0] + r <= m_dividendMax; ++r)
                questions.push_back(twoNumbers(q.numbers[0] + r, Operator::Divide, q.numbers[1]));
        }
        return questions;
    }

private:
    std::unique_ptr<QuestionPool> m_quotients;
    qint64 m_bHigh, m_dividendMax;
};

// One operation of a three-number question: whole, within [0, high], and not trivial when so
// asked.
std::optional<qint64> step(Operator op, qint64 left, qint64 right, qint64 high, bool noTrivial) {
    if (op == Operator::Divide && (right == 0 || left % right != 0)) return std::nullopt;
    if (noTrivial && isTrivial(op, left, right)) return std::nullopt;
    // Numbers up to 100: nothing overflows.
    qint64 value = 0;
    switch (op) {
    case Operator::Plus:
        value = left + right;
        break;
    case Operator::Minus:
        value = left - right;
        break;
    case Operator::Times:
        value = left * right;
        break;
    case Operator::Divide:
        value = left / right;
        break;
    }
    if (value < 0 || value > high) return std::nullopt;
    return value;
}

// The divisors of 1 … CombinedLargest, smallest first, worked out once: a sheet's divisions
// then need no trial of every divisor.
const std::vector<quint8>& divisorsOf(qint64 n) {
    static const auto table = [] {
        std::array<std::vector<quint8>, CombinedLargest + 1> divisors;
        for (qint64 d = 1; d <= CombinedLargest; ++d)
            for (qint64 m = d; m <= CombinedLargest; m += d)
                divisors[size_t(m)].push_back(quint8(d));
        return divisors;
    }();
    return table[size_t(n)];
}

// Pairs of numbers up to 100, two bytes each: a sheet lists them afresh, and small lists keep
// that quick.
using FirstSteps = std::vector<std::pair<quint8, quint8>>;
static_assert(CombinedLargest <= 255);

// The pairs of numbers in [low, high] that an operation takes to a whole result within
// [0, high]: the operation done first in a three-number question. At most 101 × 101 of them.
// values, when given, receives each pair's result.
FirstSteps firstSteps(Operator op, qint64 low, qint64 high, bool noTrivial,
                      std::vector<quint8>* values = nullptr) {
    FirstSteps pairs;
    const auto keep = [&](qint64 x, qint64 y) {
        const auto value = step(op, x, y, high, noTrivial);
        if (!value) return;
        pairs.emplace_back(quint8(x), quint8(y));
        if (values) values->push_back(quint8(*value));
    };
    // Only y from where the result can fit: y up to high - x for +, to x for -, to high / x
    // for ×; for ÷ only the multiples of y.
    if (op == Operator::Divide) {
        for (qint64 x = low; x <= high; ++x) {
            if (x == 0) {
                for (qint64 y = std::max<qint64>(1, low); y <= high; ++y)
                    keep(x, y);
                continue;
            }
            for (const quint8 y : divisorsOf(x))
                if (y >= low && y <= high) keep(x, y);
        }
        return pairs;
    }
    for (qint64 x = low; x <= high; ++x) {
        const qint64 top = op == Operator::Plus    ? high - x
                           : op == Operator::Minus ? x
                           : x == 0                ? high
                                                   : high / x;
        for (qint64 y = low; y <= std::min(high, top); ++y)
            keep(x, y);
    }
    return pairs;
}

// Three numbers with two signs; with brackets, the one pair that changes the order: around the
// first two when × or ÷ follows + or - ("(23 - 15) × 4"), else around the last two
// ("56 ÷ (3 + 4)", "30 - (12 - 5)").
Question threeNumberShape(Operator first, Operator second, bool brackets) {
    Question shape;
    shape.count = 3;
    shape.operators = {first, second};
    if (brackets) {
        const bool timesAfterPlus = (second == Operator::Times || second == Operator::Divide) &&
                                    (first == Operator::Plus || first == Operator::Minus);
        shape.brackets = timesAfterPlus ? Brackets::First : Brackets::Second;
    }
    return shape;
}

// When a pair of brackets changes nothing: taken away, the answer stays and every step stays
// whole. For (x op y) op z and z op (x op y), worked out sign by sign, it is a whole shape
// ("a + (b - c)" is "a + b - c") or one number of the brackets' own step, or the third number,
// being 0 or 1: "a - (b + 0)", "a × (b - c)" with a = 1, "(a + b) ÷ 1", "0 ÷ (b × c)".
struct UselessBrackets {
    bool always = false;
    int pairPlace = -1; // x (0) or y (1) of the step in brackets, at pairValue
    qint64 pairValue = 0;
    std::optional<qint64> third; // or the third number at this value

    static UselessBrackets of(const Question& shape) {
        const bool plusMinus[2] = {
            shape.operators[0] == Operator::Plus || shape.operators[0] == Operator::Minus,
            shape.operators[1] == Operator::Plus || shape.operators[1] == Operator::Minus};
        switch (shape.brackets) {
        case Brackets::None:
            return {};
        case Brackets::First: // (x ± y) × z or ÷ z: x = 0 or z = 1
            return {false, 0, 0, 1};
        case Brackets::Second: { // z op (x op' y)
            const Operator outer = shape.operators[0];
            if (plusMinus[0] == plusMinus[1] &&
                (outer == Operator::Plus || outer == Operator::Times))
                return {true, -1, 0, std::nullopt}; // a + (b ± c), a × (b × c), a × (b ÷ c)
            switch (outer) {
            case Operator::Minus: // a - (b ± 0)
                return {false, 1, 0, std::nullopt};
            case Operator::Times: // a × (b ± 0), 1 × (b ± c)
                return {false, 1, 0, 1};
            case Operator::Divide: // a ÷ (b ± 0); a ÷ (b × 1), a ÷ (b ÷ 1), 0 ÷ (b × c)
                return plusMinus[1] ? UselessBrackets{false, 1, 0, std::nullopt}
                                    : UselessBrackets{false, 1, 1, 0};
            case Operator::Plus:
                break;
            }
            return {};
        }
        }
        return {};
    }
    bool inPair(qint64 x, qint64 y) const {
        return always || (pairPlace >= 0 && (pairPlace == 0 ? x : y) == pairValue);
    }
    bool excludes(qint64 x, qint64 y, qint64 z) const {
        return inPair(x, y) || (third && z == *third);
    }
};

// The question of a shape with x and y for the step done first and z for the other, when
// both steps are whole, within [0, high] and, if so asked, not trivial.
std::optional<Question> threeNumbers(const Question& shape, qint64 x, qint64 y, qint64 z,
                                     qint64 high, bool noTrivial) {
    const bool secondFirst = secondDoneFirst(shape);
    Question q = shape;
    q.numbers = secondFirst ? std::array<qint64, 3>{z, x, y} : std::array<qint64, 3>{x, y, z};
    const Operator firstOp = secondFirst ? q.operators[1] : q.operators[0];
    const Operator secondOp = secondFirst ? q.operators[0] : q.operators[1];
    const auto inner = step(firstOp, x, y, high, noTrivial);
    if (!inner) return std::nullopt;
    const auto outer = secondFirst ? step(secondOp, z, *inner, high, noTrivial)
                                   : step(secondOp, *inner, z, high, noTrivial);
    if (!outer) return std::nullopt;
    return q;
}

// Three numbers with two given signs and, when asked, the one pair of brackets that changes
// the order. A question is an even draw of the first step's pair and an even third number,
// kept when the second step fits; where that almost never happens, every question is listed
// once and drawn from the list.
class ThreeNumberPool final : public QuestionPool {
public:
    // With listSmall, a narrow range is listed at once, so that a sheet of distinct questions
    // knows when a kind has no new question left.
    ThreeNumberPool(const Question& shape, qint64 low, qint64 high, bool noTrivial, bool listSmall,
                    const FirstSteps& firstPairs)
        : m_shape(shape), m_low(low), m_high(high), m_noTrivial(noTrivial),
          m_listSmall(listSmall && high - low < SmallRange), m_firstPairs(&firstPairs) {}

    bool possible() override { return decide() != Holds::Nothing; }
    std::optional<quint64> count() override {
        if (decide() == Holds::Listed) return m_listed.size();
        return std::nullopt;
    }
    Question at(quint64 index) override { return m_listed[size_t(index)]; }
    std::optional<Question> retry(RandomSource& random) override {
        const auto& [x, y] =
            (*m_firstPairs)[size_t(random.randomInRange(0, qint64(m_firstPairs->size()) - 1))];
        return build(x, y, random.randomInRange(m_low, m_high));
    }

private:
    static constexpr int QuickTries = 2000;
    static constexpr qint64 SmallRange = 16;

    enum class Holds { Undecided, Nothing, Listed, Drawn };
    // Whether the pool holds a question, decided once whatever is asked first: a quick look
    // finds one in most pools, which are then drawn by retries; the others are listed whole.
    Holds decide() {
        if (m_holds != Holds::Undecided) return m_holds;
        m_holds = Holds::Nothing;
        if (m_firstPairs->empty()) return m_holds;
        for (int tries = 0; tries < QuickTries && !m_listSmall; ++tries)
            if (probe()) return m_holds = Holds::Drawn;
        for (const auto& [x, y] : *m_firstPairs)
            for (qint64 z = m_low; z <= m_high; ++z)
                if (auto q = build(x, y, z)) m_listed.push_back(*q);
        return m_holds = m_listed.empty() ? Holds::Nothing : Holds::Listed;
    }

    // x, y for the first step, z the number the second step takes.
    std::optional<Question> build(qint64 x, qint64 y, qint64 z) const {
        return threeNumbers(m_shape, x, y, z, m_high, m_noTrivial);
    }
    // A fixed walk over the pairs and the third numbers, for the quick look only: it takes no
    // draw, so whether a pool is possible never changes the questions.
    std::optional<Question> probe() {
        const auto& [x, y] = (*m_firstPairs)[size_t(m_probe % m_firstPairs->size())];
        const qint64 z = m_low + qint64((m_probe * 7919) % quint64(m_high - m_low + 1));
        ++m_probe;
        return build(x, y, z);
    }

    Question m_shape;
    qint64 m_low, m_high;
    bool m_noTrivial;
    bool m_listSmall;
    const FirstSteps* m_firstPairs;
    std::vector<Question> m_listed;
    Holds m_holds = Holds::Undecided;
    quint64 m_probe = 0;
};

// Three numbers counted exactly: for every pair of the first step, the number of third numbers
// the second step takes, kept as running totals, so the i-th question is found by a binary
// search and a walk over the third numbers. A draw never gives up, and distinct questions run out
// only when the pool has.
class CountedThreeNumberPool final : public QuestionPool {
public:
    // values[i]: the value of the first step of firstPairs[i]; thirds[v]: how many third numbers
    // the second step takes after a first step of value v.
    // With useless, the questions whose brackets change nothing are left out.
    CountedThreeNumberPool(const Question& shape, qint64 low, qint64 high, bool noTrivial,
                           const FirstSteps& firstPairs, const std::vector<quint8>& values,
                           const std::vector<quint32>& thirds, const UselessBrackets& useless = {})
        : m_shape(shape), m_low(low), m_high(high), m_noTrivial(noTrivial),
          m_firstPairs(&firstPairs), m_values(&values), m_useless(useless) {
        // The third numbers after each value of the first step, less the one whose brackets
        // change nothing: worked out once a value rather than once a pair.
        for (qint64 v = 0; v <= high; ++v)
            m_after[size_t(v)] = thirds[size_t(v)] - (uselessThird(v) ? 1 : 0);
        m_before.reserve(firstPairs.size() / Stride + 1);
        for (size_t pair = 0; pair < firstPairs.size(); ++pair) {
            if (pair % Stride == 0) m_before.push_back(m_total);
            m_total += questionsAfter(pair);
        }
    }
    bool possible() override { return m_total > 0; }
    std::optional<quint64> count() override { return m_total; }
    Question at(quint64 index) override {
        // The last stretch that starts at or before the index, then pair by pair within it.
        const size_t stretch =
            size_t(std::upper_bound(m_before.begin(), m_before.end(), quint32(index)) -
                   m_before.begin()) -
            1;
        size_t pair = stretch * Stride;
        quint64 skip = index - m_before[stretch];
        while (skip >= questionsAfter(pair))
            skip -= questionsAfter(pair++);
        const auto& [x, y] = (*m_firstPairs)[pair];
        for (qint64 z = m_low; z <= m_high; ++z)
            if (auto q = build(x, y, z); q && !m_useless.excludes(x, y, z) && skip-- == 0)
                return *q;
        return m_shape; // not reached: the totals count exactly these
    }

    // The third numbers the outer step takes after a first step of each value 0 … high: "v op z"
    // or, with outerFirst, "z op v", every z in [low, high], as step() judges them.
    static std::vector<quint32> thirdsAfter(Operator outer, bool outerFirst, qint64 low,
                                            qint64 high, bool noTrivial) {
        std::vector<quint32> thirds(size_t(high + 1));
        for (qint64 v = 0; v <= high; ++v)
            thirds[size_t(v)] = quint32(thirdsAfter(outer, outerFirst, v, low, high, noTrivial));
        return thirds;
    }

private:
    // The whole numbers from a to b.
    static qint64 span(qint64 a, qint64 b) { return std::max<qint64>(0, b - a + 1); }

    // As above for one value v of the first step, worked out rather than tried (0 <= low).
    static qint64 thirdsAfter(Operator outer, bool outerFirst, qint64 v, qint64 low, qint64 high,
                              bool noTrivial) {
        switch (outer) {
        case Operator::Plus: // v + z or z + v up to high; nothing added to 0 or 0 added
            if (noTrivial && v == 0) return 0;
            return span(noTrivial ? std::max<qint64>(low, 1) : low, high - v);
        case Operator::Minus: {
            if (!outerFirst) { // v - z: z up to v; not z = 0 nor z = v
                const qint64 from = noTrivial ? std::max<qint64>(low, 1) : low;
                const qint64 count = span(from, std::min(high, v));
                return noTrivial && v >= from && v <= high ? count - 1 : count;
            }
            // z - v: z from v; not v = 0 nor z = v
            if (noTrivial && v == 0) return 0;
            const qint64 count = span(std::max(low, v), high);
            return noTrivial && v >= low && v <= high ? count - 1 : count;
        }
        case Operator::Times: // v × z up to high; neither 0 nor 1 when trivial ones are out
            if (noTrivial && v <= 1) return 0;
            if (v == 0) return span(low, high);
            return span(noTrivial ? std::max<qint64>(low, 2) : low, high / v);
        case Operator::Divide: {
            if (!outerFirst) { // v ÷ z: z divides v; not z = 1 nor v = 0
                if (v == 0) return noTrivial ? 0 : span(std::max<qint64>(low, 1), high);
                const qint64 from = std::max<qint64>(low, noTrivial ? 2 : 1);
                const auto& divisors = divisorsOf(v);
                return std::count_if(divisors.begin(), divisors.end(),
                                     [&](quint8 z) { return z >= from && z <= high; });
            }
            // z ÷ v: z a multiple of v; not v = 1 nor z = 0
            if (v == 0 || (noTrivial && v == 1)) return 0;
            const qint64 from = noTrivial ? std::max<qint64>(low, 1) : low;
            if (from > high) return 0;
            const qint64 below = from == 0 ? -1 : (from - 1) / v; // multiples below from
            return high / v - below;
        }
        }
        return 0;
    }

    std::optional<Question> build(qint64 x, qint64 y, qint64 z) const {
        return threeNumbers(m_shape, x, y, z, m_high, m_noTrivial);
    }

    // True when, after a first step of value v, the one third number whose brackets change
    // nothing is one the second step takes.
    bool uselessThird(qint64 v) const {
        const auto z = m_useless.third;
        if (!z || *z < m_low || *z > m_high) return false;
        const bool outerFirst = secondDoneFirst(m_shape);
        const Operator outer = m_shape.operators[outerFirst ? 0 : 1];
        return (outerFirst ? step(outer, *z, v, m_high, m_noTrivial)
                           : step(outer, v, *z, m_high, m_noTrivial))
            .has_value();
    }

    Question m_shape;
    qint64 m_low, m_high;
    bool m_noTrivial;
    const FirstSteps* m_firstPairs;
    // The questions of the pair at that place.
    quint32 questionsAfter(size_t pair) const {
        const auto& [x, y] = (*m_firstPairs)[pair];
        return m_useless.inPair(x, y) ? 0 : m_after[(*m_values)[pair]];
    }

    // The questions before every Stride-th pair: a running total for every pair would take the
    // sixteen pools of a sheet hundreds of kilobytes, which the C library hands back and faults in
    // again at every sheet.
    static constexpr size_t Stride = 64;

    const std::vector<quint8>* m_values;
    UselessBrackets m_useless;
    std::array<quint32, CombinedLargest + 1> m_after{};
    std::vector<quint32> m_before;
    quint32 m_total = 0; // at most 101³
};

// The first steps of every sign, and the third numbers each second step takes, shared by the
// pools of a recipe.
struct FirstStepTable {
    std::array<FirstSteps, OperatorCount> pairs;
    std::array<std::vector<quint8>, OperatorCount> values; // of each pair's step
    // [sign][done first]: by the value of the first step; empty until a pool needs it.
    std::array<std::array<std::vector<quint32>, 2>, OperatorCount> thirds;
};

// A kind drawn by retrying, listed where it is small and the draws list such kinds.
template <typename Pool> std::unique_ptr<QuestionPool> listedIfSmall(Pool pool, DrawRules draws) {
    if (draws == DrawRules::Spaced && pool.small()) return std::make_unique<ListedPool>(pool.all());
    return std::make_unique<Pool>(std::move(pool));
}

// A shape narrows the range of x or y and the digits of its lowest columns.
void narrow(NumberShape shape, qint64& low, qint64& high, ColumnDigits& digits) {
    if (shape == NumberShape::Any) return;
    const ShapeDigits s = shapeDigits(shape);
    low = std::max(low, s.low);
    high = std::min(high, s.high);
    digits[0] &= s.units;
    digits[1] &= s.tens;
}

std::unique_ptr<QuestionPool> sumPool(Operator op, const Recipe& r, DrawRules draws) {
    const FormOptions& o = r.options;
    const bool plus = op == Operator::Plus;
    if (r.min < 0) return listedIfSmall(SignedPool(op, r.min, r.max, o.within, o.noTrivial), draws);
    DigitPairBounds b;
    b.subtract = !plus;
    b.xLow = b.yLow = r.min;
    b.xHigh = b.yHigh = r.max;
    b.resultLow = plus ? 0 : 1; // a difference is at least 1
    b.resultHigh = plus && !o.within ? 2 * r.max : r.max;
    b.rule = plus ? o.carry : o.borrow;
    b.nonZeroX = plus && o.noTrivial;
    b.nonZeroY = o.noTrivial;
    narrow(o.first, b.xLow, b.xHigh, b.xDigits);
    narrow(o.second, b.yLow, b.yHigh, b.yDigits);
    return std::make_unique<DigitPool>(b);
}

// The products of a group of the table whose factors the two sets hold.
std::unique_ptr<QuestionPool> tableProducts(TimesTables tables, const NumberSet& a,
                                            const NumberSet& b) {
    std::vector<Question> questions;
    for (qint64 x = 2; x <= 9; ++x)
        for (qint64 y = 2; y <= 9; ++y)
            if (inTables(tables, x, y) && a.contains(x) && b.contains(y))
                questions.push_back(twoNumbers(x, Operator::Times, y));
    return std::make_unique<ListedPool>(std::move(questions));
}

std::unique_ptr<QuestionPool> productPool(const Recipe& r, qint64 multiplierLow) {
    const FormOptions& o = r.options;
    const qint64 low = o.noTrivial ? 2 : 0;
    NumberSet a(o.first, low, r.max);
    NumberSet b(o.second, std::max(low, multiplierLow), std::max(multiplierLow, r.min));
    if (o.tables != TimesTables::Any) return tableProducts(o.tables, a, b);
    return std::make_unique<ProductPool>(std::move(a), std::move(b));
}

std::unique_ptr<QuestionPool> divisionPool(const Recipe& r, DrawRules draws) {
    const FormOptions& o = r.options;
    const qint64 divisorMax = std::max<qint64>(1, r.min);
    const qint64 quotientMax = o.quotientBound ? divisorMax : r.max;
    if (o.remainder) return listedIfSmall(RemainderPool(divisorMax, r.max, quotientMax), draws);
    const qint64 divisorLow = o.noTrivial ? 2 : 1;
    if (o.tables != TimesTables::Any) {
        // The divisor and the quotient are the table's two factors.
        const NumberSet dividends(o.first, 1, r.max);
        const NumberSet divisors(o.second, divisorLow, divisorMax);
        std::vector<Question> questions;
        for (qint64 b = 2; b <= 9; ++b)
            for (qint64 q = 2; q <= std::min<qint64>(9, quotientMax); ++q)
                if (inTables(o.tables, b, q) && divisors.contains(b) && dividends.contains(b * q))
                    questions.push_back(twoNumbers(b * q, Operator::Divide, b));
        return std::make_unique<ListedPool>(std::move(questions));
    }
    if (o.first != NumberShape::Any)
        return std::make_unique<DividendListPool>(shapeNumbers(o.first, 1, r.max),
                                                  NumberSet(o.second, divisorLow, divisorMax),
                                                  quotientMax);
    if (o.second != NumberShape::Any)
        return std::make_unique<DivisorListPool>(
            shapeNumbers(o.second, divisorLow, std::min(divisorMax, r.max)), r.max, quotientMax);
    return quotientPool(divisorLow, divisorMax, r.max, quotientMax);
}

// The pools a recipe's questions come from, one per kind of question. Three-number pools
// share the table of first steps, which must outlive them.
std::vector<std::unique_ptr<QuestionPool>> poolsOf(const Recipe& r, FirstStepTable& table,
                                                   DrawRules draws) {
    std::vector<std::unique_ptr<QuestionPool>> pools;
    switch (r.mode) {
    case OperationMode::Addition:
        pools.push_back(sumPool(Operator::Plus, r, draws));
        break;
    case OperationMode::Subtraction:
        pools.push_back(sumPool(Operator::Minus, r, draws));
        break;
    case OperationMode::MixedAddSubtract:
        pools.push_back(sumPool(Operator::Plus, r, draws));
        pools.push_back(sumPool(Operator::Minus, r, draws));
        break;
    case OperationMode::Multiplication:
        pools.push_back(productPool(r, 0));
        break;
    case OperationMode::Division:
        pools.push_back(divisionPool(r, draws));
        break;
    case OperationMode::MixedMultiplyDivide:
        pools.push_back(productPool(r, 1));
        pools.push_back(divisionPool(r, draws));
        break;
    case OperationMode::Combined:
        for (int o = 0; o < OperatorCount; ++o)
            if (r.options.operators & operatorBit(Operator(o))) {
                FirstSteps& pairs = table.pairs[size_t(o)];
                pairs =
                    firstSteps(Operator(o), r.min, r.max, r.options.noTrivial,
                               draws != DrawRules::Original ? &table.values[size_t(o)] : nullptr);
            }
        for (int first = 0; first < OperatorCount; ++first)
            for (int second = 0; second < OperatorCount; ++second) {
                const OperatorSet set = r.options.operators;
                if (!(set & operatorBit(Operator(first))) || !(set & operatorBit(Operator(second))))
                    continue;
                // The step done first decides which table its pairs come from.
                const Question shape =
                    threeNumberShape(Operator(first), Operator(second), r.options.brackets);
                const bool outerFirst = secondDoneFirst(shape);
                const int firstDone = outerFirst ? second : first;
                const int doneLast = outerFirst ? first : second;
                const FirstSteps& pairs = table.pairs[size_t(firstDone)];
                switch (draws) {
                case DrawRules::Original:
                    pools.push_back(std::make_unique<ThreeNumberPool>(
                        shape, r.min, r.max, r.options.noTrivial, r.options.distinct, pairs));
                    break;
                case DrawRules::Counted:
                case DrawRules::Spaced: {
                    const UselessBrackets useless =
                        draws == DrawRules::Spaced ? UselessBrackets::of(shape) : UselessBrackets{};
                    if (useless.always) break;
                    auto& thirds = table.thirds[size_t(doneLast)][outerFirst ? 1 : 0];
                    if (thirds.empty())
                        thirds = CountedThreeNumberPool::thirdsAfter(
                            Operator(doneLast), outerFirst, r.min, r.max, r.options.noTrivial);
                    pools.push_back(std::make_unique<CountedThreeNumberPool>(
                        shape, r.min, r.max, r.options.noTrivial, pairs,
                        table.values[size_t(firstDone)], thirds, useless));
                    break;
                }
                }
            }
        break;
    }
    return pools;
}

// The places whose number the pupil could find again from the rest, and only one number.
std::vector<int> uniqueBlanks(const Question& question) {
    std::vector<int> places;
    const qint64 result = valueOf(question).value;
    for (int i = 0; i < question.count; ++i) {
        Question blank = question;
        blank.missing = i;
        if (solveMissing(blank, result) == question.numbers[size_t(i)]) places.push_back(i);
    }
    return places;
}

QString questionKey(const Question& q) {
    return keyText(q);
}

// The first question from rank `from` on, round the pool, one of whose numbers a pupil could find
// again alone; nothing when the pool holds none, or cannot count its questions (then it holds
// plenty). A tiny range can hold few or none ("0 × □ = 0", "□ × 1 = 1" where 1 is the largest
// value), which even draws could miss for a whole slot.
std::optional<Question> blankableFrom(QuestionPool& pool, quint64 from) {
    const auto total = pool.count();
    if (!total) return std::nullopt;
    for (quint64 k = 0; k < *total; ++k)
        if (Question q = pool.at((from + k) % *total); !uniqueBlanks(q).empty()) return q;
    return std::nullopt;
}

// Whether the pool gives a question with a number left out: as possible() without one.
bool holdsBlanks(QuestionPool& pool) {
    if (!pool.possible()) return false;
    return !pool.count() || blankableFrom(pool, 0).has_value();
}

using Pools = std::vector<std::unique_ptr<QuestionPool>>;

RecipeJudgement judgePools(const Recipe& recipe, const Pools& pools, DrawRules draws) {
    // Today's draws leave out a kind none of whose questions can have a number left out.
    const bool blanks = recipe.options.blank && draws == DrawRules::Spaced;
    const auto gives = [blanks](QuestionPool& pool) {
        return blanks ? holdsBlanks(pool) : pool.possible();
    };
    RecipeJudgement judged;
    judged.possible =
        std::any_of(pools.begin(), pools.end(), [&](auto& pool) { return gives(*pool); });
    // poolsOf gives a mixed mode's two pools in the order of its signs.
    std::array<Operator, 2> signs{};
    switch (recipe.mode) {
    case OperationMode::MixedAddSubtract:
        signs = {Operator::Plus, Operator::Minus};
        break;
    case OperationMode::MixedMultiplyDivide:
        signs = {Operator::Times, Operator::Divide};
        break;
    case OperationMode::Addition:
    case OperationMode::Subtraction:
    case OperationMode::Multiplication:
    case OperationMode::Division:
    case OperationMode::Combined:
        return judged;
    }
    const bool first = gives(*pools[0]);
    if (first != gives(*pools[1])) judged.signWithout = first ? signs[1] : signs[0];
    return judged;
}

std::optional<quint64> countPools(const Pools& pools) {
    quint64 total = 0;
    for (auto& pool : pools) {
        if (!pool->possible()) continue;
        const auto count = pool->count();
        if (!count) return std::nullopt;
        total += *count;
    }
    return total;
}

// The first count questions of the sheet the pools give; the rest stay empty.
SheetQuestions drawPools(const Recipe& recipe, Pools all, RandomSource& source, DrawRules draws,
                         int count = SheetQuestionCount);

} // namespace

RecipeJudgement judgeRecipe(const Recipe& recipe, DrawRules draws) {
    FirstStepTable table;
    return judgePools(recipe, poolsOf(recipe, table, draws), draws);
}

RecipeDraw drawRecipe(const Recipe& recipe, quint64 seed, DrawRules draws, int count) {
    FirstStepTable table;
    Pools pools = poolsOf(recipe, table, draws);
    RecipeDraw made;
    made.judged = judgePools(recipe, pools, draws);
    made.count = countPools(pools);
    if (!made.judged.possible || made.judged.signWithout) return made;
    if (isPlain(recipe)) { // drawn as recipeQuestions draws it, whatever the pools say
        made.questions = recipeQuestions(recipe, seed, draws);
        return made;
    }
    const auto random = makeSeededRandom(seed);
    made.questions = drawPools(recipe, std::move(pools), *random, draws, count);
    return made;
}

bool recipeIsPossible(const Recipe& recipe, DrawRules draws) {
    return judgeRecipe(recipe, draws).possible;
}

std::optional<Operator> signWithoutQuestions(const Recipe& recipe, DrawRules draws) {
    return judgeRecipe(recipe, draws).signWithout;
}

std::optional<quint64> questionCount(const Recipe& recipe, DrawRules draws) {
    FirstStepTable table;
    return countPools(poolsOf(recipe, table, draws));
}

SheetQuestions recipeQuestions(const Recipe& recipe, quint64 seed, DrawRules draws) {
    const auto random = makeSeededRandom(seed);
    if (isPlain(recipe))
        if (const auto questions = generateQuestions(recipe.mode, recipe.max, recipe.min, *random))
            return *questions;
    FirstStepTable table;
    return drawPools(recipe, poolsOf(recipe, table, draws), *random, draws);
}

namespace {

SheetQuestions drawPools(const Recipe& recipe, Pools all, RandomSource& source, DrawRules draws,
                         int count) {
    RandomSource* random = &source;
    Pools pools;
    const FormOptions& o = recipe.options;
    const bool blanks = o.blank && draws == DrawRules::Spaced;
    for (auto& pool : all)
        if (blanks ? holdsBlanks(*pool) : pool->possible()) pools.push_back(std::move(pool));
    SheetQuestions questions;
    if (pools.empty()) return questions;

    // Distinct questions come in rounds, each using every question once; with spaced draws a
    // round does not begin with the question the last one ended with.
    const bool spaced = o.distinct && draws == DrawRules::Spaced;
    quint64 room = 0; // the counted questions of all kinds
    for (auto& pool : pools)
        room += pool->count().value_or(0);
    std::vector<std::set<quint64>> used(pools.size());
    std::set<QString> seen;
    std::optional<std::pair<size_t, quint64>> before; // the kind and rank of the last question
    // Each question follows from the ones before it, so the first count are those of the whole.
    for (Question& question : std::span(questions).first(size_t(count))) {
        size_t which = size_t(random->randomInRange(0, qint64(pools.size()) - 1));
        std::optional<std::pair<size_t, quint64>> heldBack;
        if (o.distinct) {
            // A kind whose questions have all been used gives way to one with some left.
            const auto spent = [&](size_t f) {
                const auto total = pools[f]->count();
                return total && used[f].size() >= *total;
            };
            const auto stepToUnspent = [&] {
                for (size_t step = 0; step < pools.size() && spent(which); ++step)
                    which = (which + 1) % pools.size();
            };
            stepToUnspent();
            // All used: every kind starts over, so no question comes up a third time before
            // each has come up twice.
            if (spent(which)) {
                for (auto& kind : used)
                    kind.clear();
                if (spaced && before) {
                    heldBack = before;
                    used[before->first].insert(before->second);
                    stepToUnspent();
                }
            }
        }
        QuestionPool& pool = *pools[which];
        const bool counted = pool.count().has_value();
        quint64 rank = 0;
        bool filled = false;
        for (int tries = 0; tries < RepeatTries; ++tries) {
            auto drawn = pool.draw(*random, o.distinct && counted ? &used[which] : nullptr, &rank);
            if (!drawn) break;
            // A round restarted while questions were passed over for their blanks.
            if (spaced && counted && room > 1 && before == std::pair(which, rank) &&
                tries + 1 < RepeatTries)
                continue;
            if (o.blank) {
                const std::vector<int> places = uniqueBlanks(*drawn);
                if (places.empty()) continue;
                drawn->missing =
                    places[size_t(random->randomInRange(0, qint64(places.size()) - 1))];
            }
            question = *drawn;
            filled = true;
            if (!o.distinct || counted || seen.insert(questionKey(*drawn)).second) break;
        }
        // Every try missed the few questions that can have a number left out: the next one on
        // from an even rank, so that no slot stays empty.
        if (blanks && !filled && pool.count())
            if (auto found = blankableFrom(
                    pool, quint64(random->randomInRange(0, qint64(*pool.count()) - 1)))) {
                const std::vector<int> places = uniqueBlanks(*found);
                found->missing =
                    places[size_t(random->randomInRange(0, qint64(places.size()) - 1))];
                question = *found;
            }
        // The question held back belongs to the new round all the same.
        if (heldBack) used[heldBack->first].erase(heldBack->second);
        if (counted)
            before = {which, rank};
        else
            before.reset();
    }
    return questions;
}

} // namespace
