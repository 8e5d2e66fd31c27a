#pragma once

#include "generate/core/sheet.h"
#include "print/core/page_options.h"

#include <QString>

#include <optional>

class QWidget;

// The small modal dialog "打印练习卷" that 按钮_打印练习卷 opens: how many sheets
// (数值框_份数, 1 … 200), whether their answer keys follow (选择框_附答案), how they are set
// out (组合框_版式: as on screen, 竖式 or 列竖式), and the pages: questions a page
// (组合框_每页题数, which 竖式 leave to their own fit), an own title (编辑框_标题) and the fields
// of the writing line (选择框_姓名 … 选择框_家长签字). "确定" prints; "保存为图片…"
// (按钮_保存为图片) asks for the pictures instead.
struct ClassSetChoice {
    int count = 1;
    bool keys = true;
    SheetLayout layout = SheetLayout::AsPresented;
    PageOptions pages;
    bool pictures = false; // saved as PNG pictures rather than printed
};

// Nothing when the user cancels. noVertical: why the sheets have no 竖式, empty when they have;
// then the two 竖式 choices are disabled, with that reason as their tooltip. 版式 starts at
// preferred, the pages at pages.
std::optional<ClassSetChoice> askClassSet(QWidget* parent, const QString& noVertical,
                                          SheetLayout preferred = SheetLayout::AsPresented,
                                          const PageOptions& pages = {});
