#pragma once

// What a handler of the main window works on: the window's controls as typed pointers, its
// timers, the worksheet state and the platform seams. The main window builds the controls and
// fills this in; a handler sees only what is declared here, never the window that binds it.

#include "app/core/operation_mode.h"
#include "app/worksheet_state.h"

#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>

class QByteArray;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
struct Platform;

struct MainControls {
    QWidget* window = nullptr;             // the main window: owner of what a handler opens
    QLabel* labelMax = nullptr;            // 标签_最大
    QLineEdit* rangeMax = nullptr;         // 编辑框_最大
    QLabel* rangeFrameMax = nullptr;       // 图片框1
    QLabel* labelMin = nullptr;            // 标签_最小
    QLineEdit* rangeMin = nullptr;         // 编辑框_最小
    QLabel* rangeFrameMin = nullptr;       // 图片框2
    QCheckBox* brackets = nullptr;         // 选择框1
    QPushButton* printButton = nullptr;    // 按钮_打印
    QPushButton* generateButton = nullptr; // 按钮_出题
    QPushButton* checkButton = nullptr;    // 按钮_检查
    QTabWidget* modeTabs = nullptr;        // 选择夹_选择方式
    QGroupBox* questionGroup = nullptr;    // 分组框_加减乘除
    QGroupBox* comboGroup = nullptr;       // 分组框_综合
    QLabel* cover = nullptr;               // 标签_遮盖
    QLabel* notice = nullptr;              // 标签1
    QLabel* spareLabel = nullptr;          // 透明标签_错题2

    std::array<QLabel*, OperandCount> operandLabels{}; // 标签_加减1 … 标签_加减100
    std::array<QLabel*, SlotCount> operatorLabels{};   // 标签_加符1 … 标签_加符50
    std::array<QLineEdit*, SlotCount> answerBoxes{};   // 编辑框_答题1 … 编辑框_答题50
    std::array<QLabel*, SlotCount> wrongFrames{};      // 图片框_错题1 … 图片框_错题50
};

class MainContext {
public:
    MainContext(WorksheetState& state, Platform& platform);
    MainContext(const MainContext&) = delete;
    MainContext& operator=(const MainContext&) = delete;

    WorksheetState& state;
    Platform& platform;
    MainControls controls;
    QTimer revealTimer; // 时钟_计时
    QTimer blinkTimer;  // 时钟_错误
    QTimer hintTimer;   // 时钟_闪烁提示, never started

    // Opens the print window over the main window, showing this snapshot, and returns when it
    // has closed.
    std::function<void(const QByteArray& snapshot)> openPrintWindow;

    // Ties a control to its identity, so that references to that identity reach it.
    void registerControl(qint32 id, QWidget* control);

    // The control a reference names; nullptr for the empty reference or another window's.
    QWidget* widget(ControlRef ref) const;
    QString text(ControlRef ref) const;
    void setText(ControlRef ref, const QString& text);
    void setShown(ControlRef ref, bool shown);

    // The mode is the current tab, read afresh whenever it is needed; none while no tab is
    // selected.
    std::optional<OperationMode> currentMode() const;

private:
    std::array<QWidget*, 1500> m_byId{};
};

// Timers run and stop through their period: a positive period runs, 0 stops.
void setPeriod(QTimer& timer, int milliseconds);
int period(const QTimer& timer);

// The visible text of a label or an edit box; "" for any other widget or none.
QString textOf(const QWidget* widget);
