// Marking: the check through the real window, and the result clip.

#include "generate/generate_worksheet.h"
#include "label_texts.h"
#include "mark/check_answers.h"
#include "mark/clip_player_plugin.h"
#include "mark/core/answer_rule.h"
#include "mark/sound_effect_player.h"
#include "reference_answer.h"
#include "test_app.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPluginLoader>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSoundEffect>
#include <QTabWidget>
#include <QTest>
#include <QtEndian>

namespace {

// Slot q's operands are written at positions 2q−1 and 2q of the operand table, and its sign and
// answer at position q of their tables. fillSheet builds the tables before calling this.
void setSlot(MainWindow& w, int q, const QString& left, const QString& sign, const QString& right,
             const QString& answer) {
    const WorksheetState& s = w.state;
    w.registry.setSlotText(slotAt(s.operandLabels, 2 * q - 1), left);
    w.registry.setSlotText(slotAt(s.operatorLabels, q), sign);
    w.registry.setSlotText(slotAt(s.operandLabels, 2 * q), right);
    w.registry.setSlotText(slotAt(s.answerBoxes, q), answer);
}

// A plain question for slot q of every mode, "q+1 sign 1", its answer never 0 and worked out here.
struct Filler {
    const char* sign;
    qint64 (*answer)(qint64 left);
};
// The entries are indexed by mode number: 0 addition, 1 subtraction, 2 mixed +−, 3 multiplication,
// 4 division, 5 mixed ×÷. The mixed modes use their second sign. With right fixed at 1 and left =
// q+1 ≥ 2, every answer is at least 1; slot 50 in subtraction, for example, is 51 − 1 = 50.
const Filler Fillers[TwoNumberModeCount] = {
    {"+", [](qint64 left) { return left + 1; }}, {"-", [](qint64 left) { return left - 1; }},
    {"-", [](qint64 left) { return left - 1; }}, {"×", [](qint64 left) { return left; }},
    {"÷", [](qint64 left) { return left; }},     {"÷", [](qint64 left) { return left; }},
};

// Selects the mode's tab, ties the slot tables to the controls and fills every slot with its
// plain question, answered right unless `answered` is false.
void fillSheet(MainWindow& w, OperationMode mode, bool answered = true) {
    // The tab is changed without a blocker, so any handler tied to it runs. BuildSlotTables must
    // come before setSlot so the writes reach the controls.
    w.controls.modeTabs->setCurrentIndex(int(mode));
    BuildSlotTables(w.state);
    const Filler& f = Fillers[int(mode)];
    for (int q = 1; q <= SlotCount; ++q)
        setSlot(w, q, QString::number(q + 1), QString::fromUtf8(f.sign), QStringLiteral("1"),
                answered ? QString::number(f.answer(q + 1)) : QString());
}

// isHidden is used rather than isVisible, so the frames read correctly even when the window has
// never been shown.
QList<int> shownFrames(const MainWindow& w) {
    QList<int> shown;
    for (int q = 1; q <= SlotCount; ++q)
        if (!w.grid.wrongFrames[q - 1]->isHidden()) shown << q;
    return shown;
}

// Everything a check must leave as it is: the questions and the answers.
QStringList sheetTexts(const MainWindow& w) {
    // The question labels come first, then the answer boxes, so any change to either shows up in
    // the compare.
    return questionTexts(w.grid) + answerTexts(w.grid);
}

} // namespace

class TestMark : public QObject {
    Q_OBJECT

private slots:
    void markingOneSlot_data();
    void markingOneSlot();
    void clipFollowsWrongCount_data();
    void clipFollowsWrongCount();
    void secondCheckHidesEarlierFrames();
    void mixedAddSubFocus();
    void checkBeforeAnyWorksheet_data();
    void checkBeforeAnyWorksheet();
    void modeOutsideTabsMarksNothing();
    void generatedSheetAnsweredRight_data();
    void generatedSheetAnsweredRight();
    void wrongExpressionIsFramed_data();
    void wrongExpressionIsFramed();

    void clipResources_data();
    void clipResources();
    void realPlayerNeverWaits();
};

// One slot of a sheet holds the case; the other 49 hold plain questions answered right.
void TestMark::markingOneSlot_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("sign");
    QTest::addColumn<QString>("right");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<bool>("wrong");

    auto row = [](const char* name, int mode, int slot, const char* left, const char* sign,
                  const char* right, const char* answer, qint64 expected, bool wrong) {
        QTest::newRow(name) << mode << slot << QString::fromUtf8(left) << QString::fromUtf8(sign)
                            << QString::fromUtf8(right) << QString::fromUtf8(answer) << expected
                            << wrong;
    };
    row("add right", 0, 1, "12", "+", "30", "42", 42, false);
    row("add wrong", 0, 50, "12", "+", "30", "41", 42, true);
    // An empty box counts as wrong even when the expected result is 0; only a typed "0" passes, as
    // the next row shows.
    row("add empty box, expected 0", 0, 7, "0", "+", "0", "", 0, true);
    row("add zero typed, expected 0", 0, 7, "0", "+", "0", "0", 0, false);
    row("add empty box, expected not 0", 0, 8, "3", "+", "4", "", 7, true);
    // Addition mode follows the sign shown in the slot, so a "-" label makes the key 9 − 4 = 5.
    row("add slot showing minus subtracts", 0, 9, "9", "-", "4", "5", 5, false);
    row("add slot showing minus, sum typed", 0, 10, "9", "-", "4", "13", 5, true);
    // The key holds 64-bit values, so 2147483647 + 1 is keyed as 2147483648 rather than wrapping.
    row("add beyond 32 bits", 0, 11, "2147483647", "+", "1", "2147483648", 2147483648LL, false);
    // Full-width digits such as "４２" are read as 42, and the full-width minus is accepted two rows
    // below.
    row("add full-width answer", 0, 12, "12", "+", "30", "４２", 42, false);
    // A typed fraction is not cut: "14.9" does not match 14 and is marked wrong.
    row("add fraction cut to the sum", 0, 12, "7", "+", "7", "14.9", 14, true);
    row("add blank-only answer", 0, 13, "7", "-", "7", "   ", 0, true);
    row("subtract to zero, empty box", 1, 13, "7", "-", "7", "", 0, true);
    row("subtract to zero, letters", 1, 13, "7", "-", "7", "abc", 0, true);
    row("subtract to zero typed", 1, 13, "7", "-", "7", "0", 0, false);
    row("subtract below zero", 1, 14, "5", "-", "9", "-4", -4, false);
    row("subtract full-width minus", 1, 15, "5", "-", "9", "－４", -4, false);
    row("subtract wrong", 1, 16, "5", "-", "9", "4", -4, true);
    row("subtract slot showing plus adds", 1, 16, "5", "+", "9", "14", 14, false);
    row("mixed plus adds", 2, 17, "8", "+", "5", "13", 13, false);
    row("mixed minus subtracts", 2, 18, "8", "-", "5", "3", 3, false);
    row("mixed minus, sum typed", 2, 19, "8", "-", "5", "13", 3, true);
    // In mixed +− only an exact "+" adds. An empty label, "+ " with a trailing blank and the
    // full-width "＋" all subtract, giving 8 − 5 = 3.
    row("mixed empty label subtracts", 2, 20, "8", "", "5", "3", 3, false);
    row("mixed plus with a blank subtracts", 2, 21, "8", "+ ", "5", "3", 3, false);
    row("mixed full-width plus subtracts", 2, 22, "8", "＋", "5", "3", 3, false);
    row("multiply right", 3, 23, "12", "×", "11", "132", 132, false);
    row("multiply 70000 by 70000", 3, 24, "70000", "×", "70000", "4900000000", 4900000000LL, false);
    // 70000 × 70000 = 4900000000; its low 32 bits are 4900000000 − 4294967296 = 605032704, and
    // typing that is wrong.
    row("multiply 70000 by 70000, low 32 bits typed", 3, 25, "70000", "×", "70000", "605032704",
        4900000000LL, true);
    row("multiply 70000 by 70000, full-width", 3, 26, "70000", "×", "70000", "４９００００００００",
        4900000000LL, false);
    row("multiply slot showing divide divides", 3, 27, "6", "÷", "3", "2", 2, false);
    row("multiply wrong", 3, 28, "6", "×", "3", "2", 18, true);
    row("multiply by 0, empty box", 3, 28, "6", "×", "0", "", 0, true);
    row("divide 7 by 2", 4, 29, "7", "÷", "2", "3", 3, false);
    row("divide 7 by 2, quotient with its fraction", 4, 29, "7", "÷", "2", "3.5", 3, true);
    // Division cuts toward zero: −7 ÷ 2 is keyed as −3, and the rounded-down −4 is wrong.
    row("divide -7 by 2", 4, 30, "-7", "÷", "2", "-3", -3, false);
    row("divide -7 by 2, rounded down typed", 4, 31, "-7", "÷", "2", "-4", -3, true);
    // A zero divisor, and an empty divisor label, key the answer as 0 rather than failing the
    // check.
    row("divide by 0", 4, 32, "7", "÷", "0", "0", 0, false);
    row("divide 0 by 0, empty box", 4, 33, "0", "÷", "0", "", 0, true);
    row("divide by an empty label", 4, 34, "7", "÷", "", "0", 0, false);
    row("divide by 0, dividend typed", 4, 35, "7", "÷", "0", "7", 0, true);
    row("divide slot showing times multiplies", 4, 36, "8", "×", "2", "16", 16, false);
    row("mixed times multiplies", 5, 37, "8", "×", "2", "16", 16, false);
    row("mixed divide sign divides", 5, 38, "8", "÷", "2", "4", 4, false);
    // In mixed ×÷ only an exact "×" multiplies. The letter x and an empty label divide, giving 8 ÷
    // 2 = 4.
    row("mixed letter x divides", 5, 39, "8", "x", "2", "4", 4, false);
    row("mixed empty label divides", 5, 40, "8", "", "2", "4", 4, false);
    row("mixed times, quotient typed", 5, 41, "8", "×", "2", "4", 16, true);
    row("mixed divide by 0", 5, 42, "8", "÷", "0", "0", 0, false);
    row("mixed times beyond 32 bits", 5, 43, "70000", "×", "70000", "4900000000", 4900000000LL,
        false);
}

void TestMark::markingOneSlot() {
    QFETCH(int, mode);
    QFETCH(int, slot);
    QFETCH(QString, left);
    QFETCH(QString, sign);
    QFETCH(QString, right);
    QFETCH(QString, answer);
    QFETCH(qint64, expected);
    QFETCH(bool, wrong);

    TestApp app;
    MainWindow& w = *app.window;
    fillSheet(w, OperationMode(mode));
    setSlot(w, slot, left, sign, right, answer);
    const QStringList textsBefore = sheetTexts(w);

    CheckAnswers(w);

    // The expected key is this row's result in the chosen slot and the filler answer everywhere
    // else.
    QList<qint64> key;
    for (int q = 1; q <= SlotCount; ++q)
        key << (q == slot ? expected : Fillers[mode].answer(q + 1));
    QCOMPARE(w.state.answerKey, key);
    QCOMPARE(w.state.wrongCount, wrong ? 1 : 0);
    QCOMPARE(shownFrames(w), wrong ? QList<int>{slot} : QList<int>{});
    // Each check plays exactly one clip: FewWrong for the single wrong slot, NoneWrong when all
    // slots are right.
    QCOMPARE(app.clips->played, std::vector<Clip>{wrong ? Clip::FewWrong : Clip::NoneWrong});
    QCOMPARE(sheetTexts(w), textsBefore);
    // The ring stays behind its answer box, whatever the mode does to it.
    const QObjectList& siblings = w.controls.questionGroup->children();
    // A frame that comes earlier in the group's child list sits lower in stacking order, so it is
    // drawn beneath its answer box.
    QVERIFY(siblings.indexOf(w.grid.wrongFrames[slot - 1]) <
            siblings.indexOf(w.grid.answerBoxes[slot - 1]));
}

// The first `wrong` slots are left unanswered; the button is pressed twice.
void TestMark::clipFollowsWrongCount_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<Clip>("clip");

    // The rows put the clip boundary between five and six wrong: 1 to 5 give FewWrong, 6 or more
    // give ManyWrong, and 0 gives NoneWrong.
    QTest::newRow("none wrong") << 0 << 0 << Clip::NoneWrong;
    QTest::newRow("one wrong") << 1 << 1 << Clip::FewWrong;
    QTest::newRow("five wrong") << 3 << 5 << Clip::FewWrong;
    QTest::newRow("six wrong") << 4 << 6 << Clip::ManyWrong;
    QTest::newRow("all fifty wrong") << 2 << 50 << Clip::ManyWrong;
    QTest::newRow("all fifty wrong, multiplication") << 3 << 50 << Clip::ManyWrong;
}

void TestMark::clipFollowsWrongCount() {
    QFETCH(int, mode);
    QFETCH(int, wrong);
    QFETCH(Clip, clip);

    TestApp app;
    MainWindow& w = *app.window;
    fillSheet(w, OperationMode(mode));
    QList<int> wrongSlots;
    for (int q = 1; q <= wrong; ++q) {
        // Clearing a box makes its slot wrong, because no filler answer is 0 and an empty box only
        // ever matches nothing.
        w.grid.answerBoxes[q - 1]->clear();
        wrongSlots << q;
    }

    w.controls.checkButton->click();
    QCOMPARE(w.state.wrongCount, wrong);
    QCOMPARE(shownFrames(w), wrongSlots);
    QCOMPARE(app.clips->played, std::vector<Clip>{clip});

    // A second press marks from scratch. The key keeps SlotCount entries rather than growing, the
    // count and frames repeat, and the same clip plays again.
    w.controls.checkButton->click();
    QCOMPARE(w.state.answerKey.size(), SlotCount);
    QCOMPARE(w.state.wrongCount, wrong);
    QCOMPARE(shownFrames(w), wrongSlots);
    QCOMPARE(app.clips->played, (std::vector<Clip>{clip, clip}));
}

void TestMark::secondCheckHidesEarlierFrames() {
    TestApp app;
    MainWindow& w = *app.window;
    fillSheet(w, OperationMode::Subtraction, false);
    setSlot(w, 1, "3", "-", "3", "0"); // the one answer typed, and right
    CheckAnswers(w);
    // Only slot 1 (3 − 3 = 0) is answered, so 49 slots are wrong, which is above the ManyWrong
    // threshold.
    QCOMPARE(w.state.wrongCount, SlotCount - 1);

    // Every slot answered right now except 7 and 31; editing an answer changes no frame.
    for (int q = 1; q <= SlotCount; ++q)
        if (q != 1) w.grid.answerBoxes[q - 1]->setText(QString::number(q));
    // Filler slot q asks (q+1) − 1 = q, so typing q is right. Slot 7 instead gets 0 and slot 31
    // gets −30, and both are wrong.
    w.grid.answerBoxes[6]->setText("0");
    w.grid.answerBoxes[30]->setText("-30");
    // Editing answers leaves the old frames shown; only the next check hides them.
    QCOMPARE(shownFrames(w).size(), SlotCount - 1);

    CheckAnswers(w);
    QCOMPARE(shownFrames(w), (QList<int>{7, 31}));
    QCOMPARE(w.state.wrongCount, 2);
    QCOMPARE(w.state.answerKey.size(), SlotCount);
    QCOMPARE(app.clips->played, (std::vector<Clip>{Clip::ManyWrong, Clip::FewWrong}));
}

// A wrong "+" answer takes the focus into its box, the last such slot keeping it; wrong "-"
// answers leave the focus where it was.
void TestMark::mixedAddSubFocus() {
    TestApp app;
    MainWindow& w = *app.window;
    // The window must be shown and active for focus changes to take effect and be read back.
    w.show();
    QApplication::setActiveWindow(&w);
    QVERIFY(QTest::qWaitForWindowActive(&w));
    fillSheet(w, OperationMode::MixedAddSubtract);
    for (int q : {5, 20, 33})
        setSlot(w, q, "10", "+", "4", "6");
    // Slot 40 holds the sum where 6 is expected, and slot 44 is empty; both are wrong "-" answers.
    setSlot(w, 40, "10", "-", "4", "14");
    setSlot(w, 44, "10", "-", "4", "");
    w.controls.rangeMin->setFocus();

    CheckAnswers(w);
    QCOMPARE(shownFrames(w), (QList<int>{5, 20, 33, 40, 44}));
    // answerBoxes[32] is slot 33, the last of the wrong "+" slots.
    QCOMPARE(QApplication::focusWidget(), w.grid.answerBoxes[32]);

    for (int q : {5, 20, 33})
        w.grid.answerBoxes[q - 1]->setText("14");
    w.controls.rangeMin->setFocus();
    CheckAnswers(w);
    QCOMPARE(shownFrames(w), (QList<int>{40, 44}));
    // With no wrong "+" slot left, the focus stays on rangeMin even though slots 40 and 44 are
    // still framed.
    QCOMPARE(QApplication::focusWidget(), w.controls.rangeMin);
}

void TestMark::checkBeforeAnyWorksheet_data() {
    QTest::addColumn<int>("mode");
    for (int mode = 0; mode < TwoNumberModeCount; ++mode)
        QTest::addRow("mode %d", mode) << mode;
}

// Before the first sheet the slot tables name no control: every read is "", so every slot
// expects 0 and has no answer, which is wrong; yet no frame can be shown through the tables.
void TestMark::checkBeforeAnyWorksheet() {
    QFETCH(int, mode);
    TestApp app;
    MainWindow& w = *app.window;
    w.controls.modeTabs->setCurrentIndex(mode);
    // The typed 99 never reaches the key, because the unbuilt tables do not point at this box.
    w.grid.answerBoxes[0]->setText("99");
    const QStringList textsBefore = sheetTexts(w);

    CheckAnswers(w);
    QCOMPARE(w.state.answerKey, QList<qint64>(SlotCount, 0));
    QCOMPARE(w.state.wrongCount, SlotCount);
    QCOMPARE(shownFrames(w), QList<int>{});
    // The typed answer and the questions survive the check unchanged.
    QCOMPARE(sheetTexts(w), textsBefore);
    QCOMPARE(app.clips->played, std::vector<Clip>{Clip::ManyWrong});
}

void TestMark::modeOutsideTabsMarksNothing() {
    TestApp app;
    MainWindow& w = *app.window;
    fillSheet(w, OperationMode::Addition, false);
    CheckAnswers(w);
    const QList<qint64> key = w.state.answerKey;
    QCOMPARE(shownFrames(w).size(), SlotCount);

    {
        const QSignalBlocker quiet(w.controls.modeTabs);
        // Clearing the tabs with signals blocked leaves currentMode() empty without running any
        // tab handler.
        w.controls.modeTabs->clear();
    }
    QVERIFY(!w.currentMode());
    // With no mode, the check hides every frame but keeps the key and count from the earlier
    // check, and plays no clip; the single recorded clip is from the first check.
    CheckAnswers(w);
    QCOMPARE(shownFrames(w), QList<int>{});
    QCOMPARE(w.state.answerKey, key);
    QCOMPARE(w.state.wrongCount, SlotCount);
    QCOMPARE(app.clips->played, std::vector<Clip>{Clip::ManyWrong});
}

void TestMark::generatedSheetAnsweredRight_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("largest");
    QTest::addColumn<QString>("smallest");

    // The addition range sits near the 32-bit limit so that its sums pass 2147483647. The
    // multiplication range has a min of 70000, so its products can pass it too.
    QTest::newRow("addition near the 32-bit limit") << 0 << "2147483647"
                                                    << "2000000000";
    QTest::newRow("subtraction") << 1 << "100"
                                 << "0";
    QTest::newRow("mixed add and subtract") << 2 << "1000"
                                            << "0";
    QTest::newRow("multiplication beyond 32 bits") << 3 << "2000000000"
                                                   << "70000";
    QTest::newRow("division") << 4 << "1000"
                              << "20";
    QTest::newRow("mixed multiply and divide") << 5 << "1000"
                                               << "20";
}

// A generated sheet answered with results worked out here is marked all right; one answer
// changed afterwards is the only frame.
void TestMark::generatedSheetAnsweredRight() {
    QFETCH(int, mode);
    QFETCH(QString, largest);
    QFETCH(QString, smallest);

    TestApp app;
    MainWindow& w = *app.window;
    MainControls& c = w.controls;
    GridControls& g = w.grid;
    c.modeTabs->setCurrentIndex(mode);
    c.rangeMax->setText(largest);
    c.rangeMin->setText(smallest);
    GenerateWorksheet(w);

    for (int q = 1; q <= SlotCount; ++q) {
        bool leftOk = false;
        bool rightOk = false;
        // toLongLong fails on anything but a plain integer, and the failing slot is named in the
        // message.
        const qint64 a = g.operandLabels[2 * q - 2]->text().toLongLong(&leftOk);
        const qint64 b = g.operandLabels[2 * q - 1]->text().toLongLong(&rightOk);
        QVERIFY2(leftOk && rightOk, qPrintable(QStringLiteral("slot %1").arg(q)));
        const QString sign = g.operatorLabels[q - 1]->text();
        // referenceAnswer works out each result independently of the checking code.
        g.answerBoxes[q - 1]->setText(
            QString::number(referenceAnswer(OperationMode(mode), sign, a, b)));
    }
    CheckAnswers(w);
    QCOMPARE(w.state.wrongCount, 0);
    QCOMPARE(shownFrames(w), QList<int>{});

    // Each mode changes a different slot (3, 10, 17, 24, 31, 38), all within the 50 slots.
    const int slot = 3 + 7 * mode;
    QLineEdit* box = g.answerBoxes[slot - 1];
    box->setText(QString::number(box->text().toLongLong() + 1));
    CheckAnswers(w);
    QCOMPARE(shownFrames(w), QList<int>{slot});
    QCOMPARE(app.clips->played, (std::vector<Clip>{Clip::NoneWrong, Clip::FewWrong}));
}

void TestMark::wrongExpressionIsFramed_data() {
    QTest::addColumn<int>("slot");
    QTest::newRow("first slot") << 1;
    QTest::newRow("last slot") << SlotCount;
}

// A 综合运算 sheet in the expression area, answered right but for one slot: that slot, and only
// it, is framed, wherever it stands.
void TestMark::wrongExpressionIsFramed() {
    QFETCH(int, slot);
    TestApp app;
    MainWindow& w = *app.window;
    w.controls.modeTabs->setCurrentIndex(int(OperationMode::Combined));
    // Only max is set here, so min keeps the window's starting text.
    w.controls.rangeMax->setText(QStringLiteral("20"));
    w.controls.generateButton->click();
    QVERIFY(!w.controls.expressionGroup->isHidden());
    for (int q = 1; q <= SlotCount; ++q) {
        // The expression-area controls are found by their object names, not through the slot
        // tables.
        const auto* label = w.findChild<QLabel*>(QStringLiteral("标签_综合%1").arg(q));
        auto* box = w.findChild<QLineEdit*>(QStringLiteral("编辑框_综合%1").arg(q));
        QVERIFY(label && box);
        // expectedAnswer parses the expression label itself, and a label it cannot parse fails
        // with its text.
        const auto answer = expectedAnswer(label->text());
        QVERIFY2(answer, qPrintable(label->text()));
        box->setText(QString::number(answer->value + (q == slot ? 1 : 0)));
    }
    w.controls.checkButton->click();
    for (int q = 1; q <= SlotCount; ++q) {
        const auto* frame = w.findChild<QLabel*>(QStringLiteral("图片框_综合错题%1").arg(q));
        QVERIFY(frame);
        QCOMPARE(frame->isHidden(), q != slot);
    }
    QCOMPARE(w.state.wrongCount, 1);
    QCOMPARE(app.clips->played, std::vector<Clip>{Clip::FewWrong});
}

void TestMark::clipResources_data() {
    QTest::addColumn<Clip>("clip");
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("length");

    // Each expected length is the clip's whole file size in bytes, header included.
    QTest::newRow("none wrong") << Clip::NoneWrong << ":/clips/clip_none_wrong.wav"
                                << qint64(79086);
    QTest::newRow("few wrong") << Clip::FewWrong << ":/clips/clip_few_wrong.wav" << qint64(105968);
    QTest::newRow("many wrong") << Clip::ManyWrong << ":/clips/clip_many_wrong.wav"
                                << qint64(81328);
}

// Each clip is a canonical 44-byte-header PCM file, 16 kHz mono 16-bit, nothing after the data,
// the player asks for exactly that resource, and the sound effect behind it can load it.
void TestMark::clipResources() {
    QFETCH(Clip, clip);
    QFETCH(QString, path);
    QFETCH(qint64, length);

    // The player's URL is the resource path with the "qrc" scheme added in front.
    QCOMPARE(clipSource(clip), QUrl(QStringLiteral("qrc") + path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QCOMPARE(qint64(bytes.size()), length);

    const char* b = bytes.constData();
    auto u16 = [b](int at) { return qFromLittleEndian<quint16>(b + at); };
    auto u32 = [b](int at) { return qFromLittleEndian<quint32>(b + at); };
    QCOMPARE(bytes.mid(0, 4), QByteArray("RIFF"));
    // The RIFF size field counts everything after its first 8 bytes, so it must be the file length
    // minus 8.
    QCOMPARE(qint64(u32(4)), length - 8);
    QCOMPARE(bytes.mid(8, 8), QByteArray("WAVEfmt "));
    QCOMPARE(u32(16), 16u);
    QCOMPARE(u16(20), quint16(1));  // PCM
    QCOMPARE(u16(22), quint16(1));  // mono
    QCOMPARE(u32(24), 16000u);      // samples per second
    // Byte rate = 16000 samples × 1 channel × 2 bytes = 32000, and block alignment = 1 channel × 2
    // bytes = 2.
    QCOMPARE(u32(28), 32000u);      // bytes per second
    QCOMPARE(u16(32), quint16(2));  // block alignment
    QCOMPARE(u16(34), quint16(16)); // bits per sample
    QCOMPARE(bytes.mid(36, 4), QByteArray("data"));
    // A data size of length − 44 means the samples run to the end of the file with no chunk after
    // them.
    QCOMPARE(qint64(u32(40)), length - 44);

    // Qt Multimedia reads it from that URL, audio device or not.
    QSoundEffect effect;
    effect.setSource(clipSource(clip));
    // QTRY_COMPARE polls while processing events, up to its default timeout, since loading
    // finishes asynchronously.
    QTRY_COMPARE(effect.status(), QSoundEffect::Ready);
}

// Here there is no audio device: the real player must neither wait nor disturb the check.
void TestMark::realPlayerNeverWaits() {
    TestApp app;
    MainWindow& w = *app.window;
    // This replaces the test's recording player with the real one.
    w.platform.clips = makeSoundEffectPlayer();
    // The player's Qt Multimedia side is a module of its own, found beside the program.
    QPluginLoader module(soundModulePath());
    // If the module at soundModulePath does not load as a ClipPlayerPlugin, the loader's error
    // string is printed.
    QVERIFY2(qobject_cast<ClipPlayerPlugin*>(module.instance()), qPrintable(module.errorString()));
    fillSheet(w, OperationMode::Multiplication);
    // Clearing box 3 (slot 4) leaves exactly one wrong slot, so every check expects frame 4 and a
    // count of 1.
    w.grid.answerBoxes[3]->clear();

    QElapsedTimer clock;
    clock.start();
    for (int press = 0; press < 3; ++press)
        CheckAnswers(w);
    for (Clip clip : {Clip::NoneWrong, Clip::FewWrong, Clip::ManyWrong, Clip::FewWrong})
        w.platform.clips->play(clip);
    // Three checks plus four direct plays must all finish within 2 seconds.
    QVERIFY2(clock.elapsed() < 2000, "playing a clip waited for it");
    // Processing events lets any queued player work run before the state is read back.
    QCoreApplication::processEvents();

    QCOMPARE(shownFrames(w), QList<int>{4});
    QCOMPARE(w.state.wrongCount, 1);
    // No message box may have been raised along the way.
    QVERIFY(app.messages->texts.isEmpty());
}

QTEST_MAIN(TestMark)
#include "tst_mark.moc"
