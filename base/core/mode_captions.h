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

// The caption of a mode on the tab strip ("除法运算"); empty for a value outside the modes.
QString modeCaption(OperationMode mode);

// The captions of all modes in tab order.
QStringList modeCaptions();
