#pragma once

#include "generate/core/question.h"
#include "generate/core/recipe.h"

// How a sheet's three-number questions are drawn. The first codes drew them by retrying an
// even draw until the second step fitted, which could give up and leave a slot empty; codes
// printed since draw them counted, from all that fit, and never give up. Two-number questions
// are drawn the same way under both.
enum class DrawRules : quint8 { Original, Counted };

// The questions of a recipe, drawn from a seeded source. A plain recipe in the two-number modes
// gives exactly the sheet those modes have always shown for that seed; with options every
// question satisfies every option and is drawn evenly from all that do. Expects a recipe
// without a problem that is possible (recipeProblem, recipeIsPossible).
SheetQuestions recipeQuestions(const Recipe& recipe, quint64 seed,
                               DrawRules draws = DrawRules::Counted);
