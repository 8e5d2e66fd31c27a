/*
 * Turns generated questions into the strings the grid labels show, and builds a sheet from two
 * range texts by reading them, gating them, then generating with the given seed.
 */
#include "sheets.h"

#include "base/core/range_rules.h"
#include "base/core/readings.h"

LabelTexts labelTexts(const SheetQuestions& questions) {
    LabelTexts texts;
    // At most 50 questions fit, since operands holds 100 entries and operators 50.
    for (size_t q = 0; q < questions.size(); ++q) {
        texts.operands[2 * q] = numberToText(questions[q].numbers[0]);
        texts.operands[2 * q + 1] = numberToText(questions[q].numbers[1]);
        texts.operators[q] = operatorText(questions[q].operators[0]);
    }
    return texts;
}

std::optional<Sheet> classicSheet(OperationMode mode, const QString& max, const QString& min,
                                  quint64 seed) {
    const RangeReadings range = readRange(max, min);
    if (!rangeIsValid(range)) return std::nullopt;
    return makeSheet({mode, range.maxInt, range.minInt, {}}, seed).sheet;
}
