#pragma once

#include "base/core/operation_mode.h"
#include "record/core/check_record.h"

#include <QList>

class MainContext;
struct Sheet;

// The expression area on screen, 分组框_综合: one expression a slot, with a box for its answer
// and, where the question leaves one, a box for the remainder after "……".

// Makes the area's slots ready for the sheet, with their remainder boxes, and writes each
// expression to its label.
void writeExpressions(MainContext& window, const Sheet& sheet);

// Each label read back and worked out again by the core's one rule. A slot is right when its box
// holds that whole number and, where its remainder box is shown, that box the remainder. The
// mode plays no part: every expression says its own signs.
QList<AnsweredQuestion> markExpressions(MainContext& window, OperationMode mode);
