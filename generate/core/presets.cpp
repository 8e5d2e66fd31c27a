/*
 * Builds, once, the ordered list of worksheet presets, and turns typed names into places in it.
 * table() joins three lists in a fixed order: the first presets, those made before the textbook
 * units, and then the units. A preset's place is its index in that joined list, and both
 * presetsByTerm and presetNamed return places. table() first gives the unit's name to each earlier
 * preset that a unit matches exactly. It then stamps each unit's preset with its term in each
 * edition and its layout. presetNamed passes a typed name through the Renamed and Successors
 * tables before looking it up.
 */
#include "generate/core/presets.h"

namespace {

using Mode = OperationMode;

// A preset not yet given its terms: those come from the units below.
Preset unlisted(const char16_t* name, const Recipe& recipe, DrawRules draws,
                DrawRules lastDraws = NewestDraws) {
    // Terms and layout stay at Preset's defaults here. table() fills them in, but only for the
    // presets that Units names.
    Preset preset;
    preset.name = QString::fromUtf16(name);
    preset.recipe = recipe;
    preset.draws = draws;
    preset.lastDraws = lastDraws;
    return preset;
}
using Rule = ColumnRule;

// The presets offered first, kept for their codes; their sheets could hold trivial and repeated
// questions.
QList<Preset> originalPresets() {
    // Every original preset draws with DrawRules::Original and has Counted as its last draws. The
    // two later lists use NewestDraws for both.
    const auto preset = [](const char16_t* name, Mode mode, qint64 max, qint64 min,
                           FormOptions options) {
        return unlisted(name, {mode, max, min, options}, DrawRules::Original, DrawRules::Counted);
    };
    // Sums also set within while differences never do. findMissing below starts from
    // sums(Rule::Any), so it keeps within and adds blank.
    const auto sums = [](Rule carry) {
        FormOptions o;
        o.carry = carry;
        o.within = true;
        return o;
    };
    const auto differences = [](Rule borrow) {
        FormOptions o;
        o.borrow = borrow;
        return o;
    };
    FormOptions times;
    times.noTrivial = true;
    FormOptions divideInTable;
    divideInTable.quotientBound = true;
    // remainders starts as a copy of divideInTable, so it keeps quotientBound and then adds
    // remainder.
    FormOptions remainders = divideInTable;
    remainders.remainder = true;
    FormOptions plusMinus;
    plusMinus.operators = operatorBit(Operator::Plus) | operatorBit(Operator::Minus);
    FormOptions brackets;
    brackets.brackets = true;
    FormOptions findMissing = sums(Rule::Any);
    findMissing.blank = true;
    // These 16 presets take places 0 to 15 of the joined list, in this order; 表内乘法, for example,
    // is place 9.
    return {
        preset(u"10以内加减法", Mode::MixedAddSubtract, 10, 0, sums(Rule::Any)),
        preset(u"20以内不进位加法", Mode::Addition, 20, 0, sums(Rule::Never)),
        preset(u"20以内进位加法", Mode::Addition, 20, 0, sums(Rule::Always)),
        preset(u"20以内不退位减法", Mode::Subtraction, 20, 0, differences(Rule::Never)),
        preset(u"20以内退位减法", Mode::Subtraction, 20, 0, differences(Rule::Always)),
        preset(u"100以内不进位加法", Mode::Addition, 100, 0, sums(Rule::Never)),
        preset(u"100以内进位加法", Mode::Addition, 100, 0, sums(Rule::Always)),
        preset(u"100以内不退位减法", Mode::Subtraction, 100, 0, differences(Rule::Never)),
        preset(u"100以内退位减法", Mode::Subtraction, 100, 0, differences(Rule::Always)),
        preset(u"表内乘法", Mode::Multiplication, 9, 9, times),
        preset(u"表内除法", Mode::Division, 81, 9, divideInTable),
        preset(u"有余数除法", Mode::Division, 89, 9, remainders),
        preset(u"100以内连加连减", Mode::Combined, 100, 0, plusMinus),
        preset(u"两步混合运算", Mode::Combined, 100, 0, {}),
        preset(u"带括号的混合运算", Mode::Combined, 100, 0, brackets),
        preset(u"20以内求未知数", Mode::MixedAddSubtract, 20, 0, findMissing),
    };
}

// A preset's recipe is built from no-trivial, distinct options and what the name adds.
struct Options {
    // The options being built. The preset lambdas read this field directly as options.o.
    FormOptions o;
    // Each setter below changes one field and returns *this, so calls chain. Options(base) copies
    // a base first, so a chained call never changes the base.
    Options() {
        o.noTrivial = true;
        o.distinct = true;
    }
    Options& carry(Rule rule) {
        o.carry = rule;
        return *this;
    }
    Options& borrow(Rule rule) {
        o.borrow = rule;
        return *this;
    }
    Options& within() {
        o.within = true;
        return *this;
    }
    Options& inTable() {
        o.quotientBound = true;
        return *this;
    }
    Options& remainder() {
        o.remainder = true;
        return *this;
    }
    Options& blank() {
        o.blank = true;
        return *this;
    }
    Options& signs(OperatorSet set) {
        o.operators = set;
        return *this;
    }
    Options& brackets() {
        o.brackets = true;
        return *this;
    }
    Options& shapes(NumberShape first, NumberShape second) {
        o.first = first;
        o.second = second;
        return *this;
    }
    Options& tables(TimesTables group) {
        o.tables = group;
        return *this;
    }
    // first and second set the range of one number. Leaving high out leaves the range's upper end
    // as std::nullopt, as in first(20).
    Options& first(qint64 low, std::optional<qint64> high = std::nullopt) {
        o.firstRange = NumberRange{low, high};
        return *this;
    }
    Options& second(qint64 low, std::optional<qint64> high = std::nullopt) {
        o.secondRange = NumberRange{low, high};
        return *this;
    }
    Options& resultFrom(qint64 low) {
        o.resultLow = low;
        return *this;
    }
    Options& thenSigns(OperatorSet set) {
        o.secondSigns = set;
        return *this;
    }
    Options& quotient(NumberShape shape) {
        o.quotient = shape;
        return *this;
    }
    Options& digitsDivisible() {
        o.digitsDivisible = true;
        return *this;
    }
    Options& eitherOrder() {
        o.eitherOrder = true;
        return *this;
    }
    // Sets the number style and passes its size as given: 1 for 一位小数, 2 for 小数的加法和减法 and 10 for
    // the fraction units.
    Options& numbers(NumberStyle style, int size) {
        o.numbers = {style, size};
        return *this;
    }
    // The only setter that clears one of the constructor's defaults.
    Options& withTrivial() {
        o.noTrivial = false;
        return *this;
    }
};

// The presets offered before the textbook's units, term by term, kept for their codes under the
// names they had; those that hold exactly a unit are offered again under the unit's name.
QList<Preset> presetsBeforeTheUnits() {
    // Every preset in this list draws with NewestDraws, and its lastDraws takes the same value by
    // default.
    const auto preset = [](const char16_t* name, Mode mode, qint64 max, qint64 min,
                           const Options& options) {
        return unlisted(name, {mode, max, min, options.o}, NewestDraws);
    };
    const OperatorSet plusMinus = operatorBit(Operator::Plus) | operatorBit(Operator::Minus);
    using S = NumberShape;
    // Filled term by term. These 35 presets take places 16 to 50, right after the 16 original
    // ones.
    QList<Preset> all;
    // 一年级上册
    all << preset(u"10以内加减法", Mode::MixedAddSubtract, 10, 0, Options().within())
        << preset(u"20以内不进位加法", Mode::Addition, 20, 0, Options().carry(Rule::Never).within())
        << preset(u"20以内不退位减法", Mode::Subtraction, 20, 0, Options().borrow(Rule::Never))
        << preset(u"20以内进位加法", Mode::Addition, 20, 0, Options().carry(Rule::Always).within())
        << preset(u"20以内求未知数", Mode::MixedAddSubtract, 20, 0, Options().within().blank());
    // 一年级下册
    const Options twoAndOne = Options().shapes(S::TwoDigits, S::OneDigit);
    // Options(twoAndOne) copies the base, so the carry or borrow set for one preset never reaches
    // the next one built from it.
    all << preset(u"20以内退位减法", Mode::Subtraction, 20, 0, Options().borrow(Rule::Always))
        << preset(u"整十数加减整十数", Mode::MixedAddSubtract, 100, 0,
                  Options().shapes(S::WholeTens, S::WholeTens).within())
        << preset(u"两位数加一位数（不进位）", Mode::Addition, 100, 0,
                  Options(twoAndOne).carry(Rule::Never).within())
        << preset(u"两位数加一位数（进位）", Mode::Addition, 100, 0,
                  Options(twoAndOne).carry(Rule::Always).within())
        << preset(u"两位数减一位数（不退位）", Mode::Subtraction, 99, 0,
                  Options(twoAndOne).borrow(Rule::Never))
        << preset(u"两位数减一位数（退位）", Mode::Subtraction, 99, 0,
                  Options(twoAndOne).borrow(Rule::Always))
        << preset(u"两位数加减整十数", Mode::MixedAddSubtract, 100, 0,
                  Options().shapes(S::TwoDigits, S::WholeTens).within());
    // 二年级上册
    const Options twoAndTwo = Options().shapes(S::TwoDigits, S::TwoDigits);
    // Later in this group, 表内乘法 lands at place 37. presetNamed sends the names 100以内进位加法 and
    // 100以内退位减法 through Successors to the 两位数 units, so it never returns those two rows by name.
    all << preset(u"两位数加两位数（不进位）", Mode::Addition, 100, 0,
                  Options(twoAndTwo).carry(Rule::Never).within())
        << preset(u"两位数加两位数（进位）", Mode::Addition, 100, 0,
                  Options(twoAndTwo).carry(Rule::Always).within())
        << preset(u"两位数减两位数（不退位）", Mode::Subtraction, 99, 0,
                  Options(twoAndTwo).borrow(Rule::Never))
        << preset(u"两位数减两位数（退位）", Mode::Subtraction, 99, 0,
                  Options(twoAndTwo).borrow(Rule::Always))
        << preset(u"100以内进位加法", Mode::Addition, 100, 0,
                  Options().carry(Rule::Always).within())
        << preset(u"100以内退位减法", Mode::Subtraction, 100, 0, Options().borrow(Rule::Always))
        << preset(u"100以内连加连减", Mode::Combined, 100, 0, Options().signs(plusMinus))
        << preset(u"2～6的乘法口诀", Mode::Multiplication, 9, 9,
                  Options().tables(TimesTables::TwoToSix))
        << preset(u"7～9的乘法口诀", Mode::Multiplication, 9, 9,
                  Options().tables(TimesTables::SevenToNine))
        << preset(u"表内乘法", Mode::Multiplication, 9, 9, Options());
    // 二年级下册
    all << preset(u"表内除法", Mode::Division, 81, 9, Options().inTable())
        << preset(u"有余数除法", Mode::Division, 89, 9, Options().inTable().remainder())
        << preset(u"两步混合运算", Mode::Combined, 100, 0, Options())
        << preset(u"带括号的混合运算", Mode::Combined, 100, 0, Options().brackets())
        << preset(u"整百整千数加减", Mode::MixedAddSubtract, 10000, 0,
                  Options().shapes(S::WholeHundreds, S::WholeHundreds).within());
    // 三年级上册
    all << preset(u"几百几十加减几百几十", Mode::MixedAddSubtract, 1000, 0,
                  Options().shapes(S::HundredsAndTens, S::HundredsAndTens))
        << preset(u"整十数乘一位数", Mode::Multiplication, 90, 9,
                  Options().shapes(S::WholeTens, S::OneDigit))
        << preset(u"整百数乘一位数", Mode::Multiplication, 900, 9,
                  Options().shapes(S::WholeHundreds, S::OneDigit))
        << preset(u"两位数乘一位数", Mode::Multiplication, 99, 9,
                  Options().shapes(S::TwoDigits, S::OneDigit));
    // 三年级下册
    all << preset(u"整十数除以一位数", Mode::Division, 90, 9,
                  Options().shapes(S::WholeTens, S::OneDigit))
        << preset(u"整百数除以一位数", Mode::Division, 900, 9,
                  Options().shapes(S::WholeHundreds, S::OneDigit))
        << preset(u"整十数乘整十数", Mode::Multiplication, 90, 90,
                  Options().shapes(S::WholeTens, S::WholeTens));
    // 四年级上册
    all << preset(u"除数是整十数的除法", Mode::Division, 400, 90,
                  Options().shapes(S::Any, S::WholeTens));
    return all;
}

// The textbook's units and lessons, each a preset added after those (their places in
// the table follow from this list), in the order a pupil meets them.
QList<Preset> unitPresets() {
    // Appended after the earlier lists, so these 39 unit presets take places 51 to 89 in the order
    // written here.
    const auto preset = [](const char16_t* name, Mode mode, qint64 max, qint64 min,
                           const Options& options) {
        return unlisted(name, {mode, max, min, options.o}, NewestDraws);
    };
    const OperatorSet plusMinus = operatorBit(Operator::Plus) | operatorBit(Operator::Minus);
    using S = NumberShape;
    using T = TimesTables;
    using N = NumberStyle;
    // The base for the 十几减 presets: the first number runs from 11 to 18 and the subtraction always
    // borrows. Each 十几减 preset copies it and adds its own range for the second number, for example
    // second(9, 9) for 十几减9.
    const Options teens = Options().borrow(Rule::Always).first(11, 18);
    return {
        // 0 is taught here: 3 + 0, 4 - 4.
        preset(u"5以内的加、减法", Mode::MixedAddSubtract, 5, 0,
               Options().within().withTrivial().resultFrom(0)),
        preset(u"10以内的连加、连减、加减混合", Mode::Combined, 10, 0, Options().signs(plusMinus)),
        preset(
            u"十加几、十几加几及相应的减法", Mode::MixedAddSubtract, 19, 0,
            Options().carry(Rule::Never).borrow(Rule::Never).within().first(10, 19).second(1, 10)),
        preset(u"20以内的进位加法", Mode::Addition, 9, 2, Options().resultFrom(11)),
        preset(u"9加几", Mode::Addition, 9, 2, Options().first(9, 9).eitherOrder()),
        preset(u"8、7、6加几", Mode::Addition, 9, 2, Options().first(6, 8).resultFrom(11)),
        preset(u"5、4、3、2加几", Mode::Addition, 9, 2, Options().first(2, 5).resultFrom(11)),
        preset(u"20以内的退位减法", Mode::Subtraction, 18, 0, Options(teens).second(2, 9)),
        preset(u"十几减9", Mode::Subtraction, 18, 0, Options(teens).second(9, 9)),
        preset(u"十几减8、7、6", Mode::Subtraction, 18, 0, Options(teens).second(6, 8)),
        preset(u"十几减5、4、3、2", Mode::Subtraction, 18, 0, Options(teens).second(2, 5)),
        preset(u"两位数加一位数（不进位）", Mode::Addition, 100, 0,
               Options().shapes(S::TwoDigits, S::OneDigit).carry(Rule::Never).within().first(20)),
        preset(u"两位数减一位数（不退位）", Mode::Subtraction, 99, 0,
               Options().shapes(S::TwoDigits, S::OneDigit).borrow(Rule::Never).first(20)),
        preset(u"两位数减一位数（退位）", Mode::Subtraction, 99, 0,
               Options().shapes(S::TwoDigits, S::OneDigit).borrow(Rule::Always).first(20)),
        preset(u"两位数加、减整十数", Mode::MixedAddSubtract, 100, 0,
               Options().shapes(S::TwoDigits, S::WholeTens).within().first(20)),
        preset(u"乘加、乘减", Mode::Combined, 100, 0,
               Options().signs(operatorBit(Operator::Times)).thenSigns(plusMinus).tables(T::All)),
        preset(u"1～6的表内除法", Mode::Division, 81, 9, Options().tables(T::TwoToSix)),
        preset(u"7～9的表内除法", Mode::Division, 81, 9, Options().tables(T::SevenToNine)),
        preset(u"整百、整千数加减法", Mode::MixedAddSubtract, 10000, 100,
               Options().shapes(S::Round, S::WholeHundreds).within().eitherOrder()),
        preset(u"两位数加、减两位数（口算）", Mode::MixedAddSubtract, 100, 0,
               Options().shapes(S::TwoDigits, S::TwoDigits).within()),
        preset(u"几百几十加、减几百几十", Mode::MixedAddSubtract, 1000, 0,
               Options().shapes(S::HundredsAndTens, S::HundredsAndTens).within()),
        preset(u"混合运算", Mode::Combined, 100, 0, Options().tables(T::All)),
        preset(u"带括号的混合运算", Mode::Combined, 100, 0, Options().tables(T::All).brackets()),
        preset(u"整十、整百、整千数乘一位数", Mode::Multiplication, 9000, 9,
               Options().shapes(S::Round, S::OneDigit)),
        preset(u"两位数乘一位数（不进位）", Mode::Multiplication, 99, 9,
               Options().shapes(S::TwoDigits, S::OneDigit).carry(Rule::Never)),
        preset(u"整十、整百、整千数除以一位数", Mode::Division, 9000, 9,
               Options().quotient(S::Round)),
        preset(u"两位数除以一位数（口算）", Mode::Division, 99, 9,
               Options().shapes(S::TwoDigits, S::Any).digitsDivisible()),
        preset(u"两位数乘整十数", Mode::Multiplication, 1000, 90,
               Options().shapes(S::TwoDigits, S::WholeTens).within()),
        preset(u"几百几十乘一位数", Mode::Multiplication, 1000, 9,
               Options().shapes(S::HundredsAndTens, S::OneDigit).within()),
        preset(u"整十数除以整十数", Mode::Division, 90, 90,
               Options()
                   .shapes(S::WholeTens, S::WholeTens)
                   .second(20)
                   .quotient(S::OneDigit)
                   .resultFrom(2)),
        preset(
            u"除数是整十数的口算除法", Mode::Division, 810, 90,
            Options().shapes(S::Any, S::WholeTens).second(20).quotient(S::OneDigit).resultFrom(2)),
        // Decimals and fractions, from 三年级 on. 同分母 comes before 约分: its results need none.
        preset(u"同分母分数加、减", Mode::MixedAddSubtract, 1, 0,
               Options().numbers(N::SameDenominator, 10)),
        preset(u"一位小数加、减", Mode::MixedAddSubtract, 9, 0, Options().numbers(N::Decimals, 1)),
        preset(u"小数的加法和减法", Mode::MixedAddSubtract, 10, 0,
               Options().numbers(N::Decimals, 2)),
        preset(u"小数乘法", Mode::Multiplication, 10, 0, Options().numbers(N::Decimals, 1)),
        preset(u"小数除法", Mode::Division, 10, 0, Options().numbers(N::Decimals, 1)),
        preset(u"分数的加法和减法", Mode::MixedAddSubtract, 2, 0,
               Options().numbers(N::AnyDenominator, 10)),
        preset(u"分数乘法", Mode::Multiplication, 10, 0, Options().numbers(N::AnyDenominator, 10)),
        preset(u"分数除法", Mode::Division, 10, 0, Options().numbers(N::AnyDenominator, 10)),
    };
}

// Where each edition teaches a unit, and how its sheets are set out unless asked otherwise.
struct Unit {
    // Must equal a preset's name after the renaming in table(), because table() finds the unit's
    // preset by this name.
    const char16_t* name;
    const char16_t* revisedTerm; // null: not in that edition
    // The term in Edition::Old, where revisedTerm above is the term in Edition::Revised.
    const char16_t* oldTerm;
    // table() copies this layout onto the preset. Only the four 两位数加减两位数 units set it here.
    SheetLayout layout = SheetLayout::AsPresented;
};

// The term names used by Units. presetsByTerm lists the same strings in its own order and compares
// them with the terms stored on presets, so the two lists must match character for character.
constexpr const char16_t* G1a = u"一年级上册";
constexpr const char16_t* G1b = u"一年级下册";
constexpr const char16_t* G2a = u"二年级上册";
constexpr const char16_t* G2b = u"二年级下册";
constexpr const char16_t* G3a = u"三年级上册";
constexpr const char16_t* G3b = u"三年级下册";
constexpr const char16_t* G4a = u"四年级上册";
constexpr const char16_t* G4b = u"四年级下册";
constexpr const char16_t* G5a = u"五年级上册";
constexpr const char16_t* G5b = u"五年级下册";
constexpr const char16_t* G6a = u"六年级上册";
// Units marked with this get SheetLayout::Vertical, not SheetLayout::Written.
constexpr SheetLayout Written = SheetLayout::Vertical; // 笔算 sheets come as 竖式

// The units offered, in the textbook's order.
constexpr Unit Units[] = {
    {u"5以内的加、减法", G1a, G1a},
    {u"10以内的加、减法", G1a, G1a},
    {u"10以内的连加、连减、加减混合", G1a, G1a},
    {u"十加几、十几加几及相应的减法", G1a, G1a},
    {u"20以内的进位加法", G1a, G1a},
    {u"9加几", G1a, G1a},
    {u"8、7、6加几", G1a, G1a},
    {u"5、4、3、2加几", G1a, G1a},
    {u"20以内的退位减法", G1b, G1b},
    {u"十几减9", G1b, G1b},
    {u"十几减8、7、6", G1b, G1b},
    {u"十几减5、4、3、2", G1b, G1b},
    {u"整十数加、减整十数", G1b, G1b},
    {u"两位数加一位数（不进位）", G1b, G1b},
    {u"两位数加一位数（进位）", G1b, G1b},
    {u"两位数加、减整十数", G1b, G1b},
    {u"两位数减一位数（不退位）", G1b, G1b},
    {u"两位数减一位数（退位）", G1b, G1b},
    {u"两位数加两位数（不进位）", G1b, G2a, Written},
    {u"两位数加两位数（进位）", G1b, G2a, Written},
    {u"两位数减两位数（不退位）", G1b, G2a, Written},
    {u"两位数减两位数（退位）", G1b, G2a, Written},
    {u"100以内的连加、连减、加减混合", G1b, G2a},
    {u"1～6的表内乘法", G2a, G2a},
    {u"7～9的表内乘法", G2a, G2a},
    {u"乘加、乘减", G2a, G2a},
    {u"1～6的表内除法", G2a, G2b},
    {u"7～9的表内除法", G2a, G2b},
    {u"有余数的除法", G2b, G2b},
    {u"整百、整千数加减法", G2b, G2b},
    {u"两位数加、减两位数（口算）", G2b, G3a},
    {u"几百几十加、减几百几十", G2b, G3a},
    {u"混合运算", G3a, G2b},
    {u"带括号的混合运算", G3a, G2b},
    {u"整十、整百、整千数乘一位数", G3a, G3a},
    {u"两位数乘一位数（不进位）", G3a, G3a},
    {u"整十、整百、整千数除以一位数", G3b, G3b},
    {u"两位数除以一位数（口算）", G3b, G3b},
    {u"整十数乘整十数", G4a, G3b},
    {u"两位数乘整十数", G4a, G3b},
    {u"几百几十乘一位数", G4a, nullptr},
    {u"整十数除以整十数", nullptr, G4a},
    {u"除数是整十数的口算除法", nullptr, G4a},
    {u"同分母分数加、减", G3a, G3a},
    {u"一位小数加、减", G3b, G3b},
    {u"小数的加法和减法", nullptr, G4b},
    {u"小数乘法", G5a, nullptr},
    {u"小数除法", G5a, nullptr},
    {u"分数的加法和减法", nullptr, G5b},
    {u"分数乘法", G6a, nullptr},
    {u"分数除法", G6a, nullptr},
};

// The presets before the units that hold a unit exactly, offered again under the unit's name; their
// old names still find them.
constexpr std::pair<const char16_t*, const char16_t*> Renamed[] = {
    {u"10以内加减法", u"10以内的加、减法"},
    {u"整十数加减整十数", u"整十数加、减整十数"},
    {u"100以内连加连减", u"100以内的连加、连减、加减混合"},
    {u"2～6的乘法口诀", u"1～6的表内乘法"},
    {u"7～9的乘法口诀", u"7～9的表内乘法"},
    {u"有余数除法", u"有余数的除法"},
};

// The names of presets before the units no longer offered that a unit took over: the command line,
// mixes and own presets typed with them make the unit's sheet. A retired name without a unit keeps
// its own recipe.
constexpr std::pair<const char16_t*, const char16_t*> Successors[] = {
    {u"20以内不进位加法", u"十加几、十几加几及相应的减法"},
    {u"20以内不退位减法", u"十加几、十几加几及相应的减法"},
    {u"20以内进位加法", u"20以内的进位加法"},
    {u"20以内退位减法", u"20以内的退位减法"},
    {u"两位数加减整十数", u"两位数加、减整十数"},
    {u"100以内进位加法", u"两位数加两位数（进位）"},
    {u"100以内退位减法", u"两位数减两位数（退位）"},
    {u"两步混合运算", u"混合运算"},
    {u"整百整千数加减", u"整百、整千数加减法"},
    {u"几百几十加减几百几十", u"几百几十加、减几百几十"},
    {u"整十数乘一位数", u"整十、整百、整千数乘一位数"},
    {u"整百数乘一位数", u"整十、整百、整千数乘一位数"},
    {u"两位数乘一位数", u"两位数乘一位数（不进位）"},
    {u"整十数除以一位数", u"整十、整百、整千数除以一位数"},
    {u"整百数除以一位数", u"整十、整百、整千数除以一位数"},
    {u"除数是整十数的除法", u"除数是整十数的口算除法"},
};

// The last place of a preset of that name, or -1.
int lastNamed(const QList<Preset>& all, const QString& name) {
    // Scans from the end, so among duplicate names the latest row wins. 表内乘法 sits at places 9 and
    // 37, and this returns 37.
    for (int i = int(all.size()) - 1; i >= 0; --i)
        if (all[i].name == name) return i;
    return -1;
}

QList<Preset> table() {
    // The originals go first and the pre-unit presets next, so places 0 to 15 and 16 to 50 keep
    // their order.
    QList<Preset> all = originalPresets() + presetsBeforeTheUnits();
    // Each old name must match a preset already in the list, because its place is used directly as
    // an index. The rename hits the last match: 10以内加减法 at place 16 becomes 10以内的加、减法, while place
    // 0 keeps its old name.
    for (const auto& [old, unit] : Renamed)
        all[lastNamed(all, QString::fromUtf16(old))].name = QString::fromUtf16(unit);
    // The units are added after the renaming. A unit that shares a name with an older row, such as
    // 两位数加一位数（不进位）, is therefore the row lastNamed finds from here on.
    all += unitPresets();
    for (const Unit& unit : Units) {
        // Every name in Units must be present at this point, for the same reason as in the
        // renaming loop.
        Preset& offered = all[lastNamed(all, QString::fromUtf16(unit.name))];
        for (const Edition edition : {Edition::Revised, Edition::Old}) {
            const char16_t* term = edition == Edition::Revised ? unit.revisedTerm : unit.oldTerm;
            // A null term leaves that edition's term as the preset already had it.
            if (term) offered.terms[size_t(edition)] = QString::fromUtf16(term);
        }
        // The layout is copied even when it is the Unit default, AsPresented.
        offered.layout = unit.layout;
    }
    return all;
}

} // namespace

const QList<Preset>& presets() {
    // Built on the first call as a function-local static and reused after that. The language runs
    // this initialisation once, even when first calls overlap.
    static const QList<Preset> all = table();
    return all;
}

QList<Term> presetsByTerm(Edition edition) {
    // The same strings as G1a to G6a, in the order the terms are listed.
    static const char16_t* const order[] = {
        u"一年级上册", u"一年级下册", u"二年级上册", u"二年级下册", u"三年级上册", u"三年级下册",
        u"四年级上册", u"四年级下册", u"五年级上册", u"五年级下册", u"六年级上册"};
    QList<Term> terms;
    // Within each term, units are checked in Units order, so the places keep the textbook's order.
    // A term that holds no unit in this edition is dropped.
    for (const char16_t* name : order) {
        Term term{QString::fromUtf16(name), {}};
        for (const Unit& unit : Units) {
            const int place = lastNamed(presets(), QString::fromUtf16(unit.name));
            // Matching is by the stored term text, so one unit can fall under different terms by
            // edition. 混合运算 comes under 三年级上册 for Revised and under 二年级下册 for Old.
            if (presets()[place].termIn(edition) == term.name) term.presets << place;
        }
        if (!term.presets.isEmpty()) terms << term;
    }
    return terms;
}

std::optional<int> presetNamed(const QString& name) {
    // Blanks around the name are ignored; apart from that, names must match exactly.
    QString wanted = name.trimmed();
    // Renamed is applied first and Successors second. 20以内进位加法 is not in Renamed, so Successors
    // turns it into 20以内的进位加法. No new name in either table is an old name in Renamed or
    // Successors, so each table changes the name at most once.
    for (const auto& [old, unit] : Renamed)
        if (wanted == QString::fromUtf16(old)) wanted = QString::fromUtf16(unit);
    for (const auto& [old, unit] : Successors)
        if (wanted == QString::fromUtf16(old)) wanted = QString::fromUtf16(unit);
    // A unit's name gives the newest row of that name. 两位数加一位数（不进位）, for example, gives its unit
    // row and not the older pre-unit row.
    for (const Unit& unit : Units)
        if (wanted == QString::fromUtf16(unit.name)) return lastNamed(presets(), wanted);
    // A retired name no unit took over keeps its own recipe.
    const int place = lastNamed(presets(), wanted);
    // An unknown name gives nullopt rather than -1.
    if (place < 0) return std::nullopt;
    return place;
}

std::optional<Edition> readEdition(const QString& typed) {
    // The input is trimmed and lower-cased, so "New" and " OLD " are read too; anything else gives
    // nullopt.
    const QString value = typed.trimmed().toLower();
    if (value == QStringLiteral("new") || value == QStringLiteral("新版")) return Edition::Revised;
    if (value == QStringLiteral("old") || value == QStringLiteral("旧版")) return Edition::Old;
    return std::nullopt;
}

QString editionText(Edition edition) {
    // Gives back, for each edition, the Chinese word that readEdition accepts for it.
    return edition == Edition::Revised ? QStringLiteral("新版") : QStringLiteral("旧版");
}
