#pragma once

#include "generate/core/sheet.h"

#include <QDialog>
#include <QList>

class MainContext;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;

// 组卷: a table of parts, each a preset (built-in or own) or the tab's recipe with its count;
// the sum shown as it changes; 打乱顺序; "出题" makes the sheet and closes, "保存为我的题型" keeps
// the parts under a name.
class MixDialog final : public QDialog {
public:
    MixDialog(MainContext& window, QWidget* parent);

    // The parts as the table stands.
    SheetRecipe recipe() const;
    void addPart(int choice, int count);

private:
    void showSum();
    void generate();

    MainContext& m_window;
    QList<SheetPart> m_choices; // what each row's list offers, in its order
    QStringList m_choiceNames;
    QTableWidget* m_table = nullptr;
    QLabel* m_sum = nullptr;
    QCheckBox* m_shuffle = nullptr;
    QPushButton* m_generate = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_add = nullptr;
};

// 管理我的题型: the own presets listed, with 重命名, 删除, 导出… and 导入….
class OwnPresetsDialog final : public QDialog {
public:
    OwnPresetsDialog(MainContext& window, QWidget* parent);
    void refresh();

private:
    MainContext& m_window;
    class QListWidget* m_list = nullptr;
};
