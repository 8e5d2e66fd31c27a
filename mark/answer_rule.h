#pragma once

#include "app/operation_mode.h"

#include <QString>
#include <QtGlobal>

// The expected answer of one question, worked out again from what its labels show. The
// single-operation modes ignore the operator text. The mixed modes add (multiply) only when the
// text is exactly "+" ("×"); any other text, empty included, subtracts (divides).
//
// Exact in 64-bit integers: a quotient is truncated toward zero and any division by zero gives 0.
// A result beyond 64 bits, which only hand-typed operands can produce, gives 0 like a division
// by zero rather than a wrapped value; so does a value outside the six modes.
qint64 expectedAnswer(OperationMode mode, const QString& operatorText, qint64 left, qint64 right);
