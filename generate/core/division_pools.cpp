#include "generate/core/division_pools.h"

#include "generate/core/number_shapes.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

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
                m_blocks.push_back({b, quotients});
                m_sums.add(quint64(end - b + 1) * quint64(quotients));
            }
            b = end + 1;
        }
    }
    bool possible() override { return m_sums.total() > 0; }
    std::optional<quint64> count() override { return m_sums.total(); }
    Question at(quint64 index) override {
        const auto [entry, offset] = m_sums.find(index);
        const Block& block = m_blocks[entry];
        const qint64 b = block.first + qint64(offset / quint64(block.quotients));
        const qint64 q = 1 + qint64(offset % quint64(block.quotients));
        return twoNumbers(b * q, Operator::Divide, b);
    }

private:
    struct Block {
        qint64 first;
        qint64 quotients;
    };
    std::vector<Block> m_blocks;
    PrefixSums m_sums;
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
            m_bands.push_back({first, last, most});
            m_sums.add(quint64(last - first + 1) * quint64(most));
            first = last + 1;
        }
    }
    bool possible() override { return m_sums.total() > 0; }
    std::optional<Question> retry(RandomSource& random) override {
        const quint64 pick = quint64(random.randomInRange(0, qint64(m_sums.total() - 1)));
        const Band& band = m_bands[m_sums.find(pick).entry];
        const qint64 b = random.randomInRange(band.first, band.last);
        const qint64 q = random.randomInRange(1, band.most);
        if (q > std::min(m_quotientMax, m_dividendMax / b)) return std::nullopt;
        return twoNumbers(b * q, Operator::Divide, b);
    }

private:
    struct Band {
        qint64 first, last, most;
    };
    std::vector<Band> m_bands;
    PrefixSums m_sums;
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
            m_divisors.push_back(b);
            m_sums.add(quint64(quotients));
        }
    }
    bool possible() override { return m_sums.total() > 0; }
    std::optional<quint64> count() override { return m_sums.total(); }
    Question at(quint64 index) override {
        const auto [entry, offset] = m_sums.find(index);
        const qint64 b = m_divisors[entry];
        return twoNumbers(b * (1 + qint64(offset)), Operator::Divide, b);
    }

private:
    std::vector<qint64> m_divisors;
    PrefixSums m_sums; // the quotients of each divisor
};

// Whole quotients by the dividends of a shape (整百数 ÷ 一位数): each listed dividend with those
// of its divisors that the divisor set holds and that leave a quotient up to quotientMax. A
// dividend is at most 9900, so its divisors are found by trying up to its square root.
class DividendListPool final : public QuestionPool {
public:
    DividendListPool(const std::vector<qint64>& dividends, NumberSet divisors, qint64 quotientMax)
        : m_divisors(std::move(divisors)), m_quotientMax(quotientMax), m_dividends(dividends) {
        for (const qint64 a : dividends)
            m_sums.add(quint64(divisorsOf(a, std::nullopt).first));
    }
    bool possible() override { return m_sums.total() > 0; }
    std::optional<quint64> count() override { return m_sums.total(); }
    Question at(quint64 index) override {
        const auto [entry, offset] = m_sums.find(index);
        const qint64 a = m_dividends[entry];
        return twoNumbers(a, Operator::Divide, divisorsOf(a, qint64(offset)).second);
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

    NumberSet m_divisors;
    qint64 m_quotientMax;
    std::vector<qint64> m_dividends;
    PrefixSums m_sums; // the divisors of each dividend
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

// Every digit of a divides by b: 69 ÷ 3, 84 ÷ 4.
bool eachDigitDivides(qint64 a, qint64 b) {
    for (; a > 0; a /= 10)
        if (a % 10 % b != 0) return false;
    return true;
}

// Whole quotients tried divisor by divisor and quotient by quotient, each kept when the dividend,
// the quotient and the options fit: for the options the counted pools do not know.
std::unique_ptr<QuestionPool> triedDivisions(const Recipe& r, qint64 divisorLow, qint64 divisorMax,
                                             qint64 quotientMax) {
    const FormOptions& o = r.options;
    qint64 bLow = divisorLow, bHigh = std::min(divisorMax, r.max);
    if (o.secondRange) {
        bLow = std::max(bLow, o.secondRange->low);
        if (o.secondRange->high) bHigh = std::min(bHigh, *o.secondRange->high);
    }
    qint64 aLow = 1, aHigh = r.max;
    if (o.firstRange) {
        aLow = std::max(aLow, o.firstRange->low);
        if (o.firstRange->high) aHigh = std::min(aHigh, *o.firstRange->high);
    }
    const NumberSet dividends(o.first, aLow, aHigh);
    const auto make = [o, dividends](qint64 b, qint64 q) -> std::optional<Question> {
        const qint64 a = b * q;
        if (!dividends.contains(a)) return std::nullopt;
        if (o.resultLow && q < *o.resultLow) return std::nullopt;
        if (o.tables != TimesTables::Any && !inTables(o.tables, b, q)) return std::nullopt;
        if (o.digitsDivisible && !eachDigitDivides(a, b)) return std::nullopt;
        if (o.noTrivial && isTrivial(Operator::Divide, a, b)) return std::nullopt;
        return twoNumbers(a, Operator::Divide, b);
    };
    const qint64 quotientHigh = std::min(quotientMax, bLow > 0 ? aHigh / bLow : aHigh);
    return std::make_unique<FilteredPool>(NumberSet(o.second, bLow, bHigh),
                                          NumberSet(o.quotient, 1, quotientHigh), make, false);
}

} // namespace

std::unique_ptr<QuestionPool> divisionPool(const Recipe& r, DrawRules draws) {
    const FormOptions& o = r.options;
    const qint64 divisorMax = std::max<qint64>(1, r.min);
    const qint64 quotientMax = o.quotientBound ? divisorMax : r.max;
    if (o.remainder) return listedIfSmall(RemainderPool(divisorMax, r.max, quotientMax), draws);
    const qint64 divisorLow = o.noTrivial ? 2 : 1;
    if (o.firstRange || o.secondRange || o.resultLow || o.quotient != NumberShape::Any ||
        o.digitsDivisible)
        return triedDivisions(r, divisorLow, divisorMax, quotientMax);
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
