#pragma once

#include "base/core/operation_mode.h"
#include "generate/core/question.h"

#include <QtGlobal>

#include <optional>

class RandomSource;

// The questions of a sheet without options in one of the two-number modes, drawn from the
// random source with each mode's own order of draws and reseeds, the order every such sheet
// has always been drawn in: the same seed gives the same 50 questions for ever. Expects a range
// that passed the range gate. Three numbers give nothing.
std::optional<SheetQuestions> generateQuestions(OperationMode mode, qint64 max, qint64 min,
                                                RandomSource& random);
