#pragma once

#include "generate/core/question.h"
#include "generate/core/recipe.h"

#include <optional>

// The questions of a recipe of decimals or fractions (its options' numbers not whole), drawn
// from a seeded source: every number and every result above 0 and at most the largest value,
// each question exact. Decimals: up to the recipe's places, at least one number of a question
// not whole; a division's quotient has no more places than its numbers. Fractions: proper and
// in lowest terms, the denominators up to the recipe's largest; with one denominator a question
// a sum or difference needs no 约分, and with any, every third question has two denominators.
// Nothing when the recipe gives no question. Expects a recipe without a problem.
std::optional<SheetQuestions> exactQuestions(const Recipe& recipe, quint64 seed);

// True when the recipe's numbers are decimals or fractions.
bool hasExactNumbers(const Recipe& recipe);
