#include "generate/core/two_number_pools.h"

#include "generate/core/digit_pairs.h"
#include "generate/core/number_shapes.h"

#include <algorithm>
#include <array>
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
// A place's range narrows its bounds.
void narrow(const std::optional<NumberRange>& range, qint64& low, qint64& high) {
    if (!range) return;
    low = std::max(low, range->low);
    if (range->high) high = std::min(high, *range->high);
}

// Whether a product written out digit by digit carries: a column of the partial products,
// added without carrying, reaches 10 ("12 × 3" does not, "15 × 3" and "12 × 14" do).
bool productCarries(qint64 a, qint64 b) {
    std::array<qint64, 2 * DigitColumns> columns{};
    for (int i = 0; a > 0; a /= 10, ++i)
        for (qint64 rest = b, j = 0; rest > 0; rest /= 10, ++j)
            columns[size_t(i + j)] += a % 10 * (rest % 10);
    return std::any_of(columns.begin(), columns.end(), [](qint64 c) { return c >= 10; });
}

// A sum carries from its first column whose digits reach 10, a difference borrows from its first
// column whose top digit is below the other: no carry or borrow comes into that column.
bool columnsCarry(qint64 a, qint64 b) {
    for (; a > 0 || b > 0; a /= 10, b /= 10)
        if (a % 10 + b % 10 >= 10) return true;
    return false;
}

bool columnsBorrow(qint64 a, qint64 b) {
    for (; a > 0 || b > 0; a /= 10, b /= 10)
        if (a % 10 < b % 10) return true;
    return false;
}

bool keepsRule(ColumnRule rule, bool happens) {
    return rule == ColumnRule::Any || happens == (rule == ColumnRule::Always);
}

// Options a column-by-column count cannot hold: a shape it cannot see or numbers swapped.
bool needsTrying(const FormOptions& o) {
    return o.first == NumberShape::Round || o.second == NumberShape::Round || o.eitherOrder;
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
    b.resultLow = o.resultLow ? *o.resultLow : plus ? 0 : 1; // a difference is at least 1
    b.resultHigh = plus && !o.within ? 2 * r.max : r.max;
    b.rule = plus ? o.carry : o.borrow;
    b.nonZeroX = plus && o.noTrivial;
    b.nonZeroY = o.noTrivial;
    narrow(o.first, b.xLow, b.xHigh, b.xDigits);
    narrow(o.second, b.yLow, b.yHigh, b.yDigits);
    narrow(o.firstRange, b.xLow, b.xHigh);
    narrow(o.secondRange, b.yLow, b.yHigh);
    if (!needsTrying(o)) return std::make_unique<DigitPool>(b);
    const auto make = [b, op, o](qint64 x, qint64 y) -> std::optional<Question> {
        const qint64 result = b.subtract ? x - y : x + y;
        if (result < b.resultLow || result > b.resultHigh) return std::nullopt;
        if (!keepsRule(b.rule, b.subtract ? columnsBorrow(x, y) : columnsCarry(x, y)))
            return std::nullopt;
        if (o.noTrivial && isTrivial(op, x, y)) return std::nullopt;
        return twoNumbers(x, op, y);
    };
    return std::make_unique<FilteredPool>(NumberSet(o.first, b.xLow, b.xHigh),
                                          NumberSet(o.second, b.yLow, b.yHigh), make,
                                          o.eitherOrder);
}

std::unique_ptr<QuestionPool> productPool(const Recipe& r, qint64 multiplierLow) {
    const FormOptions& o = r.options;
    const qint64 low = o.noTrivial ? 2 : 0;
    const bool tried = o.carry != ColumnRule::Any || o.within || o.firstRange || o.secondRange ||
                       o.resultLow || o.eitherOrder;
    if (!tried) {
        NumberSet a(o.first, low, r.max);
        NumberSet b(o.second, std::max(low, multiplierLow), std::max(multiplierLow, r.min));
        if (o.tables != TimesTables::Any) return tableProducts(o.tables, a, b);
        return std::make_unique<ProductPool>(std::move(a), std::move(b));
    }
    qint64 xLow = low, xHigh = r.max;
    qint64 yLow = std::max(low, multiplierLow), yHigh = std::max(multiplierLow, r.min);
    narrow(o.firstRange, xLow, xHigh);
    narrow(o.secondRange, yLow, yHigh);
    const auto make = [o, r](qint64 x, qint64 y) -> std::optional<Question> {
        const qint64 product = x * y;
        if (o.within && product > r.max) return std::nullopt;
        if (o.resultLow && product < *o.resultLow) return std::nullopt;
        if (!keepsRule(o.carry, productCarries(x, y))) return std::nullopt;
        if (o.tables != TimesTables::Any && !inTables(o.tables, x, y)) return std::nullopt;
        if (o.noTrivial && isTrivial(Operator::Times, x, y)) return std::nullopt;
        return twoNumbers(x, Operator::Times, y);
    };
    return std::make_unique<FilteredPool>(NumberSet(o.first, xLow, xHigh),
                                          NumberSet(o.second, yLow, yHigh), make, o.eitherOrder);
}
