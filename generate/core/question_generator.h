#pragma once

#include "app/core/operation_mode.h"
#include "app/core/range_rules.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

class RandomSource;

// One worksheet as label texts: operands[k - 1] belongs to 标签_加减k (slot q's left operand at
// k = 2q - 1, its right at 2q) and operators[q - 1] to 标签_加符q.
struct QuestionTexts {
    std::array<QString, 100> operands;
    std::array<QString, 50> operators;
};

// The questions of a worksheet in the given mode, drawn from the random source with each mode's
// own order of draws and reseeds. Expects a range that passed rangeIsValid. A value outside the
// six modes gives nothing.
std::optional<QuestionTexts> generateQuestions(OperationMode mode, const RangeReadings& range,
                                               RandomSource& random);
