#pragma once

#include <optional>

class QWidget;

// The small modal dialog "打印练习卷" that 按钮_打印练习卷 opens: how many sheets
// (数值框_份数, 1 … 200) and whether their answer keys follow (选择框_附答案).
struct ClassSetChoice {
    int count = 1;
    bool keys = true;
};

// Nothing when the user cancels.
std::optional<ClassSetChoice> askClassSet(QWidget* parent);
