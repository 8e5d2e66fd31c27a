/*
 * Exact fractions: each operation forms its numerator and denominator in 128 bits from 64-bit
 * parts, and lowestTerms reduces them before requiring them to fit back in 64. numberText writes a
 * value in a chosen form, using long division for decimals once decimalPlaces shows the
 * denominator has only 2s and 5s. readTypedNumber normalizes a typed answer, matches one of four
 * shapes, builds its value through lowestTerms and notes why the writing is not simplest.
 * whyNotWritten combines that reading with the sheet's kind.
 */
#include "base/core/rational.h"

#include <QRegularExpression>

#include <algorithm>
#include <limits>

namespace {

using Wide = __int128;

Wide absolute(Wide value) {
    return value < 0 ? -value : value;
}

// Euclid on magnitudes, e.g. 6 and 4: 6 % 4 = 2, 4 % 2 = 0, giving 2; with a first argument of 0
// it returns the second, so 0/5 reduces to 0/1.
Wide greatestCommonDivisor(Wide a, Wide b) {
    a = absolute(a);
    b = absolute(b);
    while (b != 0) {
        const Wide rest = a % b;
        a = b;
        b = rest;
    }
    return a;
}

bool fits(Wide value) {
    return value >= std::numeric_limits<qint64>::min() &&
           value <= std::numeric_limits<qint64>::max();
}

// Brings numerator / denominator to lowest terms with a positive denominator; false for a
// denominator of 0.
bool reduce(Wide& numerator, Wide& denominator) {
    // Checked first: a 0/0 would give a divisor of 0 below and divide by it.
    if (denominator == 0) return false;
    // The sign moves to the numerator, so -3/-4 becomes 3/4 and the defaulted == compares equal
    // values as equal.
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const Wide divisor = greatestCommonDivisor(numerator, denominator);
    numerator /= divisor;
    denominator /= divisor;
    return true;
}

// A value worked out in 128 bits, brought to lowest terms before it must fit in 64.
std::optional<Rational> lowestTerms(Wide numerator, Wide denominator) {
    // Reducing before the fit check lets a 128-bit intermediate whose lowest terms are small still
    // succeed.
    if (!reduce(numerator, denominator) || !fits(numerator) || !fits(denominator))
        return std::nullopt;
    return Rational::of(qint64(numerator), qint64(denominator));
}

// The do loop writes "0" for zero; callers pass magnitudes and add any sign themselves.
QString digitsOf(Wide value) {
    QString digits;
    do {
        digits.prepend(QChar(u'0' + int(value % 10)));
        value /= 10;
    } while (value > 0);
    return digits;
}

} // namespace

std::optional<Rational> Rational::of(qint64 numerator, qint64 denominator) {
    Wide n = numerator;
    Wide d = denominator;
    if (!reduce(n, d) || !fits(n) || !fits(d)) return std::nullopt;
    Rational value;
    value.m_numerator = qint64(n);
    value.m_denominator = qint64(d);
    return value;
}

bool operator<(const Rational& a, const Rational& b) {
    // Cross-multiplying keeps the order because both denominators are positive: 1/3 < 1/2 since
    // 1·2 < 1·3.
    return Wide(a.m_numerator) * b.m_denominator < Wide(b.m_numerator) * a.m_denominator;
}

std::optional<Rational> sum(const Rational& a, const Rational& b) {
    // a/b + c/d = (ad + cb)/bd, e.g. 1/10 + 1/5 = 15/50, reduced to 3/10.
    return lowestTerms(Wide(a.numerator()) * b.denominator() +
                           Wide(b.numerator()) * a.denominator(),
                       Wide(a.denominator()) * b.denominator());
}

std::optional<Rational> difference(const Rational& a, const Rational& b) {
    return lowestTerms(Wide(a.numerator()) * b.denominator() -
                           Wide(b.numerator()) * a.denominator(),
                       Wide(a.denominator()) * b.denominator());
}

std::optional<Rational> product(const Rational& a, const Rational& b) {
    return lowestTerms(Wide(a.numerator()) * b.numerator(),
                       Wide(a.denominator()) * b.denominator());
}

std::optional<Rational> quotient(const Rational& a, const Rational& b) {
    // A zero divisor puts 0 in the denominator, which reduce refuses; a negative divisor's sign is
    // moved up, so 1/2 ÷ -1/3 gives -3/2.
    return lowestTerms(Wide(a.numerator()) * b.denominator(),
                       Wide(a.denominator()) * b.numerator());
}

namespace {

// The decimal places a fraction needs: the larger count of 2s and 5s in its denominator, or
// nothing when any other factor is left (1/3 has no decimal).
std::optional<int> decimalPlaces(qint64 denominator) {
    // Loops end because a Rational's denominator is always at least 1. Example 40 = 2³·5: three
    // places, so 1/40 is 0.025.
    int twos = 0;
    int fives = 0;
    for (; denominator % 2 == 0; denominator /= 2)
        ++twos;
    for (; denominator % 5 == 0; denominator /= 5)
        ++fives;
    if (denominator != 1) return std::nullopt;
    return std::max(twos, fives);
}

std::optional<QString> decimalText(const Rational& value) {
    const std::optional<int> places = decimalPlaces(value.denominator());
    if (!places) return std::nullopt;
    const Wide numerator = absolute(value.numerator());
    const Wide denominator = value.denominator();
    // Long division: the fewest places that hold the number leave no zero at the end.
    QString text = digitsOf(numerator / denominator);
    if (*places > 0) text += u'.';
    // Each step multiplies the remainder by 10 and takes one digit; for 3/8 the remainders 3, 6, 4
    // give 3, 7, 5 and then 0 stops it, writing "0.375". A denominator of only 2s and 5s always
    // reaches 0.
    for (Wide rest = numerator % denominator; rest != 0; rest %= denominator) {
        rest *= 10;
        text += QChar(u'0' + int(rest / denominator));
    }
    return (value.numerator() < 0 ? QStringLiteral("-") : QString()) + text;
}

} // namespace

std::optional<QString> numberText(const Rational& value, NumberForm form) {
    const QString sign = value.numerator() < 0 ? QStringLiteral("-") : QString();
    const Wide numerator = absolute(value.numerator());
    // Whole values are digits in every form, Whole included.
    if (value.isWhole()) return sign + digitsOf(numerator);
    const QString over = u'/' + QString::number(value.denominator());
    switch (form) {
    case NumberForm::Whole:
        return std::nullopt;
    case NumberForm::Decimal:
        return decimalText(value);
    case NumberForm::Fraction:
        return sign + digitsOf(numerator) + over;
    case NumberForm::Mixed: {
        // 5/4 gives 1 and "1/4", written "1又1/4"; 3/4 has no whole part and stays "3/4".
        const Wide whole = numerator / value.denominator();
        const QString rest = digitsOf(numerator % value.denominator()) + over;
        return sign + (whole > 0 ? digitsOf(whole) + QStringLiteral("又") : QString()) + rest;
    }
    }
    return std::nullopt;
}

namespace {

// What a Chinese input method types (full-width digits, slash and point, the ideographic space)
// read as ASCII; the mathematical minus read as a minus; blanks dropped around the ends, "又"
// and "/" ("1 又 1 / 4"), and nowhere else ("3 4" is no number).
QString plainForm(const QString& text) {
    static const QRegularExpression spacedMark(QStringLiteral("\\s*(又|/)\\s*"));
    QString plain = text.normalized(QString::NormalizationForm_KC).trimmed();
    plain.replace(QChar(0x2212), QChar(u'-'));
    // Keeps the captured mark and drops the blanks around it: "1 又 1 / 4" becomes "1又1/4".
    plain.replace(spacedMark, QStringLiteral("\\1"));
    return plain;
}

// Longer digit runs are refused instead of risking an overflowing conversion.
std::optional<Wide> digitValue(const QString& digits) {
    // 18 digits always fit in 64 bits.
    if (digits.isEmpty() || digits.size() > 18) return std::nullopt;
    return Wide(digits.toLongLong());
}

} // namespace

std::optional<TypedNumber> readTypedNumber(const QString& text) {
    static const QRegularExpression shape(QStringLiteral(
        "^(-?)(?:([0-9]+)又([0-9]+)/([0-9]+)|([0-9]+)/([0-9]+)|([0-9]+)\\.([0-9]+)|([0-9]+))$"));
    const QRegularExpressionMatch match = shape.match(plainForm(text));
    if (!match.hasMatch()) return std::nullopt;
    const Wide sign = match.captured(1).isEmpty() ? 1 : -1;
    TypedNumber typed;
    std::optional<Rational> value;
    if (match.hasCaptured(2)) {
        const auto whole = digitValue(match.captured(2));
        const auto top = digitValue(match.captured(3));
        const auto bottom = digitValue(match.captured(4));
        // A mixed number needs a whole part: "0又1/2" is not read.
        if (!whole || !top || !bottom || *whole == 0 || *bottom == 0) return std::nullopt;
        typed.form = NumberForm::Mixed;
        value = lowestTerms(sign * (*whole * *bottom + *top), *bottom);
        // "1又5/4" is improper; "1又0/4" and "1又2/4" are unreduced.
        if (*top >= *bottom)
            typed.notSimplest = NotProperInMixed;
        else if (*top == 0 || greatestCommonDivisor(*top, *bottom) > 1)
            typed.notSimplest = NotReduced;
    } else if (match.hasCaptured(5)) {
        const auto top = digitValue(match.captured(5));
        const auto bottom = digitValue(match.captured(6));
        if (!top || !bottom || *bottom == 0) return std::nullopt;
        typed.form = NumberForm::Fraction;
        value = lowestTerms(sign * *top, *bottom);
        // "3/1", "2/4" and "0/5" all count as unreduced, the last because gcd(0, 5) is 5.
        if (*bottom == 1 || greatestCommonDivisor(*top, *bottom) > 1)
            typed.notSimplest = NotReduced;
    } else if (match.hasCaptured(7)) {
        const QString places = match.captured(8);
        // Both digit runs are read as one integer over a power of ten: "0.45" is 45/100, reduced
        // to 9/20; the 18-digit limit covers both parts together.
        const auto all = digitValue(match.captured(7) + places);
        if (!all) return std::nullopt;
        Wide scale = 1;
        for (qsizetype i = 0; i < places.size(); ++i)
            scale *= 10;
        typed.form = NumberForm::Decimal;
        value = lowestTerms(sign * *all, scale);
        // "0.50" and "1.0" keep their value but are marked.
        if (places.endsWith(u'0')) typed.notSimplest = TrailingZeros;
    } else {
        const auto whole = digitValue(match.captured(9));
        if (!whole) return std::nullopt;
        // A plain integer keeps the Whole form and an empty reason.
        value = lowestTerms(sign * *whole, 1);
    }
    // Digits within 18 places can still give lowest terms beyond 64 bits, such as a huge whole
    // part times a huge denominator.
    if (!value) return std::nullopt;
    typed.value = *value;
    return typed;
}

namespace {

// Whether a number written in this form belongs on a sheet of this kind.
bool formFits(NumberForm form, NumberKind kind) {
    switch (form) {
    case NumberForm::Whole:
        return true;
    case NumberForm::Decimal:
        return kind == NumberKind::Decimal;
    case NumberForm::Fraction:
    case NumberForm::Mixed:
        return kind == NumberKind::Fraction;
    }
    return false;
}

} // namespace

std::optional<QString> whyNotWritten(const QString& answerText, const Rational& expected,
                                     NumberKind kind) {
    const std::optional<TypedNumber> typed = readTypedNumber(answerText);
    // A wrong or unreadable answer gives nothing, telling it apart from a right value written
    // badly.
    if (!typed || typed->value != expected) return std::nullopt;
    // The form is checked before simplicity: "0.5" on a fraction sheet is told to be a fraction.
    if (!formFits(typed->form, kind))
        return kind == NumberKind::Decimal ? WriteAsDecimal : WriteAsFraction;
    return typed->notSimplest;
}
