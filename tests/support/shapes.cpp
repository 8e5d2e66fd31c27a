/*
 * Maps each enum value to inclusive bounds checked by in(), and for the round shapes to
 * divisibility tests; the code keeps no state, and a value outside either switch falls through to
 * false.
 */
#include "shapes.h"

#include <algorithm>

namespace {

bool in(qint64 n, qint64 low, qint64 high) {
    return n >= low && n <= high;
}

} // namespace

bool shaped(NumberShape shape, qint64 n) {
    switch (shape) {
    case NumberShape::Any:
        return true;
    case NumberShape::OneDigit:
        return in(n, 0, 9);
    case NumberShape::TwoDigits:
        return in(n, 10, 99);
    case NumberShape::ThreeDigits:
        return in(n, 100, 999);
    case NumberShape::WholeTens:
        // Example: 400 passes (between 10 and 990, divisible by 10), while 1000 fails the upper
        // bound.
        return in(n, 10, 990) && n % 10 == 0;
    case NumberShape::WholeHundreds:
        return in(n, 100, 9900) && n % 100 == 0;
    case NumberShape::HundredsAndTens:
        // The last test rejects 300 and 900; 350 passes all three.
        return in(n, 110, 990) && n % 10 == 0 && n % 100 != 0;
    case NumberShape::Round: // 30, 400, 6000
        return (in(n, 10, 90) && n % 10 == 0) || (in(n, 100, 900) && n % 100 == 0) ||
               (in(n, 1000, 9000) && n % 1000 == 0);
    }
    return false;
}

bool inGroup(TimesTables tables, qint64 x, qint64 y) {
    // Ordering the pair lets each group test one bound per factor whichever operand comes first:
    // (8, 3) gives small 3 and large 8, which fits SevenToNine.
    const qint64 small = std::min(x, y), large = std::max(x, y);
    switch (tables) {
    case TimesTables::Any:
        return true;
    case TimesTables::TwoToSix:
        return small >= 2 && large <= 6;
    case TimesTables::SevenToNine:
        return small >= 2 && in(large, 7, 9);
    case TimesTables::All:
        return small >= 2 && large <= 9;
    }
    return false;
}
