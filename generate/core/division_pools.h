#pragma once

#include "generate/core/question_pool.h"
#include "generate/core/recipe.h"

// The pool of a division or mixed ×/÷ recipe's divisions: whole quotients, or remainders.
std::unique_ptr<QuestionPool> divisionPool(const Recipe& r, DrawRules draws);
