#pragma once

#include "base/core/operation_mode.h"
#include "generate/core/digit_pairs.h"
#include "generate/core/form_options.h"
#include "generate/core/question.h"

#include <QString>
#include <QtGlobal>

#include <optional>

// True when the option differs from its default.
bool isSet(const FormOptions& options, FormOption option);

// The options a tab and the command line start with: none, but no trivial step on the seventh
// tab, where an even draw over all three-number questions is mostly zeros and ones.
FormOptions startingOptions(OperationMode mode);

// True when no option is set: such a sheet is drawn exactly as sheets always were.
bool isPlain(const Recipe& recipe);

// In the multiplication and division modes the smallest-value box bounds the right operand,
// so it may equal the largest value (表内乘法: 9 and 9).
bool minBoundsRightOperand(OperationMode mode);

// Whether the option can be used in the mode at all.
bool optionFits(OperationMode mode, FormOption option);

// What is wrong with a recipe before any question is drawn, as one line in Chinese, or empty:
// an option that does not fit the mode, or a range the gate refuses (for carry and borrow also a
// negative smallest value, for three numbers one outside 0 … 100).
QString recipeProblem(const Recipe& recipe);

// Why a recipe of a mixed mode makes no question of that sign, as one line in Chinese: "这个范围
// 出不了必须进位的加法题……".
QString signWithoutQuestionsProblem(const Recipe& recipe, Operator sign);

// Three-number questions stay within 0 … 10000: 100以内混合运算 up to the 四则运算 of 四年级.
inline constexpr qint64 CombinedLargest = 10000;

// Decimals and fractions stay within 0 … 1000: the sizes of 五年级 and 六年级 and room to spare.
inline constexpr qint64 ExactLargest = 1000;

inline const QString ImpossibleRecipe =
    QStringLiteral("这个范围出不了这种题，请放宽范围或换一种题型。");
