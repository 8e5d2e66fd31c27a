#pragma once

// The slot tables and their resolver. A slot's controls are named by references (ControlRef)
// that follow from the control names alone, so the tables are built without touching a control;
// the window registers each control under its identity once, and everything outside the window
// reads and writes the grid through the references here.

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

class QLabel;
class QLineEdit;
class QWidget;

// A reference to one control of one window. The empty reference (0, 0) names no control:
// reading through it gives "" and writing through it does nothing.
struct ControlRef {
    qint32 window = 0;
    qint32 control = 0;

    bool isEmpty() const { return window == 0 && control == 0; }
    friend bool operator==(const ControlRef&, const ControlRef&) = default;
};

// Window and control identities. Every slot control's identity follows from its name, so the
// slot tables can be built without touching a control.
namespace ControlId {
constexpr qint32 MainWindow = 1;
constexpr qint32 PrintWindow = 2;

constexpr qint32 operandLabel(int k) {
    return 1000 + k;
} // 标签_加减k, k = 1 … 100
constexpr qint32 operatorLabel(int q) {
    return 1200 + q;
} // 标签_加符q, q = 1 … 50
constexpr qint32 answerBox(int q) {
    return 1300 + q;
} // 编辑框_答题q
constexpr qint32 wrongFrame(int q) {
    return 1400 + q;
} // 图片框_错题q

// The expression area 分组框_综合, made the first time a sheet needs it.
constexpr qint32 expressionLabel(int q) {
    return 1500 + q;
} // 标签_综合q
constexpr qint32 expressionBox(int q) {
    return 1550 + q;
} // 编辑框_综合q
constexpr qint32 remainderBox(int q) {
    return 1600 + q;
} // 编辑框_余数q
constexpr qint32 expressionFrame(int q) {
    return 1650 + q;
} // 图片框_综合错题q
constexpr qint32 remainderDots(int q) {
    return 1700 + q;
} // 标签_余号q
constexpr qint32 Count = 1751; // one past the largest identity
} // namespace ControlId

// The reference to the main window's control of that identity: what a built slot table holds,
// and how a routine that must work before the first worksheet (hiding the frames, emptying the
// answers) names a slot control.
constexpr ControlRef mainControl(qint32 id) {
    return ControlRef{ControlId::MainWindow, id};
}

// Positions count from 1; a position outside the table stops the program.
using SlotTable = std::vector<ControlRef>;
ControlRef slotAt(const SlotTable& table, int position);

// Fills every entry of the table with the main window's control that id names at its position.
void fillSlotTable(SlotTable& table, qint32 (*id)(int));

constexpr int SlotCount = 50;
constexpr int OperandCount = 100;

// The one way from a reference to the control: the window registers each control under its
// identity, and a handler reaches the grid through here alone.
class ControlRegistry {
public:
    // Ties a control to its identity, so that references to that identity reach it.
    void registerControl(qint32 id, QWidget* control);

    // The control a reference names; nullptr for the empty reference or another window's.
    QWidget* widget(ControlRef ref) const;
    // The edit box a reference names; nullptr for anything else.
    QLineEdit* edit(ControlRef ref) const;
    // The text of the label or edit box a reference names; "" for anything else.
    QString slotText(ControlRef ref) const;
    void setSlotText(ControlRef ref, const QString& text);
    void setShown(ControlRef ref, bool shown);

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

// The visible text of a label or an edit box; "" for any other widget or none.
QString textOf(const QWidget* widget);
