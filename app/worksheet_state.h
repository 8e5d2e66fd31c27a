#pragma once

#include "app/core/operation_mode.h"
#include "generate/core/sheet_code.h"
#include "record/core/check_record.h"
#include "settings/core/own_presets.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QtGlobal>

#include <array>

#include <optional>
#include <vector>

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
// answers) names a slot control. The window resolves every such reference through one registry
// (MainContext::widget), the only way code outside the window reaches the grid.
constexpr ControlRef mainControl(qint32 id) {
    return ControlRef{ControlId::MainWindow, id};
}

// Positions count from 1; a position outside the table stops the program.
using SlotTable = std::vector<ControlRef>;
ControlRef slotAt(const SlotTable& table, int position);

constexpr int SlotCount = 50;
constexpr int OperandCount = 100;

// The program's only global data. The questions live in the controls; the state holds the
// tables that tie each slot to its controls, the result of the last check, and the sheet on
// screen: what made its questions, so that printed pages carry its code and its mode.
struct WorksheetState {
    QList<qint64> answerKey;    // expected answers of the last check, in slot order
    qint32 wrongCount = 0;      // wrong slots found by the last check
    SlotTable operandLabels;    // position k -> 标签_加减k
    SlotTable answerBoxes;      // position q -> 编辑框_答题q
    SlotTable wrongFrames;      // position q -> 图片框_错题q
    SlotTable operatorLabels;   // position q -> 标签_加符q
    SlotTable expressionLabels; // position q -> 标签_综合q
    SlotTable expressionBoxes;  // position q -> 编辑框_综合q
    SlotTable remainderBoxes;   // position q -> 编辑框_余数q
    SlotTable expressionFrames; // position q -> 图片框_综合错题q
    // The form options chosen for each tab, kept for the session; used at the next "出题".
    std::array<FormOptions, ModeCount> tabOptions{};
    // The preset last chosen from 常用题型, while its tab's recipe is still exactly the preset's;
    // -1 otherwise.
    int preset = -1;
    // The last worksheet generated, nothing before the first. The tab may have changed since (a
    // reveal goes on uncovering the earlier sheet), so its pages take their mode from here and
    // not from the tab.
    std::optional<Sheet> sheet;
    // Every slot as the last check marked it, for the pupil's record.
    QList<AnsweredQuestion> marked;
    // Runs from the end of the last reveal: a check's 用时.
    QElapsedTimer sinceReveal;
    // The own presets as last read from their file, and when the file was last changed: read
    // again only when another window or the command line has changed it.
    QList<OwnPreset> ownPresets;
    QDateTime ownPresetsRead;
    bool ownPresetsLoaded = false;
};

void InitWorksheetState(WorksheetState& state);
void ReleaseWorksheetState(WorksheetState& state);

// Fills every table entry from the control names; running it again writes the same values.
void BuildSlotTables(WorksheetState& state);
