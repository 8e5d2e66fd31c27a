#pragma once

// What a handler of the main window works on: the window's single controls as typed pointers,
// its timers, the worksheet state and the platform seams. The 350 controls of the grid are
// reached only through control references (the slot tables), resolved by widget() below. The main
// window builds the controls and fills this in; a handler sees only what is declared here, never
// the window that binds it.

#include "app/core/operation_mode.h"
#include "app/worksheet_state.h"
#include "record/record_writer.h"

#include <QString>
#include <QTimer>

#include <array>
#include <functional>
#include <optional>

class QByteArray;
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
struct MistakeBook;
struct DayScore;
struct FormShare;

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

// The pupil's record as this window keeps it: the writer, whose store opens its file on the
// first check, the pupil every check is recorded for, and whether the pupil has been told this
// session that a check could not be recorded.
struct PupilRecord {
    explicit PupilRecord(const QString& folder) : writer(folder) {}
    RecordWriter writer;
    QString pupil = DefaultPupil;
    bool toldNotSaved = false;
    bool pupilsListed = false; // the chooser holds the record's pupils
};

class MainContext {
public:
    MainContext(WorksheetState& state, Platform& platform);
    MainContext(const MainContext&) = delete;
    MainContext& operator=(const MainContext&) = delete;

    WorksheetState& state;
    Platform& platform;
    MainControls controls;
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

    // Opens the print window over the main window, showing this snapshot, and returns when it
    // has closed.
    std::function<void(const QByteArray& snapshot)> openPrintWindow;

    // Makes the 50 slots of the expression area the first time a sheet needs them (start-up
    // leaves them out), and lays them out with remainder boxes or without.
    std::function<void(const QList<bool>& remainders)> prepareExpressionSlots;

    // Shows the pupil's 错题本 and progress in its window, opening the window if it is not open.
    std::function<void(const QString& pupil, const MistakeBook& book, const QList<DayScore>& days,
                       const QList<FormShare>& shares)>
        showMistakeBook;
    // Shows the 错题本's window for the pupil while the book is still being read.
    std::function<void(const QString& pupil)> showMistakeBookLoading;

    // Ties a control to its identity, so that references to that identity reach it.
    void registerControl(qint32 id, QWidget* control);

    // The control a reference names; nullptr for the empty reference or another window's.
    QWidget* widget(ControlRef ref) const;
    // The edit box a reference names; nullptr for anything else.
    QLineEdit* edit(ControlRef ref) const;
    QString text(ControlRef ref) const;
    void setText(ControlRef ref, const QString& text);
    void setShown(ControlRef ref, bool shown);

    // The mode is the current tab, read afresh whenever it is needed; none while no tab is
    // selected.
    std::optional<OperationMode> currentMode() const;

private:
    // Each control once as it was registered, and as the label or edit box it is, if it is one:
    // "出题" writes 150 label texts through references, so the kind is looked up only once.
    struct Registered {
        QWidget* widget = nullptr;
        QLabel* label = nullptr;
        QLineEdit* edit = nullptr;
    };
    const Registered& registered(ControlRef ref) const;
    std::array<Registered, ControlId::Count> m_byId{};
};

// Timers run and stop through their period: a positive period runs, 0 stops.
void setPeriod(QTimer& timer, int milliseconds);
int period(const QTimer& timer);

// The visible text of a label or an edit box; "" for any other widget or none.
QString textOf(const QWidget* widget);
