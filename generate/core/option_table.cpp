/*
 * Describes every form option in one constexpr table of OptionRow entries, so that codes, menus,
 * the command line and the words on a page treat the options alike. Each row pairs a get and a set
 * that turn the option into a small quint32 and back. It also gives a mode test for where the
 * option applies, the option's words for a page, and a command word with a parser that yields the
 * same quint32 the row's set takes. The parsers take ASCII and full-width forms of dashes and
 * signs. A static_assert keeps the rows in FormOption order, so optionRow can index the table by
 * option. withOption applies one row's set to a copy of the options.
 */
#include "generate/core/option_table.h"

#include "base/core/readings.h"
#include "generate/core/number_shapes.h"

#include <QStringList>

#include <array>

namespace {

using M = OperationMode;

// Mixed +/− counts as both addition and subtraction, and mixed ×/÷ as both multiplication and
// division, so an option for the + or × questions also fits the mixed mode.
constexpr bool addition(M m) {
    return m == M::Addition || m == M::MixedAddSubtract;
}
constexpr bool subtraction(M m) {
    return m == M::Subtraction || m == M::MixedAddSubtract;
}
constexpr bool division(M m) {
    return m == M::Division || m == M::MixedMultiplyDivide;
}
constexpr bool threeNumbers(M m) {
    return m == M::Combined;
}
constexpr bool anyMode(M) {
    return true;
}
constexpr bool twoNumbers(M m) {
    return m != M::Combined;
}
constexpr bool timesOrDivide(M m) {
    return m == M::Multiplication || division(m);
}
constexpr bool multiplication(M m) {
    return m == M::Multiplication || m == M::MixedMultiplyDivide;
}
constexpr bool additionOrTimes(M m) {
    return addition(m) || multiplication(m);
}

// --carry and --borrow: "yes", "no" or "any".
std::optional<quint32> readColumnRule(const QString& text) {
    // Trimmed and lower-cased, so " YES " reads as Always.
    const QString value = text.trimmed().toLower();
    if (value == QStringLiteral("yes")) return quint32(ColumnRule::Always);
    if (value == QStringLiteral("no")) return quint32(ColumnRule::Never);
    if (value == QStringLiteral("any")) return quint32(ColumnRule::Any);
    return std::nullopt;
}

// The operator set is kept in a code as the signs left out, so that all four are 0.
constexpr quint32 leftOut(OperatorSet set) {
    // Complements within the four bits. All four signs give 0, the default code, and + − alone
    // gives the two bits of × and ÷.
    return ~quint32(set) & AllOperators;
}

std::optional<quint32> readOperatorValue(const QString& text) {
    const auto set = readSigns(text);
    if (!set) return std::nullopt;
    return leftOut(*set);
}

// The signs come out in Operator order whatever order they were typed in, joined by spaces.
QString signsInWords(OperatorSet set) {
    QStringList signs;
    for (int o = 0; o < OperatorCount; ++o)
        if (set & operatorBit(Operator(o))) signs << operatorText(Operator(o));
    return signs.join(u' ');
}

QString text(const char16_t* words) {
    return QString::fromUtf16(words);
}

// --first and --second: the shape's own name or its short ASCII name, "any" for none.
std::optional<quint32> readShape(const QString& typed) {
    // The ASCII names stand in NumberShape order, since a name's index is the shape's value.
    static const char* const ascii[NumberShapeCount] = {"any", "1d",   "2d",   "3d",
                                                        "10s", "100s", "h10s", "round"};
    const QString value = typed.trimmed();
    // Either the exact Chinese name or the ASCII name in any case: "2D" and "两位数" both give
    // TwoDigits.
    for (int s = 0; s < NumberShapeCount; ++s)
        if (value == shapeText(NumberShape(s)) ||
            value.compare(QLatin1String(ascii[s]), Qt::CaseInsensitive) == 0)
            return quint32(s);
    return std::nullopt;
}

// --table: "2-6", "7-9" or "any"; a full-width dash or the tilde of the page's words too.
std::optional<quint32> readTables(const QString& typed) {
    QString value = typed.trimmed().toLower();
    // Full-width tilde, tilde, full-width hyphen and en dash all become '-', so "2～6" reads as
    // "2-6".
    for (const QChar dash : {u'～', u'~', u'－', u'–'})
        value.replace(dash, u'-');
    if (value == QStringLiteral("2-6")) return quint32(TimesTables::TwoToSix);
    if (value == QStringLiteral("7-9")) return quint32(TimesTables::SevenToNine);
    if (value == QStringLiteral("2-9") || value == QStringLiteral("表内"))
        return quint32(TimesTables::All);
    if (value == QStringLiteral("any") || value == QStringLiteral("不限"))
        return quint32(TimesTables::Any);
    return std::nullopt;
}

QString tablesText(TimesTables tables) {
    switch (tables) {
    case TimesTables::TwoToSix:
        return text(u"2～6的乘法口诀");
    case TimesTables::SevenToNine:
        return text(u"7～9的乘法口诀");
    // Any falls through to the same words as All.
    case TimesTables::Any:
    case TimesTables::All:
        break;
    }
    return text(u"表内乘除");
}

// --first-range and --second-range: "6-8", "20-" (from 20 up) or "9" (9 alone), each bound at
// most RangeBoundLargest. Kept in a code as 1 + low × 64 + high, with 63 for an open high.
constexpr quint32 OpenHigh = 63;

// A range as its menu choice keeps it.
constexpr quint32 rangeChoice(quint32 low, quint32 high = OpenHigh) {
    // 6-8 gives 1 + 384 + 8 = 393, and 20 and up gives 1 + 1280 + 63 = 1344. The largest, 62 and
    // up, gives 4032, which fits in 12 bits and below the row's valueCount of 4033.
    return 1 + low * 64 + high;
}

quint32 rangeValue(const std::optional<NumberRange>& range) {
    if (!range) return 0;
    // 0 stands for no range, so a code with no range set holds 0 here.
    return 1 + quint32(range->low) * 64 + (range->high ? quint32(*range->high) : OpenHigh);
}

std::optional<NumberRange> rangeOf(quint32 value) {
    if (value == 0) return std::nullopt;
    // 393 decodes as 392 % 64 = 8 for high and 392 / 64 = 6 for low. A typed high stops at 62, so
    // 63 can only mean an open end.
    const quint32 high = (value - 1) % 64;
    NumberRange range{qint64((value - 1) / 64), std::nullopt};
    if (high != OpenHigh) range.high = qint64(high);
    return range;
}

std::optional<quint32> readRange(const QString& typed) {
    QString value = typed.trimmed();
    for (const QChar dash : {u'～', u'~', u'－', u'–'})
        value.replace(dash, u'-');
    const QStringList ends = value.split(u'-');
    // More than one dash, as in "1-2-3", is refused.
    if (ends.size() > 2) return std::nullopt;
    const auto bound = [](const QString& text) -> std::optional<qint64> {
        const std::optional<qint64> n = readWholeNumber(text.trimmed());
        if (!n || *n < 0 || *n > RangeBoundLargest) return std::nullopt;
        return n;
    };
    const auto low = bound(ends[0]);
    if (!low) return std::nullopt;
    // A single number is a range of one: "9" becomes 9 … 9, the same code as "9-9".
    NumberRange range{*low, *low};
    if (ends.size() == 2) {
        // Nothing after the dash leaves high open, so "20-" means 20 and up. A high that does not
        // read, or one below low as in "8-6", refuses the whole text.
        range.high = ends[1].trimmed().isEmpty() ? std::nullopt : bound(ends[1]);
        if (!ends[1].trimmed().isEmpty() && (!range.high || *range.high < *low))
            return std::nullopt;
    }
    return rangeValue(range);
}

QString rangeText(const NumberRange& range) {
    // Open gives 不小于 20, one number gives 是 9, and any other range gives 6～8.
    if (!range.high) return QStringLiteral("不小于 %1").arg(range.low);
    if (*range.high == range.low) return QStringLiteral("是 %1").arg(range.low);
    return QStringLiteral("%1～%2").arg(range.low).arg(*range.high);
}

// --result-min: a whole number from 0 to RangeBoundLargest, kept as itself plus 1.
std::optional<quint32> readResultLow(const QString& typed) {
    const std::optional<qint64> n = readWholeNumber(typed.trimmed());
    if (!n || *n < 0 || *n > RangeBoundLargest) return std::nullopt;
    // One is added so that 0 stays free for no bound: "10" is kept as 11, the value the 不小于 10
    // choice holds.
    return quint32(*n + 1);
}

// --second-ops: the signs the second sign of three numbers may be, kept as they are.
std::optional<quint32> readSecondSigns(const QString& text) {
    const auto set = readSigns(text);
    if (!set) return std::nullopt;
    // Kept without leftOut, so 0 still means "the same as --ops". readSigns never gives 0, so a
    // typed set is never taken for that.
    return quint32(*set);
}

// A choice's value is the quint32 the row's set takes, here the ColumnRule itself.
constexpr OptionChoice CarryChoices[] = {{u"不限", quint32(ColumnRule::Any)},
                                         {u"必须进位", quint32(ColumnRule::Always)},
                                         {u"不进位", quint32(ColumnRule::Never)}};
constexpr OptionChoice BorrowChoices[] = {{u"不限", quint32(ColumnRule::Any)},
                                          {u"必须退位", quint32(ColumnRule::Always)},
                                          {u"不退位", quint32(ColumnRule::Never)}};
constexpr OperatorSet PlusMinus = operatorBit(Operator::Plus) | operatorBit(Operator::Minus);
// These hold codes of the signs left out, so 四则混合 is 0, the default, and 连加连减 leaves out × and ÷.
constexpr OptionChoice OperatorChoices[] = {
    {u"连加连减 + −", leftOut(PlusMinus)},
    {u"乘加乘减 × + −", leftOut(PlusMinus | operatorBit(Operator::Times))},
    {u"除加除减 ÷ + −", leftOut(PlusMinus | operatorBit(Operator::Divide))},
    {u"四则混合 + − × ÷", leftOut(AllOperators)},
};

// These hold sets as they are; 不限 is 0, the second sign following --ops.
constexpr OptionChoice SecondSignChoices[] = {
    {u"不限", 0},
    {u"+ −", PlusMinus},
    {u"× ÷", operatorBit(Operator::Times) | operatorBit(Operator::Divide)},
};

// The ranges and bounds of the lessons a teacher sets in a week: 9加几, 8、7、6加几, 十几减9 …
constexpr OptionChoice FirstRangeChoices[] = {
    {u"不限", 0},
    {u"2～9", rangeChoice(2, 9)},
    {u"9", rangeChoice(9, 9)},
    {u"6～8", rangeChoice(6, 8)},
    {u"2～5", rangeChoice(2, 5)},
    {u"10～19", rangeChoice(10, 19)},
    {u"11～18", rangeChoice(11, 18)},
    {u"20 以上", rangeChoice(20)},
};

// "9" is rangeChoice(9, 9) = 1 + 576 + 9 = 586, the code readRange gives for "9".
constexpr OptionChoice SecondRangeChoices[] = {
    {u"不限", 0},
    {u"1～9", rangeChoice(1, 9)},
    {u"2～9", rangeChoice(2, 9)},
    {u"9", rangeChoice(9, 9)},
    {u"6～8", rangeChoice(6, 8)},
    {u"2～5", rangeChoice(2, 5)},
    {u"20 以上", rangeChoice(20)},
};

// Kept as the bound plus 1.
constexpr OptionChoice ResultLowChoices[] = {
    {u"不限", 0}, {u"可以是 0", 1}, {u"不小于 2", 3}, {u"不小于 10", 11}, {u"不小于 11", 12},
};

constexpr OptionChoice ShapeChoices[] = {
    {u"不限", quint32(NumberShape::Any)},
    {u"一位数", quint32(NumberShape::OneDigit)},
    {u"两位数", quint32(NumberShape::TwoDigits)},
    {u"三位数", quint32(NumberShape::ThreeDigits)},
    {u"整十数", quint32(NumberShape::WholeTens)},
    {u"整百数", quint32(NumberShape::WholeHundreds)},
    {u"几百几十", quint32(NumberShape::HundredsAndTens)},
    {u"整十、整百、整千数", quint32(NumberShape::Round)},
};
// The shape menu must list one choice for each shape, in enum order.
static_assert(std::size(ShapeChoices) == NumberShapeCount);
constexpr OptionChoice TablesChoices[] = {
    {u"不限", quint32(TimesTables::Any)},
    {u"2～6的乘法口诀", quint32(TimesTables::TwoToSix)},
    {u"7～9的乘法口诀", quint32(TimesTables::SevenToNine)},
    {u"表内乘除（2～9）", quint32(TimesTables::All)},
};
constexpr const char16_t* ShapeHint =
    u"请给出 一位数、两位数、三位数、整十数、整百数、几百几十、整十、整百、整千数 或 不限，"
    u"也可写作 1d、2d、3d、10s、100s、h10s、round 或 any";

// Decimals and fractions: one value for the 题型 menu, and the command line's three words, all
// over the options' numbers. A code writes the numbers in a field of their own, so these rows
// take no bits of the option field.
constexpr int DefaultDenominator = 10;
// A choice's value is its index here: 0 whole, 1 and 2 places of decimals, 3 one denominator and 4
// any. numbersWords indexes by that value.
constexpr OptionChoice NumberChoices[] = {
    {u"整数", 0}, {u"一位小数", 1}, {u"两位小数", 2}, {u"同分母分数", 3}, {u"异分母分数", 4},
};
// Each value is the largest denominator itself.
constexpr OptionChoice DenominatorChoices[] = {
    {u"5", 5}, {u"6", 6}, {u"8", 8}, {u"10", 10}, {u"12", 12}, {u"20", 20}, {u"100", 100},
};

bool isFraction(const NumberRecipe& n) {
    return n.style == NumberStyle::SameDenominator || n.style == NumberStyle::AnyDenominator;
}

// A switch between one denominator and any keeps the largest denominator. From whole numbers or
// decimals it starts at DefaultDenominator, not at the places.
NumberRecipe fractionsOf(const NumberRecipe& before, NumberStyle style) {
    return {style, isFraction(before) ? before.size : DefaultDenominator};
}

quint32 numbersValue(const FormOptions& o) {
    // Decimals give their places, which is 1 or 2, so the value lands on the matching
    // NumberChoices entry.
    switch (o.numbers.style) {
    case NumberStyle::Whole:
        return 0;
    case NumberStyle::Decimals:
        return quint32(o.numbers.size);
    case NumberStyle::SameDenominator:
        return 3;
    case NumberStyle::AnyDenominator:
        return 4;
    }
    return 0;
}

void setNumbers(FormOptions& o, quint32 v) {
    // Values above 4 change nothing.
    if (v == 0) o.numbers = {};
    if (v == 1 || v == 2) o.numbers = {NumberStyle::Decimals, int(v)};
    if (v == 3) o.numbers = fractionsOf(o.numbers, NumberStyle::SameDenominator);
    if (v == 4) o.numbers = fractionsOf(o.numbers, NumberStyle::AnyDenominator);
}

QString numbersWords(const Recipe& r) {
    const quint32 value = numbersValue(r.options);
    // Whole numbers give an empty text, since the page says nothing of them.
    return value == 0 ? QString() : QString::fromUtf16(NumberChoices[value].text);
}

std::optional<quint32> readDecimals(const QString& typed) {
    const QString text = typed.trimmed();
    // Only an exact "1" or "2" reads; anything else, such as "3", is refused.
    if (text == u"1" || text == u"2") return quint32(text.toUInt());
    return std::nullopt;
}

std::optional<quint32> readFractions(const QString& typed) {
    const QString text = typed.trimmed().toLower();
    // 1 and 2 are the Fractions row's own values, which its set turns into 3 and 4.
    if (text == u"same" || text == u"同分母") return 1;
    if (text == u"any" || text == u"异分母") return 2;
    return std::nullopt;
}

std::optional<quint32> readDenominator(const QString& typed) {
    bool ok = false;
    const uint value = typed.trimmed().toUInt(&ok);
    // Values from 2 to 100 inclusive read; 1 or 101 is refused.
    if (!ok || value < LeastDenominator || value > MostDenominator) return std::nullopt;
    return quint32(value);
}

// The rows of the one-bit options differ only in their member, names and texts.
template <bool FormOptions::*member> quint32 getFlag(const FormOptions& o) {
    // A pointer to a bool member lets one pair of functions serve every one-bit row.
    return o.*member ? 1 : 0;
}
template <bool FormOptions::*member> void setFlag(FormOptions& o, quint32 value) {
    // Any value but 0 reads as true.
    o.*member = value != 0;
}

// codeBits are the bits a row takes in a code's option field; the four rows of decimals and
// fractions take 0, since a code writes them elsewhere. valueCount is how many values the row's
// set takes. QuotientBound and Brackets have menu None. QuotientBound also has no command word.
// Remainder fits Division alone, not mixed ×/÷.
constexpr std::array<OptionRow, FormOptionCount> Table = {{
    {.option = FormOption::Carry,
     .name = u"进位",
     .codeBits = 2,
     .valueCount = 3,
     .get = [](const FormOptions& o) { return quint32(o.carry); },
     .set = [](FormOptions& o, quint32 v) { o.carry = ColumnRule(v); },
     .fits = additionOrTimes,
     .words =
         [](const Recipe& r) {
             // Anything but Always is worded 不进位.
             return text(r.options.carry == ColumnRule::Always ? u"必须进位" : u"不进位");
         },
     .commandWord = "carry",
     .valueName = u"yes|no|any",
     .readValue = readColumnRule,
     .valueHint = u"请给出 yes、no 或 any",
     .help = u"加法、乘法和加减、乘除运算的加法和乘法题：yes 每题都进位，no 都不进位（乘法按"
             u"竖式逐位相乘），any 不限（默认）。",
     .menu = OptionMenu::Submenu,
     .menuText = u"进位",
     .choices = CarryChoices},
    {.option = FormOption::Borrow,
     .name = u"退位",
     .codeBits = 2,
     .valueCount = 3,
     .get = [](const FormOptions& o) { return quint32(o.borrow); },
     .set = [](FormOptions& o, quint32 v) { o.borrow = ColumnRule(v); },
     .fits = subtraction,
     .words =
         [](const Recipe& r) {
             // Anything but Always is worded 不退位.
             return text(r.options.borrow == ColumnRule::Always ? u"必须退位" : u"不退位");
         },
     .commandWord = "borrow",
     .valueName = u"yes|no|any",
     .readValue = readColumnRule,
     .valueHint = u"请给出 yes、no 或 any",
     .help = u"减法和加减运算的减法题：yes 每题都退位，no 都不退位，any 不限（默认）。",
     .menu = OptionMenu::Submenu,
     .menuText = u"退位",
     .choices = BorrowChoices},
    {.option = FormOption::Within,
     .name = u"得数不超过最大数值",
     .codeBits = 1,
     .valueCount = 2,
     .get = getFlag<&FormOptions::within>,
     .set = setFlag<&FormOptions::within>,
     .fits = additionOrTimes,
     .words =
         [](const Recipe& r) { return QStringLiteral("得数不超过 %1").arg(numberToText(r.max)); },
     .commandWord = "within",
     .help = u"加法、乘法和加减、乘除运算：每道加法题的和、乘法题的积不超过最大值。",
     .menu = OptionMenu::Switch,
     .menuText = u"得数不超过最大数值"},
    {.option = FormOption::Remainder,
     .name = u"有余数",
     .codeBits = 1,
     .valueCount = 2,
     .get = getFlag<&FormOptions::remainder>,
     .set = setFlag<&FormOptions::remainder>,
     .fits = [](M m) { return m == M::Division; },
     .words = [](const Recipe&) { return QStringLiteral("有余数"); },
     .commandWord = "remainder",
     .help = u"除法运算：每题都有余数，除数从 2 到 --min，被除数不超过 --max。",
     .menu = OptionMenu::Switch,
     .menuText = u"有余数"},
    // Only presets set it (表内除法): no quotient above the largest divisor.
    {.option = FormOption::QuotientBound,
     .name = u"商不超过最大除数",
     .codeBits = 1,
     .valueCount = 2,
     .get = getFlag<&FormOptions::quotientBound>,
     .set = setFlag<&FormOptions::quotientBound>,
     .fits = division,
     .words =
         [](const Recipe& r) {
             // The largest divisor is the recipe's min, taken as at least 1, so a min of 0 gives
             // 商不超过 1.
             return QStringLiteral("商不超过 %1").arg(numberToText(std::max<qint64>(1, r.min)));
         },
     .menu = OptionMenu::None},
    {.option = FormOption::Blank,
     .name = u"求未知数",
     .codeBits = 1,
     .valueCount = 2,
     .get = getFlag<&FormOptions::blank>,
     .set = setFlag<&FormOptions::blank>,
     .fits = anyMode,
     .words = [](const Recipe&) { return QStringLiteral("求未知数"); },
     .commandWord = "blank",
     .help = u"求未知数：每题给出得数，空出其中一个数，如“7 + □ = 12”。",
     .menu = OptionMenu::Switch,
     .menuText = u"求未知数"},
    {.option = FormOption::Operators,
     .name = u"运算符号",
     .codeBits = 4,
     .valueCount = 16,
     .get = [](const FormOptions& o) { return leftOut(o.operators); },
     .set = [](FormOptions& o, quint32 v) { o.operators = OperatorSet(~v & AllOperators); },
     .fits = threeNumbers,
     .words =
         [](const Recipe& r) {
             // get and set go through leftOut, so code 0 and the full set stand for each other.
             return QStringLiteral("运算：%1").arg(signsInWords(r.options.operators));
         },
     .commandWord = "ops",
     .valueName = u"SIGNS",
     .readValue = readOperatorValue,
     .valueHint = u"请给出 + - × ÷ 中的符号，× ÷ 也可写作 * /",
     .help = u"只用于模式 7：可用的运算符号，+ - × ÷ 中任选，× ÷ 也可写作 * /；默认四种都用。",
     .menu = OptionMenu::Inline,
     .choices = OperatorChoices},
    // 选择框1 "带括号" sets it in the window.
    {.option = FormOption::Brackets,
     .name = u"带括号",
     .codeBits = 1,
     .valueCount = 2,
     .get = getFlag<&FormOptions::brackets>,
     .set = setFlag<&FormOptions::brackets>,
     .fits = threeNumbers,
     .words = [](const Recipe&) { return QStringLiteral("带括号"); },
     .commandWord = "brackets",
     .help = u"只用于模式 7：每题带一对改变运算顺序的括号。",
     .menu = OptionMenu::None},
    {.option = FormOption::NoTrivial,
     .name = u"不出简单题",
     .codeBits = 1,
     .valueCount = 2,
     .get = getFlag<&FormOptions::noTrivial>,
     .set = setFlag<&FormOptions::noTrivial>,
     .fits = anyMode,
     .words = [](const Recipe&) { return QStringLiteral("不出简单题"); },
     .commandWord = "no-trivial",
     .help = u"不出简单题：没有 +0、-0、a-a、×0、×1、1×、÷1、0÷b。",
     .menu = OptionMenu::Switch,
     .menuText = u"不出简单题"},
    {.option = FormOption::Distinct,
     .name = u"题目不重复",
     .codeBits = 1,
     .valueCount = 2,
     .get = getFlag<&FormOptions::distinct>,
     .set = setFlag<&FormOptions::distinct>,
     .fits = anyMode,
     .words = [](const Recipe&) { return QStringLiteral("题目不重复"); },
     .commandWord = "distinct",
     .help = u"同一份练习卷中题目不重复（范围够大时）。",
     .menu = OptionMenu::Switch,
     .menuText = u"题目不重复"},
    {.option = FormOption::FirstShape,
     .name = u"第一个数",
     .codeBits = 3,
     .valueCount = NumberShapeCount,
     .get = [](const FormOptions& o) { return quint32(o.first); },
     .set = [](FormOptions& o, quint32 v) { o.first = NumberShape(v); },
     .fits = twoNumbers,
     .words =
         [](const Recipe& r) { return QStringLiteral("第一个数：") + shapeText(r.options.first); },
     .commandWord = "first",
     .valueName = u"SHAPE",
     .readValue = readShape,
     .valueHint = ShapeHint,
     .help =
         u"模式 1–6：每题的第一个数（被加数、被减数、被乘数、被除数）是一位数、两位数、"
         u"三位数、整十数、整百数、几百几十或整十、整百、整千数（也可写作 1d、2d、3d、10s、100s、"
         u"h10s、round），"
         u"any 不限（默认）。",
     .menu = OptionMenu::Submenu,
     .menuText = u"第一个数",
     .choices = ShapeChoices},
    {.option = FormOption::SecondShape,
     .name = u"第二个数",
     .codeBits = 3,
     .valueCount = NumberShapeCount,
     .get = [](const FormOptions& o) { return quint32(o.second); },
     .set = [](FormOptions& o, quint32 v) { o.second = NumberShape(v); },
     .fits = twoNumbers,
     .words =
         [](const Recipe& r) { return QStringLiteral("第二个数：") + shapeText(r.options.second); },
     .commandWord = "second",
     .valueName = u"SHAPE",
     .readValue = readShape,
     .valueHint = ShapeHint,
     .help = u"模式 1–6：每题的第二个数（加数、减数、乘数、除数），取值同 --first。",
     .menu = OptionMenu::Submenu,
     .menuText = u"第二个数",
     .choices = ShapeChoices},
    {.option = FormOption::Tables,
     .name = u"乘法口诀",
     .codeBits = 2,
     .valueCount = 3,
     .get = [](const FormOptions& o) { return quint32(o.tables); },
     .set = [](FormOptions& o, quint32 v) { o.tables = TimesTables(v); },
     .fits = [](M m) { return timesOrDivide(m) || threeNumbers(m); },
     .words = [](const Recipe& r) { return tablesText(r.options.tables); },
     .commandWord = "table",
     .valueName = u"2-6|7-9|2-9|any",
     .readValue = readTables,
     .valueHint = u"请给出 2-6、7-9、2-9 或 any",
     .help = u"乘法、除法、乘除运算和模式 7 的乘除：2-6 只出 2～6 的乘法口诀（两个因数都是 "
             u"2～6），7-9 只出 7～9 的乘法口诀（较大的因数是 7～9），2-9 只出表内乘除（因数 "
             u"2～9），除法看除数和商；any 不限（默认）。",
     .menu = OptionMenu::Submenu,
     .menuText = u"乘法口诀",
     .choices = TablesChoices},
    {.option = FormOption::FirstRange,
     .name = u"第一个数的范围",
     .codeBits = 12,
     .valueCount = 1 + 63 * 64,
     .get = [](const FormOptions& o) { return rangeValue(o.firstRange); },
     .set = [](FormOptions& o, quint32 v) { o.firstRange = rangeOf(v); },
     .fits = twoNumbers,
     .words =
         [](const Recipe& r) {
             // firstRange is read without a test, so these words are for a recipe that has one:
             // 6-8 gives 第一个数6～8.
             return QStringLiteral("第一个数") + rangeText(*r.options.firstRange);
         },
     .commandWord = "first-range",
     .valueName = u"LOW-HIGH",
     .readValue = readRange,
     .valueHint = u"请给出 0 到 62 的范围，如 6-8、20-（20 以上）或 9",
     .help = u"模式 1–6：每题的第一个数在这个范围内，如 6-8；20- 为 20 以上，9 为只用 9。",
     .menu = OptionMenu::Submenu,
     .menuText = u"第一个数的范围",
     .choices = FirstRangeChoices},
    {.option = FormOption::SecondRange,
     .name = u"第二个数的范围",
     .codeBits = 12,
     .valueCount = 1 + 63 * 64,
     .get = [](const FormOptions& o) { return rangeValue(o.secondRange); },
     .set = [](FormOptions& o, quint32 v) { o.secondRange = rangeOf(v); },
     .fits = twoNumbers,
     .words =
         [](const Recipe& r) {
             // Read without a test, as for the first range: 9 alone gives 第二个数是 9.
             return QStringLiteral("第二个数") + rangeText(*r.options.secondRange);
         },
     .commandWord = "second-range",
     .valueName = u"LOW-HIGH",
     .readValue = readRange,
     .valueHint = u"请给出 0 到 62 的范围，如 2-9、20-（20 以上）或 9",
     .help = u"模式 1–6：每题的第二个数在这个范围内，取值同 --first-range。",
     .menu = OptionMenu::Submenu,
     .menuText = u"第二个数的范围",
     .choices = SecondRangeChoices},
    {.option = FormOption::ResultLow,
     .name = u"得数的下限",
     .codeBits = 6,
     .valueCount = 64,
     .get = [](const FormOptions& o) { return o.resultLow ? quint32(*o.resultLow + 1) : 0; },
     .set = [](FormOptions& o,
               quint32 v) { o.resultLow = v ? std::optional(qint64(v) - 1) : std::nullopt; },
     .fits = twoNumbers,
     .words =
         [](const Recipe& r) { return QStringLiteral("得数不小于 %1").arg(*r.options.resultLow); },
     .commandWord = "result-min",
     .valueName = u"N",
     .readValue = readResultLow,
     .valueHint = u"请给出 0 到 62 的整数",
     .help = u"模式 1–6：每题的得数（和、差、积、商）不小于 N（0–62）；差的下限本是 1，"
             u"给出 0 时可有 a - a。",
     .menu = OptionMenu::Submenu,
     .menuText = u"得数的下限",
     .choices = ResultLowChoices},
    {.option = FormOption::SecondSigns,
     .name = u"第二个运算符号",
     .codeBits = 4,
     .valueCount = 16,
     .get = [](const FormOptions& o) { return quint32(o.secondSigns); },
     .set = [](FormOptions& o, quint32 v) { o.secondSigns = OperatorSet(v); },
     .fits = threeNumbers,
     .words =
         [](const Recipe& r) {
             // Both sets are named, each in Operator order: the first sign's from operators, the
             // second's from secondSigns.
             return QStringLiteral("第一个运算：%1 · 第二个运算：%2")
                 .arg(signsInWords(r.options.operators), signsInWords(r.options.secondSigns));
         },
     .commandWord = "second-ops",
     .valueName = u"SIGNS",
     .readValue = readSecondSigns,
     .valueHint = u"请给出 + - × ÷ 中的符号，× ÷ 也可写作 * /",
     .help = u"只用于模式 7：第二个运算符号可用的符号，--ops 则只管第一个，如乘加、乘减为 "
             u"--ops × --second-ops +-；默认与 --ops 相同。",
     .menu = OptionMenu::Submenu,
     .menuText = u"第二个运算符号",
     .choices = SecondSignChoices},
    {.option = FormOption::QuotientShape,
     .name = u"商",
     .codeBits = 3,
     .valueCount = NumberShapeCount,
     .get = [](const FormOptions& o) { return quint32(o.quotient); },
     .set = [](FormOptions& o, quint32 v) { o.quotient = NumberShape(v); },
     .fits = division,
     .words =
         [](const Recipe& r) { return QStringLiteral("商：") + shapeText(r.options.quotient); },
     .commandWord = "quotient",
     .valueName = u"SHAPE",
     .readValue = readShape,
     .valueHint = ShapeHint,
     .help = u"除法和乘除运算：每题的商是这种数，取值同 --first，如 round 为整十、整百、整千数。",
     .menu = OptionMenu::Submenu,
     .menuText = u"商",
     .choices = ShapeChoices},
    {.option = FormOption::DigitsDivisible,
     .name = u"每一位都能整除",
     .codeBits = 1,
     .valueCount = 2,
     .get = getFlag<&FormOptions::digitsDivisible>,
     .set = setFlag<&FormOptions::digitsDivisible>,
     .fits = division,
     .words = [](const Recipe&) { return QStringLiteral("被除数每一位都能整除"); },
     .commandWord = "digits-divisible",
     .help = u"除法和乘除运算：被除数的每一位都能被除数整除，如 69 ÷ 3、84 ÷ 4。",
     .menu = OptionMenu::Switch,
     .menuText = u"每一位都能整除"},
    {.option = FormOption::EitherOrder,
     .name = u"两个数可交换",
     .codeBits = 1,
     .valueCount = 2,
     .get = getFlag<&FormOptions::eitherOrder>,
     .set = setFlag<&FormOptions::eitherOrder>,
     .fits = twoNumbers,
     .words = [](const Recipe&) { return QStringLiteral("两个数可交换"); },
     .commandWord = "either-order",
     .help = u"模式 1–6：每题的两个数也可交换位置出现，如 9 + 4 和 4 + 9。",
     .menu = OptionMenu::Switch,
     .menuText = u"两个数可交换位置"},
    {.option = FormOption::Numbers,
     .name = u"数的类型",
     .codeBits = 0,
     .valueCount = std::size(NumberChoices),
     .get = numbersValue,
     .set = setNumbers,
     .fits = [](M) { return true; },
     .words = numbersWords,
     .menu = OptionMenu::Submenu,
     .menuText = u"数的类型",
     .choices = NumberChoices},
    {.option = FormOption::Decimals,
     .name = u"小数",
     .codeBits = 0,
     .valueCount = 3,
     .get =
         [](const FormOptions& o) {
             // 0 for anything but decimals. set passes the value straight to setNumbers, so 1 and
             // 2 mean places and 0 whole numbers.
             return o.numbers.style == NumberStyle::Decimals ? quint32(o.numbers.size) : 0u;
         },
     .set = [](FormOptions& o, quint32 v) { setNumbers(o, v); },
     .fits = [](M) { return true; },
     .words = [](const Recipe&) { return QString(); }, // said by 数的类型
     .commandWord = "decimals",
     .valueName = u"1|2",
     .readValue = readDecimals,
     .valueHint = u"请给出 1 或 2（小数的位数）",
     .help =
         u"每题的数是最多这么多位的小数，至少一个不是整数，如 0.45 + 0.3；除法的商也是有限小数，"
         u"位数不超过题中的数。"},
    {.option = FormOption::Fractions,
     .name = u"分数",
     .codeBits = 0,
     .valueCount = 3,
     .get = [](const FormOptions& o) { return numbersValue(o) >= 3 ? numbersValue(o) - 2 : 0u; },
     .set = [](FormOptions& o, quint32 v) { setNumbers(o, v == 0 ? 0 : v + 2); },
     .fits = [](M) { return true; },
     .words = [](const Recipe&) { return QString(); }, // said by 数的类型
     .commandWord = "fractions",
     .valueName = u"same|any",
     .readValue = readFractions,
     .valueHint = u"请给出 same（同分母）或 any（异分母）",
     .help =
         u"每题的数是最简真分数（也有整数），如 1/5 + 2/5、3/4 ÷ 3/8：same 同分母，"
         u"加减的得数不用约分；any 分母不限，每三题至少一题分母不同。最大分母见 --denominator。"},
    {.option = FormOption::Denominator,
     .name = u"最大分母",
     .codeBits = 0,
     .valueCount = MostDenominator + 1,
     .get =
         [](const FormOptions& o) { return isFraction(o.numbers) ? quint32(o.numbers.size) : 0u; },
     .set =
         [](FormOptions& o, quint32 v) {
             // The size changes only when the numbers are already fractions and v is at least 2.
             // The Fractions or Numbers value must be set first, and 0 or 1 leaves the size as it
             // was.
             if (isFraction(o.numbers) && v >= LeastDenominator) o.numbers.size = int(v);
         },
     .fits = [](M) { return true; },
     .words =
         [](const Recipe& r) {
             // Empty unless the numbers are fractions: 12 gives 分母不超过 12.
             return isFraction(r.options.numbers)
                        ? QStringLiteral("分母不超过 %1").arg(r.options.numbers.size)
                        : QString();
         },
     .commandWord = "denominator",
     .valueName = u"N",
     .readValue = readDenominator,
     .valueHint = u"请给出 2 到 100 的整数",
     .help = u"与 --fractions 同用：分母最大是 N（2–100），默认 10。",
     .menu = OptionMenu::Submenu,
     .menuText = u"最大分母",
     .choices = DenominatorChoices},
}};

// A row's place is its option's number, so a code's bits keep their order.
constexpr bool inEnumOrder() {
    // Checks at compile time that row i holds option i.
    for (int i = 0; i < FormOptionCount; ++i)
        if (int(Table[size_t(i)].option) != i) return false;
    return true;
}
static_assert(inEnumOrder(), "the rows stand in the order of FormOption");

} // namespace

// The rows in FormOption order, one for each option.
std::span<const OptionRow> optionTable() {
    return Table;
}

// Indexes by the option's number, which holds because the rows stand in enum order.
const OptionRow& optionRow(FormOption option) {
    return Table[size_t(option)];
}

std::optional<OperatorSet> readSigns(const QString& signs) {
    OperatorSet set = 0;
    // A Chinese input method types full-width forms (＋ － ＊ ／ ，), as it does digits.
    for (const QChar c : signs) {
        // Spaces and both ASCII and full-width commas only separate signs.
        if (c.isSpace() || c == u',' || c == u'，') continue;
        // The hyphen, the full-width hyphen and the minus sign − all mean minus; * and / stand for
        // × and ÷.
        if (c == u'+' || c == u'＋')
            set |= operatorBit(Operator::Plus);
        else if (c == u'-' || c == u'－' || c == u'−')
            set |= operatorBit(Operator::Minus);
        else if (c == u'×' || c == u'*' || c == u'＊')
            set |= operatorBit(Operator::Times);
        else if (c == u'÷' || c == u'/' || c == u'／')
            set |= operatorBit(Operator::Divide);
        else
            return std::nullopt;
    }
    // Text that is empty or holds only separators gives nothing. "+, ×" gives two bits, and a
    // repeated sign adds nothing.
    if (set == 0) return std::nullopt;
    return set;
}

// The options come by value, so the caller's stay untouched. value must be one the row's set
// reads.
FormOptions withOption(FormOptions options, FormOption option, quint32 value) {
    optionRow(option).set(options, value);
    return options;
}
