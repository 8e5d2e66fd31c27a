/*
 * Checks a recipe before any question is drawn and words in Chinese why it cannot be drawn.
 * recipeProblem calls numbersProblem first, then checks the options against the mode and against
 * each other, then the range gate and its mode- and option-specific bounds, returning the first
 * problem it meets. An empty string means no problem was found. signWithoutQuestionsProblem builds
 * its message from the set options that bound one sign of a mixed mode but not the other, using
 * each option's own words from optionRow.
 */
#include "generate/core/recipe.h"

#include "base/core/mode_captions.h"
#include "base/core/range_rules.h"
#include "base/core/readings.h"
#include "generate/core/option_table.h"

#include <QStringList>

#include <tuple>

// The multiplicative modes answer true, the additive ones and Combined false; the trailing return
// covers a value outside the enumerators.
bool minBoundsRightOperand(OperationMode mode) {
    switch (mode) {
    case OperationMode::Multiplication:
    case OperationMode::Division:
    case OperationMode::MixedMultiplyDivide:
        return true;
    case OperationMode::Addition:
    case OperationMode::Subtraction:
    case OperationMode::MixedAddSubtract:
    case OperationMode::Combined:
        return false;
    }
    return false;
}

bool isSet(const FormOptions& options, FormOption option) {
    return optionValue(options, option) != 0;
}

FormOptions startingOptions(OperationMode mode) {
    FormOptions options;
    // Only a mode with three numbers starts with noTrivial on; every other field keeps its
    // default.
    options.noTrivial = numbersIn(mode) == 3;
    return options;
}

bool isPlain(const Recipe& recipe) {
    // Compares the whole options struct with a default one, so a change to any field, including
    // the number style, makes the recipe not plain.
    return recipe.options == FormOptions{};
}

bool optionFits(OperationMode mode, FormOption option) {
    return optionRow(option).fits(mode);
}

namespace {

// What a recipe of decimals or fractions cannot be: beyond their sizes, with an option that
// shapes whole numbers, or a range its draws cannot cover.
QString numbersProblem(const Recipe& r) {
    const NumberRecipe& n = r.options.numbers;
    // Whole numbers leave the function at once, so none of the checks below apply to them.
    switch (n.style) {
    case NumberStyle::Whole:
        return {};
    case NumberStyle::Decimals:
        if (n.size < 1 || n.size > MostDecimalPlaces)
            return QStringLiteral("小数的位数只能是 1 或 2。");
        break;
    case NumberStyle::SameDenominator:
    case NumberStyle::AnyDenominator:
        if (n.size < LeastDenominator || n.size > MostDenominator)
            return QStringLiteral("最大分母须在 %1 到 %2 之间。")
                .arg(LeastDenominator)
                .arg(MostDenominator);
        // With the least denominator as the largest, every fraction has that denominator, so
        // AnyDenominator is refused in favour of SameDenominator.
        if (n.style == NumberStyle::AnyDenominator && n.size == LeastDenominator)
            return QStringLiteral("最大分母是 2 时分母都相同，请选同分母分数。");
        break;
    }
    for (int i = 0; i < FormOptionCount; ++i) {
        const auto option = FormOption(i);
        // Every option at or after Numbers in the enum counts as kept, so this test depends on the
        // order of FormOption.
        const bool kept = option == FormOption::Operators || option == FormOption::Brackets ||
                          option == FormOption::NoTrivial || option == FormOption::Distinct ||
                          option >= FormOption::Numbers;
        if (!kept && isSet(r.options, option))
            return QStringLiteral("小数和分数的题不能用“%1”。")
                .arg(QString::fromUtf16(optionRow(option).name));
    }
    if (r.max > ExactLargest)
        return QStringLiteral("小数和分数的题，最大数值不能超过 %1。").arg(ExactLargest);
    return {};
}

} // namespace

QString recipeProblem(const Recipe& r) {
    const FormOptions& o = r.options;
    // Problems with decimals or fractions are reported before any other check runs.
    if (const QString problem = numbersProblem(r); !problem.isEmpty()) return problem;
    for (int i = 0; i < FormOptionCount; ++i) {
        const auto option = FormOption(i);
        if (isSet(o, option) && !optionFits(r.mode, option))
            return QStringLiteral("“%1”不能用于%2。")
                .arg(QString::fromUtf16(optionRow(option).name), modeCaption(r.mode));
    }
    // operators is a bit set: it must have at least one bit, and no bit outside AllOperators.
    if (o.operators == 0 || (o.operators & ~AllOperators))
        return QStringLiteral("至少要选一种运算符号。");
    if (o.remainder && o.blank) return QStringLiteral("“有余数”和“求未知数”不能同时使用。");
    // Shapes and tables count whole quotients only.
    for (const FormOption option :
         {FormOption::FirstShape, FormOption::SecondShape, FormOption::Tables,
          FormOption::FirstRange, FormOption::SecondRange, FormOption::ResultLow,
          FormOption::QuotientShape, FormOption::DigitsDivisible, FormOption::EitherOrder})
        if (o.remainder && isSet(o, option))
            return QStringLiteral("“有余数”和“%1”不能同时使用。")
                .arg(QString::fromUtf16(optionRow(option).name));
    // A sheet without options is held to the range boxes' own gate.
    if (!wholeRangeIsValid(r.max, r.min, minBoundsRightOperand(r.mode) && !isPlain(r)))
        return RangeWarning::BadRange;
    // For three-number questions both ends of the range must lie in 0 … CombinedLargest, on top of
    // the general gate above.
    if (r.mode == OperationMode::Combined && (r.min < 0 || r.max > CombinedLargest))
        return QStringLiteral("综合运算的数值须在 0 到 %1 之间。").arg(CombinedLargest);
    if ((o.carry != ColumnRule::Any || o.borrow != ColumnRule::Any) && r.min < 0)
        return QStringLiteral("进位和退位只用于不小于 0 的数，请把最小数值改为 0 或更大。");
    // These options bound the operands themselves, and the check below refuses them when the
    // smallest value is negative.
    const bool placesBound = o.first != NumberShape::Any || o.second != NumberShape::Any ||
                             o.firstRange || o.secondRange || o.resultLow || o.eitherOrder;
    if (placesBound && r.min < 0)
        return QStringLiteral("限定第一个数或第二个数时，最小数值不能小于 0，请把最小数值改为 0 "
                              "或更大。");
    // A remainder is below its divisor, so the divisors start at 2.
    if (o.remainder && r.min < 2)
        return QStringLiteral("有余数的题，最大除数（--min）至少要是 2。");
    return {};
}

// An option counts only when it fits the sign's own mode and not the opposite one. For example,
// with Plus, an option that fits Addition but not Subtraction.
QString signWithoutQuestionsProblem(const Recipe& recipe, Operator sign) {
    // The mode of that sign alone, whose options are the ones that bound it and not the other.
    const auto [alone, other,
                name] = [sign]() -> std::tuple<OperationMode, OperationMode, QString> {
        switch (sign) {
        case Operator::Plus:
            return {OperationMode::Addition, OperationMode::Subtraction, QStringLiteral("加法")};
        case Operator::Minus:
            return {OperationMode::Subtraction, OperationMode::Addition, QStringLiteral("减法")};
        case Operator::Times:
            return {OperationMode::Multiplication, OperationMode::Division, QStringLiteral("乘法")};
        case Operator::Divide:
            return {OperationMode::Division, OperationMode::Multiplication, QStringLiteral("除法")};
        }
        // Reached only for a value outside the four signs; the name is then empty.
        return {};
    }();
    QStringList words;
    for (int i = 0; i < FormOptionCount; ++i) {
        const auto option = FormOption(i);
        // Set options give their words through optionRow; options that are not set, or whose words
        // are empty, add nothing.
        if (optionFits(alone, option) && !optionFits(other, option))
            if (const QString w =
                    isSet(recipe.options, option) ? optionRow(option).words(recipe) : QString();
                !w.isEmpty())
                words << w;
    }
    QString kind = words.join(u'、');
    if (!kind.isEmpty() && kind.back().isDigit()) kind += u' '; // "得数不超过 9 的"
    // Words {"必须进位", "得数不超过 9"} give "必须进位、得数不超过 9 的加法". With no words, kind is the bare name,
    // such as "加法", with no "的".
    kind += (words.isEmpty() ? QString() : QStringLiteral("的")) + name;
    return QStringLiteral("这个范围出不了%1题，请放宽范围或换一种题型。").arg(kind);
}
