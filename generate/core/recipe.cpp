#include "generate/core/recipe.h"

#include "app/core/mode_captions.h"
#include "app/core/range_rules.h"
#include "app/core/readings.h"

#include <QStringList>

namespace {

constexpr qint64 Int32Min = -2147483648LL;
constexpr qint64 Int32Max = 2147483647LL;

// The name of an option as the teacher chooses it.
QString optionName(FormOption option) {
    switch (option) {
    case FormOption::Carry:
        return QStringLiteral("进位");
    case FormOption::Borrow:
        return QStringLiteral("退位");
    case FormOption::Within:
        return QStringLiteral("得数不超过最大数值");
    case FormOption::Remainder:
        return QStringLiteral("有余数");
    case FormOption::QuotientBound:
        return QStringLiteral("商不超过最大除数");
    case FormOption::Blank:
        return QStringLiteral("求未知数");
    case FormOption::Operators:
        return QStringLiteral("运算符号");
    case FormOption::Brackets:
        return QStringLiteral("带括号");
    case FormOption::NoTrivial:
        return QStringLiteral("不出简单题");
    case FormOption::Distinct:
        return QStringLiteral("题目不重复");
    }
    return {};
}

// In the multiplication and division modes the smallest-value box bounds the right operand,
// so it may equal the largest value (表内乘法: 9 and 9).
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

QString signsInWords(OperatorSet set) {
    QStringList signs;
    for (int o = 0; o < OperatorCount; ++o)
        if (set & operatorBit(Operator(o))) signs << operatorText(Operator(o));
    return signs.join(u' ');
}

} // namespace

bool isSet(const FormOptions& o, FormOption option) {
    switch (option) {
    case FormOption::Carry:
        return o.carry != ColumnRule::Any;
    case FormOption::Borrow:
        return o.borrow != ColumnRule::Any;
    case FormOption::Within:
        return o.within;
    case FormOption::Remainder:
        return o.remainder;
    case FormOption::QuotientBound:
        return o.quotientBound;
    case FormOption::Blank:
        return o.blank;
    case FormOption::Operators:
        return o.operators != AllOperators;
    case FormOption::Brackets:
        return o.brackets;
    case FormOption::NoTrivial:
        return o.noTrivial;
    case FormOption::Distinct:
        return o.distinct;
    }
    return false;
}

bool isPlain(const Recipe& recipe) {
    return recipe.options == FormOptions{};
}

bool optionFits(OperationMode mode, FormOption option) {
    using M = OperationMode;
    switch (option) {
    case FormOption::Carry:
    case FormOption::Within:
        return mode == M::Addition || mode == M::MixedAddSubtract;
    case FormOption::Borrow:
        return mode == M::Subtraction || mode == M::MixedAddSubtract;
    case FormOption::Remainder:
        return mode == M::Division;
    case FormOption::QuotientBound:
        return mode == M::Division || mode == M::MixedMultiplyDivide;
    case FormOption::Operators:
    case FormOption::Brackets:
        return mode == M::Combined;
    case FormOption::Blank:
    case FormOption::NoTrivial:
    case FormOption::Distinct:
        return true;
    }
    return false;
}

QString recipeProblem(const Recipe& r) {
    const FormOptions& o = r.options;
    for (int i = 0; i < FormOptionCount; ++i) {
        const auto option = FormOption(i);
        if (isSet(o, option) && !optionFits(r.mode, option))
            return QStringLiteral("“%1”不能用于%2。").arg(optionName(option), modeCaption(r.mode));
    }
    if (o.operators == 0 || (o.operators & ~AllOperators))
        return QStringLiteral("至少要选一种运算符号。");
    if (o.remainder && o.blank) return QStringLiteral("“有余数”和“求未知数”不能同时使用。");
    const bool equalAllowed = minBoundsRightOperand(r.mode);
    if (r.max < 1 || r.max > Int32Max || r.min < Int32Min || r.min > r.max ||
        (r.min == r.max && !equalAllowed))
        return RangeWarning::BadRange;
    if (r.mode == OperationMode::Combined && (r.min < 0 || r.max > CombinedLargest))
        return QStringLiteral("综合运算的数值须在 0 到 %1 之间。").arg(CombinedLargest);
    if ((o.carry != ColumnRule::Any || o.borrow != ColumnRule::Any) && r.min < 0)
        return QStringLiteral("进位和退位只用于不小于 0 的数，请把最小数值改为 0 或更大。");
    return {};
}

QString optionInWords(const Recipe& r, FormOption option) {
    const FormOptions& o = r.options;
    if (!isSet(o, option)) return {};
    switch (option) {
    case FormOption::Carry:
        return o.carry == ColumnRule::Always ? QStringLiteral("必须进位")
                                             : QStringLiteral("不进位");
    case FormOption::Borrow:
        return o.borrow == ColumnRule::Always ? QStringLiteral("必须退位")
                                              : QStringLiteral("不退位");
    case FormOption::Within:
        return QStringLiteral("得数不超过 %1").arg(numberToText(r.max));
    case FormOption::Remainder:
        return QStringLiteral("有余数");
    case FormOption::QuotientBound:
        return QStringLiteral("商不超过 %1").arg(numberToText(std::max<qint64>(1, r.min)));
    case FormOption::Blank:
        return QStringLiteral("求未知数");
    case FormOption::Operators:
        return QStringLiteral("运算：%1").arg(signsInWords(o.operators));
    case FormOption::Brackets:
        return QStringLiteral("带括号");
    case FormOption::NoTrivial:
        return QStringLiteral("不出简单题");
    case FormOption::Distinct:
        return QStringLiteral("题目不重复");
    }
    return {};
}

QString recipeInWords(const Recipe& r) {
    QStringList parts;
    if (r.mode == OperationMode::Combined) parts << modeCaption(r.mode);
    const auto captions = rangeCaptions(r.mode);
    if (captions) {
        parts << captions->max + numberToText(r.max);
        // A smallest value of 0 goes without saying where it is a lower bound.
        if (r.min != 0 || minBoundsRightOperand(r.mode))
            parts << captions->min + numberToText(r.min);
    }
    for (int i = 0; i < FormOptionCount; ++i)
        if (const QString words = optionInWords(r, FormOption(i)); !words.isEmpty()) parts << words;
    return parts.join(QStringLiteral(" · "));
}
