#include "generate/core/three_number_pools.h"

#include "generate/core/number_shapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// One operation of a three-number question: whole, within [0, high], and not trivial when so
// asked.
std::optional<qint64> step(Operator op, qint64 left, qint64 right, qint64 high, StepRules rules) {
    if (op == Operator::Divide && (right == 0 || left % right != 0)) return std::nullopt;
    if (rules.noTrivial && isTrivial(op, left, right)) return std::nullopt;
    // Numbers up to CombinedLargest: nothing overflows.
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
    // Kept to the table: both factors, or the divisor and the quotient.
    if (rules.tables != TimesTables::Any) {
        if (op == Operator::Times && !inTables(rules.tables, left, right)) return std::nullopt;
        if (op == Operator::Divide && !inTables(rules.tables, right, value)) return std::nullopt;
    }
    return value;
}

// The divisors of 1 … ListedLargest, smallest first, worked out once: a sheet's divisions
// then need no trial of every divisor.
const std::vector<quint8>& divisorsOf(qint64 n) {
    static const auto table = [] {
        std::array<std::vector<quint8>, ListedLargest + 1> divisors;
        for (qint64 d = 1; d <= ListedLargest; ++d)
            for (qint64 m = d; m <= ListedLargest; m += d)
                divisors[size_t(m)].push_back(quint8(d));
        return divisors;
    }();
    return table[size_t(n)];
}

// The pairs of numbers in [low, high] that an operation takes to a whole result within
// [0, high]: the operation done first in a three-number question. At most 101 × 101 of them.
// values, when given, receives each pair's result.
FirstSteps firstSteps(Operator op, qint64 low, qint64 high, StepRules rules,
                      std::vector<quint8>* values = nullptr) {
    FirstSteps pairs;
    const auto keep = [&](qint64 x, qint64 y) {
        const auto value = step(op, x, y, high, rules);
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
                                     qint64 high, StepRules rules) {
    const bool secondFirst = secondDoneFirst(shape);
    Question q = shape;
    q.numbers = secondFirst ? std::array<qint64, 3>{z, x, y} : std::array<qint64, 3>{x, y, z};
    const Operator firstOp = secondFirst ? q.operators[1] : q.operators[0];
    const Operator secondOp = secondFirst ? q.operators[0] : q.operators[1];
    const auto inner = step(firstOp, x, y, high, rules);
    if (!inner) return std::nullopt;
    const auto outer = secondFirst ? step(secondOp, z, *inner, high, rules)
                                   : step(secondOp, *inner, z, high, rules);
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
    ThreeNumberPool(const Question& shape, qint64 low, qint64 high, StepRules rules, bool listSmall,
                    const FirstSteps& firstPairs)
        : m_shape(shape), m_low(low), m_high(high), m_rules(rules),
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
        return threeNumbers(m_shape, x, y, z, m_high, m_rules);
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
    StepRules m_rules;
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
    CountedThreeNumberPool(const Question& shape, qint64 low, qint64 high, StepRules rules,
                           const FirstSteps& firstPairs, const std::vector<quint8>& values,
                           const std::vector<quint32>& thirds, const UselessBrackets& useless = {})
        : m_shape(shape), m_low(low), m_high(high), m_rules(rules), m_firstPairs(&firstPairs),
          m_values(&values), m_useless(useless) {
        // The third numbers after each value of the first step, less the one whose brackets
        // change nothing: worked out once a value rather than once a pair.
        for (qint64 v = 0; v <= high; ++v)
            m_after[size_t(v)] = thirds[size_t(v)] - (uselessThird(v) ? 1 : 0);
        for (size_t start = 0; start < firstPairs.size(); start += Stride) {
            quint64 questions = 0;
            for (size_t pair = start; pair < std::min(start + Stride, firstPairs.size()); ++pair)
                questions += questionsAfter(pair);
            m_stretches.add(questions);
        }
    }
    bool possible() override { return m_stretches.total() > 0; }
    std::optional<quint64> count() override { return m_stretches.total(); }
    Question at(quint64 index) override {
        // The stretch of pairs the index falls in, then pair by pair within it.
        const auto [stretch, offset] = m_stretches.find(index);
        size_t pair = stretch * Stride;
        quint64 skip = offset;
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
                                            qint64 high, StepRules rules) {
        std::vector<quint32> thirds(size_t(high + 1));
        for (qint64 v = 0; v <= high; ++v)
            thirds[size_t(v)] = quint32(thirdsAfter(outer, outerFirst, v, low, high, rules));
        return thirds;
    }

private:
    // The whole numbers from a to b.
    static qint64 span(qint64 a, qint64 b) { return std::max<qint64>(0, b - a + 1); }

    // As above for one value v of the first step, worked out rather than tried (0 <= low).
    static qint64 thirdsAfter(Operator outer, bool outerFirst, qint64 v, qint64 low, qint64 high,
                              StepRules rules) {
        // Kept to the table, × and ÷ take few third numbers: tried one by one.
        const bool timesOrDivide = outer == Operator::Times || outer == Operator::Divide;
        if (rules.tables != TimesTables::Any && timesOrDivide) {
            qint64 count = 0;
            for (qint64 z = low; z <= high; ++z)
                if (outerFirst ? step(outer, z, v, high, rules) : step(outer, v, z, high, rules))
                    ++count;
            return count;
        }
        switch (outer) {
        case Operator::Plus: // v + z or z + v up to high; nothing added to 0 or 0 added
            if (rules.noTrivial && v == 0) return 0;
            return span(rules.noTrivial ? std::max<qint64>(low, 1) : low, high - v);
        case Operator::Minus: {
            if (!outerFirst) { // v - z: z up to v; not z = 0 nor z = v
                const qint64 from = rules.noTrivial ? std::max<qint64>(low, 1) : low;
                const qint64 count = span(from, std::min(high, v));
                return rules.noTrivial && v >= from && v <= high ? count - 1 : count;
            }
            // z - v: z from v; not v = 0 nor z = v
            if (rules.noTrivial && v == 0) return 0;
            const qint64 count = span(std::max(low, v), high);
            return rules.noTrivial && v >= low && v <= high ? count - 1 : count;
        }
        case Operator::Times: // v × z up to high; neither 0 nor 1 when trivial ones are out
            if (rules.noTrivial && v <= 1) return 0;
            if (v == 0) return span(low, high);
            return span(rules.noTrivial ? std::max<qint64>(low, 2) : low, high / v);
        case Operator::Divide: {
            if (!outerFirst) { // v ÷ z: z divides v; not z = 1 nor v = 0
                if (v == 0) return rules.noTrivial ? 0 : span(std::max<qint64>(low, 1), high);
                const qint64 from = std::max<qint64>(low, rules.noTrivial ? 2 : 1);
                const auto& divisors = divisorsOf(v);
                return std::count_if(divisors.begin(), divisors.end(),
                                     [&](quint8 z) { return z >= from && z <= high; });
            }
            // z ÷ v: z a multiple of v; not v = 1 nor z = 0
            if (v == 0 || (rules.noTrivial && v == 1)) return 0;
            const qint64 from = rules.noTrivial ? std::max<qint64>(low, 1) : low;
            if (from > high) return 0;
            const qint64 below = from == 0 ? -1 : (from - 1) / v; // multiples below from
            return high / v - below;
        }
        }
        return 0;
    }

    std::optional<Question> build(qint64 x, qint64 y, qint64 z) const {
        return threeNumbers(m_shape, x, y, z, m_high, m_rules);
    }

    // True when, after a first step of value v, the one third number whose brackets change
    // nothing is one the second step takes.
    bool uselessThird(qint64 v) const {
        const auto z = m_useless.third;
        if (!z || *z < m_low || *z > m_high) return false;
        const bool outerFirst = secondDoneFirst(m_shape);
        const Operator outer = m_shape.operators[outerFirst ? 0 : 1];
        return (outerFirst ? step(outer, *z, v, m_high, m_rules)
                           : step(outer, v, *z, m_high, m_rules))
            .has_value();
    }

    Question m_shape;
    qint64 m_low, m_high;
    StepRules m_rules;
    const FirstSteps* m_firstPairs;
    // The questions of the pair at that place.
    quint32 questionsAfter(size_t pair) const {
        const auto& [x, y] = (*m_firstPairs)[pair];
        return m_useless.inPair(x, y) ? 0 : m_after[(*m_values)[pair]];
    }

    // The questions of every Stride pairs: a running total for every pair would take the sixteen
    // pools of a sheet hundreds of kilobytes, which the C library hands back and faults in again
    // at every sheet.
    static constexpr size_t Stride = 64;

    const std::vector<quint8>* m_values;
    UselessBrackets m_useless;
    std::array<quint32, ListedLargest + 1> m_after{};
    PrefixSums m_stretches; // at most 101³ questions in all
};

// Beyond 100 the pairs of a first step are too many to list (some fifty million sums up to
// 10000), so a pool is bucketed by the first step's value v instead. For each v there are
// candidate pairs that may make it and candidate third numbers that may follow it, each counted
// in closed form; a bucket of neighbouring values takes as its weight its width times the most
// pairs and the most thirds of any of its values. A draw picks a value, a pair and a third
// evenly within those bounds and keeps them when they make a question the rules allow, so every
// question is just as likely.
class WideThreeNumberPool final : public QuestionPool {
public:
    WideThreeNumberPool(const Question& shape, qint64 low, qint64 high, StepRules rules,
                        const UselessBrackets& useless)
        : m_shape(shape), m_low(low), m_high(high), m_rules(rules), m_useless(useless) {
        const bool outerFirst = secondDoneFirst(shape);
        m_firstOp = shape.operators[outerFirst ? 1 : 0];
        m_outerOp = shape.operators[outerFirst ? 0 : 1];
        m_outerFirst = outerFirst;
        const qint64 top = std::min(high, largestValue());
        // v = 0 alone, then Buckets runs of values.
        m_buckets.push_back({0, 0});
        const qint64 width = std::max<qint64>(1, (top + Buckets - 1) / Buckets);
        for (qint64 from = 1; from <= top; from += width)
            m_buckets.push_back({from, std::min(top, from + width - 1)});
        for (Bucket& bucket : m_buckets) {
            bucket.pairs = std::max(pairCandidates(bucket.from), pairCandidates(bucket.to));
            bucket.thirds = std::max(thirdCandidates(bucket.from), thirdCandidates(bucket.to));
            m_weights.add(quint64(bucket.to - bucket.from + 1) * bucket.pairs * bucket.thirds);
        }
    }

    bool possible() override { return decide() != Holds::Nothing; }
    std::optional<quint64> count() override {
        if (decide() == Holds::Listed) return m_listed.size();
        return std::nullopt;
    }
    Question at(quint64 index) override { return m_listed[size_t(index)]; }
    std::optional<Question> retry(RandomSource& random) override {
        if (m_weights.total() == 0) return std::nullopt;
        return questionAt(quint64(random.randomInRange(0, qint64(m_weights.total() - 1))));
    }

private:
    static constexpr qint64 Buckets = 256;
    static constexpr quint64 ProbedDraws = 20000;
    static constexpr quint64 SmallEnvelope = quint64(1) << 14;

    // Whether the pool holds a question, decided once whatever is asked first. A pool of few
    // candidates is listed whole, so that a sheet of distinct questions knows when it has none
    // left and a sparse pool is never missed; the others are drawn.
    enum class Holds { Undecided, Nothing, Listed, Drawn };
    Holds decide() {
        if (m_holds != Holds::Undecided) return m_holds;
        const quint64 total = m_weights.total();
        if (total == 0) return m_holds = Holds::Nothing;
        if (total > SmallEnvelope) return m_holds = lookFor() ? Holds::Drawn : Holds::Nothing;
        for (quint64 place = 0; place < total; ++place)
            if (auto q = questionAt(place)) m_listed.push_back(*q);
        return m_holds = m_listed.empty() ? Holds::Nothing : Holds::Listed;
    }

    struct Bucket {
        qint64 from, to;
        quint64 pairs = 0, thirds = 0;
    };

    // The question at a place among the candidates, if the rules allow it.
    std::optional<Question> questionAt(quint64 place) const {
        const auto [entry, offset] = m_weights.find(place);
        const Bucket& bucket = m_buckets[entry];
        const quint64 perValue = bucket.pairs * bucket.thirds;
        const qint64 v = bucket.from + qint64(offset / perValue);
        const quint64 rest = offset % perValue;
        const auto pair = pairAt(v, qint64(rest / bucket.thirds));
        if (!pair) return std::nullopt;
        return made(*pair, thirdAt(v, qint64(rest % bucket.thirds)));
    }
    std::optional<Question> made(std::pair<qint64, qint64> pair, std::optional<qint64> z) const {
        const auto [x, y] = pair;
        if (!z || !inRange(x) || !inRange(y) || !inRange(*z) || m_useless.excludes(x, y, *z))
            return std::nullopt;
        return threeNumbers(m_shape, x, y, *z, m_high, m_rules);
    }

    // Whether any question fits, by a fixed walk that takes no draw from the sheet.
    bool lookFor() const {
        const quint64 total = m_weights.total();
        const quint64 stride = 0x9E3779B97F4A7C15ull % total | 1;
        quint64 place = 0;
        for (quint64 i = 0; i < std::min(total, ProbedDraws); ++i, place = (place + stride) % total)
            if (questionAt(place)) return true;
        return false;
    }

    // The largest first step a second step can take: kept to the table, × and ÷ take small
    // numbers only.
    qint64 largestValue() const {
        if (m_rules.tables == TimesTables::Any) return m_high;
        switch (m_outerOp) {
        case Operator::Times:
            return 9;
        case Operator::Divide:
            return m_outerFirst ? 9 : 81; // z ÷ v: the divisor; v ÷ z: the dividend
        case Operator::Plus:
        case Operator::Minus:
            break;
        }
        return m_firstOp == Operator::Times ? 81 : m_firstOp == Operator::Divide ? 9 : m_high;
    }
    // Table facts have factors, divisors and quotients up to 9.
    qint64 factorTop() const { return m_rules.tables == TimesTables::Any ? m_high : 9; }
    static qint64 span(qint64 a, qint64 b) { return std::max<qint64>(0, b - a + 1); }
    bool inRange(qint64 n) const { return n >= m_low && n <= m_high; }
    // The smaller factor of a product other than 0.
    qint64 smallestFactor() const { return std::max<qint64>(1, m_low); }
    static qint64 squareRoot(qint64 n) {
        qint64 r = qint64(std::sqrt(double(n)));
        while (r * r > n)
            --r;
        while ((r + 1) * (r + 1) <= n)
            ++r;
        return r;
    }

    // The candidate pairs x op y = v: for + each x, for - and ÷ each y, for × each smaller factor
    // from the range's low end up to the square root, either way round; for v = 0 and ×, 0
    // either side.
    quint64 pairCandidates(qint64 v) const {
        switch (m_firstOp) {
        case Operator::Plus:
            return quint64(span(std::max(m_low, v - m_high), v - m_low));
        case Operator::Minus:
            return quint64(span(m_low, m_high - v));
        case Operator::Times:
            if (v == 0) return m_low == 0 ? quint64(2 * span(0, factorTop())) : 0;
            return quint64(2 * span(smallestFactor(), std::min(squareRoot(v), factorTop())));
        case Operator::Divide:
            if (v == 0) return m_low == 0 ? quint64(span(1, factorTop())) : 0;
            return quint64(span(std::max<qint64>(1, m_low), std::min(m_high / v, factorTop())));
        }
        return 0;
    }
    std::optional<std::pair<qint64, qint64>> pairAt(qint64 v, qint64 k) const {
        switch (m_firstOp) {
        case Operator::Plus: {
            const qint64 x = std::max(m_low, v - m_high) + k;
            return std::pair{x, v - x};
        }
        case Operator::Minus:
            return std::pair{v + m_low + k, m_low + k};
        case Operator::Times: {
            if (v == 0) { // 0 × b, then a × 0 but for 0 × 0 again
                if (k % 2 && k / 2 == 0) return std::nullopt;
                return k % 2 ? std::pair{k / 2, qint64(0)} : std::pair{qint64(0), k / 2};
            }
            // Beyond the square root a factor would come again the other way round.
            const qint64 a = smallestFactor() + k / 2;
            if (a * a > v || v % a != 0 || (k % 2 && a * a == v)) return std::nullopt;
            return k % 2 ? std::pair{v / a, a} : std::pair{a, v / a};
        }
        case Operator::Divide: {
            const qint64 y = (v == 0 ? 1 : std::max<qint64>(1, m_low)) + k;
            return std::pair{v * y, y};
        }
        }
        return std::nullopt;
    }

    // The candidate third numbers after a first step of value v: "v op z", or "z op v" when the
    // step in brackets comes second.
    quint64 thirdCandidates(qint64 v) const {
        switch (m_outerOp) {
        case Operator::Plus:
            return quint64(span(m_low, m_high - v));
        case Operator::Minus:
            return quint64(m_outerFirst ? span(std::max(m_low, v), m_high)
                                        : span(m_low, std::min(m_high, v)));
        case Operator::Times:
            return quint64(span(m_low, std::min(v == 0 ? m_high : m_high / v, factorTop())));
        case Operator::Divide:
            if (m_outerFirst) // z ÷ v: z a multiple of v
                return v == 0 ? 0 : quint64(span(0, std::min(m_high / v, factorTop())));
            if (v == 0) return quint64(span(std::max<qint64>(1, m_low), factorTop()));
            if (v < m_low) return 0; // no divisor of v is as large as low
            return quint64(2 * std::min(squareRoot(v), factorTop())); // the divisors of v
        }
        return 0;
    }
    std::optional<qint64> thirdAt(qint64 v, qint64 j) const {
        switch (m_outerOp) {
        case Operator::Plus:
        case Operator::Times:
            return m_low + j;
        case Operator::Minus:
            return (m_outerFirst ? std::max(m_low, v) : m_low) + j;
        case Operator::Divide: {
            if (m_outerFirst) return v * j;
            if (v == 0) return std::max<qint64>(1, m_low) + j;
            const qint64 d = 1 + j / 2;
            if (d * d > v || v % d != 0 || (j % 2 && d * d == v)) return std::nullopt;
            return j % 2 ? v / d : d;
        }
        }
        return std::nullopt;
    }

    Question m_shape;
    qint64 m_low, m_high;
    StepRules m_rules;
    UselessBrackets m_useless;
    Operator m_firstOp = Operator::Plus, m_outerOp = Operator::Plus;
    bool m_outerFirst = false;
    std::vector<Bucket> m_buckets;
    PrefixSums m_weights;
    std::vector<Question> m_listed;
    Holds m_holds = Holds::Undecided;
};

} // namespace

void addCombinedPools(const Recipe& r, FirstStepTable& table, DrawRules draws, Pools& pools) {
    const StepRules rules{r.options.noTrivial, r.options.tables};
    // The second sign's set, where it is not the first's.
    const OperatorSet firstSet = r.options.operators;
    const OperatorSet secondSet = r.options.secondSigns ? r.options.secondSigns : firstSet;
    for (int o = 0; o < OperatorCount && r.max <= ListedLargest; ++o)
        if ((firstSet | secondSet) & operatorBit(Operator(o))) {
            FirstSteps& pairs = table.pairs[size_t(o)];
            pairs = firstSteps(Operator(o), r.min, r.max, rules,
                               draws != DrawRules::Original ? &table.values[size_t(o)] : nullptr);
        }
    for (int first = 0; first < OperatorCount; ++first)
        for (int second = 0; second < OperatorCount; ++second) {
            if (!(firstSet & operatorBit(Operator(first))) ||
                !(secondSet & operatorBit(Operator(second))))
                continue;
            // The step done first decides which table its pairs come from.
            const Question shape =
                threeNumberShape(Operator(first), Operator(second), r.options.brackets);
            const bool outerFirst = secondDoneFirst(shape);
            const int firstDone = outerFirst ? second : first;
            const int doneLast = outerFirst ? first : second;
            const FirstSteps& pairs = table.pairs[size_t(firstDone)];
            if (r.max > ListedLargest) {
                const UselessBrackets useless = UselessBrackets::of(shape);
                if (!useless.always)
                    pools.push_back(
                        std::make_unique<WideThreeNumberPool>(shape, r.min, r.max, rules, useless));
                continue;
            }
            switch (draws) {
            case DrawRules::Original:
                pools.push_back(std::make_unique<ThreeNumberPool>(shape, r.min, r.max, rules,
                                                                  r.options.distinct, pairs));
                break;
            case DrawRules::Counted:
            case DrawRules::Spaced: {
                const UselessBrackets useless =
                    draws == DrawRules::Spaced ? UselessBrackets::of(shape) : UselessBrackets{};
                if (useless.always) break;
                auto& thirds = table.thirds[size_t(doneLast)][outerFirst ? 1 : 0];
                if (thirds.empty())
                    thirds = CountedThreeNumberPool::thirdsAfter(Operator(doneLast), outerFirst,
                                                                 r.min, r.max, rules);
                pools.push_back(std::make_unique<CountedThreeNumberPool>(
                    shape, r.min, r.max, rules, pairs, table.values[size_t(firstDone)], thirds,
                    useless));
                break;
            }
            }
        }
}
