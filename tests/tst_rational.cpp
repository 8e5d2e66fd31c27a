// Exact numbers: their arithmetic, how they are written, and how a pupil's typing of them reads.

#include "base/core/rational.h"

#include <QTest>

#include <limits>

Q_DECLARE_METATYPE(NumberForm)

namespace {

// Dereferences the optional without a check, so every call here must pass a non-zero denominator
// and a pair whose reduced form fits in qint64; `arithmetic` calls `Rational::of` directly for the
// cases that yield nothing.
Rational r(qint64 numerator, qint64 denominator = 1) {
    return *Rational::of(numerator, denominator);
}

} // namespace

class TestRational : public QObject {
    Q_OBJECT

private slots:
    void arithmetic();
    void written_data();
    void written();
    void typed_data();
    void typed();
    void writtenReadsBack();
};

// Exact where floating point is not, and nothing rather than a wrapped value at the edges.
void TestRational::arithmetic() {
    // One tenth plus two tenths is exactly three tenths, whereas in doubles 0.1 + 0.2 does not
    // equal 0.3.
    QCOMPARE(sum(r(1, 10), r(2, 10)), r(3, 10));
    QCOMPARE(difference(r(1, 2), r(1, 3)), r(1, 6));
    QCOMPARE(product(r(2, 3), r(3, 4)), r(1, 2));
    QCOMPARE(quotient(r(3, 4), r(3, 8)), r(2));
    // 2.4 ÷ 0.6 gives exactly 4: (24/10) × (10/6) reduces to 4/1.
    QCOMPARE(quotient(r(24, 10), r(6, 10)), r(4));
    // The sign moves to the numerator and the pair is reduced by their common factor 2, so 6/−8
    // becomes −3/4.
    QCOMPARE(Rational::of(6, -8), r(-3, 4));
    QVERIFY(!Rational::of(1, 0));
    QVERIFY(!quotient(r(1), r(0)));
    constexpr qint64 big = std::numeric_limits<qint64>::max();
    // max + 1 has no qint64 value, so the sum is empty rather than wrapping to min.
    QVERIFY(!sum(r(big), r(1)));
    QVERIFY(!product(r(big), r(2)));
    // Lowest terms are found before the result must fit: big × 2 / 2 fits.
    QCOMPARE(product(r(big, 2), r(2)), r(big));
    // min ÷ −1 would be max + 1, one past the largest qint64, so even building it yields nothing.
    QVERIFY(!Rational::of(std::numeric_limits<qint64>::min(), -1));
    QVERIFY(r(1, 3) < r(1, 2));
    // 2/4 reduces to 1/2, so it is not less than 1/2.
    QVERIFY(!(r(2, 4) < r(1, 2)));
}

void TestRational::written_data() {
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<NumberForm>("form");
    QTest::addColumn<QString>("text"); // empty: no such form

    // Even as a Fraction, a whole number is written without "/1".
    QTest::newRow("whole in every form") << qint64(12) << qint64(1) << NumberForm::Fraction << "12";
    QTest::newRow("whole as mixed") << qint64(3) << qint64(1) << NumberForm::Mixed << "3";
    QTest::newRow("decimal") << qint64(9) << qint64(20) << NumberForm::Decimal << "0.45";
    QTest::newRow("decimal, no zero at the end")
        << qint64(3) << qint64(10) << NumberForm::Decimal << "0.3";
    QTest::newRow("decimal above one")
        << qint64(321) << qint64(100) << NumberForm::Decimal << "3.21";
    QTest::newRow("negative decimal") << qint64(-1) << qint64(8) << NumberForm::Decimal << "-0.125";
    // A third has no terminating decimal because its denominator has a factor other than 2 and 5,
    // so numberText gives nothing for it.
    QTest::newRow("no decimal for a third") << qint64(1) << qint64(3) << NumberForm::Decimal << "";
    QTest::newRow("improper fraction") << qint64(5) << qint64(4) << NumberForm::Fraction << "5/4";
    // 5/4 splits into the whole 1 and the proper part 1/4, joined by 又.
    QTest::newRow("mixed") << qint64(5) << qint64(4) << NumberForm::Mixed << "1又1/4";
    // Below one there is no whole part, so the mixed form is the plain fraction rather than
    // "0又3/4".
    QTest::newRow("mixed below one") << qint64(3) << qint64(4) << NumberForm::Mixed << "3/4";
    // The magnitude 7/3 is split into 2 and 1/3, and the minus is written once, in front of the
    // whole part.
    QTest::newRow("negative mixed") << qint64(-7) << qint64(3) << NumberForm::Mixed << "-2又1/3";
    QTest::newRow("a fraction is not whole") << qint64(1) << qint64(2) << NumberForm::Whole << "";
    // 62 places, worked out digit by digit: no power of ten that large fits in 128 bits.
    QTest::newRow("the longest decimal")
        << qint64(1) << (qint64(1) << 62) << NumberForm::Decimal
        << "0.00000000000000000021684043449710088680149056017398834228515625";
}

void TestRational::written() {
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(NumberForm, form);
    QFETCH(QString, text);
    const std::optional<QString> written = numberText(r(numerator, denominator), form);
    // value_or maps an absent text to an empty string, which is how the rows with "" expect "no
    // such form".
    QCOMPARE(written.value_or(QString()), text);
}

void TestRational::typed_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<qint64>("numerator");
    QTest::addColumn<qint64>("denominator");
    QTest::addColumn<NumberForm>("form");
    QTest::addColumn<QString>("notSimplest");

    // An empty notSimplest means the text was written in its simplest form; the other rows give
    // the reason it was not.
    const QString simplest;
    QTest::newRow("whole") << "12" << true << qint64(12) << qint64(1) << NumberForm::Whole
                           << simplest;
    QTest::newRow("decimal") << "0.5" << true << qint64(1) << qint64(2) << NumberForm::Decimal
                             << simplest;
    QTest::newRow("decimal, zero at the end")
        << "0.50" << true << qint64(1) << qint64(2) << NumberForm::Decimal << TrailingZeros;
    // "2.0" is the whole number 2, but typed with a point it keeps the Decimal form and is flagged
    // for its trailing zero.
    QTest::newRow("whole with a point")
        << "2.0" << true << qint64(2) << qint64(1) << NumberForm::Decimal << TrailingZeros;
    QTest::newRow("fraction") << "3/4" << true << qint64(3) << qint64(4) << NumberForm::Fraction
                              << simplest;
    QTest::newRow("improper fraction")
        << "5/4" << true << qint64(5) << qint64(4) << NumberForm::Fraction << simplest;
    QTest::newRow("fraction not reduced")
        << "6/8" << true << qint64(3) << qint64(4) << NumberForm::Fraction << NotReduced;
    QTest::newRow("whole as a fraction")
        << "4/2" << true << qint64(2) << qint64(1) << NumberForm::Fraction << NotReduced;
    QTest::newRow("over one") << "5/1" << true << qint64(5) << qint64(1) << NumberForm::Fraction
                              << NotReduced;
    // 0/5 reduces to 0/1, so it counts as not reduced.
    QTest::newRow("nought as a fraction")
        << "0/5" << true << qint64(0) << qint64(1) << NumberForm::Fraction << NotReduced;
    QTest::newRow("mixed") << "1又1/4" << true << qint64(5) << qint64(4) << NumberForm::Mixed
                           << simplest;
    QTest::newRow("mixed not reduced")
        << "1又2/8" << true << qint64(5) << qint64(4) << NumberForm::Mixed << NotReduced;
    // The fraction part 5/4 is above one: 1 + 5/4 = 9/4, which is still read but flagged.
    QTest::newRow("mixed not proper")
        << "1又5/4" << true << qint64(9) << qint64(4) << NumberForm::Mixed << NotProperInMixed;
    QTest::newRow("full-width") << QString::fromUtf8("３／４") << true << qint64(3) << qint64(4)
                                << NumberForm::Fraction << simplest;
    // Full-width digits and point are read like ASCII ones, and the leading space and trailing
    // ideographic space (U+3000) are trimmed: ０．２５ is 1/4.
    QTest::newRow("full-width point and blanks")
        << QString::fromUtf8(" ０．２５\u3000") << true << qint64(1) << qint64(4)
        << NumberForm::Decimal << simplest;
    QTest::newRow("blanks inside")
        << "1 又 1 / 4" << true << qint64(5) << qint64(4) << NumberForm::Mixed << simplest;
    QTest::newRow("mathematical minus") << QString::fromUtf8("−3/4") << true << qint64(-3)
                                        << qint64(4) << NumberForm::Fraction << simplest;
    // Each of these texts must not read: a zero denominator, a zero whole part before 又, a point
    // without digits on both sides, a comma, an exponent, or a 又 with nothing on one side.
    for (const char* garbage : {"", " ", "3/0", "1又1/0", "0又1/4", "1/2/3", ".5", "5.", "1,5",
                                "3 4", "abc", "1又", "又1/2", "1e3", "1234567890123456789"})
        QTest::newRow(qPrintable(QStringLiteral("unread: \"%1\"").arg(garbage)))
            << QString::fromUtf8(garbage) << false << qint64(0) << qint64(1) << NumberForm::Whole
            << simplest;
}

void TestRational::typed() {
    QFETCH(QString, text);
    QFETCH(bool, reads);
    const std::optional<TypedNumber> typed = readTypedNumber(text);
    QCOMPARE(typed.has_value(), reads);
    // The value, form and notSimplest columns are checked only for texts that read.
    if (!reads) return;
    QFETCH(qint64, numerator);
    QFETCH(qint64, denominator);
    QFETCH(NumberForm, form);
    QFETCH(QString, notSimplest);
    // The value is compared after reduction, so "6/8" must equal 3/4.
    QCOMPARE(typed->value, r(numerator, denominator));
    QCOMPARE(typed->form, form);
    QCOMPARE(typed->notSimplest, notSimplest);
}

// Every number written in its simplest form reads back as itself, and as simplest.
void TestRational::writtenReadsBack() {
    // Sweeps 60 denominators × 261 numerators × 3 forms. Any value with no text in a form, such as
    // 1/3 as a Decimal, is skipped.
    for (qint64 denominator = 1; denominator <= 60; ++denominator)
        for (qint64 numerator = -130; numerator <= 130; ++numerator)
            for (const NumberForm form :
                 {NumberForm::Decimal, NumberForm::Fraction, NumberForm::Mixed}) {
                const Rational value = r(numerator, denominator);
                const std::optional<QString> text = numberText(value, form);
                if (!text) continue;
                const std::optional<TypedNumber> typed = readTypedNumber(*text);
                QVERIFY2(typed, qPrintable(*text));
                QCOMPARE(typed->value, value);
                QVERIFY2(typed->notSimplest.isEmpty(), qPrintable(*text));
            }
}

// Only Rational values and strings are exercised, so no application object is created.
QTEST_APPLESS_MAIN(TestRational)
#include "tst_rational.moc"
