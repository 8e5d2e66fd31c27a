#include "base/core/readings.h"

#include <QStringView>

#include <algorithm>
#include <cmath>

namespace {

struct Decimal {
    bool negative = false;
    QString whole;    // the digits before the point, possibly none
    QString fraction; // the digits after it, possibly none
};

// The text in its compatibility form without the blanks around it. NFKC turns what a Chinese
// input method types (full-width digits, signs and point, the ideographic space) into ASCII; the
// mathematical minus sign, which it keeps, becomes a minus too.
QString plainForm(const QString& text) {
    // NFKC leaves ASCII as it is, and most texts are ASCII: they skip the normalization.
    const bool ascii =
        std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    QString plain = (ascii ? text : text.normalized(QString::NormalizationForm_KC)).trimmed();
    plain.replace(QChar(0x2212), QChar(u'-'));
    return plain;
}

// The decimal number a text holds, or nothing: an optional sign, then ASCII digits with an
// optional point among or after them, and at least one digit. Read by hand: "出题" reads each
// range box three ways on every click.
std::optional<Decimal> decimalOf(const QString& text) {
    const QString plain = plainForm(text);
    QStringView rest(plain);
    const auto takeDigits = [&rest] {
        qsizetype count = 0;
        while (count < rest.size() && rest[count] >= u'0' && rest[count] <= u'9')
            ++count;
        const QString digits = rest.left(count).toString();
        rest = rest.mid(count);
        return digits;
    };
    Decimal decimal;
    if (!rest.isEmpty() && (rest.front() == u'+' || rest.front() == u'-')) {
        decimal.negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    decimal.whole = takeDigits();
    if (!rest.isEmpty() && rest.front() == u'.') {
        rest = rest.mid(1);
        decimal.fraction = takeDigits();
    }
    if (!rest.isEmpty() || (decimal.whole.isEmpty() && decimal.fraction.isEmpty()))
        return std::nullopt;
    return decimal;
}

// The whole part, sign included, read exactly, so that the most negative 64-bit value reads
// too; nothing beyond 64 bits.
std::optional<qint64> wholePart(const Decimal& decimal) {
    if (decimal.whole.isEmpty()) return 0;
    bool ok = false;
    const qint64 value = (decimal.negative ? u'-' + decimal.whole : decimal.whole).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return value;
}

} // namespace

bool isNumberOrBlank(const QString& text) {
    return plainForm(text).isEmpty() || decimalOf(text).has_value();
}

std::optional<qint64> readWholeNumber(const QString& text) {
    const auto decimal = decimalOf(text);
    if (!decimal) return std::nullopt;
    if (std::any_of(decimal->fraction.begin(), decimal->fraction.end(),
                    [](QChar c) { return c != u'0'; }))
        return std::nullopt;
    return wholePart(*decimal);
}

double readNumber(const QString& text) {
    const auto decimal = decimalOf(text);
    if (!decimal) return 0.0;
    // A whole number of up to 15 digits is a double exactly, without a conversion of its text.
    if (decimal->fraction.isEmpty() && decimal->whole.size() <= 15) {
        const double value = double(wholePart(*decimal).value_or(0));
        return value == 0.0 && decimal->negative ? -0.0 : value;
    }
    const QString whole = decimal->whole.isEmpty() ? QStringLiteral("0") : decimal->whole;
    const QString fraction = decimal->fraction.isEmpty() ? QStringLiteral("0") : decimal->fraction;
    const double value = (whole + u'.' + fraction).toDouble();
    if (!std::isfinite(value)) return 0.0;
    return decimal->negative ? -value : value;
}

qint64 readInteger(const QString& text) {
    // Truncation toward zero drops the fraction.
    const auto decimal = decimalOf(text);
    return decimal ? wholePart(*decimal).value_or(0) : 0;
}

qint64 Trunc(double value) {
    // 2^63 is exactly representable; every double below it and at least -2^63 fits.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(value) || value >= limit || value < -limit) return 0;
    return static_cast<qint64>(value);
}

QString numberToText(qint64 value) {
    return QString::number(value);
}
