#pragma once

#include "generate/core/question_pool.h"
#include "generate/core/recipe.h"

// The pools of two-number sums, differences and products a recipe allows.

// The + or − questions of an addition, subtraction or mixed +/− recipe.
std::unique_ptr<QuestionPool> sumPool(Operator op, const Recipe& r, DrawRules draws);

// The products of a multiplication or mixed ×/÷ recipe; the second factor at least
// multiplierLow and up to the larger of it and the smallest value.
std::unique_ptr<QuestionPool> productPool(const Recipe& r, qint64 multiplierLow);
