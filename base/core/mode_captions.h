#pragma once

#include "base/core/operation_mode.h"

#include <QString>
#include <QStringList>

#include <optional>

// The captions of the two labels in front of the range boxes. They follow the mode, because in
// the multiplication and division modes the two boxes bound different operands.
struct RangeCaptions {
    QString max; // 标签_最大
    QString min; // 标签_最小
};

// The captions of a mode; nothing for a value outside the modes.
std::optional<RangeCaptions> rangeCaptions(OperationMode mode);

// The two values as a recipe line names them, each by what it bounds, a number to follow: the
// multiplication and division modes' second box bounds the right operand from above, which the
// label "最小乘数：" keeps quiet about ("乘数不超过 9"). Nothing for a value outside the modes.
std::optional<RangeCaptions> rangeBounds(OperationMode mode);

// The caption of a mode on the tab strip ("除法运算"); empty for a value outside the modes.
QString modeCaption(OperationMode mode);

// The captions of all modes in tab order.
QStringList modeCaptions();
