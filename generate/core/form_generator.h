#pragma once

#include "generate/core/question.h"
#include "generate/core/question_generator.h"
#include "generate/core/recipe.h"

#include <array>

class RandomSource;

inline constexpr int SheetQuestionCount = 50;
using SheetQuestions = std::array<Question, SheetQuestionCount>;

// The questions of a recipe, drawn from a seeded source. A plain recipe in the six tab modes
// gives exactly the sheet the grid has always shown for that seed; with options every question
// satisfies every option and is drawn evenly from all that do. Expects a recipe without a
// problem that is possible (recipeProblem, recipeIsPossible).
SheetQuestions recipeQuestions(const Recipe& recipe, quint64 seed);

// The grid's label texts as questions.
SheetQuestions questionsFromTexts(const QuestionTexts& texts);
