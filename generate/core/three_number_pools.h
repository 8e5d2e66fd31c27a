#pragma once

#include "generate/core/question_pool.h"
#include "generate/core/recipe.h"

#include <array>
#include <utility>
#include <vector>

// The pools of three-number questions (综合运算): one per pair of signs.

// Three numbers up to this are drawn from listed first steps, as they always were; beyond it
// from pools bucketed by the first step's value.
inline constexpr qint64 ListedLargest = 100;

// Pairs of numbers up to ListedLargest, two bytes each: a sheet lists them afresh, and small
// lists keep that quick.
using FirstSteps = std::vector<std::pair<quint8, quint8>>;
static_assert(ListedLargest <= 255);

// The first steps of every sign, and the third numbers each second step takes, shared by the
// pools of a recipe.
struct FirstStepTable {
    std::array<FirstSteps, OperatorCount> pairs;
    std::array<std::vector<quint8>, OperatorCount> values; // of each pair's step
    // [sign][done first]: by the value of the first step; empty until a pool needs it.
    std::array<std::array<std::vector<quint32>, 2>, OperatorCount> thirds;
};

// What each step of three numbers keeps to besides its range: no trivial step, and × and ÷ as
// facts of a group of the multiplication table.
struct StepRules {
    bool noTrivial = false;
    TimesTables tables = TimesTables::Any;
};

// The pools of a three-number recipe, added to pools; they keep pointers into the table, which
// must outlive them.
void addCombinedPools(const Recipe& r, FirstStepTable& table, DrawRules draws, Pools& pools);
