// The pupil's record without a file: names as typed, and what a check counts.

#include "record/core/check_record.h"

#include <QTest>

class TestRecordRules : public QObject {
    Q_OBJECT

private slots:
    void pupilNames_data();
    void pupilNames();
};

void TestRecordRules::pupilNames_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");

    QTest::newRow("plain") << "小明"
                           << "小明";
    QTest::newRow("ends trimmed, inner runs one space") << "  王 \t 小明 \n"
                                                        << "王 小明";
    QTest::newRow("control and format characters") << "a\x1b[31mb\u200bc\u0007"
                                                   << "a [31mb c";
    QTest::newRow("line and paragraph separators") << "甲\u2028乙\u2029丙"
                                                   << "甲 乙 丙";
    QTest::newRow("nothing left") << " \r\n\t\u200e" << DefaultPupil;
    QTest::newRow("empty") << "" << DefaultPupil;
    QTest::newRow("quotes kept as they are") << "O'Brien \"Bob\"; --"
                                             << "O'Brien \"Bob\"; --";
    QTest::newRow("cut after twenty characters") << QString(1 << 20, u'字') << QString(20, u'字');
    QTest::newRow("no space left at the cut") << "一二三四五六七八九十一二三四五六七八九 十"
                                              << "一二三四五六七八九十一二三四五六七八九";
    QTest::newRow("a surrogate pair is one character, never split")
        << QString(19, u'a') + QStringLiteral("\U0001F600\U0001F600")
        << QString(19, u'a') + QStringLiteral("\U0001F600");
    QTest::newRow("a lone surrogate is no character")
        << QStringLiteral("x") + QChar(0xd800) + QStringLiteral("y") << "x y";
}

void TestRecordRules::pupilNames() {
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QCOMPARE(pupilName(typed), name);
}

QTEST_GUILESS_MAIN(TestRecordRules)
#include "tst_record_rules.moc"
