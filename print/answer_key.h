#pragma once

#include "app/operation_mode.h"

#include <QString>
#include <QStringList>

// The answer key of the worksheet on screen: one line per slot, "q：a op b = answer", in slot
// order, with the operands and operators as their labels show them and the answer worked out
// by the same rule that checking uses.
//
// mode: the mode the sheet was made in; it decides only for a label that shows no sign.
// operands: the 100 operand texts (left and right of slot q at 2q−2 and 2q−1);
// operators: the 50 operator texts.
QStringList answerKeyLines(OperationMode mode, const QStringList& operands,
                           const QStringList& operators);

// The title of the answer page: the mode's tab caption followed by "答案".
QString answerKeyTitle(const QString& tabCaption);
