#include "app/readings.h"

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
        else if (c == u'\uFF0D')
            c = u'-';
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

} // namespace

double readNumber(const QString& text) {
    const auto decimal = normalizedDecimal(text);
    if (!decimal) return 0.0;
    const double value = decimal->toDouble();
    return std::isfinite(value) ? value : 0.0;
}

qint64 readInteger(const QString& text) {
    const auto decimal = normalizedDecimal(text);
    if (!decimal) return 0;
    const bool negative = decimal->startsWith(u'-');
    // Truncation toward zero drops the fraction; the whole part is summed as a negative number
    // so that the most negative 64-bit value reads too.
    qint64 value = 0;
    for (qsizetype i = negative ? 1 : 0; i < decimal->size() && (*decimal)[i] != u'.'; ++i) {
        const int digit = (*decimal)[i].unicode() - u'0';
        if (value < (std::numeric_limits<qint64>::min() + digit) / 10) return 0;
        value = value * 10 - digit;
    }
    if (negative) return value;
    return value == std::numeric_limits<qint64>::min() ? 0 : -value;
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
