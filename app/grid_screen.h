#pragma once

#include "base/core/operation_mode.h"
#include "record/core/check_record.h"

#include <QList>

class MainContext;
struct Sheet;

// The grid on screen, 分组框_加减乘除: "a op b = □" in 50 slots of two operand labels, a sign
// label and an answer box.

// "a op b": the sign to 标签_加符q, the operands to 标签_加减(2q - 1) and 标签_加减(2q).
void writeGrid(MainContext& window, const Sheet& sheet);

// Marks the grid as the mode's checker does: rebuilds the answer key and the wrong count from
// the slot controls and shows the frames of the wrong slots. Each slot is marked by the sign it
// shows; the mode only stands in for a label that shows none, and says what a wrong frame does.
// The frames shown before stay. Returns every slot as marked, for the pupil's record.
QList<AnsweredQuestion> markGrid(MainContext& window, OperationMode mode);
