// Enter walks the answers, and the printable answer key.

#include "generate/generate_worksheet.h"
#include "print/answer_key.h"
#include "test_app.h"
#include "ui/print_window.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

class TestBeyondSheet : public QObject {
    Q_OBJECT

private slots:
    void enterWalksTheAnswers();
    void answerKeyLines_data();
    void answerKeyLines();
    void answerButtonSitsBetweenTheOthers();
    void answerPage_data();
    void answerPage();
    void cancelledAnswerPagePrintsNothing();
};

namespace {

// Runs the tool to completion and returns only its standard output as UTF-8; a tool that cannot
// start gives an empty string, which then fails the caller's checks.
QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString withoutBlanks(QString text) {
    return text.remove(QRegularExpression(QStringLiteral("\\s")));
}

// The answer a slot must show, worked out here on its own from the labels.
qint64 reference(const QString& sign, qint64 a, qint64 b) {
    if (sign == QStringLiteral("+")) return a + b;
    if (sign == QStringLiteral("-")) return a - b;
    if (sign == QStringLiteral("×")) return a * b;
    return b == 0 ? 0 : a / b;
}

} // namespace

void TestBeyondSheet::enterWalksTheAnswers() {
    TestApp app;
    MainWindow& w = *app.window;
    const MainControls& c = w.controls;
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    // Leaving the last box empty keeps "检查" hidden, which the last-box checks below rely on.
    for (int q = 0; q < SlotCount - 1; ++q)
        c.answerBoxes[q]->setText(QString::number(q));
    QSignalSpy checks(c.checkButton, &QPushButton::clicked);

    c.answerBoxes[0]->setFocus();
    for (int q = 0; q < SlotCount - 1; ++q) {
        // Enter and Return alternate, so both keys are shown to move focus one box on.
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
    // No click was recorded, so reaching "检查" through Enter did not press it.
    QCOMPARE(checks.count(), 0);

    for (int q = 0; q < SlotCount; ++q)
        QCOMPARE(c.answerBoxes[q]->text(), QString::number(q));
    // Nothing was marked or played, and the reveal did not start, so the Enter presses only moved
    // focus.
    QVERIFY(c.wrongFrames[0]->isHidden());
    QVERIFY(app.clips->played.empty());
    QCOMPARE(period(w.revealTimer), 0);
    QCOMPARE(w.controls.cover->y(), 52);
}

// The rows cover every mode from 0 to 5, a zero difference, negative operands and answers, a
// product of 70000 × 70000 = 4900000000 (above 2^32) and a division cut toward zero.
void TestBeyondSheet::answerKeyLines_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("line");

    QTest::newRow("addition") << 0 << "12"
                              << "+"
                              << "7"
                              << "1：12 + 7 = 19";
    QTest::newRow("subtraction to zero") << 1 << "7"
                                         << "-"
                                         << "7"
                                         << "1：7 - 7 = 0";
    QTest::newRow("mixed minus") << 2 << "3"
                                 << "-"
                                 << "10"
                                 << "1：3 - 10 = -7";
    QTest::newRow("mixed plus") << 2 << "-5"
                                << "+"
                                << "-4"
                                << "1：-5 + -4 = -9";
    QTest::newRow("product beyond 32 bits") << 3 << "70000"
                                            << "×"
                                            << "70000"
                                            << "1：70000 × 70000 = 4900000000";
    QTest::newRow("division") << 4 << "42"
                              << "÷"
                              << "6"
                              << "1：42 ÷ 6 = 7";
    QTest::newRow("mixed times") << 5 << "9"
                                 << "×"
                                 << "8"
                                 << "1：9 × 8 = 72";
    QTest::newRow("mixed divides") << 5 << "7"
                                   << "÷"
                                   << "2"
                                   << "1：7 ÷ 2 = 3";
}

void TestBeyondSheet::answerKeyLines() {
    QFETCH(int, mode);
    QFETCH(QString, left);
    QFETCH(QString, sign);
    QFETCH(QString, right);
    QFETCH(QString, line);
    // All 100 operands are "1" and all 50 signs the row's sign; only slot 1's pair is then
    // overwritten, so the check on the last line shows that slot 50 is worked out too.
    QStringList operands(100, QStringLiteral("1"));
    QStringList operators(50, sign);
    operands[0] = left;
    operands[1] = right;
    const QStringList lines = ::answerKeyLines(OperationMode(mode), operands, operators);
    QCOMPARE(lines.size(), 50);
    QCOMPARE(lines.first(), line);
    // Only the start of slot 50's line is checked, since its answer depends on the sign, for
    // example "50：1 ÷ 1 = ".
    QVERIFY(lines.last().startsWith(QStringLiteral("50：1 ") + sign + QStringLiteral(" 1 = ")));
}

void TestBeyondSheet::answerButtonSitsBetweenTheOthers() {
    TestApp app;
    PrintWindow preview(*app.window, QByteArray());
    auto* print = preview.findChild<QPushButton*>(QStringLiteral("按钮_打印"));
    auto* answers = preview.findChild<QPushButton*>(QStringLiteral("按钮_打印答案"));
    auto* quit = preview.findChild<QPushButton*>(QStringLiteral("按钮_取消"));
    QVERIFY(print && answers && quit);
    QCOMPARE(answers->text(), QStringLiteral("打印答案"));
    QCOMPARE(answers->y(), print->y());
    QCOMPARE(answers->height(), print->height());
    // right() + 1 is the first pixel after a button, so a strict comparison needs at least one
    // blank pixel on each side of the answer button.
    QVERIFY(answers->x() > print->geometry().right() + 1);
    QVERIFY(answers->geometry().right() + 1 < quit->x());
    QVERIFY(answers->fontMetrics().horizontalAdvance(answers->text()) < answers->width());
    QCOMPARE(print->geometry(), QRect(49, 640, 56, 32));
    QCOMPARE(quit->geometry(), QRect(453, 640, 56, 32));
}

void TestBeyondSheet::answerPage_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("min");
    for (int mode = 0; mode < 6; ++mode)
        QTest::newRow(qPrintable(QStringLiteral("mode %1").arg(mode)))
            << mode << (mode >= 3 ? QStringLiteral("99") : QStringLiteral("999"))
            << (mode >= 3 ? QStringLiteral("12") : QStringLiteral("-50"));
}

void TestBeyondSheet::answerPage() {
    QFETCH(int, mode);
    QFETCH(QString, max);
    QFETCH(QString, min);
    // Seeding with mode + 11 gives each row its own sheet, the same on every run.
    TestApp app(quint64(mode) + 11);
    MainWindow& w = *app.window;
    const MainControls& c = w.controls;
    c.modeTabs->setCurrentIndex(mode);
    c.rangeMax->setText(max);
    c.rangeMin->setText(min);
    GenerateWorksheet(w);
    QVERIFY(app.messages->texts.isEmpty());

    PrintWindow preview(w, QByteArray());
    preview.answerButton->click();
    QCOMPARE(app.dialogs->opened, 1);

    const QString pdf = app.dialogs->pdfPath;
    // The pdfinfo output must report one page and an A4 size.
    const QString info = run(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("(A4)")), qPrintable(info));

    // Every question with its answer, in the sheet's order, as text on the page.
    const QString text = withoutBlanks(
        run(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}));
    QVERIFY(text.startsWith(withoutBlanks(c.modeTabs->tabText(mode) + QStringLiteral("答案"))));
    qsizetype at = 0;
    for (int q = 1; q <= 50; ++q) {
        const QString left = c.operandLabels[2 * q - 2]->text();
        const QString right = c.operandLabels[2 * q - 1]->text();
        const QString sign = c.operatorLabels[q - 1]->text();
        const QString expected = QStringLiteral("%1：%2%3%4=%5")
                                     .arg(q)
                                     .arg(left, sign, right)
                                     .arg(reference(sign, left.toLongLong(), right.toLongLong()));
        const qsizetype found = text.indexOf(expected, at);
        QVERIFY2(found >= 0, qPrintable(expected));
        at = found + expected.size();
    }
}

// A cancelled dialog opens once and leaves no file, no message and the print window still open.
void TestBeyondSheet::cancelledAnswerPagePrintsNothing() {
    TestApp app;
    app.dialogs->accept = false;
    PrintWindow preview(*app.window, QByteArray());
    preview.show();
    preview.answerButton->click();
    QCOMPARE(app.dialogs->opened, 1);
    QVERIFY(!QFile::exists(app.dialogs->pdfPath));
    QVERIFY(app.messages->texts.isEmpty());
    QVERIFY(preview.isVisible());
}

QTEST_MAIN(TestBeyondSheet)
#include "tst_beyond_sheet.moc"
