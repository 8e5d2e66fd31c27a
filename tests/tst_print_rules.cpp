// Where the picture lands on the printed page: lengths converted between units, and the
// printed rectangle of the picture box; and how the grid of a printed sheet or key fits its
// columns.

#include "app/core/readings.h"
#include "print/core/page_layout.h"
#include "print/core/print_geometry.h"
#include "print/core/snapshot_file.h"

#include <QTest>

#include <cmath>

class TestPrintRules : public QObject {
    Q_OBJECT

private slots:
    void convertLength_data();
    void convertLength();
    void printedImageRect();
    void userDataDirectory_data();
    void userDataDirectory();
    void gridFitsItsColumn_data();
    void gridFitsItsColumn();
};

void TestPrintRules::convertLength_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<double>("expected");
    QTest::addColumn<qint64>("truncated");

    QTest::newRow("picture width") << 564.0 << 2 << 0 << 1492.25 << qint64(1492);
    QTest::newRow("picture height") << 638.0 << 2 << 0 << 638 * 254 / 96.0 << qint64(1688);
    QTest::newRow("an inch of pixels") << 96.0 << 2 << 0 << 254.0 << qint64(254);
    QTest::newRow("one pixel is cut, not rounded") << 1.0 << 2 << 0 << 254 / 96.0 << qint64(2);
    QTest::newRow("negative cut toward zero") << -1.0 << 2 << 0 << -254 / 96.0 << qint64(-2);
    QTest::newRow("zero") << 0.0 << 2 << 0 << 0.0 << qint64(0);
    QTest::newRow("back to pixels") << 254.0 << 0 << 2 << 96.0 << qint64(96);
    QTest::newRow("an inch of twips") << 1440.0 << 20 << 0 << 254.0 << qint64(254);
    QTest::newRow("same unit") << 12.5 << 2 << 2 << 12.5 << qint64(12);
    QTest::newRow("unknown code is the drawing unit") << 100.0 << 7 << 0 << 100.0 << qint64(100);
}

void TestPrintRules::convertLength() {
    QFETCH(double, value);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(double, expected);
    QFETCH(qint64, truncated);

    const double converted = ConvertLength(value, from, to);
    QVERIFY2(std::abs(converted - expected) < 1e-9,
             qPrintable(QString::number(converted, 'g', 17)));
    QCOMPARE(Trunc(converted), truncated);
    if (from == Twip) QCOMPARE(ConvertLength(value, from), converted);
}

void TestPrintRules::printedImageRect() {
    // 564 × 638 pixels at 96 dpi are 149.225 × 168.804 mm; the fractions are cut.
    QCOMPARE(PrintedImageRect(QSize(564, 638)), QRect(50, 50, 1492, 1688));
    QCOMPARE(PrintedImageRect(QSize(1, 191)), QRect(50, 50, 2, 505));
}

// An installed program's snapshot goes only to an absolute data directory.
void TestPrintRules::userDataDirectory_data() {
    QTest::addColumn<QString>("xdgDataHome");
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("expected");

    QTest::newRow("XDG_DATA_HOME") << "/data" << "/home/pupil" << "/data/vevuzov";
    QTest::newRow("XDG_DATA_HOME unset") << "" << "/home/pupil"
                                         << "/home/pupil/.local/share/vevuzov";
    QTest::newRow("XDG_DATA_HOME relative is ignored") << "data" << "/home/pupil"
                                                       << "/home/pupil/.local/share/vevuzov";
    QTest::newRow("XDG_DATA_HOME dot is ignored") << "./" << "/root" << "/root/.local/share/vevuzov";
    QTest::newRow("HOME unset") << "" << "" << "";
    QTest::newRow("HOME relative") << "" << "pupil" << "";
    QTest::newRow("both relative") << "data" << "." << "";
    QTest::newRow("trailing slashes") << "/data/" << "" << "/data/vevuzov";
}

void TestPrintRules::userDataDirectory() {
    QFETCH(QString, xdgDataHome);
    QFETCH(QString, home);
    QFETCH(QString, expected);
    QCOMPARE(::userDataDirectory(xdgDataHome, home, QStringLiteral("vevuzov")), expected);
void TestPrintRules::gridFitsItsColumn_data() {
    QTest::addColumn<double>("left"); // the widest operands, in ems
    QTest::addColumn<double>("answer");
    QTest::addColumn<bool>("readingSize");
    // Digits are 0.555 em wide; "50：" to its colon's ink is 1.44 em; "÷" is 1 em, "=" 0.555.
    QTest::newRow("2 digits") << 2 * 0.555 << 0.0 << true;
    QTest::newRow("3 digits") << 3 * 0.555 << 0.0 << false;
    QTest::newRow("11 characters") << 11 * 0.555 << 0.0 << false;
    QTest::newRow("key, 2 digits") << 2 * 0.555 << 3 * 0.555 << true;
    QTest::newRow("key, 19-digit answers") << 11 * 0.555 << 20 * 0.555 << false;
}

// The question text and its box (or answer) stay inside the column; the reading size is kept
// unless they would not fit at it, and no box is narrower than 14 mm.
void TestPrintRules::gridFitsItsColumn() {
    QFETCH(double, left);
    QFETCH(double, answer);
    QFETCH(bool, readingSize);
    const QSizeF area(190.94, 277.94);
    const GridWidths widths{1.44, left, 1.0, left, 0.555, answer};
    const bool boxes = answer == 0;
    const GridLayout grid = layoutGrid(area, 30, widths, boxes);
    const double column = grid.columnPitch - 2;
    QCOMPARE(grid.size == PageLayout::QuestionSize, readingSize);
    QVERIFY(grid.size <= PageLayout::QuestionSize && grid.size > 0);
    QVERIFY(grid.numberEnd < grid.leftEnd - left * grid.size);
    QVERIFY(grid.leftEnd < grid.signCentre && grid.signCentre < grid.rightStart);
    QVERIFY(grid.rightStart + left * grid.size < grid.equalsLeft);
    QVERIFY(grid.equalsLeft + 0.555 * grid.size < grid.boxLeft);
    QVERIFY2(grid.boxLeft + grid.boxWidth <= column + 1e-9,
             qPrintable(
                 QStringLiteral("%1 + %2 > %3").arg(grid.boxLeft).arg(grid.boxWidth).arg(column)));
    if (boxes) QVERIFY(grid.boxWidth >= PageLayout::SmallestAnswerBox);
    QVERIFY(grid.boxHeight <= grid.rowPitch);
    QVERIFY(grid.baseline(49) < area.height());
}

QTEST_APPLESS_MAIN(TestPrintRules)
#include "tst_print_rules.moc"
