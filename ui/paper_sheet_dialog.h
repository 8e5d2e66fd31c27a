#pragma once

#include "generate/core/sheet.h"

#include <QDialog>

#include <optional>

class MainContext;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

// "录入纸质卷": a printed sheet marked on paper, entered into the pupil's record. The code typed
// brings back the sheet's 50 questions, listed to tick the wrong ones; 用时 in whole minutes
// (0 for none). A code that does not read says why, in the reader's own words.
class PaperSheetDialog final : public QDialog {
public:
    PaperSheetDialog(MainContext& window, QWidget* parent);

    QLineEdit* code = nullptr; // 编辑框_卷号
    QLabel* reading = nullptr; // 标签_卷号说明: the recipe, or why the code does not read
    QListWidget* questions = nullptr; // 列表_纸质卷题目, ticked for wrong
    QSpinBox* minutes = nullptr;      // 数值框_用时
    QPushButton* enter = nullptr;     // 按钮_记入

private:
    void readCode();
    void record();

    MainContext& m_window;
    std::optional<Sheet> m_sheet;
};
