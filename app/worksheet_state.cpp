/*
 * Sets up, fills and empties the slot tables held in WorksheetState. Init sizes every table with
 * empty references and clears the last check and the sheet. BuildSlotTables then points each entry
 * at its control identity, and Release drops the tables and the sheet when the run ends.
 */
#include "app/worksheet_state.h"

#include <QtGlobal>

void InitWorksheetState(WorksheetState& state) {
    state.answerKey.clear();
    // Operand labels come two to a slot, so 100 for 50 slots; every other table has one entry per
    // slot.
    state.operandLabels.assign(OperandCount, ControlRef{});
    state.answerBoxes.assign(SlotCount, ControlRef{});
    state.wrongFrames.assign(SlotCount, ControlRef{});
    state.operatorLabels.assign(SlotCount, ControlRef{});
    for (SlotTable* table : {&state.expressionLabels, &state.expressionBoxes, &state.remainderBoxes,
                             &state.expressionFrames})
        table->assign(SlotCount, ControlRef{});
    state.wrongCount = 0;
    state.sheet.reset();
}

void ReleaseWorksheetState(WorksheetState& state) {
    state.answerKey = {};
    state.operandLabels = {};
    state.answerBoxes = {};
    state.wrongFrames = {};
    state.operatorLabels = {};
    state.expressionLabels = {};
    state.expressionBoxes = {};
    state.remainderBoxes = {};
    state.expressionFrames = {};
    state.sheet.reset();
}

void BuildSlotTables(WorksheetState& state) {
    fillSlotTable(state.operatorLabels, ControlId::operatorLabel);
    fillSlotTable(state.operandLabels, ControlId::operandLabel);
    fillSlotTable(state.answerBoxes, ControlId::answerBox);
    fillSlotTable(state.wrongFrames, ControlId::wrongFrame);
    fillSlotTable(state.expressionLabels, ControlId::expressionLabel);
    fillSlotTable(state.expressionBoxes, ControlId::expressionBox);
    fillSlotTable(state.remainderBoxes, ControlId::remainderBox);
    fillSlotTable(state.expressionFrames, ControlId::expressionFrame);
}
