#pragma once

#include "base/core/notice_title.h"

#include <QString>
#include <QtGlobal>

// The one slack of every range comparison: the bad-range test of the range boxes, and a product
// that may pass a limit typed with a fraction by this much and still count as within it.
inline constexpr double RangeTolerance = 1e-7;

// Every bound of a worksheet is a value a signed 32-bit integer can take: beyond that the
// bounds would be garbage, and inside it every sum, difference and product of two operands is
// exact in 64 bits.
constexpr bool fitsIn32Bits(double value) {
    return value >= -2147483648.0 && value <= 2147483647.0;
}

// The two range boxes, each read both ways; every step of generation says which reading it uses.
struct RangeReadings {
    qint64 maxInt = 0;   // integer reading of 编辑框_最大
    qint64 minInt = 0;   // integer reading of 编辑框_最小
    double maxNum = 0.0; // number reading of 编辑框_最大
    double minNum = 0.0; // number reading of 编辑框_最小
    // Both boxes hold a number or nothing. "abc" reads as 0 like an empty box, but it was not
    // meant as 0, so no worksheet is set from it.
    bool numbersTyped = true;
};

RangeReadings readRange(const QString& maxText, const QString& minText);

// The one rule for a range's whole values: the largest at least 1 and above the smallest (or
// equal to it, where the smallest bounds another number than the largest does), both within
// 32 bits.
bool wholeRangeIsValid(qint64 max, qint64 min, bool equalAllowed);

// The range gate of "出题", of sheet codes and of the command line: a worksheet can be set when
// both boxes hold numbers (or nothing, which reads as 0), the largest value is at least 1 and
// above the smallest, and both fit in 32 bits.
bool rangeIsValid(const RangeReadings& range);

// What the range boxes must hold before questions can be set from them. Both tests take the
// values as the number reading gives them.

// Bad: the largest value is not above the smallest by more than RangeTolerance.
bool isBadRange(double max, double min);

// Narrow: the two values are less than 4 apart, so repeated questions become likely. Decided on
// the spread itself, so a very wide range is never taken for a narrow one.
bool isNarrowRange(double max, double min);

// The system's own texts of a range warning.
namespace RangeWarning {
inline const QString& Title = NoticeTitle;
inline const QString BadRange = QStringLiteral("您的输入有误，请检查！！");
inline const QString NarrowRange =
    QStringLiteral("您输入的最大值和最小值相差太小，重复的可能性大大增加，请重新输入。");
} // namespace RangeWarning
