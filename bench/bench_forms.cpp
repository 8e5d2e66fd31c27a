// One sheet of 50 questions per recipe, judged and drawn as makeSheet makes it, beside the floor
// of today's option-free sheet (addition, 0 … 100) with the 150 label texts the grid shows of it,
// each drawn in turn with fresh seeds so both meet the same load; the counter x_floor is the
// ratio. The recipes are the slow corners: carry rules over ten-digit numbers and narrow ranges,
// whole quotients and remainders up to 2^31, three numbers with ÷ and brackets, and the number
// shapes' listed sets, and decimals and fractions drawn until a question fits.

#include "base/core/readings.h"
#include "generate/core/presets.h"
#include "generate/core/recipe_questions.h"
#include "generate/core/sheet.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using M = OperationMode;

// The option-free sheet as the grid shows it: its questions and their label texts.
QStringList floorSheet(const Recipe& floor, quint64 seed) {
    // The floor's label texts go here, three per question in grid order: first number, sign,
    // second number.
    QStringList texts;
    // Only the first two numbers and the first operator are read, which is all a two-number
    // addition question carries.
    for (const Question& question : recipeQuestions(floor, seed))
        texts << numberToText(question.numbers[0]) << operatorText(question.operators[0])
              << numberToText(question.numbers[1]);
    return texts;
}
using C = ColumnRule;
using S = NumberShape;

// Draws the floor's texts and then the recipe's sheet with the same seed, each iteration in that
// order, so a busy moment on the machine falls on both. The reported time is the sheet's alone;
// the floor is only used for the ratio counter.
void sheetAgainstFloor(benchmark::State& state, SheetRecipe recipe) {
    // Recipe fields go mode, max, min, options, as with() below also builds them: addition up to
    // 100 from 0 with default options.
    const Recipe floor{M::Addition, 100, 0, {}};
    using Clock = std::chrono::steady_clock;
    // Both totals run over every iteration, so the final ratio weighs each iteration alike instead
    // of averaging per-iteration ratios.
    Clock::duration floorTime{}, sheetTime{};
    // Starting at 1 and counting up gives every iteration fresh questions while keeping a run
    // repeatable from start to end.
    quint64 seed = 1;
    // The loop variable is unused; the library counts the iterations itself.
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // DoNotOptimize keeps the returned list alive so building it cannot be dropped as unused
        // work.
        benchmark::DoNotOptimize(floorSheet(floor, seed));
        const auto t1 = Clock::now();
        // Same seed as the floor above, so both sides of one iteration draw from the same starting
        // point.
        benchmark::DoNotOptimize(makeSheetOf(recipe, seed));
        const auto t2 = Clock::now();
        floorTime += t1 - t0;
        sheetTime += t2 - t1;
        // Needed because every registration asks for manual time; only the sheet's span t1 to t2
        // is reported, never the floor's.
        state.SetIterationTime(std::chrono::duration<double>(t2 - t1).count());
        // Moving the seed after both draws keeps floor and sheet on one seed per iteration.
        ++seed;
    }
    // The ratio of the two totals: a sheet total of 300 µs against a floor total of 100 µs gives
    // x_floor 3.
    state.counters["x_floor"] = double(sheetTime.count()) / double(floorTime.count());
    // Mean microseconds per sheet: 5000 µs over 100 iterations gives us_sheet 50.
    state.counters["us_sheet"] =
        std::chrono::duration<double, std::micro>(sheetTime).count() / double(state.iterations());
}

// Builds a recipe whose options start from a default FormOptions and are then changed by set. Only
// lambdas without captures convert to this function pointer, so every setter in the table captures
// nothing.
Recipe with(M mode, qint64 max, qint64 min, void (*set)(FormOptions&)) {
    // Default-built first, so each case states only the options it changes.
    FormOptions o;
    set(o);
    // Braced in the same field order as the floor recipe: mode, max, min, options.
    return {mode, max, min, o};
}

// Registers each case of the table as one whole sheet, then each offered preset the same way, all
// timed by hand in microseconds.
void registerAll() {
    // A local table of name and recipe pairs; each name becomes the benchmark's name.
    const struct {
        const char* name;
        Recipe recipe;
    } cases[] = {
        {"plain addition 0..100", {M::Addition, 100, 0, {}}},
        {"no carry, 10 digits",
         with(M::Addition, 2147483647, 0, [](FormOptions& o) { o.carry = C::Never; })},
        {"carry within, narrow",
         with(M::Addition, 999999, 499990,
              [](FormOptions& o) { o.carry = C::Always, o.within = true; })},
        {"mixed no carry, borrow, distinct, 10 digits", with(M::MixedAddSubtract, 2147483647, 0,
                                                             [](FormOptions& o) {
                                                                 // Commas chain the assignments into one statement;
                                                                 // the last line's chained assignment sets distinct
                                                                 // and noTrivial both to true.
                                                                 o.carry = C::Never,
                                                                 o.borrow = C::Always,
                                                                 o.distinct = o.noTrivial = true;
                                                             })},
        {"no borrow, blank, 6 digits",
         with(M::Subtraction, 999999, 100000,
              [](FormOptions& o) { o.borrow = C::Never, o.blank = true; })},
        {"division distinct, 2^31",
         with(M::Division, 2147483647, 2147483646, [](FormOptions& o) { o.distinct = true; })},
        {"remainder, 2^31",
         with(M::Division, 2147483647, 2147483646, [](FormOptions& o) { o.remainder = true; })},
        {"mixed x/ no trivial, 2^31", with(M::MixedMultiplyDivide, 2147483647, 1000000,
                                           [](FormOptions& o) { o.noTrivial = true; })},
        {"three numbers, divide only, brackets", with(M::Combined, 100, 0,
                                                      [](FormOptions& o) {
                                                          // operators is a bit set; a single operatorBit
                                                          // leaves ÷ as the only sign the three-number
                                                          // question may use.
                                                          o.operators =
                                                              operatorBit(Operator::Divide),
                                                          o.brackets = true;
                                                      })},
        {"three numbers, all signs, brackets, no trivial, distinct, blank",
         with(M::Combined, 100, 0,
              [](FormOptions& o) { o.brackets = o.noTrivial = o.distinct = o.blank = true; })},
        {"three numbers, narrow, distinct",
         with(M::Combined, 100, 90, [](FormOptions& o) { o.distinct = true; })},
        // Recipes where an even draw of three numbers almost never fits (once they took seconds).
        {"three numbers, minus only, distinct, 32..64", with(M::Combined, 64, 32,
                                                             [](FormOptions& o) {
                                                                 // Only minus between three numbers drawn from 32 to
                                                                 // 64, with distinct questions on top.
                                                                 o.operators =
                                                                     operatorBit(Operator::Minus);
                                                                 o.distinct = true;
                                                             })},
        {"three numbers, divide only, distinct, 9..89", with(M::Combined, 89, 9,
                                                             [](FormOptions& o) {
                                                                 // Only ÷ between three numbers from 9 to 89, again
                                                                 // with distinct questions.
                                                                 o.operators =
                                                                     operatorBit(Operator::Divide);
                                                                 o.distinct = true;
                                                             })},
        {"three numbers, + -, brackets, distinct, 50..100",
         with(M::Combined, 100, 50,
              [](FormOptions& o) {
                  // OR-ing two bits allows exactly these two signs.
                  o.operators = operatorBit(Operator::Plus) | operatorBit(Operator::Minus);
                  o.brackets = o.distinct = true;
              })},
        {"three numbers, + x, brackets, 7..100",
         with(M::Combined, 100, 7,
              [](FormOptions& o) {
                  o.operators = operatorBit(Operator::Plus) | operatorBit(Operator::Times);
                  o.brackets = true;
              })},
        {"three numbers, 50..100", {M::Combined, 100, 50, {}}},
        // Beyond 100: drawn by the first step's value.
        {"three numbers 0..10000, all signs, brackets, no trivial, distinct",
         with(M::Combined, 10000, 0,
              [](FormOptions& o) { o.brackets = o.noTrivial = o.distinct = true; })},
        {"three numbers 0..10000, all signs, no trivial, blank",
         with(M::Combined, 10000, 0, [](FormOptions& o) { o.noTrivial = o.blank = true; })},
        {"three numbers 100..10000, x /, distinct",
         with(M::Combined, 10000, 100,
              [](FormOptions& o) {
                  // Times and divide only, over three numbers from 100 to 10000.
                  o.operators = operatorBit(Operator::Times) | operatorBit(Operator::Divide);
                  o.distinct = true;
              })},
        {"three numbers 0..10000, 表内 x /, + -", with(M::Combined, 10000, 0,
                                                       [](FormOptions& o) {
                                                           o.tables = TimesTables::All;
                                                           o.noTrivial = true;
                                                       })},
        // Shapes and tables: sums counted with the digits of their lowest columns, products from
        // two listed sets, quotients by listed divisors or by the divisors of listed dividends.
        {"两位数 + 一位数, carry, distinct", with(M::Addition, 100, 0,
                                                  [](FormOptions& o) {
                                                      // first and second set the shape of each operand in
                                                      // turn; here a two-digit number plus a one-digit
                                                      // number, which must carry.
                                                      o.first = S::TwoDigits,
                                                      o.second = S::OneDigit;
                                                      o.carry = C::Always, o.distinct = true;
                                                  })},
        {"几百几十 ± 几百几十, carry, no borrow, distinct, blank",
         with(M::MixedAddSubtract, 990, 0,
              [](FormOptions& o) {
                  // The chained assignment gives both operands the same shape.
                  o.first = o.second = S::HundredsAndTens;
                  o.carry = C::Always, o.borrow = C::Never, o.distinct = o.blank = true;
              })},
        {"一位数 + 0 … 2147483647, carry",
         with(M::Addition, 2147483647, 0,
              [](FormOptions& o) { o.first = S::OneDigit, o.carry = C::Always; })},
        {"整百数 − 两位数, 0 … 2147483647, borrow, distinct", with(M::Subtraction, 2147483647, 0,
                                                                   [](FormOptions& o) {
                                                                       // A whole-hundreds first operand less a two-digit
                                                                       // second, which must borrow, under a range up to
                                                                       // 2147483647.
                                                                       o.first = S::WholeHundreds,
                                                                       o.second = S::TwoDigits;
                                                                       o.borrow = C::Always,
                                                                       o.distinct = true;
                                                                   })},
        {"± 一位数, 0 … 2147483647, no carry, borrow, no trivial, distinct",
         with(M::MixedAddSubtract, 2147483647, 0,
              [](FormOptions& o) {
                  // Only the second operand's shape is set; the first stays at its default while
                  // the range runs to 2147483647.
                  o.second = S::OneDigit, o.carry = C::Never, o.borrow = C::Always;
                  o.noTrivial = o.distinct = true;
              })},
        {"三位数 × 两位数, distinct", with(M::Multiplication, 999, 99,
                                           [](FormOptions& o) {
                                               // Both shapes are set, inside a range of 99 to 999.
                                               o.first = S::ThreeDigits, o.second = S::TwoDigits;
                                               o.distinct = true;
                                           })},
        {"整百数 ÷ 一位数, distinct", with(M::Division, 9900, 9,
                                           [](FormOptions& o) {
                                               o.first = S::WholeHundreds, o.second = S::OneDigit;
                                               o.distinct = true;
                                           })},
        {"三位数 ÷ any divisor up to 999, distinct",
         with(M::Division, 999, 999,
              [](FormOptions& o) { o.first = S::ThreeDigits, o.distinct = true; })},
        {"× ÷ 三位数 by 两位数, no trivial, distinct, blank", with(M::MixedMultiplyDivide, 999, 99,
                                                                   [](FormOptions& o) {
                                                                       o.first = S::ThreeDigits,
                                                                       o.second = S::TwoDigits;
                                                                       o.noTrivial = o.distinct =
                                                                           o.blank = true;
                                                                   })},
        {"除数是整十数, 2147483647",
         with(M::Division, 2147483647, 990, [](FormOptions& o) { o.second = S::WholeTens; })},
        {"7～9的乘法口诀 × ÷, distinct", with(M::MixedMultiplyDivide, 81, 9,
                                              [](FormOptions& o) {
                                                  o.tables = TimesTables::SevenToNine;
                                                  o.distinct = true;
                                              })},
        // Decimals and fractions, drawn until a question fits: the narrowest corners.
        {"decimals, two places, ÷, 0 … 1", with(M::Division, 1, 0,
                                                [](FormOptions& o) {
                                                    // numbers takes a style and a number; the case name
                                                    // reads the 2 as two decimal places, under a range
                                                    // of 0 to 1.
                                                    o.numbers = {NumberStyle::Decimals, 2};
                                                })},
        {"fractions, any denominator up to 100, ×÷, 0 … 1",
         with(M::MixedMultiplyDivide, 1, 0,
              [](FormOptions& o) {
                  // The case name reads the 100 as the largest denominator allowed.
                  o.numbers = {NumberStyle::AnyDenominator, 100};
              })},
        {"three decimals, all signs, brackets, 0 … 10",
         with(M::Combined, 10, 0,
              [](FormOptions& o) {
                  // One decimal place, with three numbers, brackets and every sign from 0 to 10.
                  o.numbers = {NumberStyle::Decimals, 1};
                  o.brackets = true;
              })},
    };
    // Wraps one recipe as a single-part sheet of SheetQuestionCount questions. The -1 sits where
    // registerMixes puts a preset's place, as the parts there that come from no preset also use.
    const auto whole = [](const Recipe& recipe) {
        return SheetRecipe{{SheetPart{recipe, -1, SheetQuestionCount}}};
    };
    // Each benchmark gets its recipe bound as an argument of sheetAgainstFloor; manual time is
    // what makes the SetIterationTime calls count.
    for (const auto& c : cases)
        benchmark::RegisterBenchmark(c.name, sheetAgainstFloor, whole(c.recipe))
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
    // Only presets whose offered() is true are registered, each named "preset " followed by its
    // own name.
    for (const Preset& p : presets())
        if (p.offered())
            benchmark::RegisterBenchmark(("preset " + p.name.toStdString()).c_str(),
                                         sheetAgainstFloor, whole(p.recipe))
                ->UseManualTime()
                ->Unit(benchmark::kMicrosecond);
}

} // namespace

// Sheets of several parts: a week's review of three presets, and five of the dearest recipes
// above, shuffled.
void registerMixes() {
    // Looks a preset up by name and records its place in presets() with the part, along with its
    // recipe and how many questions it gives.
    const auto preset = [](const char* name, int count) {
        const int place = *presetNamed(QString::fromUtf8(name));
        return SheetPart{presets()[place].recipe, place, count};
    };
    // Three parts of 20, 20 and 10 questions: 50 in all.
    const SheetRecipe week{
        {preset("20以内进位加法", 20), preset("20以内退位减法", 20), preset("表内乘法", 10)}};
    // The same options as the "mixed no carry, borrow, distinct" case, set here without the with()
    // helper.
    FormOptions worst;
    worst.carry = C::Never, worst.borrow = C::Always, worst.distinct = worst.noTrivial = true;
    FormOptions remainder;
    remainder.remainder = true;
    FormOptions allSigns;
    allSigns.brackets = allSigns.noTrivial = allSigns.distinct = allSigns.blank = true;
    // Five parts of ten questions each, 50 in all; parts not taken from a preset use -1 for the
    // place. The trailing true is the flag the benchmark's name calls shuffled.
    const SheetRecipe dearest{{SheetPart{{M::MixedAddSubtract, 2147483647, 0, worst}, -1, 10},
                               SheetPart{{M::Combined, 100, 0, allSigns}, -1, 10},
                               preset("带括号的混合运算", 10),
                               SheetPart{{M::Division, 2147483647, 2147483646, remainder}, -1, 10},
                               preset("两步混合运算", 10)},
                              true};
    // Structured bindings over a brace list of pairs; each name stays a const char* and each
    // recipe is bound into its benchmark.
    for (const auto& [name, recipe] :
         {std::pair{"组卷 a week's review, three presets", week},
          std::pair{"组卷 five of the dearest recipes, shuffled", dearest}})
        benchmark::RegisterBenchmark(name, sheetAgainstFloor, recipe)
            ->UseManualTime()
            ->Unit(benchmark::kMicrosecond);
}

// Registering before Initialize lets the library's command-line flags, such as a filter, apply to
// every benchmark above.
int main(int argc, char** argv) {
    // Mixes are registered first, so they come first in the list before the single recipes and
    // presets.
    registerMixes();
    registerAll();
    // Reads and removes the library's own flags from argc and argv.
    benchmark::Initialize(&argc, argv);
    // Runs whatever was registered and passed the filter, in registration order.
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
