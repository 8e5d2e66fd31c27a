#pragma once

#include "base/core/operation_mode.h"

#include <QString>
#include <QtGlobal>

// The answer a question expects, worked out here apart from the program: by the sign it shows,
// "+", "-", "×" or "÷"; only a label without one of the four goes by the mode, the mixed ones
// subtracting or dividing. A quotient is cut toward zero; a division by zero, and a result
// beyond 64 bits, expect 0.
qint64 referenceAnswer(OperationMode mode, const QString& sign, qint64 a, qint64 b);
