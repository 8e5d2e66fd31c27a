#include "generate/core/presets.h"

namespace {

using M = OperationMode;
using C = ColumnRule;

// The presets offered first, kept for their codes; their sheets could hold trivial and repeated
// questions.
QList<Preset> firstPresets() {
    const auto preset = [](const char16_t* name, M mode, qint64 max, qint64 min,
                           FormOptions options) {
        return Preset{
            QString(), QString::fromUtf16(name), {mode, max, min, options}, DrawRules::Original};
    };
    const auto sums = [](C carry) {
        FormOptions o;
        o.carry = carry;
        o.within = true;
        return o;
    };
    const auto differences = [](C borrow) {
        FormOptions o;
        o.borrow = borrow;
        return o;
    };
    FormOptions times;
    times.noTrivial = true;
    FormOptions divideInTable;
    divideInTable.quotientBound = true;
    FormOptions remainders = divideInTable;
    remainders.remainder = true;
    FormOptions plusMinus;
    plusMinus.operators = operatorBit(Operator::Plus) | operatorBit(Operator::Minus);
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
        preset(u"两步混合运算", M::Combined, 100, 0, {}),
        preset(u"带括号的混合运算", M::Combined, 100, 0, brackets),
        preset(u"20以内求未知数", M::MixedAddSubtract, 20, 0, findMissing),
    };
}

// A preset's recipe is built from no-trivial, distinct options and what the name adds.
struct Options {
    FormOptions o;
    Options() {
        o.noTrivial = true;
        o.distinct = true;
    }
    Options& carry(C rule) {
        o.carry = rule;
        return *this;
    }
    Options& borrow(C rule) {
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
};

// The presets of today, term by term, each term's in the order of the textbook's units.
QList<Preset> todaysPresets() {
    QString term;
    const auto preset = [&term](const char16_t* name, M mode, qint64 max, qint64 min,
                                const Options& options) {
        return Preset{term, QString::fromUtf16(name), {mode, max, min, options.o}, NewestDraws};
    };
    const OperatorSet plusMinus = operatorBit(Operator::Plus) | operatorBit(Operator::Minus);
    using S = NumberShape;
    QList<Preset> all;
    term = QStringLiteral("一年级上册");
    all << preset(u"10以内加减法", M::MixedAddSubtract, 10, 0, Options().within())
        << preset(u"20以内不进位加法", M::Addition, 20, 0, Options().carry(C::Never).within())
        << preset(u"20以内不退位减法", M::Subtraction, 20, 0, Options().borrow(C::Never))
        << preset(u"20以内进位加法", M::Addition, 20, 0, Options().carry(C::Always).within())
        << preset(u"20以内求未知数", M::MixedAddSubtract, 20, 0, Options().within().blank());
    term = QStringLiteral("一年级下册");
    const Options twoAndOne = Options().shapes(S::TwoDigits, S::OneDigit);
    all << preset(u"20以内退位减法", M::Subtraction, 20, 0, Options().borrow(C::Always))
        << preset(u"整十数加减整十数", M::MixedAddSubtract, 100, 0,
                  Options().shapes(S::WholeTens, S::WholeTens).within())
        << preset(u"两位数加一位数（不进位）", M::Addition, 100, 0,
                  Options(twoAndOne).carry(C::Never).within())
        << preset(u"两位数加一位数（进位）", M::Addition, 100, 0,
                  Options(twoAndOne).carry(C::Always).within())
        << preset(u"两位数减一位数（不退位）", M::Subtraction, 99, 0,
                  Options(twoAndOne).borrow(C::Never))
        << preset(u"两位数减一位数（退位）", M::Subtraction, 99, 0,
                  Options(twoAndOne).borrow(C::Always))
        << preset(u"两位数加减整十数", M::MixedAddSubtract, 100, 0,
                  Options().shapes(S::TwoDigits, S::WholeTens).within());
    term = QStringLiteral("二年级上册");
    const Options twoAndTwo = Options().shapes(S::TwoDigits, S::TwoDigits);
    all << preset(u"两位数加两位数（不进位）", M::Addition, 100, 0,
                  Options(twoAndTwo).carry(C::Never).within())
        << preset(u"两位数加两位数（进位）", M::Addition, 100, 0,
                  Options(twoAndTwo).carry(C::Always).within())
        << preset(u"两位数减两位数（不退位）", M::Subtraction, 99, 0,
                  Options(twoAndTwo).borrow(C::Never))
        << preset(u"两位数减两位数（退位）", M::Subtraction, 99, 0,
                  Options(twoAndTwo).borrow(C::Always))
        << preset(u"100以内进位加法", M::Addition, 100, 0, Options().carry(C::Always).within())
        << preset(u"100以内退位减法", M::Subtraction, 100, 0, Options().borrow(C::Always))
        << preset(u"100以内连加连减", M::Combined, 100, 0, Options().signs(plusMinus))
        << preset(u"2～6的乘法口诀", M::Multiplication, 9, 9,
                  Options().tables(TimesTables::TwoToSix))
        << preset(u"7～9的乘法口诀", M::Multiplication, 9, 9,
                  Options().tables(TimesTables::SevenToNine))
        << preset(u"表内乘法", M::Multiplication, 9, 9, Options());
    term = QStringLiteral("二年级下册");
    all << preset(u"表内除法", M::Division, 81, 9, Options().inTable())
        << preset(u"有余数除法", M::Division, 89, 9, Options().inTable().remainder())
        << preset(u"两步混合运算", M::Combined, 100, 0, Options())
        << preset(u"带括号的混合运算", M::Combined, 100, 0, Options().brackets())
        << preset(u"整百整千数加减", M::MixedAddSubtract, 10000, 0,
                  Options().shapes(S::WholeHundreds, S::WholeHundreds).within());
    term = QStringLiteral("三年级上册");
    all << preset(u"几百几十加减几百几十", M::MixedAddSubtract, 1000, 0,
                  Options().shapes(S::HundredsAndTens, S::HundredsAndTens))
        << preset(u"整十数乘一位数", M::Multiplication, 90, 9,
                  Options().shapes(S::WholeTens, S::OneDigit))
        << preset(u"整百数乘一位数", M::Multiplication, 900, 9,
                  Options().shapes(S::WholeHundreds, S::OneDigit))
        << preset(u"两位数乘一位数", M::Multiplication, 99, 9,
                  Options().shapes(S::TwoDigits, S::OneDigit));
    term = QStringLiteral("三年级下册");
    all << preset(u"整十数除以一位数", M::Division, 90, 9,
                  Options().shapes(S::WholeTens, S::OneDigit))
        << preset(u"整百数除以一位数", M::Division, 900, 9,
                  Options().shapes(S::WholeHundreds, S::OneDigit))
        << preset(u"整十数乘整十数", M::Multiplication, 90, 90,
                  Options().shapes(S::WholeTens, S::WholeTens));
    term = QStringLiteral("四年级上册");
    all << preset(u"除数是整十数的除法", M::Division, 400, 90,
                  Options().shapes(S::Any, S::WholeTens));
    return all;
}

QList<Preset> table() {
    return firstPresets() + todaysPresets();
}

} // namespace

const QList<Preset>& presets() {
    static const QList<Preset> all = table();
    return all;
}

QList<Term> presetsByTerm() {
    static const char16_t* const order[] = {u"一年级上册", u"一年级下册", u"二年级上册",
                                            u"二年级下册", u"三年级上册", u"三年级下册",
                                            u"四年级上册", u"四年级下册"};
    QList<Term> terms;
    for (const char16_t* name : order) {
        Term term{QString::fromUtf16(name), {}};
        for (int i = 0; i < presets().size(); ++i)
            if (presets()[i].term == term.name) term.presets << i;
        if (!term.presets.isEmpty()) terms << term;
    }
    return terms;
}

std::optional<int> presetNamed(const QString& name) {
    const QString wanted = name.trimmed();
    for (int i = 0; i < presets().size(); ++i)
        if (presets()[i].offered() && presets()[i].name == wanted) return i;
    return std::nullopt;
}
