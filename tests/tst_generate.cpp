#include "test_app.h"

#include "app/readings.h"
#include "app/worksheet_routines.h"
#include "generate/generate_worksheet.h"
#include "generate/question_generator.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QtTest>

#include <algorithm>

namespace {

void setRange(MainWindow& window, const QString& max, const QString& min) {
    // Only the click is under test here, not the check that runs as the user types.
    const QSignalBlocker blockMax(window.controls.rangeMax);
    const QSignalBlocker blockMin(window.controls.rangeMin);
    window.controls.rangeMax->setText(max);
    window.controls.rangeMin->setText(min);
}

void setMode(MainWindow& window, OperationMode mode) {
    const QSignalBlocker block(window.controls.modeTabs);
    window.controls.modeTabs->setCurrentIndex(int(mode));
}

// The 100 operand texts, then the 50 operator texts.
QStringList labelTexts(const MainWindow& window) {
    QStringList texts;
    for (const QLabel* label : window.controls.operandLabels)
        texts << label->text();
    for (const QLabel* label : window.controls.operatorLabels)
        texts << label->text();
    return texts;
}

QStringList sheetTexts(const QuestionTexts& sheet) {
    QStringList texts;
    for (const QString& text : sheet.operands)
        texts << text;
    for (const QString& text : sheet.operators)
        texts << text;
    return texts;
}

QStringList expectedSheets(OperationMode mode, const QString& max, const QString& min, quint64 seed,
                           int clicks) {
    auto random = makeSeededRandom(seed);
    std::optional<QuestionTexts> sheet;
    for (int i = 0; i < clicks; ++i)
        sheet = generateQuestions(mode, readRange(max, min), *random);
    return sheet ? sheetTexts(*sheet) : QStringList();
}

// Logs every call as "R" (reseed) or "d" (draw) and passes it on.
class RecordingRandom final : public RandomSource {
public:
    void reseed() override {
        log += u'R';
        m_inner->reseed();
    }
    qint64 randomInRange(qint64 a, qint64 b) override {
        log += u'd';
        return m_inner->randomInRange(a, b);
    }
    QString log;

private:
    std::unique_ptr<RandomSource> m_inner = makeSeededRandom(7);
};

} // namespace

class TestGenerate : public QObject {
    Q_OBJECT

private slots:
    void worksheetsStayInsideTheirBounds_data();
    void worksheetsStayInsideTheirBounds();
    void reseedsOnlyBeforeOperandDraws_data();
    void reseedsOnlyBeforeOperandDraws();
    void rangeGate_data();
    void rangeGate();
    void clickWritesTheWorksheet_data();
    void clickWritesTheWorksheet();
    void badRangeKeepsWorksheetAndCover();
    void secondClickRestartsTheReveal();
    void slotTablesFollowTheControlNames();
    void entropyGivesAFreshWorksheetEachClick();
};

void TestGenerate::worksheetsStayInsideTheirBounds_data() {
    QTest::addColumn<OperationMode>("mode");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QStringList>("operators");
    QTest::addColumn<qint64>("leftLow");
    QTest::addColumn<qint64>("leftHigh");
    QTest::addColumn<qint64>("rightLow");
    QTest::addColumn<qint64>("rightHigh");

    const QStringList plus{"+"}, minus{"-"}, plusMinus{"+", "-"};
    const QStringList times{"×"}, divide{"÷"}, timesDivide{"×", "÷"};
    const qint64 top = 2147483647, bottom = -2147483648LL;
    auto row = [](const char* name, OperationMode mode, const char* max, const char* min,
                  const QStringList& ops, qint64 ll, qint64 lh, qint64 rl, qint64 rh) {
        QTest::newRow(name) << mode << QString::fromUtf8(max) << QString::fromUtf8(min) << ops << ll
                            << lh << rl << rh;
    };
    row("add 1/0", OperationMode::Addition, "1", "0", plus, 0, 1, 0, 1);
    row("add 10/-3", OperationMode::Addition, "10", "-3", plus, -3, 10, -3, 10);
    row("add fractions", OperationMode::Addition, "7.9", "2.5", plus, 2, 7, 2, 7);
    row("add full 32 bits", OperationMode::Addition, "2147483647", "-2147483648", plus, bottom, top,
        bottom, top);
    row("sub 10/0", OperationMode::Subtraction, "10", "0", minus, 0, 10, 0, 9);
    row("sub 20/0", OperationMode::Subtraction, "20", "0", minus, 0, 20, 0, 19);
    row("sub 10/-5", OperationMode::Subtraction, "10", "-5", minus, -5, 10, -5, 9);
    row("sub fraction below 0", OperationMode::Subtraction, "10", "-2.5", minus, -2, 10, -2, 9);
    row("sub 1/0", OperationMode::Subtraction, "1", "0", minus, 0, 1, 0, 0);
    row("sub full 32 bits", OperationMode::Subtraction, "2147483647", "-2147483648", minus, bottom,
        top, bottom, top - 1);
    row("mixed +- 20/0", OperationMode::MixedAddSubtract, "20", "0", plusMinus, 0, 20, 0, 20);
    row("mixed +- 10/-5", OperationMode::MixedAddSubtract, "10", "-5", plusMinus, -5, 10, -5, 10);
    row("mul 12/0", OperationMode::Multiplication, "12", "0", times, 0, 12, 0, 0);
    row("mul 12/9", OperationMode::Multiplication, "12", "9", times, 0, 12, 0, 9);
    row("mul 10/-3", OperationMode::Multiplication, "10", "-3", times, 0, 10, 0, 0);
    row("div 20/4", OperationMode::Division, "20", "4", divide, 1, 20, 1, 4);
    row("div 2/1", OperationMode::Division, "2", "1", divide, 1, 2, 1, 1);
    row("div 10/9", OperationMode::Division, "10", "9", divide, 1, 10, 1, 9);
    row("div 5/0", OperationMode::Division, "5", "0", divide, 1, 5, 1, 1);
    row("div 5/-3", OperationMode::Division, "5", "-3", divide, 1, 5, 1, 1);
    row("div fractions", OperationMode::Division, "20.5", "4.7", divide, 1, 20, 1, 4);
    row("div 1000000/999999", OperationMode::Division, "1000000", "999999", divide, 1, 1000000, 1,
        999999);
    row("div top/top-1", OperationMode::Division, "2147483647", "2147483646", divide, 1, top, 1,
        top - 1);
    row("mixed x/ 30/5", OperationMode::MixedMultiplyDivide, "30", "5", timesDivide, 0, 30, 1, 5);
    row("mixed x/ 12/0", OperationMode::MixedMultiplyDivide, "12", "0", timesDivide, 0, 12, 1, 1);
    row("mixed x/ fractions", OperationMode::MixedMultiplyDivide, "30.9", "5.5", timesDivide, 0, 30,
        1, 5);
    row("mixed x/ 1000000/999999", OperationMode::MixedMultiplyDivide, "1000000", "999999",
        timesDivide, 0, 1000000, 1, 999999);
    row("mixed x/ top/top-1", OperationMode::MixedMultiplyDivide, "2147483647", "2147483646",
        timesDivide, 0, top, 1, top - 1);
}

// Every slot of many worksheets lies inside the mode's bounds and is built as its operator
// says; over all of them each operator occurs, and a narrow range reaches both of its ends.
void TestGenerate::worksheetsStayInsideTheirBounds() {
    QFETCH(OperationMode, mode);
    QFETCH(QString, max);
    QFETCH(QString, min);
    QFETCH(QStringList, operators);
    QFETCH(qint64, leftLow);
    QFETCH(qint64, leftHigh);
    QFETCH(qint64, rightLow);
    QFETCH(qint64, rightHigh);

    const RangeReadings range = readRange(max, min);
    QVERIFY(rangeIsValid(range));
    QSet<QString> seenOperators;
    qint64 seen[4] = {leftHigh, leftLow, rightHigh, rightLow}; // least and most of each side
    for (quint64 seed = 1; seed <= 200; ++seed) {
        auto random = makeSeededRandom(seed);
        const auto sheet = generateQuestions(mode, range, *random);
        QVERIFY(sheet);
        for (int q = 1; q <= 50; ++q) {
            const QString& op = sheet->operators[q - 1];
            const QString& leftText = sheet->operands[2 * q - 2];
            const QString& rightText = sheet->operands[2 * q - 1];
            const qint64 left = readInteger(leftText);
            const qint64 right = readInteger(rightText);
            const QString where = QStringLiteral("seed %1 slot %2: %3 %4 %5")
                                      .arg(seed)
                                      .arg(q)
                                      .arg(leftText, op, rightText);
            QVERIFY2(operators.contains(op), qPrintable(where));
            QVERIFY2(leftText == numberToText(left) && rightText == numberToText(right),
                     qPrintable(where));
            QVERIFY2(left >= leftLow && left <= leftHigh, qPrintable(where));
            QVERIFY2(right >= rightLow && right <= rightHigh, qPrintable(where));
            if (op == "-")
                QVERIFY2(right < left || (right == left && left == leftLow), qPrintable(where));
            if (op == "÷") QVERIFY2(left >= right && left % right == 0, qPrintable(where));
            seenOperators << op;
            seen[0] = std::min(seen[0], left);
            seen[1] = std::max(seen[1], left);
            seen[2] = std::min(seen[2], right);
            seen[3] = std::max(seen[3], right);
        }
    }
    QCOMPARE(seenOperators, QSet<QString>(operators.begin(), operators.end()));
    if (leftHigh - leftLow <= 50) {
        QCOMPARE(seen[0], leftLow);
        QCOMPARE(seen[1], leftHigh);
    }
    if (rightHigh - rightLow <= 50) {
        QCOMPARE(seen[2], rightLow);
        QCOMPARE(seen[3], rightHigh);
    }
}

void TestGenerate::reseedsOnlyBeforeOperandDraws_data() {
    QTest::addColumn<OperationMode>("mode");
    QTest::addColumn<QString>("pattern"); // R reseed, d draw
    QTest::newRow("addition") << OperationMode::Addition << "(Rd){100}";
    QTest::newRow("subtraction") << OperationMode::Subtraction << "(Rd){100}";
    QTest::newRow("mixed +-") << OperationMode::MixedAddSubtract << "d{50}(Rd){100}";
    QTest::newRow("multiplication") << OperationMode::Multiplication << "(Rd){100}";
    QTest::newRow("division") << OperationMode::Division << "d{50}d{50}";
    QTest::newRow("mixed x/") << OperationMode::MixedMultiplyDivide << "d{50}(Rd){100}(d*)";
}

// Operator, divisor and quotient draws continue the sequence; only operand draws reseed first.
void TestGenerate::reseedsOnlyBeforeOperandDraws() {
    QFETCH(OperationMode, mode);
    QFETCH(QString, pattern);
    RecordingRandom random;
    const auto sheet = generateQuestions(mode, readRange("30", "5"), random);
    QVERIFY(sheet);
    const auto match = QRegularExpression("^" + pattern + "$").match(random.log);
    QVERIFY2(match.hasMatch(), qPrintable(random.log));
    if (mode == OperationMode::MixedMultiplyDivide) // one quotient per division slot
        QCOMPARE(match.captured(2).size(),
                 std::count(sheet->operators.begin(), sheet->operators.end(), "÷"));
}

void TestGenerate::rangeGate_data() {
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("min");
    QTest::addColumn<bool>("valid");
    QTest::newRow("0/0") << "0"
                         << "0" << false;
    QTest::newRow("5/5") << "5"
                         << "5" << false;
    QTest::newRow("5/4") << "5"
                         << "4" << true;
    QTest::newRow("1/0") << "1"
                         << "0" << true;
    QTest::newRow("10/-3") << "10"
                           << "-3" << true;
    QTest::newRow("0/-5") << "0"
                          << "-5" << false;
    QTest::newRow("-3/-10") << "-3"
                            << "-10" << false;
    QTest::newRow("abc/0") << "abc"
                           << "0" << false;
    QTest::newRow("5/abc") << "5"
                           << "abc" << true;
    QTest::newRow("empty") << ""
                           << "" << false;
    QTest::newRow("1.5/1") << "1.5"
                           << "1" << false;
    QTest::newRow("2.5/1.9") << "2.5"
                             << "1.9" << true;
    QTest::newRow("top/top-1") << "2147483647"
                               << "2147483646" << true;
    QTest::newRow("10/bottom") << "10"
                               << "-2147483648" << true;
    QTest::newRow("top+1/0") << "2147483648"
                             << "0" << false;
    QTest::newRow("10/bottom-1") << "10"
                                 << "-2147483649" << false;
    QTest::newRow("5000000000/0") << "5000000000"
                                  << "0" << false;
    QTest::newRow("10/-5000000000") << "10"
                                    << "-5000000000" << false;
    QTest::newRow("beyond 64 bits") << "99999999999999999999"
                                    << "0" << false;
}

// A good range starts the reveal and writes the worksheet; a bad one warns and writes nothing.
void TestGenerate::rangeGate() {
    QFETCH(QString, max);
    QFETCH(QString, min);
    QFETCH(bool, valid);
    QCOMPARE(rangeIsValid(readRange(max, min)), valid);

    TestApp app;
    MainWindow& window = *app.window;
    setRange(window, max, min);
    const QStringList before = labelTexts(window);
    window.controls.generateButton->click();

    QCOMPARE(labelTexts(window) != before, valid);
    QCOMPARE(period(window.revealTimer), valid ? 500 : 0);
    QCOMPARE(window.controls.cover->y(), valid ? 68 : 52);
    QCOMPARE(app.messages->texts, valid ? QStringList() : QStringList{RangeWarning::BadRange});
    QCOMPARE(period(window.blinkTimer), valid ? 0 : 500);
    QCOMPARE(window.controls.rangeMax->text(), max);
    QCOMPARE(window.controls.rangeMin->text(), min);
}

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

// A click clears what the last worksheet left, starts the reveal and shows exactly the
// generator's worksheet for the current tab.
void TestGenerate::clickWritesTheWorksheet() {
    QFETCH(OperationMode, mode);
    QFETCH(QString, max);
    QFETCH(QString, min);
    constexpr quint64 seed = 42;
    TestApp app(seed);
    MainWindow& window = *app.window;
    MainControls& c = window.controls;
    setMode(window, mode);
    setRange(window, max, min);
    c.answerBoxes[6]->setText("12");
    c.wrongFrames[6]->show();
    c.checkButton->show();
    c.printButton->show();
    c.questionGroup->hide();
    QPalette grey = c.questionGroup->palette();
    grey.setColor(QPalette::Window, Qt::gray);
    c.questionGroup->setPalette(grey);

    c.generateButton->click();

    QCOMPARE(labelTexts(window), expectedSheets(mode, max, min, seed, 1));
    QVERIFY(c.answerBoxes[6]->text().isEmpty());
    QVERIFY(c.wrongFrames[6]->isHidden());
    QVERIFY(c.checkButton->isHidden());
    QVERIFY(!c.printButton->isHidden());
    QVERIFY(!c.questionGroup->isHidden());
    QCOMPARE(c.questionGroup->palette().color(QPalette::Window), QColor(255, 255, 255));
    QCOMPARE(c.cover->pos(), QPoint(0, 68));
    QCOMPARE(period(window.revealTimer), 500);
}

void TestGenerate::badRangeKeepsWorksheetAndCover() {
    TestApp app;
    MainWindow& window = *app.window;
    MainControls& c = window.controls;
    setRange(window, "100", "0");
    GenerateWorksheet(window);
    const QStringList worksheet = labelTexts(window);
    // A finished reveal, a pupil's answers and a check.
    setPeriod(window.revealTimer, 0);
    c.cover->move(0, 682);
    for (QLineEdit* box : c.answerBoxes)
        box->setText("3");
    c.wrongFrames[0]->show();
    c.checkButton->show();
    c.printButton->show();

    setRange(window, "5", "5");
    GenerateWorksheet(window);

    QCOMPARE(labelTexts(window), worksheet);
    QCOMPARE(c.cover->pos(), QPoint(0, 682));
    QCOMPARE(period(window.revealTimer), 0);
    QCOMPARE(app.messages->titles, QStringList{RangeWarning::Title});
    QCOMPARE(app.messages->texts, QStringList{RangeWarning::BadRange});
    QCOMPARE(period(window.blinkTimer), 500);
    for (int q = 0; q < SlotCount; ++q) {
        QVERIFY(c.answerBoxes[q]->text().isEmpty());
        QVERIFY(c.wrongFrames[q]->isHidden());
    }
    QVERIFY(c.checkButton->isHidden());
    QVERIFY(!c.printButton->isHidden());
    QCOMPARE(c.rangeMax->text(), QString("5"));
    QCOMPARE(c.rangeMin->text(), QString("5"));
}

void TestGenerate::secondClickRestartsTheReveal() {
    constexpr quint64 seed = 9;
    TestApp app(seed);
    MainWindow& window = *app.window;
    MainControls& c = window.controls;
    setMode(window, OperationMode::MixedAddSubtract);
    setRange(window, "1000", "0");
    GenerateWorksheet(window);
    const QStringList first = labelTexts(window);
    c.cover->move(0, 194); // a few rows into the reveal
    c.printButton->show(); // left from an earlier worksheet

    GenerateWorksheet(window);

    QCOMPARE(c.cover->pos(), QPoint(0, 68));
    QCOMPARE(period(window.revealTimer), 500);
    QVERIFY(!c.printButton->isHidden());
    QVERIFY(labelTexts(window) != first);
    QCOMPARE(labelTexts(window),
             expectedSheets(OperationMode::MixedAddSubtract, "1000", "0", seed, 2));
}

// The tables are built on every click, a bad range included, and a second build changes nothing.
void TestGenerate::slotTablesFollowTheControlNames() {
    TestApp app;
    MainWindow& window = *app.window;
    const WorksheetState& state = app.state;
    auto nameAt = [&](const SlotTable& table, int position) {
        const QWidget* widget = window.widget(slotAt(table, position));
        return widget ? widget->objectName() : QString();
    };
    auto verifyTables = [&] {
        QCOMPARE(int(state.operandLabels.size()), OperandCount);
        QCOMPARE(int(state.operatorLabels.size()), SlotCount);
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
    const WorksheetState once = state;
    setRange(window, "20", "1");
    GenerateWorksheet(window);
    verifyTables();
    QCOMPARE(state.operandLabels, once.operandLabels);
    QCOMPARE(state.operatorLabels, once.operatorLabels);
    QCOMPARE(state.answerBoxes, once.answerBoxes);
    QCOMPARE(state.wrongFrames, once.wrongFrames);
}

// The program's own source: every click gives a new worksheet, and reseeding before each
// operand does not make the operands of one worksheet alike.
void TestGenerate::entropyGivesAFreshWorksheetEachClick() {
    TestApp app;
    app.platform.random = makeEntropyRandom();
    MainWindow& window = *app.window;
    setRange(window, "1000000", "0");
    GenerateWorksheet(window);
    const QStringList first = labelTexts(window);
    GenerateWorksheet(window);
    const QStringList second = labelTexts(window);

    QVERIFY(first != second);
    const QStringList operands = first.mid(0, OperandCount);
    QVERIFY2(QSet<QString>(operands.begin(), operands.end()).size() >= 90,
             qPrintable(operands.join(' ')));
}

QTEST_MAIN(TestGenerate)
#include "tst_generate.moc"
