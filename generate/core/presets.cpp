#include "generate/core/presets.h"

namespace {

using M = OperationMode;
using C = ColumnRule;

Preset preset(const char16_t* name, M mode, qint64 max, qint64 min, FormOptions options) {
    return {QString::fromUtf16(name), {mode, max, min, options}};
}

FormOptions sums(C carry, bool within = true) {
    FormOptions o;
    o.carry = carry;
    o.within = within;
    return o;
}

FormOptions differences(C borrow) {
    FormOptions o;
    o.borrow = borrow;
    return o;
}

QList<Preset> table() {
    FormOptions times;
    times.noTrivial = true; // factors 2 to 9
    FormOptions divideInTable;
    divideInTable.quotientBound = true; // divisor and quotient 1 to 9
    FormOptions remainders = divideInTable;
    remainders.remainder = true;
    FormOptions plusMinus;
    plusMinus.operators = operatorBit(Operator::Plus) | operatorBit(Operator::Minus);
    FormOptions twoSteps;
    FormOptions brackets;
    brackets.brackets = true;
    FormOptions findMissing = sums(C::Any);
    findMissing.blank = true;
    return {
        preset(u"10以内加减法", M::MixedAddSubtract, 10, 0, sums(C::Any)),
        preset(u"20以内不进位加法", M::Addition, 20, 0, sums(C::Never)),
        preset(u"20以内进位加法", M::Addition, 20, 0, sums(C::Always)),
        preset(u"20以内不退位减法", M::Subtraction, 20, 0, differences(C::Never)),
        preset(u"20以内退位减法", M::Subtraction, 20, 0, differences(C::Always)),
        preset(u"100以内不进位加法", M::Addition, 100, 0, sums(C::Never)),
        preset(u"100以内进位加法", M::Addition, 100, 0, sums(C::Always)),
        preset(u"100以内不退位减法", M::Subtraction, 100, 0, differences(C::Never)),
        preset(u"100以内退位减法", M::Subtraction, 100, 0, differences(C::Always)),
        preset(u"表内乘法", M::Multiplication, 9, 9, times),
        preset(u"表内除法", M::Division, 81, 9, divideInTable),
        preset(u"有余数除法", M::Division, 89, 9, remainders),
        preset(u"100以内连加连减", M::Combined, 100, 0, plusMinus),
        preset(u"两步混合运算", M::Combined, 100, 0, twoSteps),
        preset(u"带括号的混合运算", M::Combined, 100, 0, brackets),
        preset(u"20以内求未知数", M::MixedAddSubtract, 20, 0, findMissing),
    };
}

} // namespace

const QList<Preset>& presets() {
    static const QList<Preset> all = table();
    return all;
}

std::optional<int> presetNamed(const QString& name) {
    const QString wanted = name.trimmed();
    for (int i = 0; i < presets().size(); ++i)
        if (presets()[i].name == wanted) return i;
    return std::nullopt;
}
