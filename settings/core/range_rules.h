#pragma once

#include <QString>

// What the range boxes must hold before questions can be set from them. Both tests take the
// values as the number reading gives them.

// Bad: the largest value is not above the smallest by more than 1e-7.
bool isBadRange(double max, double min);

// Narrow: the two values are less than 4 apart, so repeated questions become likely. Decided on
// the spread itself, so a very wide range is never taken for a narrow one.
bool isNarrowRange(double max, double min);

// The system's own texts of a range warning.
namespace RangeWarning {
inline const QString Title = QStringLiteral("温馨提示您：");
inline const QString BadRange = QStringLiteral("您的输入有误，请检查！！");
inline const QString NarrowRange =
    QStringLiteral("您输入的最大值和最小值相差太小，重复的可能性大大增加，请重新输入。");
} // namespace RangeWarning
