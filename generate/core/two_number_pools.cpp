#include "generate/core/two_number_pools.h"

#include "generate/core/digit_pairs.h"
#include "generate/core/number_shapes.h"

#include <utility>
#include <vector>

namespace {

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

// A shape narrows the range of x or y and the digits of its lowest columns.
void narrow(NumberShape shape, qint64& low, qint64& high, ColumnDigits& digits) {
    if (shape == NumberShape::Any) return;
    const ShapeDigits s = shapeDigits(shape);
    low = std::max(low, s.low);
    high = std::min(high, s.high);
    digits[0] &= s.units;
    digits[1] &= s.tens;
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
} // namespace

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

std::unique_ptr<QuestionPool> productPool(const Recipe& r, qint64 multiplierLow) {
    const FormOptions& o = r.options;
    const qint64 low = o.noTrivial ? 2 : 0;
    NumberSet a(o.first, low, r.max);
    NumberSet b(o.second, std::max(low, multiplierLow), std::max(multiplierLow, r.min));
    if (o.tables != TimesTables::Any) return tableProducts(o.tables, a, b);
    return std::make_unique<ProductPool>(std::move(a), std::move(b));
}
