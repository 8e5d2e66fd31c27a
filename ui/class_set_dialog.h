#pragma once

#include "generate/core/sheet.h"

#include <QString>

#include <optional>

class QWidget;

// The small modal dialog "打印练习卷" that 按钮_打印练习卷 opens: how many sheets
// (数值框_份数, 1 … 200), whether their answer keys follow (选择框_附答案) and how they are set
// out (组合框_版式: as on screen, 竖式 or 列竖式).
struct ClassSetChoice {
    int count = 1;
    bool keys = true;
    SheetLayout layout = SheetLayout::AsPresented;
};

// Nothing when the user cancels. noVertical: why the sheets have no 竖式, empty when they have;
// then the two 竖式 choices are disabled, with that reason as their tooltip. 版式 starts at
// preferred.
std::optional<ClassSetChoice> askClassSet(QWidget* parent, const QString& noVertical,
                                          SheetLayout preferred = SheetLayout::AsPresented);
