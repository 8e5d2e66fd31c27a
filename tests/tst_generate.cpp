// The click of 出题 on the real window.

#include "draws.h"
#include "label_texts.h"
#include "test_app.h"

#include "app/worksheet_routines.h"
#include "generate/core/question_generator.h"
#include "generate/core/sheet_code.h"
#include "generate/generate_worksheet.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>

namespace {

void setRange(MainWindow& window, const QString& max, const QString& min) {
    // Only the click is under test here, not the check that runs as the user types.
    const QSignalBlocker blockMax(window.controls.rangeMax);
    // Both blockers last until the function returns, so the box signals fire again for any later
    // edit made outside these helpers. Max is written before min, and both texts go in exactly as
    // given, so strings that fail parsing, such as "abc", reach the generate routine unchanged.
    const QSignalBlocker blockMin(window.controls.rangeMin);
    window.controls.rangeMax->setText(max);
    window.controls.rangeMin->setText(min);
}

// The mode's numeric value is used directly as the tab index, so these tests depend on
// OperationMode values following the tab order. Blocking the tab widget's signals keeps any
// tab-change handler from running; only the index moves.
void setMode(MainWindow& window, OperationMode mode) {
    const QSignalBlocker block(window.controls.modeTabs);
    window.controls.modeTabs->setCurrentIndex(int(mode));
}

// The grid's question labels, read through the shared test helper, are compared before and after a
// click to see whether a worksheet was written.
QStringList labelTexts(const MainWindow& window) {
    return questionTexts(window.grid);
}

// The draws that made a sheet, recorded from a source seeded as the sheet's own: the worksheet
// they give is worked out by the tests' own reading of the draws, not by the generator.
std::vector<Draw> drawsOf(const Sheet& sheet) {
    // The generated questions are thrown away; only the draws recorded on the way are kept.
    // Seeding from sheet.seed repeats the sequence the click used, so sheetFromDraws can rebuild
    // the expected labels from the draws alone.
    RecordingRandom random(sheet.seed);
    generateQuestions(sheet.recipe.mode, sheet.recipe.max, sheet.recipe.min, random);
    return random.draws;
}

} // namespace

// Each test builds its own TestApp, so no window, state or recorded message carries over from one
// test to the next.
class TestGenerate : public QObject {
    Q_OBJECT

private slots:
    void clickFollowsTheRangeGate_data();
    void clickFollowsTheRangeGate();
    void clickWritesTheWorksheet_data();
    void clickWritesTheWorksheet();
    void badRangeKeepsWorksheetAndCover();
    void secondClickRestartsTheReveal();
    void slotTablesFollowTheControlNames();
    void entropyGivesAFreshWorksheetEachClick();
};

// The rows test the gate at its edges: 1/0 is the narrowest valid gap, top/top-1 sits at the
// 32-bit signed ceiling, 5/5 has equal bounds, "abc" appears on each side in turn, and 2147483648
// is one past the 32-bit maximum.
void TestGenerate::clickFollowsTheRangeGate_data() {
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("min");
    QTest::addColumn<bool>("valid");
    QTest::newRow("1/0") << "1"
                         << "0" << true;
    QTest::newRow("top/top-1") << "2147483647"
                               << "2147483646" << true;
    QTest::newRow("5/5") << "5"
                         << "5" << false;
    QTest::newRow("abc/0") << "abc"
                           << "0" << false;
    QTest::newRow("5/abc") << "5"
                           << "abc" << false;
    QTest::newRow("top+1/0") << "2147483648"
                             << "0" << false;
}

// A good range starts the reveal and writes the worksheet; a bad one warns and writes nothing.
void TestGenerate::clickFollowsTheRangeGate() {
    QFETCH(QString, max);
    QFETCH(QString, min);
    QFETCH(bool, valid);

    // A fresh app per row means "before" is always the window's starting worksheet.
    TestApp app;
    MainWindow& window = *app.window;
    setRange(window, max, min);
    const QStringList before = labelTexts(window);
    window.controls.generateButton->click();

    // A valid click must change at least one label; an invalid click must leave every label as it
    // was.
    QCOMPARE(labelTexts(window) != before, valid);
    // The sheet, with its mode, goes with the labels.
    QCOMPARE(window.state.sheet.has_value(), valid);
    // No tab is selected here, so the sheet's mode being Addition means the window starts on that
    // mode.
    if (valid) QCOMPARE(window.state.sheet->recipe.mode, OperationMode::Addition);
    // The reveal timer and the blink timer exclude each other. A valid click runs the reveal at a
    // 500 ms period with the blink stopped (period 0). A bad range leaves the reveal stopped and
    // starts the blink at 500 ms.
    QCOMPARE(period(window.revealTimer), valid ? 500 : 0);
    // A bad range does not move the cover, so 52 is where a fresh window has it; a valid click
    // puts it at 68.
    QCOMPARE(window.controls.cover->y(), valid ? 68 : 52);
    // A bad range raises exactly one message, the bad-range warning; a valid one raises none.
    QCOMPARE(app.messages->texts, valid ? QStringList() : QStringList{RangeWarning::BadRange});
    QCOMPARE(period(window.blinkTimer), valid ? 0 : 500);
    // The click never rewrites the range boxes, even when their text fails to parse.
    QCOMPARE(window.controls.rangeMax->text(), max);
    QCOMPARE(window.controls.rangeMin->text(), min);
}

// Each mode gets one ordinary range. Division and mixed ×÷ also get a tight range whose max and
// min differ by one at large values.
void TestGenerate::clickWritesTheWorksheet_data() {
    QTest::addColumn<OperationMode>("mode");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("min");
    QTest::newRow("addition") << OperationMode::Addition << "100"
                              << "-20";
    QTest::newRow("subtraction") << OperationMode::Subtraction << "100"
                                 << "0";
    QTest::newRow("mixed +-") << OperationMode::MixedAddSubtract << "50"
                              << "0";
    QTest::newRow("multiplication") << OperationMode::Multiplication << "99"
                                    << "9";
    QTest::newRow("division") << OperationMode::Division << "100"
                              << "9";
    QTest::newRow("mixed x/") << OperationMode::MixedMultiplyDivide << "100"
                              << "9";
    QTest::newRow("division, tight") << OperationMode::Division << "2147483647"
                                     << "2147483646";
    QTest::newRow("mixed x/, tight") << OperationMode::MixedMultiplyDivide << "1000000"
                                     << "999999";
}

// A click clears what the last worksheet left, starts the reveal and shows the worksheet that
// the current tab's mode makes of the numbers drawn.
void TestGenerate::clickWritesTheWorksheet() {
    QFETCH(OperationMode, mode);
    QFETCH(QString, max);
    QFETCH(QString, min);
    TestApp app;
    // Seeding from 42 makes each row's click repeatable. The expected texts come from drawsOf,
    // which reseeds from the seed stored on the sheet.
    app.platform.seeds = makeSeedSequence(42);
    MainWindow& window = *app.window;
    MainControls& c = window.controls;
    GridControls& g = window.grid;
    setMode(window, mode);
    setRange(window, max, min);
    // This block sets up what a previous worksheet would leave behind: an answer and a shown wrong
    // frame in the seventh slot, the check and print buttons shown, and the question group hidden
    // and grey. The click must undo each of these.
    g.answerBoxes[6]->setText("12");
    g.wrongFrames[6]->show();
    c.checkButton->show();
    c.printButton->show();
    c.questionGroup->hide();
    QPalette grey = c.questionGroup->palette();
    grey.setColor(QPalette::Window, Qt::gray);
    c.questionGroup->setPalette(grey);

    c.generateButton->click();

    QVERIFY(app.state.sheet);
    // The expected labels come from the tests' own reading of the recorded draws, so a generator
    // that reordered its draws would fail here.
    QCOMPARE(labelTexts(window), sheetFromDraws(mode, drawsOf(*app.state.sheet)));
    QVERIFY(g.answerBoxes[6]->text().isEmpty());
    QVERIFY(g.wrongFrames[6]->isHidden());
    QVERIFY(c.checkButton->isHidden());
    // After a good click the print button stays shown while the check button is hidden.
    QVERIFY(!c.printButton->isHidden());
    QVERIFY(!c.questionGroup->isHidden());
    // The grey set above must be replaced by white on the group's window role.
    QCOMPARE(c.questionGroup->palette().color(QPalette::Window), QColor(255, 255, 255));
    QCOMPARE(c.cover->pos(), QPoint(0, 68));
    QCOMPARE(period(window.revealTimer), 500);
}

void TestGenerate::badRangeKeepsWorksheetAndCover() {
    TestApp app;
    MainWindow& window = *app.window;
    MainControls& c = window.controls;
    GridControls& g = window.grid;
    setRange(window, "100", "0");
    // Generating once with a valid range gives a worksheet the bad range must keep.
    GenerateWorksheet(window);
    const QStringList worksheet = labelTexts(window);
    // A finished reveal, a pupil's answers and a check.
    setPeriod(window.revealTimer, 0);
    c.cover->move(0, 682);
    for (QLineEdit* box : g.answerBoxes)
        box->setText("3");
    g.wrongFrames[0]->show();
    c.checkButton->show();
    c.printButton->show();

    // Equal bounds fail the gate, as in the rules tests.
    setRange(window, "5", "5");
    GenerateWorksheet(window);

    QCOMPARE(labelTexts(window), worksheet);
    QCOMPARE(c.cover->pos(), QPoint(0, 682));
    QCOMPARE(period(window.revealTimer), 0);
    QCOMPARE(app.messages->titles, QStringList{RangeWarning::Title});
    QCOMPARE(app.messages->texts, QStringList{RangeWarning::BadRange});
    QCOMPARE(period(window.blinkTimer), 500);
    // Even though the worksheet stays, a bad range still clears every answer box and hides every
    // wrong frame.
    for (int q = 0; q < SlotCount; ++q) {
        QVERIFY(g.answerBoxes[q]->text().isEmpty());
        QVERIFY(g.wrongFrames[q]->isHidden());
    }
    QVERIFY(c.checkButton->isHidden());
    QVERIFY(!c.printButton->isHidden());
    QCOMPARE(c.rangeMax->text(), QString("5"));
    QCOMPARE(c.rangeMin->text(), QString("5"));
}

void TestGenerate::secondClickRestartsTheReveal() {
    TestApp app;
    // With seeds from 9 and a range of 0 to 1000, the two consecutive worksheets are expected to
    // differ.
    app.platform.seeds = makeSeedSequence(9);
    MainWindow& window = *app.window;
    MainControls& c = window.controls;
    setMode(window, OperationMode::MixedAddSubtract);
    setRange(window, "1000", "0");
    GenerateWorksheet(window);
    const QStringList first = labelTexts(window);
    // Moving the cover partway imitates a reveal that is still running. The second generate must
    // put the cover back at its starting position and restart the timer.
    c.cover->move(0, 194); // a few rows into the reveal
    c.printButton->show(); // left from an earlier worksheet

    GenerateWorksheet(window);

    QCOMPARE(c.cover->pos(), QPoint(0, 68));
    QCOMPARE(period(window.revealTimer), 500);
    QVERIFY(!c.printButton->isHidden());
    QVERIFY(labelTexts(window) != first);
    // app.state.sheet now holds the second sheet, so this checks that the new labels match the new
    // draws, not the old ones.
    QCOMPARE(labelTexts(window),
             sheetFromDraws(OperationMode::MixedAddSubtract, drawsOf(*app.state.sheet)));
}

// The tables are built on every click, a bad range included, and a second build changes nothing.
void TestGenerate::slotTablesFollowTheControlNames() {
    TestApp app;
    MainWindow& window = *app.window;
    const WorksheetState& state = app.state;
    // A table position the registry cannot resolve gives a null widget, which becomes an empty
    // name. An unbuilt or shifted table therefore fails the name compare rather than crashing.
    auto nameAt = [&](const SlotTable& table, int position) {
        const QWidget* widget = window.registry.widget(slotAt(table, position));
        return widget ? widget->objectName() : QString();
    };
    auto verifyTables = [&] {
        // There is one table of OperandCount entries for operands; the operator, answer-box and
        // wrong-frame tables each have SlotCount entries.
        QCOMPARE(int(state.operandLabels.size()), OperandCount);
        QCOMPARE(int(state.operatorLabels.size()), SlotCount);
        // Table positions are 1-based and match the number at the end of each control's object
        // name, for example operand position 3 maps to 标签_加减3.
        for (int k = 1; k <= OperandCount; ++k)
            QCOMPARE(nameAt(state.operandLabels, k), QStringLiteral("标签_加减%1").arg(k));
        for (int q = 1; q <= SlotCount; ++q) {
            QCOMPARE(nameAt(state.operatorLabels, q), QStringLiteral("标签_加符%1").arg(q));
            QCOMPARE(nameAt(state.answerBoxes, q), QStringLiteral("编辑框_答题%1").arg(q));
            QCOMPARE(nameAt(state.wrongFrames, q), QStringLiteral("图片框_错题%1").arg(q));
        }
    };

    GenerateWorksheet(window); // the initial range "0"/"0" is bad
    verifyTables();
    // The whole state is copied, so the tables from the bad-range build can be compared entry by
    // entry with the rebuild after a valid range.
    const WorksheetState once = state;
    setRange(window, "20", "1");
    GenerateWorksheet(window);
    verifyTables();
    QCOMPARE(state.operandLabels, once.operandLabels);
    QCOMPARE(state.operatorLabels, once.operatorLabels);
    QCOMPARE(state.answerBoxes, once.answerBoxes);
    QCOMPARE(state.wrongFrames, once.wrongFrames);
}

// The program's own seeds: every click gives a new worksheet, and reseeding before each
// operand does not make the operands of one worksheet alike.
void TestGenerate::entropyGivesAFreshWorksheetEachClick() {
    TestApp app;
    // This test uses the program's own system seeds rather than a scripted sequence, so its two
    // worksheets are not repeatable from run to run.
    app.platform.seeds = makeSystemSeeds();
    MainWindow& window = *app.window;
    setRange(window, "1000000", "0");
    GenerateWorksheet(window);
    const QStringList first = labelTexts(window);
    GenerateWorksheet(window);
    const QStringList second = labelTexts(window);

    QVERIFY(first != second);
    // The test takes the first OperandCount label texts as the operands.
    const QStringList operands = first.mid(0, OperandCount);
    // At least 90 distinct texts must appear among the operands. A range of a million values
    // leaves room for a few chance repeats, but if every reseed gave the same seed, the operands
    // would collapse to a handful of values. The operands are printed when the check fails.
    QVERIFY2(QSet<QString>(operands.begin(), operands.end()).size() >= 90,
             qPrintable(operands.join(' ')));
}

// QTEST_MAIN creates a full QApplication, which the real window's widgets need.
QTEST_MAIN(TestGenerate)
#include "tst_generate.moc"
