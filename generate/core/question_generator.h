#pragma once

#include "app/core/operation_mode.h"

#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>

class RandomSource;

// The two range boxes, each read both ways; every step of generation says which reading it uses.
struct RangeReadings {
    qint64 maxInt = 0;   // integer reading of 编辑框_最大
    qint64 minInt = 0;   // integer reading of 编辑框_最小
    double maxNum = 0.0; // number reading of 编辑框_最大
    double minNum = 0.0; // number reading of 编辑框_最小
    // Both boxes hold a number or nothing. "abc" reads as 0 like an empty box, but it was not
    // meant as 0, so no worksheet is set from it.
    bool numbersTyped = true;
};

RangeReadings readRange(const QString& maxText, const QString& minText);

// A worksheet can be set when both boxes hold numbers (or nothing, which reads as 0), the
// largest value is at least 1 and above the smallest, and both are values a 32-bit integer can
// take: beyond that the bounds would be garbage, and inside it every sum, difference and product
// of two operands is exact in 64 bits.
bool rangeIsValid(const RangeReadings& range);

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
