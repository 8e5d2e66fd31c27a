#pragma once

// Sheets as the tests make and read them.

#include "base/core/operation_mode.h"
#include "generate/core/sheet.h"

#include <QString>

#include <array>
#include <optional>

// The label texts of a two-number sheet as generation writes them: operands[k - 1] for
// 标签_加减k (slot q's left operand at k = 2q - 1, its right at 2q), operators[q - 1] for
// 标签_加符q.
struct LabelTexts {
    std::array<QString, 100> operands;
    std::array<QString, 50> operators;
    friend bool operator==(const LabelTexts&, const LabelTexts&) = default;
};
LabelTexts labelTexts(const SheetQuestions& questions);

// A sheet of the mode from the two range texts, read and gated as "出题" reads and gates the
// range boxes; nothing where the gate refuses them.
std::optional<Sheet> classicSheet(OperationMode mode, const QString& max, const QString& min,
                                  quint64 seed);
