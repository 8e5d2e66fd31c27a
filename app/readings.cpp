#include "app/readings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\u3000';
}

// The text as plain ASCII "[-]digits[.digits]" (digits on at least one side of the point),
// or nothing when it is not a decimal number.
std::optional<QString> normalizedDecimal(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;

    QString ascii;
    ascii.reserve(end - begin);
    int digits = 0;
    bool point = false;
    for (qsizetype i = begin; i < end; ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'\uFF10' && c <= u'\uFF19')
            c = u'0' + (c - u'\uFF10');
        else if (c == u'\uFF0D' || c == u'\u2212' || c == u'\uFE63')
            c = u'-'; // full-width, mathematical and small minus
        else if (c == u'\uFF0B')
            c = u'+';
        else if (c == u'\uFF0E')
            c = u'.';

        if (c >= u'0' && c <= u'9') {
            ascii.append(QChar(c));
            ++digits;
        } else if ((c == u'-' || c == u'+') && i == begin) {
            if (c == u'-') ascii.append(u'-');
        } else if (c == u'.' && !point) {
            point = true;
            ascii.append(u'.');
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0) return std::nullopt;
    return ascii;
}

// The whole part of a normalized decimal, truncated toward zero; nothing beyond 64 bits. It is
// summed as a negative number so that the most negative 64-bit value reads too.
std::optional<qint64> wholePart(const QString& decimal) {
    const bool negative = decimal.startsWith(u'-');
    qint64 value = 0;
    for (qsizetype i = negative ? 1 : 0; i < decimal.size() && decimal[i] != u'.'; ++i) {
        const int digit = decimal[i].unicode() - u'0';
        if (value < (std::numeric_limits<qint64>::min() + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative) return value;
    if (value == std::numeric_limits<qint64>::min()) return std::nullopt;
    return -value;
}

} // namespace

bool isNumberOrBlank(const QString& text) {
    const bool blank = std::all_of(text.begin(), text.end(), isBlank);
    return blank || normalizedDecimal(text).has_value();
}

std::optional<qint64> readWholeNumber(const QString& text) {
    const auto decimal = normalizedDecimal(text);
    if (!decimal) return std::nullopt;
    const qsizetype point = decimal->indexOf(u'.');
    if (point >= 0 && std::any_of(decimal->begin() + point + 1, decimal->end(),
                                  [](QChar c) { return c != u'0'; }))
        return std::nullopt;
    return wholePart(*decimal);
}

double readNumber(const QString& text) {
    const auto decimal = normalizedDecimal(text);
    if (!decimal) return 0.0;
    const double value = decimal->toDouble();
    return std::isfinite(value) ? value : 0.0;
}

qint64 readInteger(const QString& text) {
    const auto decimal = normalizedDecimal(text);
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
