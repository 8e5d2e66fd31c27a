#pragma once

#include "generate/core/question.h"
#include "generate/core/recipe.h"

#include <optional>

// How a sheet's questions are drawn; a code says which, so that every printed sheet comes back.
enum class DrawRules : quint8 {
    // The first codes retried an even draw of three numbers until the second step fitted, which
    // could give up and leave a slot empty.
    Original,
    // Three numbers counted, from all that fit; never gives up. Two numbers as Original.
    Counted,
    // As Counted, and a sheet of distinct questions never shows one twice in neighbouring slots
    // when the recipe holds more than one; tiny signed and remainder ranges are listed, so that
    // they repeat only when every question has come; a pair of brackets always changes the answer
    // or leaves a step that is not whole ("10 + (54 + 4)" is out).
    Spaced,
};
inline constexpr DrawRules NewestDraws = DrawRules::Spaced;

// The questions of a recipe, drawn from a seeded source. A plain recipe in the two-number modes
// gives exactly the sheet those modes have always shown for that seed; with options every
// question satisfies every option and is drawn evenly from all that do. Expects a recipe
// without a problem that is possible (recipeProblem, recipeIsPossible).
SheetQuestions recipeQuestions(const Recipe& recipe, quint64 seed, DrawRules draws = NewestDraws);

// True when at least one question satisfies the recipe. Decided exactly, before anything changes.
// Expects a recipe without a problem.
bool recipeIsPossible(const Recipe& recipe, DrawRules draws = NewestDraws);

// The sign of a mixed mode (加减, 乘除) none of whose questions satisfies the recipe while some
// of the other sign's do, or nothing: a sheet of such a recipe would hold half its mode. Decided
// exactly, as recipeIsPossible. Expects a recipe without a problem.
std::optional<Operator> signWithoutQuestions(const Recipe& recipe, DrawRules draws = NewestDraws);

// Both of the above, from one look at the recipe's questions.
struct RecipeJudgement {
    bool possible = false;
    std::optional<Operator> signWithout;
};
RecipeJudgement judgeRecipe(const Recipe& recipe, DrawRules draws = NewestDraws);

// The number of different questions a recipe allows before any is left out for the pupil, where
// its kinds of question are all counted; nothing where one is drawn by retrying.
std::optional<quint64> questionCount(const Recipe& recipe, DrawRules draws = NewestDraws);

// The judgement, the count and, where the judgement allows, the questions of a recipe with
// options, from one making of its pools: what a sheet needs, at the cost of one. The questions
// are the first count of those recipeQuestions draws; a part of a sheet of several parts needs
// no more.
struct RecipeDraw {
    RecipeJudgement judged;
    std::optional<quint64> count;
    SheetQuestions questions;
};
RecipeDraw drawRecipe(const Recipe& recipe, quint64 seed, DrawRules draws = NewestDraws,
                      int count = SheetQuestionCount);
