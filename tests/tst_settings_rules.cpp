/*
 * Checks the widget-free range rules and mode lookups with plain numbers, without an application
 * object. rangeRules pairs a max and a min with whether isBadRange and isNarrowRange should flag
 * them; noCaptionsOutsideTheTabs feeds mode numbers outside the tabs and expects rangeCaptions and
 * modeAtTab to give no value.
 */
#include "base/core/mode_captions.h"
#include "base/core/range_rules.h"

#include <QTest>

#include <limits>

class SettingsRulesTest final : public QObject {
    Q_OBJECT

private slots:
    void rangeRules_data();
    void rangeRules();
    void noCaptionsOutsideTheTabs_data();
    void noCaptionsOutsideTheTabs();
};

void SettingsRulesTest::rangeRules_data() {
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("min");
    QTest::addColumn<bool>("bad");
    QTest::addColumn<bool>("narrow");

    QTest::newRow("spread 4") << 7.0 << 3.0 << false << false;
    QTest::newRow("spread 4 below zero") << -1.5 << -5.5 << false << false;
    QTest::newRow("spread 3.99") << 3.99 << 0.0 << false << true;
    QTest::newRow("spread 1") << 1.0 << 0.0 << false << true;
    // The bad limit is a spread of 1e-7 itself: 2e-7 is only narrow, exactly 1e-7 is bad, and each
    // bad row here is also narrow.
    QTest::newRow("just above the tolerance") << 2e-7 << 0.0 << false << true;
    QTest::newRow("spread of exactly 1e-7") << 1e-7 << 0.0 << true << true;
    QTest::newRow("equal") << 5.0 << 5.0 << true << true;
    QTest::newRow("both zero") << 0.0 << 0.0 << true << true;
    QTest::newRow("reversed") << 3.0 << 8.0 << true << true;
    // Max minus min here is -2e300, far below zero, and still bad.
    QTest::newRow("reversed far apart") << -1e300 << 1e300 << true << true;
    // Spreads whose low 32 bits would be 0 to 3 after truncation.
    QTest::newRow("spread 2^31") << 2147483648.0 << 0.0 << false << false;
    QTest::newRow("spread 2^32 + 2") << 4294967298.0 << 0.0 << false << false;
    QTest::newRow("spread 2^32 across zero") << 2147483648.0 << -2147483648.0 << false << false;
    QTest::newRow("spread 2^64 + 2^12") << 18446744073709555712.0 << 0.0 << false << false;
    // This spread overflows the doubles to infinity and must still pass both rules.
    QTest::newRow("spread beyond the doubles") << 1.7e308 << -1.7e308 << false << false;
}

void SettingsRulesTest::rangeRules() {
    QFETCH(double, max);
    QFETCH(double, min);
    QFETCH(bool, bad);
    QFETCH(bool, narrow);
    QCOMPARE(isBadRange(max, min), bad);
    QCOMPARE(isNarrowRange(max, min), narrow);
}

void SettingsRulesTest::noCaptionsOutsideTheTabs_data() {
    QTest::addColumn<int>("mode");
    // -1 and ModeCount sit just outside the valid tabs 0 to ModeCount - 1.
    QTest::newRow("before the first tab") << -1;
    QTest::newRow("after the last tab") << ModeCount;
    QTest::newRow("far out") << std::numeric_limits<int>::min();
}

void SettingsRulesTest::noCaptionsOutsideTheTabs() {
    QFETCH(int, mode);
    QVERIFY(!rangeCaptions(OperationMode(mode)).has_value());
    QVERIFY(!modeAtTab(mode).has_value());
}

QTEST_APPLESS_MAIN(SettingsRulesTest)
#include "tst_settings_rules.moc"
