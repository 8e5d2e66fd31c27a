#pragma once

#include "app/slot_tables.h"
#include "generate/core/sheet.h"

#include <QElapsedTimer>
#include <QList>
#include <QtGlobal>

#include <optional>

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
    // The last worksheet generated, nothing before the first. The tab may have changed since (a
    // reveal goes on uncovering the earlier sheet), so its pages take their mode from here and
    // not from the tab.
    std::optional<Sheet> sheet;
    // Runs from the end of the last reveal: a check's 用时.
    QElapsedTimer sinceReveal;
};

void InitWorksheetState(WorksheetState& state);
void ReleaseWorksheetState(WorksheetState& state);

// Fills every table entry from the control names; running it again writes the same values.
void BuildSlotTables(WorksheetState& state);
