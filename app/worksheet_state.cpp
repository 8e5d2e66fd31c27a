#include "app/worksheet_state.h"

#include <QtGlobal>

ControlRef slotAt(const SlotTable& table, int position) {
    if (position < 1 || position > int(table.size()))
        qFatal("slot table position %d outside 1 … %d", position, int(table.size()));
    return table[position - 1];
}

void InitWorksheetState(WorksheetState& state) {
    state.answerKey.clear();
    state.operandLabels.assign(OperandCount, ControlRef{});
    state.answerBoxes.assign(SlotCount, ControlRef{});
    state.wrongFrames.assign(SlotCount, ControlRef{});
    state.operatorLabels.assign(SlotCount, ControlRef{});
    for (SlotTable* table : {&state.expressionLabels, &state.expressionBoxes, &state.remainderBoxes,
                             &state.expressionFrames})
        table->assign(SlotCount, ControlRef{});
    for (int m = 0; m < ModeCount; ++m)
        state.tabOptions[size_t(m)] = startingOptions(OperationMode(m));
    state.preset = -1;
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

namespace {

void fill(SlotTable& table, qint32 (*id)(int)) {
    for (int position = 1; position <= int(table.size()); ++position)
        table[position - 1] = mainControl(id(position));
}

} // namespace

void BuildSlotTables(WorksheetState& state) {
    fill(state.operatorLabels, ControlId::operatorLabel);
    fill(state.operandLabels, ControlId::operandLabel);
    fill(state.answerBoxes, ControlId::answerBox);
    fill(state.wrongFrames, ControlId::wrongFrame);
    fill(state.expressionLabels, ControlId::expressionLabel);
    fill(state.expressionBoxes, ControlId::expressionBox);
    fill(state.remainderBoxes, ControlId::remainderBox);
    fill(state.expressionFrames, ControlId::expressionFrame);
}
