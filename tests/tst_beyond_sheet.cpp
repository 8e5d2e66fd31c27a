// Enter walks the answers, and the printable answer key.

#include "test_app.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

class TestBeyondSheet : public QObject {
    Q_OBJECT

private slots:
    void enterWalksTheAnswers();
};

void TestBeyondSheet::enterWalksTheAnswers() {
    TestApp app;
    MainWindow& w = *app.window;
    const MainControls& c = w.controls;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    for (int q = 0; q < SlotCount - 1; ++q)
        c.answerBoxes[q]->setText(QString::number(q));
    QSignalSpy checks(c.checkButton, &QPushButton::clicked);

    c.answerBoxes[0]->setFocus();
    for (int q = 0; q < SlotCount - 1; ++q) {
        QTest::keyClick(QApplication::focusWidget(), q % 2 ? Qt::Key_Return : Qt::Key_Enter);
        QCOMPARE(QApplication::focusWidget(), c.answerBoxes[q + 1]);
    }
    // In the last box Enter goes nowhere while "检查" is hidden ...
    QTest::keyClick(c.answerBoxes[49], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), c.answerBoxes[49]);
    QVERIFY(c.checkButton->isHidden());

    // ... and to "检查" once the last answer has shown it; Enter presses nothing by itself.
    QTest::keyClicks(c.answerBoxes[49], QStringLiteral("49"));
    QVERIFY(c.checkButton->isVisible());
    QTest::keyClick(c.answerBoxes[49], Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), c.checkButton);
    QCOMPARE(checks.count(), 0);

    for (int q = 0; q < SlotCount; ++q)
        QCOMPARE(c.answerBoxes[q]->text(), QString::number(q));
    QVERIFY(c.wrongFrames[0]->isHidden());
    QVERIFY(app.clips->played.empty());
    QCOMPARE(period(w.revealTimer), 0);
    QCOMPARE(w.controls.cover->y(), 52);
}

QTEST_MAIN(TestBeyondSheet)
#include "tst_beyond_sheet.moc"
