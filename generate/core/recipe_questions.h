#pragma once

#include "generate/core/question.h"
#include "generate/core/recipe.h"

// The questions of a recipe, drawn from a seeded source. A plain recipe in the two-number modes
// gives exactly the sheet those modes have always shown for that seed; with options every
// question satisfies every option and is drawn evenly from all that do. Expects a recipe
// without a problem that is possible (recipeProblem, recipeIsPossible).
SheetQuestions recipeQuestions(const Recipe& recipe, quint64 seed);
