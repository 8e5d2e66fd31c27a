#pragma once

// What a handler of the main window works on: the window's single controls as typed pointers,
// its timers, the worksheet state, the tab's forms, the pupil's record, the platform seams and
// the window's upward calls. The 350 controls of the grid are reached only through control
// references (the slot tables), resolved by the registry. The main window builds the controls
// and fills this in; a handler sees only what is declared here, never the window that binds it.

#include "app/slot_tables.h"
#include "app/window_calls.h"
#include "app/worksheet_state.h"
#include "base/core/operation_mode.h"
#include "base/core/range_rules.h"
#include "record/pupil_record.h"
#include "settings/own_presets_cache.h"
#include "settings/tab_forms.h"

#include <QString>
#include <QTimer>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QWidget;
struct Platform;

// Kept without a role: controls the window holds by name, as its design has them, although no
// behaviour uses them yet. Nothing but the window's layout and a change of tab touches them.
struct KeptControls {
    QLabel* spareLabel = nullptr; // 透明标签_错题2, hidden
    QTimer hintTimer;             // 时钟_闪烁提示, never started
};

struct MainControls {
    QWidget* window = nullptr;             // the main window: owner of what a handler opens
    QLabel* labelMax = nullptr;            // 标签_最大
    QLineEdit* rangeMax = nullptr;         // 编辑框_最大
    QLabel* rangeFrameMax = nullptr;       // 图片框1
    QLabel* labelMin = nullptr;            // 标签_最小
    QLineEdit* rangeMin = nullptr;         // 编辑框_最小
    QLabel* rangeFrameMin = nullptr;       // 图片框2
    QPushButton* printButton = nullptr;    // 按钮_打印
    QPushButton* generateButton = nullptr; // 按钮_出题
    QPushButton* checkButton = nullptr;    // 按钮_检查
    QTabWidget* modeTabs = nullptr;        // 选择夹_选择方式
    QGroupBox* questionGroup = nullptr;    // 分组框_加减乘除
    QGroupBox* expressionGroup = nullptr; // 分组框_综合: the expression area, over the grid's place
    QCheckBox* brackets = nullptr;        // 选择框1 "带括号", on the 综合运算 tab only
    QToolButton* formButton = nullptr;        // 按钮_题型 with the form options of the tab
    QLabel* cover = nullptr;                  // 标签_遮盖
    QLabel* notice = nullptr;                 // 标签1
    QComboBox* pupil = nullptr;               // 组合框_学生, editable
    QPushButton* mistakeBookButton = nullptr; // 按钮_错题本
    KeptControls kept;
};

class MainContext {
public:
    MainContext(WorksheetState& state, Platform& platform, WindowCalls& window);
    MainContext(const MainContext&) = delete;
    MainContext& operator=(const MainContext&) = delete;

    WorksheetState& state;
    Platform& platform;
    WindowCalls& calls;
    MainControls controls;
    ControlRegistry registry; // the grid's controls by identity: what the slot tables name
    TabForms forms;
    OwnPresetsCache ownPresets;
    PupilRecord record;
    QTimer revealTimer; // 时钟_计时
    QTimer blinkTimer;  // 时钟_错误
    // Hands freed memory back to the system once the program has been idle a while after a
    // print window closed, rather than at every close: a "打印" clicked again soon reuses it.
    QTimer memoryRelease;
    static constexpr int MemoryReleaseDelayMs = 2000;
    // The answer boxes are named after the questions on show (NameAnswerBoxes), not emptied
    // (ClearQuestionNames). The names themselves are written only while an accessibility client
    // such as a screen reader is active, which the window follows here.
    bool questionsNamed = false;
    bool accessibilityActive = false;

    // The mode is the current tab, read afresh whenever it is needed; none while no tab is
    // selected.
    std::optional<OperationMode> currentMode() const;
};

// Timers run and stop through their period: a positive period runs, 0 stops.
void setPeriod(QTimer& timer, int milliseconds);
int period(const QTimer& timer);

// The range as typed into 编辑框_最大 and 编辑框_最小, read afresh.
RangeReadings currentRange(const MainContext& window);
