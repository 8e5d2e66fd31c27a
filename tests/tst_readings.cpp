// The integer and number readings of a text, truncation, and numbers written back as text.

#include "base/core/readings.h"

#include <QTest>

#include <limits>

class TestReadings : public QObject {
    Q_OBJECT

private slots:
    void readings_data();
    void readings();
    void truncation();
};

// A text that does not read gives 0 from both readNumber and readInteger.
void TestReadings::readings_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("number");
    QTest::addColumn<qint64>("integer");

    QTest::newRow("plain") << "42" << 42.0 << qint64(42);
    QTest::newRow("negative") << "-17" << -17.0 << qint64(-17);
    QTest::newRow("minus zero") << "-0" << 0.0 << qint64(0);
    // readInteger truncates toward zero: 7.9 gives 7 and −2.5 gives −2, not −3.
    QTest::newRow("fraction truncates") << "7.9" << 7.9 << qint64(7);
    QTest::newRow("negative fraction truncates") << "-2.5" << -2.5 << qint64(-2);
    // Unlike readTypedNumber, which rejects ".5", this reading accepts a leading point.
    QTest::newRow("leading point") << ".5" << 0.5 << qint64(0);
    QTest::newRow("leading plus") << "+8" << 8.0 << qint64(8);
    QTest::newRow("blanks around") << "  12\t" << 12.0 << qint64(12);
    QTest::newRow("ideographic space") << QString::fromUtf8("\u3000３\u3000") << 3.0 << qint64(3);
    QTest::newRow("full-width digits")
        << QString::fromUtf8("０１２３４５６７８９") << 123456789.0 << qint64(123456789);
    QTest::newRow("full-width minus and point")
        << QString::fromUtf8("－４．５") << -4.5 << qint64(-4);
    QTest::newRow("full-width plus") << QString::fromUtf8("＋７") << 7.0 << qint64(7);
    QTest::newRow("mathematical minus") << QString::fromUtf8("−100") << -100.0 << qint64(-100);
    QTest::newRow("mathematical minus, full-width digits")
        << QString::fromUtf8("−１２") << -12.0 << qint64(-12);
    QTest::newRow("small minus") << QString::fromUtf8("﹣7.5") << -7.5 << qint64(-7);
    // Only one sign is allowed, so two in a row make the text unreadable.
    QTest::newRow("two minus signs") << QString::fromUtf8("−﹣1") << 0.0 << qint64(0);
    // The sign must touch the digits; a blank after it rejects the whole text.
    QTest::newRow("minus on a blank") << QString::fromUtf8("− 3") << 0.0 << qint64(0);
    // Digits of scripts other than ASCII and full-width read as nothing.
    QTest::newRow("other digits") << QString::fromUtf8("٣") << 0.0 << qint64(0);
    QTest::newRow("empty") << "" << 0.0 << qint64(0);
    QTest::newRow("only blanks") << "   " << 0.0 << qint64(0);
    QTest::newRow("letters") << "abc" << 0.0 << qint64(0);
    QTest::newRow("exponent is not decimal") << "1e5" << 0.0 << qint64(0);
    QTest::newRow("blank inside") << "1 2" << 0.0 << qint64(0);
    QTest::newRow("two points") << "1.2.3" << 0.0 << qint64(0);
    QTest::newRow("sign alone") << "-" << 0.0 << qint64(0);
    QTest::newRow("sign after digits") << "5-" << 0.0 << qint64(0);
    QTest::newRow("hex") << "0x10" << 0.0 << qint64(0);
    // 2^53 + 1 has no double, so the number rounds to 2^53, while the integer reading keeps it
    // exactly. The integer is therefore not taken from the double.
    QTest::newRow("beyond 2^53 exact")
        << "9007199254740993" << 9007199254740992.0 << qint64(9007199254740993LL);
    QTest::newRow("largest 64-bit")
        << "9223372036854775807" << 9223372036854775807.0 << std::numeric_limits<qint64>::max();
    QTest::newRow("smallest 64-bit")
        << "-9223372036854775808" << -9223372036854775808.0 << std::numeric_limits<qint64>::min();
    // 2^63 is one past qint64's maximum, so the integer reading fails while the number still
    // reads.
    QTest::newRow("beyond 64 bits") << "9223372036854775808" << 9223372036854775808.0 << qint64(0);
    QTest::newRow("far beyond 64 bits")
        << "-123456789012345678901234567890" << -123456789012345678901234567890.0 << qint64(0);
    // 400 nines exceed the largest double, and the number reading gives 0 rather than infinity.
    QTest::newRow("beyond double") << QString(400, u'9') << 0.0 << qint64(0);
}

void TestReadings::readings() {
    QFETCH(QString, text);
    QFETCH(double, number);
    QFETCH(qint64, integer);
    QCOMPARE(readNumber(text), number);
    QCOMPARE(readInteger(text), integer);
}

void TestReadings::truncation() {
    QCOMPARE(Trunc(7.9), qint64(7));
    QCOMPARE(Trunc(-2.5), qint64(-2));
    // Infinity, NaN and 1e19 (above 2^63 ≈ 9.22e18) have no qint64, so Trunc gives 0.
    QCOMPARE(Trunc(std::numeric_limits<double>::infinity()), qint64(0));
    QCOMPARE(Trunc(std::numeric_limits<double>::quiet_NaN()), qint64(0));
    QCOMPARE(Trunc(1e19), qint64(0));
    // −2^63 is exactly representable as both a double and a qint64, so it truncates to the minimum
    // rather than 0.
    QCOMPARE(Trunc(-9223372036854775808.0), std::numeric_limits<qint64>::min());
    QCOMPARE(numberToText(-305), QStringLiteral("-305"));
    QCOMPARE(numberToText(0), QStringLiteral("0"));
}

QTEST_APPLESS_MAIN(TestReadings)
#include "tst_readings.moc"
