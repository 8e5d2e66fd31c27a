#include "settings/core/range_rules.h"

namespace {
constexpr double Tolerance = 1e-7;
constexpr double NarrowSpread = 4.0;
} // namespace

bool isBadRange(double max, double min) {
    return !(max - min > Tolerance);
}

bool isNarrowRange(double max, double min) {
    // The same as a whole spread of 3 or less: 3.99 is narrow, 4 is not.
    return max - min < NarrowSpread;
}
