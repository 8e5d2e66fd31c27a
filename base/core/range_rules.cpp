/*
 * Reads both range boxes both ways, then applies the rules: rangeIsValid needs typed numbers, both
 * number readings within 32 bits and wholeRangeIsValid on the integer readings, while isBadRange
 * and isNarrowRange judge only the number readings.
 */
#include "base/core/range_rules.h"

#include "base/core/readings.h"

namespace {
constexpr double NarrowSpread = 4.0;
} // namespace

RangeReadings readRange(const QString& maxText, const QString& minText) {
    return {readInteger(maxText), readInteger(minText), readNumber(maxText), readNumber(minText),
            isNumberOrBlank(maxText) && isNumberOrBlank(minText)};
}

bool wholeRangeIsValid(qint64 max, qint64 min, bool equalAllowed) {
    return max >= 1 && (max > min || (equalAllowed && max == min)) && fitsIn32Bits(double(max)) &&
           fitsIn32Bits(double(min));
}

bool rangeIsValid(const RangeReadings& range) {
    return range.numbersTyped && fitsIn32Bits(range.maxNum) && fitsIn32Bits(range.minNum) &&
           wholeRangeIsValid(range.maxInt, range.minInt, false);
}

bool isBadRange(double max, double min) {
    // Written as a negation, so a NaN difference fails the comparison and counts as bad.
    return !(max - min > RangeTolerance);
}

bool isNarrowRange(double max, double min) {
    // The same as a whole spread of 3 or less: 3.99 is narrow, 4 is not.
    return max - min < NarrowSpread;
}
