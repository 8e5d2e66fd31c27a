#pragma once

// The main window is the worksheet. Its controls come from tables in main_window.cpp: the top
// bar, the tab strip that chooses the mode, the question group box with the 50-slot grid, and
// the cover that slides away to reveal it. Every control's objectName is its name
// (`按钮_检查`, `标签_加减17`), so code and tests find it with findChild.
//
// Each control event is bound to one handler, a free function over the window's context
// (generate/, mark/, settings/, print/). The window is that context: it fills in the typed
// pointers of its single controls, the timers and the control identities behind the slot
// tables, and the handler reaches the worksheet state and the platform seams through it as well.

#include "app/main_context.h"

#include <QAccessible>
#include <QWidget>

#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class MistakeBookWindow;

// The grid's controls as the window made them, for the window's own wiring (tab order, the
// Enter walk, the text-changed event of 编辑框_答题50) and for tests that look at one control.
// Handlers never see these: they reach the grid through the slot tables.
struct GridControls {
    std::array<QLabel*, OperandCount> operandLabels{}; // 标签_加减1 … 标签_加减100
    std::array<QLabel*, SlotCount> operatorLabels{};   // 标签_加符1 … 标签_加符50
    std::array<QLineEdit*, SlotCount> answerBoxes{};   // 编辑框_答题1 … 编辑框_答题50
    std::array<QLabel*, SlotCount> wrongFrames{};      // 图片框_错题1 … 图片框_错题50
};

// The expression area's controls, made the first time a sheet needs them; empty until then.
struct ExpressionControls {
    std::array<QLabel*, SlotCount> labels{};   // 标签_综合1 … 标签_综合50
    std::array<QLineEdit*, SlotCount> boxes{}; // 编辑框_综合1 … 编辑框_综合50
    std::array<QLabel*, SlotCount> dots{};     // 标签_余号1 … "……" before a remainder
    std::array<QLineEdit*, SlotCount> remainders{}; // 编辑框_余数1 … 编辑框_余数50
    std::array<QLabel*, SlotCount> frames{}; // 图片框_综合错题1 … 图片框_综合错题50
};

struct Looks;

class MainWindow final : public QWidget,
                         public WindowCalls,
                         public MainContext,
                         QAccessible::ActivationObserver {
public:
    MainWindow(WorksheetState& state, Platform& platform);
    ~MainWindow() override;

    void openPrintWindow(const QByteArray& snapshot) override;
    void prepareExpressionSlots(const QList<bool>& remainders) override;
    void showMistakeBook(const QString& pupil, const MistakeBook& book, const QList<DayScore>& days,
                         const QList<FormShare>& shares) override;
    void showMistakeBookLoading(const QString& pupil) override;

    GridControls grid;
    ExpressionControls expressions;
    std::unique_ptr<MistakeBookWindow> mistakeBook; // 错题本窗口, made when first opened

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    qint32 buildTopControls(const Looks& looks);
    void findTopControls();
    void buildGridSlot(int q, const Looks& looks);
    void buildExpressionSlots();
    void arrangeExpressionSlots(const QList<bool>& remainders);
    void bindEvents();
    // A screen reader that starts listening hears the questions on show.
    void accessibilityActiveChanged(bool active) override;
};

// Brings the window, as its controls were created, to its working layout: the window's size,
// the tab control's size, and the cover and the group boxes over the question area.
void LayoutMainWindow(MainWindow& window);
