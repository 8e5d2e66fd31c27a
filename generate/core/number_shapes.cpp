/*
 * Gives each NumberShape a range and the digits its units and tens columns may hold. It tests a
 * number against a shape and lists a shape's numbers within a range, gives each shape its Chinese
 * name, and tests the multiplication-table groups. shapeDigits feeds hasShape, and shapeNumbers
 * walks a range through hasShape. NumberSet keeps that list for a shape, or only a counted range
 * for Any.
 */
#include "generate/core/number_shapes.h"

#include <algorithm>
#include <limits>

namespace {

// Bit d of the mask stands for digit d.
constexpr DigitMask digit(int d) {
    return DigitMask(1u << d);
}

} // namespace

ShapeDigits shapeDigits(NumberShape shape) {
    const DigitMask zero = digit(0);
    const DigitMask notZero = AllDigits & ~zero;
    switch (shape) {
    case NumberShape::Any:
        return {0, std::numeric_limits<qint64>::max()};
    case NumberShape::OneDigit:
        return {0, 9};
    case NumberShape::TwoDigits:
        return {10, 99};
    case NumberShape::ThreeDigits:
        return {100, 999};
    case NumberShape::WholeTens:
        // The units digit must be 0 and the tens digit may be any.
        return {10, 990, zero};
    case NumberShape::WholeHundreds:
        return {100, 9900, zero, zero};
    case NumberShape::HundredsAndTens:
        // 110 … 990 with units 0 and tens not 0: 350 passes, 300 fails.
        return {110, 990, zero, notZero};
    case NumberShape::Round: // the columns above the units are judged by hasShape
        // Only units 0 is fixed here, so 110 is within the range and columns; isRound decides it.
        return {10, 9000, zero};
    }
    return {};
}

namespace {

// One digit from 1 to 9 followed by one to three zeros.
bool isRound(qint64 n) {
    // 3000 passes at 1000 with 3. 3500 fails at every place: 350 and 35 are above 9, and 1000 does
    // not divide it. 0 fails because its quotient is 0.
    for (const qint64 place : {10, 100, 1000})
        if (n % place == 0 && n / place >= 1 && n / place <= 9) return true;
    return false;
}

} // namespace

bool hasShape(NumberShape shape, qint64 n) {
    if (shape == NumberShape::Any) return true;
    if (shape == NumberShape::Round) return isRound(n);
    const ShapeDigits s = shapeDigits(shape);
    // The range test comes first, so the digits are read only from n ≥ 0. WholeHundreds allows
    // 9900 because only the units and tens columns are tested.
    return n >= s.low && n <= s.high && (s.units >> (n % 10) & 1) && (s.tens >> (n / 10 % 10) & 1);
}

std::vector<qint64> shapeNumbers(NumberShape shape, qint64 low, qint64 high) {
    const ShapeDigits s = shapeDigits(shape);
    // Shapes with a fixed units digit step by ten from the first multiple of ten.
    const qint64 step = s.units == digit(0) ? 10 : 1;
    qint64 from = std::max(low, s.low);
    from += (step - from % step) % step;
    std::vector<qint64> numbers;
    for (qint64 n = from; n <= std::min(high, s.high); n += step)
        if (hasShape(shape, n)) numbers.push_back(n);
    return numbers;
}

QString shapeText(NumberShape shape) {
    switch (shape) {
    case NumberShape::Any:
        return QStringLiteral("不限");
    case NumberShape::OneDigit:
        return QStringLiteral("一位数");
    case NumberShape::TwoDigits:
        return QStringLiteral("两位数");
    case NumberShape::ThreeDigits:
        return QStringLiteral("三位数");
    case NumberShape::WholeTens:
        return QStringLiteral("整十数");
    case NumberShape::WholeHundreds:
        return QStringLiteral("整百数");
    case NumberShape::HundredsAndTens:
        return QStringLiteral("几百几十");
    case NumberShape::Round:
        return QStringLiteral("整十、整百、整千数");
    }
    return {};
}

bool inTables(TimesTables tables, qint64 a, qint64 b) {
    const auto in = [](qint64 v, qint64 low, qint64 high) { return v >= low && v <= high; };
    switch (tables) {
    case TimesTables::Any:
        return true;
    case TimesTables::TwoToSix:
        return in(a, 2, 6) && in(b, 2, 6);
    case TimesTables::SevenToNine:
        // 3 × 8 fits because 8 is 7 or more; 3 × 6 fails.
        return in(a, 2, 9) && in(b, 2, 9) && std::max(a, b) >= 7;
    case TimesTables::All:
        return in(a, 2, 9) && in(b, 2, 9);
    }
    return false;
}

NumberSet::NumberSet(NumberShape shape, qint64 low, qint64 high)
    : m_listed(shape != NumberShape::Any), m_shape(shape), m_low(low), m_high(high) {
    // A shape keeps its numbers listed. Any keeps only a count of the range, which is 0 when high
    // is below low.
    if (m_listed)
        m_numbers = shapeNumbers(shape, low, high);
    else
        m_count = std::max<qint64>(0, high - low + 1);
}

// The range and the shape are both tested, so a listed set and a counted one answer alike.
bool NumberSet::contains(qint64 n) const {
    return n >= m_low && n <= m_high && hasShape(m_shape, n);
}
