#pragma once

#include <QString>

#include <optional>

// The captions of the two labels in front of the range boxes. They follow the mode, because in
// the multiplication and division modes the two boxes bound different operands.
struct RangeCaptions {
    QString max; // 标签_最大
    QString min; // 标签_最小
};

// The captions of mode 0 … 5 (the tab index); nothing for any other index.
std::optional<RangeCaptions> rangeCaptions(int mode);

// The caption of mode 0 … 5 on the tab strip ("除法运算"); empty for any other index.
QString modeCaption(int mode);
