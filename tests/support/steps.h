#pragma once

#include "generate/core/question.h"

// The steps of a question as a pupil works them, × and ÷ before + and -, brackets first, judged
// here apart from the program.

// True when a step is one no pupil needs to work out: + 0, 0 +, - 0, a - a, × 0, 0 ×, × 1, 1 ×,
// ÷ 1, 0 ÷ b.
bool hasTrivialStep(const Question& question);

// True when the pair of brackets, taken away, changes the answer or leaves a step that is not a
// whole number: "10 + (54 + 4)" and "75 × (53 ÷ 53)" do not need theirs.
bool bracketsNeeded(const Question& question);
