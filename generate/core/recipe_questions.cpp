#include "generate/core/recipe_questions.h"

#include "generate/core/division_pools.h"
#include "generate/core/exact_questions.h"
#include "generate/core/question_generator.h"
#include "generate/core/three_number_pools.h"
#include "generate/core/two_number_pools.h"

#include <algorithm>
#include <array>
#include <memory>
#include <set>
#include <span>
#include <utility>
#include <vector>

namespace {

// Draws spent on finding a question unlike those before it, where the pool cannot count.
constexpr int RepeatTries = 200;

// The pools a recipe's questions come from, one per kind of question. Three-number pools
// share the table of first steps, which must outlive them.
Pools poolsOf(const Recipe& r, FirstStepTable& table, DrawRules draws) {
    Pools pools;
    switch (r.mode) {
    case OperationMode::Addition:
        pools.push_back(sumPool(Operator::Plus, r, draws));
        break;
    case OperationMode::Subtraction:
        pools.push_back(sumPool(Operator::Minus, r, draws));
        break;
    case OperationMode::MixedAddSubtract:
        pools.push_back(sumPool(Operator::Plus, r, draws));
        pools.push_back(sumPool(Operator::Minus, r, draws));
        break;
    case OperationMode::Multiplication:
        pools.push_back(productPool(r, 0));
        break;
    case OperationMode::Division:
        pools.push_back(divisionPool(r, draws));
        break;
    case OperationMode::MixedMultiplyDivide:
        pools.push_back(productPool(r, 1));
        pools.push_back(divisionPool(r, draws));
        break;
    case OperationMode::Combined:
        addCombinedPools(r, table, draws, pools);
        break;
    }
    return pools;
}

// The places whose number the pupil could find again from the rest, and only one number.
std::vector<int> uniqueBlanks(const Question& question) {
    std::vector<int> places;
    const qint64 result = valueOf(question).value;
    for (int i = 0; i < question.count; ++i) {
        Question blank = question;
        blank.missing = i;
        if (solveMissing(blank, result) == question.numbers[size_t(i)]) places.push_back(i);
    }
    return places;
}

QString questionKey(const Question& q) {
    return keyText(q);
}

// The first question from rank `from` on, round the pool, one of whose numbers a pupil could find
// again alone; nothing when the pool holds none, or cannot count its questions (then it holds
// plenty). A tiny range can hold few or none ("0 × □ = 0", "□ × 1 = 1" where 1 is the largest
// value), which even draws could miss for a whole slot.
std::optional<Question> blankableFrom(QuestionPool& pool, quint64 from) {
    const auto total = pool.count();
    if (!total) return std::nullopt;
    for (quint64 k = 0; k < *total; ++k)
        if (Question q = pool.at((from + k) % *total); !uniqueBlanks(q).empty()) return q;
    return std::nullopt;
}

// Whether the pool gives a question with a number left out: as possible() without one.
bool holdsBlanks(QuestionPool& pool) {
    if (!pool.possible()) return false;
    return !pool.count() || blankableFrom(pool, 0).has_value();
}

RecipeJudgement judgePools(const Recipe& recipe, const Pools& pools, DrawRules draws) {
    // Today's draws leave out a kind none of whose questions can have a number left out.
    const bool blanks = recipe.options.blank && draws == DrawRules::Spaced;
    const auto gives = [blanks](QuestionPool& pool) {
        return blanks ? holdsBlanks(pool) : pool.possible();
    };
    RecipeJudgement judged;
    judged.possible =
        std::any_of(pools.begin(), pools.end(), [&](auto& pool) { return gives(*pool); });
    // poolsOf gives a mixed mode's two pools in the order of its signs.
    std::array<Operator, 2> signs{};
    switch (recipe.mode) {
    case OperationMode::MixedAddSubtract:
        signs = {Operator::Plus, Operator::Minus};
        break;
    case OperationMode::MixedMultiplyDivide:
        signs = {Operator::Times, Operator::Divide};
        break;
    case OperationMode::Addition:
    case OperationMode::Subtraction:
    case OperationMode::Multiplication:
    case OperationMode::Division:
    case OperationMode::Combined:
        return judged;
    }
    const bool first = gives(*pools[0]);
    if (first != gives(*pools[1])) judged.signWithout = first ? signs[1] : signs[0];
    return judged;
}

std::optional<quint64> countPools(const Pools& pools) {
    quint64 total = 0;
    for (auto& pool : pools) {
        if (!pool->possible()) continue;
        const auto count = pool->count();
        if (!count) return std::nullopt;
        total += *count;
    }
    return total;
}

// The first count questions of the sheet the pools give; the rest stay empty.
SheetQuestions drawPools(const Recipe& recipe, Pools all, RandomSource& source, DrawRules draws,
                         int count = SheetQuestionCount);

} // namespace

RecipeJudgement judgeRecipe(const Recipe& recipe, DrawRules draws) {
    if (hasExactNumbers(recipe)) return {exactQuestions(recipe, 0).has_value(), std::nullopt};
    FirstStepTable table;
    return judgePools(recipe, poolsOf(recipe, table, draws), draws);
}

RecipeDraw drawRecipe(const Recipe& recipe, quint64 seed, DrawRules draws, int count) {
    if (hasExactNumbers(recipe)) { // drawn by their own generator, not counted
        const auto questions = exactQuestions(recipe, seed);
        return {{questions.has_value(), std::nullopt},
                std::nullopt,
                questions.value_or(SheetQuestions{})};
    }
    FirstStepTable table;
    Pools pools = poolsOf(recipe, table, draws);
    RecipeDraw made;
    made.judged = judgePools(recipe, pools, draws);
    made.count = countPools(pools);
    if (!made.judged.possible || made.judged.signWithout) return made;
    if (isPlain(recipe)) { // drawn as recipeQuestions draws it, whatever the pools say
        made.questions = recipeQuestions(recipe, seed, draws);
        return made;
    }
    const auto random = makeSeededRandom(seed);
    made.questions = drawPools(recipe, std::move(pools), *random, draws, count);
    return made;
}

bool recipeIsPossible(const Recipe& recipe, DrawRules draws) {
    return judgeRecipe(recipe, draws).possible;
}

std::optional<Operator> signWithoutQuestions(const Recipe& recipe, DrawRules draws) {
    return judgeRecipe(recipe, draws).signWithout;
}

std::optional<quint64> questionCount(const Recipe& recipe, DrawRules draws) {
    if (hasExactNumbers(recipe)) return std::nullopt;
    FirstStepTable table;
    return countPools(poolsOf(recipe, table, draws));
}

SheetQuestions recipeQuestions(const Recipe& recipe, quint64 seed, DrawRules draws) {
    if (hasExactNumbers(recipe)) return exactQuestions(recipe, seed).value_or(SheetQuestions{});
    const auto random = makeSeededRandom(seed);
    if (isPlain(recipe))
        if (const auto questions = generateQuestions(recipe.mode, recipe.max, recipe.min, *random))
            return *questions;
    FirstStepTable table;
    return drawPools(recipe, poolsOf(recipe, table, draws), *random, draws);
}

namespace {

SheetQuestions drawPools(const Recipe& recipe, Pools all, RandomSource& source, DrawRules draws,
                         int count) {
    RandomSource* random = &source;
    Pools pools;
    const FormOptions& o = recipe.options;
    const bool blanks = o.blank && draws == DrawRules::Spaced;
    for (auto& pool : all)
        if (blanks ? holdsBlanks(*pool) : pool->possible()) pools.push_back(std::move(pool));
    SheetQuestions questions;
    if (pools.empty()) return questions;

    // Distinct questions come in rounds, each using every question once; with spaced draws a
    // round does not begin with the question the last one ended with.
    const bool spaced = o.distinct && draws == DrawRules::Spaced;
    quint64 room = 0; // the counted questions of all kinds
    for (auto& pool : pools)
        room += pool->count().value_or(0);
    std::vector<std::set<quint64>> used(pools.size());
    std::set<QString> seen;
    std::optional<std::pair<size_t, quint64>> before; // the kind and rank of the last question
    // Each question follows from the ones before it, so the first count are those of the whole.
    for (Question& question : std::span(questions).first(size_t(count))) {
        size_t which = size_t(random->randomInRange(0, qint64(pools.size()) - 1));
        std::optional<std::pair<size_t, quint64>> heldBack;
        if (o.distinct) {
            // A kind whose questions have all been used gives way to one with some left.
            const auto spent = [&](size_t f) {
                const auto total = pools[f]->count();
                return total && used[f].size() >= *total;
            };
            const auto stepToUnspent = [&] {
                for (size_t step = 0; step < pools.size() && spent(which); ++step)
                    which = (which + 1) % pools.size();
            };
            stepToUnspent();
            // All used: every kind starts over, so no question comes up a third time before
            // each has come up twice.
            if (spent(which)) {
                for (auto& kind : used)
                    kind.clear();
                if (spaced && before) {
                    heldBack = before;
                    used[before->first].insert(before->second);
                    stepToUnspent();
                }
            }
        }
        QuestionPool& pool = *pools[which];
        const bool counted = pool.count().has_value();
        quint64 rank = 0;
        bool filled = false;
        for (int tries = 0; tries < RepeatTries; ++tries) {
            auto drawn = pool.draw(*random, o.distinct && counted ? &used[which] : nullptr, &rank);
            if (!drawn) break;
            // A round restarted while questions were passed over for their blanks.
            if (spaced && counted && room > 1 && before == std::pair(which, rank) &&
                tries + 1 < RepeatTries)
                continue;
            if (o.blank) {
                const std::vector<int> places = uniqueBlanks(*drawn);
                if (places.empty()) continue;
                drawn->missing =
                    places[size_t(random->randomInRange(0, qint64(places.size()) - 1))];
            }
            question = *drawn;
            filled = true;
            if (!o.distinct || counted || seen.insert(questionKey(*drawn)).second) break;
        }
        // Every try missed the few questions that can have a number left out: the next one on
        // from an even rank, so that no slot stays empty.
        if (blanks && !filled && pool.count())
            if (auto found = blankableFrom(
                    pool, quint64(random->randomInRange(0, qint64(*pool.count()) - 1)))) {
                const std::vector<int> places = uniqueBlanks(*found);
                found->missing =
                    places[size_t(random->randomInRange(0, qint64(places.size()) - 1))];
                question = *found;
            }
        // The question held back belongs to the new round all the same.
        if (heldBack) used[heldBack->first].erase(heldBack->second);
        if (counted)
            before = {which, rank};
        else
            before.reset();
    }
    return questions;
}

} // namespace
