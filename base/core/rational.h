#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// An exact number of primary school: a whole number, a decimal or a fraction, held as a
// fraction in lowest terms with a positive denominator. No floating point anywhere: "0.1 + 0.2"
// is 3/10, never 0.30000000000000004.
class Rational {
public:
    constexpr Rational(qint64 whole = 0) : m_numerator(whole) {}

    // numerator / denominator in lowest terms; nothing for a denominator of 0 or a value whose
    // lowest terms leave 64 bits.
    static std::optional<Rational> of(qint64 numerator, qint64 denominator);

    qint64 numerator() const { return m_numerator; }
    qint64 denominator() const { return m_denominator; }
    bool isWhole() const { return m_denominator == 1; }

    friend bool operator==(const Rational&, const Rational&) = default;
    friend bool operator<(const Rational& a, const Rational& b);

private:
    qint64 m_numerator = 0;
    qint64 m_denominator = 1;
};

// The four operations, exact; nothing for a division by zero or a result beyond 64 bits.
std::optional<Rational> sum(const Rational& a, const Rational& b);
std::optional<Rational> difference(const Rational& a, const Rational& b);
std::optional<Rational> product(const Rational& a, const Rational& b);
std::optional<Rational> quotient(const Rational& a, const Rational& b);

// How a number is written.
enum class NumberForm : quint8 {
    Whole,    // "12"
    Decimal,  // "0.45"
    Fraction, // "3/4", "5/4"
    Mixed,    // "1又1/4"
};

// The number written in its simplest form of that kind: a decimal with no trailing zero, a
// fraction in lowest terms, a mixed number with a proper fraction; a whole number as a whole
// number in every form. Nothing for a decimal the number has not (1/3).
std::optional<QString> numberText(const Rational& value, NumberForm form);

// A number as a pupil types it: "0.5", "3/4", "1又1/4", "5/4", "12", full-width forms too
// ("３／４", "０．５"). Its value, how it was written, and whether it was written simply.
struct TypedNumber {
    Rational value;
    NumberForm form = NumberForm::Whole;
    // Why the number is not in its simplest form ("没有约分", "末尾的0要去掉"); empty when it is.
    QString notSimplest;
};
std::optional<TypedNumber> readTypedNumber(const QString& text);

// How a sheet of numbers that are not whole writes its numbers; its answers are written so too.
enum class NumberKind : quint8 { Decimal, Fraction };

// Why an answer equal to the expected value is not written as a sheet of that kind asks (a
// decimal without a zero at its end, a fraction in lowest terms, a whole number as a whole
// number, decimals on a decimal sheet and fractions on a fraction sheet), or empty when it is.
// Nothing when the answer is no number or another value.
std::optional<QString> whyNotWritten(const QString& answerText, const Rational& expected,
                                     NumberKind kind);

inline const QString NotReduced = QStringLiteral("没有约分");
inline const QString TrailingZeros = QStringLiteral("末尾的0要去掉");
inline const QString NotProperInMixed = QStringLiteral("带分数的分数部分要比1小");
inline const QString WriteAsDecimal = QStringLiteral("要写成小数");
inline const QString WriteAsFraction = QStringLiteral("要写成分数");
