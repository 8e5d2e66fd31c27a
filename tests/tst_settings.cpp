/*
 * Drives the main window through a TestApp fixture to check what a change of operation tab, an
 * edit of the range boxes, the row-by-row reveal and text in the last answer box do to captions,
 * visibility, positions and the two timers. Each test builds its own TestApp, sets widgets and
 * timer periods directly to stand for an earlier state, makes one change, then compares the
 * results. Message boxes go through app.messages, which records titles and texts and runs
 * whileOpen while a box is open; one test swaps in the real platform's boxes instead. Timers are
 * read and set through period and setPeriod, where a period of 0 means the timer is not running.
 */
#include "test_app.h"

#include "app/worksheet_routines.h"
#include "settings/settings_handlers.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTest>

namespace {

// Uses isHidden rather than isVisible because most tests never show the window, and isVisible is
// false for every child of a hidden window, while isHidden reflects only the widget's own show or
// hide.
bool shown(const QWidget* widget) {
    return !widget->isHidden();
}

// The state a passed range gate leaves: the reveal timer running and the cover just above the
// first row.
void startReveal(MainWindow& window) {
    setPeriod(window.revealTimer, 500);
    window.controls.cover->move(0, 68);
}

// Tests that compare QApplication::focusWidget call this first, because focus is only reported
// within a shown, active window.
void showActive(MainWindow& window) {
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// The band one grid row takes up, in window coordinates.
QRect rowBand(const MainWindow& window, int row) {
    const GridControls& g = window.grid;
    QRect band;
    // Row r holds slots 4r+1 to 4r+4, capped at SlotCount, and slot q uses operand labels 2q-2 and
    // 2q-1 counted from zero. For row 12 the loop covers only slots 49 and 50, since SlotCount is
    // 50.
    for (int q = 4 * row + 1; q <= std::min(4 * row + 4, SlotCount); ++q) {
        const QWidget* parts[] = {g.operandLabels[2 * q - 2], g.operatorLabels[q - 1],
                                  g.operandLabels[2 * q - 1], g.answerBoxes[q - 1],
                                  g.wrongFrames[q - 1]};
        for (const QWidget* part : parts)
            band |= QRect(part->mapTo(&window, QPoint(0, 0)), part->size());
    }
    return band;
}

// Thirteen rows of four slots reach slot 52, so the last row holds only slots 49 and 50.
constexpr int RowCount = 13;

} // namespace

// Each private slot is one test; a slot ending in _data supplies the rows QTest runs its namesake
// once for.
class SettingsTest final : public QObject {
    Q_OBJECT

private slots:
    void captionsFollowTheTab_data();
    void captionsFollowTheTab();
    void tabChangeBeforeAnyWorksheet();
    void tabChangeAfterCheckedWorksheet();

    void validateRange_data();
    void validateRange();
    void typingARangeBlinksUntilTheOtherBoxChanges();
    void narrowTestReadsTheRangeAfterTheFirstBox();
    void realMessageBoxesLetTimersTick();

    void revealUncoversOneRowPerTick();
    void tabChangeRestartsARunningReveal();
    void revealRunsOnItsTimer();

    void lastAnswerShowsCheckButton_data();
    void lastAnswerShowsCheckButton();
};

void SettingsTest::captionsFollowTheTab_data() {
    QTest::addColumn<QList<int>>("tabs");
    QTest::addColumn<QString>("maxCaption");
    QTest::addColumn<QString>("minCaption");

    const QString largest = QStringLiteral("最大数值：");
    const QString smallest = QStringLiteral("最小数值：");
    // Each row sets the listed tab indices in turn. Only the last decides the captions, while an
    // earlier index from another tab checks that its captions are replaced rather than kept.
    QTest::newRow("back to addition") << QList<int>{5, 0} << largest << smallest;
    QTest::newRow("subtraction after multiplication") << QList<int>{3, 1} << largest << smallest;
    QTest::newRow("mixed addition") << QList<int>{4, 2} << largest << smallest;
    QTest::newRow("multiplication")
        << QList<int>{3} << QStringLiteral("最大被乘数：") << QStringLiteral("最小乘数：");
    QTest::newRow("division") << QList<int>{4} << QStringLiteral("最大被除数：")
                              << QStringLiteral("最大除数：");
    QTest::newRow("mixed multiplication after division")
        << QList<int>{4, 5} << QStringLiteral("最大被乘/除数：") << QStringLiteral("最大乘/除数：");
}

void SettingsTest::captionsFollowTheTab() {
    QFETCH(QList<int>, tabs);
    QFETCH(QString, maxCaption);
    QFETCH(QString, minCaption);
    TestApp app;
    MainControls& c = app.window->controls;
    // Geometries are taken before any tab change, so the last two comparisons show the captions
    // change text without the labels moving or resizing.
    const QRect maxGeometry = c.labelMax->geometry();
    const QRect minGeometry = c.labelMin->geometry();

    for (int tab : tabs)
        c.modeTabs->setCurrentIndex(tab);

    QCOMPARE(c.labelMax->text(), maxCaption);
    QCOMPARE(c.labelMin->text(), minCaption);
    QCOMPARE(c.labelMax->geometry(), maxGeometry);
    QCOMPARE(c.labelMin->geometry(), minGeometry);
}

void SettingsTest::tabChangeBeforeAnyWorksheet() {
    TestApp app;
    MainWindow& w = *app.window;
    MainControls& c = w.controls;
    GridControls& g = w.grid;
    // Whatever the group boxes showed before, the question group is the one left shown.
    c.expressionGroup->show();
    c.questionGroup->hide();
    // A copy of the whole state, so the slot tables can be compared after the tab change.
    const WorksheetState before = app.state;

    c.modeTabs->setCurrentIndex(3);

    // A tab change puts the cover back at y 52, above the 68 that startReveal uses for a passed
    // range gate.
    QCOMPARE(c.cover->pos(), QPoint(0, 52));
    QVERIFY(shown(c.questionGroup));
    QVERIFY(!shown(c.expressionGroup));
    QVERIFY(!shown(c.checkButton));
    QVERIFY(!shown(c.printButton));
    for (int q = 1; q <= SlotCount; ++q) {
        QVERIFY2(g.answerBoxes[q - 1]->text().isEmpty(), qPrintable(QString::number(q)));
        QVERIFY2(!shown(g.wrongFrames[q - 1]), qPrintable(QString::number(q)));
    }
    // Nothing was revealing, so the tab change leaves the reveal timer stopped;
    // tabChangeRestartsARunningReveal covers the running case.
    QCOMPARE(period(w.revealTimer), 0);
    QCOMPARE(period(w.blinkTimer), 0);
    // A tab change raises no range warning of its own.
    QVERIFY(app.messages->texts.isEmpty());
    // The slot tables are filled only by a generation.
    QCOMPARE(app.state.answerBoxes, before.answerBoxes);
    QCOMPARE(app.state.wrongFrames, before.wrongFrames);
}

void SettingsTest::tabChangeAfterCheckedWorksheet() {
    TestApp app;
    MainWindow& w = *app.window;
    MainControls& c = w.controls;
    GridControls& g = w.grid;
    c.rangeMax->setText(QStringLiteral("20"));
    c.rangeMin->setText(QStringLiteral("3"));
    // A finished reveal, a range warning still blinking, every answer typed, three marked wrong.
    c.cover->move(0, 656);
    c.printButton->show();
    // A period of 500 with both frames shown is the state a blinking range warning leaves. The
    // cover was just put at 656, which is 68 + 42 * 14, where a full reveal ends.
    setPeriod(w.blinkTimer, 500);
    c.rangeFrameMax->show();
    c.rangeFrameMin->show();
    // Operand k gets the text k + 3, so the later loop can tell that each label kept its own
    // question.
    for (int k = 1; k <= OperandCount; ++k)
        g.operandLabels[k - 1]->setText(QString::number(k + 3));
    for (int q = 1; q <= SlotCount; ++q)
        g.answerBoxes[q - 1]->setText(QString::number(q));
    // The check button came on from box 50's text change; lastAnswerShowsCheckButton shows it
    // depends on that box alone.
    QVERIFY(shown(c.checkButton));
    for (int q : {3, 17, 50})
        g.wrongFrames[q - 1]->show();

    c.modeTabs->setCurrentIndex(4);

    QCOMPARE(c.cover->pos(), QPoint(0, 52));
    QVERIFY(!shown(c.checkButton));
    QVERIFY(!shown(c.printButton));
    for (int q = 1; q <= SlotCount; ++q) {
        QVERIFY2(g.answerBoxes[q - 1]->text().isEmpty(), qPrintable(QString::number(q)));
        QVERIFY2(!shown(g.wrongFrames[q - 1]), qPrintable(QString::number(q)));
    }
    // The old questions stay behind the cover; the range and its warning are left alone.
    for (int k = 1; k <= OperandCount; ++k)
        QCOMPARE(g.operandLabels[k - 1]->text(), QString::number(k + 3));
    QCOMPARE(c.rangeMax->text(), QStringLiteral("20"));
    QCOMPARE(c.rangeMin->text(), QStringLiteral("3"));
    QCOMPARE(period(w.blinkTimer), 500);
    QVERIFY(shown(c.rangeFrameMax) && shown(c.rangeFrameMin));
    // The earlier reveal had finished, so the tab change starts no new one.
    QCOMPARE(period(w.revealTimer), 0);
    QVERIFY(app.messages->texts.isEmpty());
}

void SettingsTest::validateRange_data() {
    QTest::addColumn<bool>("editMax");
    QTest::addColumn<QString>("other");        // the other box's text, already there
    QTest::addColumn<bool>("blinkingBefore");  // an earlier warning left the frames blinking
    QTest::addColumn<QString>("typed");        // the edited box's new text
    QTest::addColumn<QStringList>("messages"); // in the order shown
    QTest::addColumn<bool>("blinkingAfter");
    QTest::addColumn<bool>("framesShownAfter");

    const QString bad = RangeWarning::BadRange;
    const QString narrow = RangeWarning::NarrowRange;
    const QStringList both{bad, narrow};
    const QStringList none;
    const QString zero = QStringLiteral("0");

    // An emptied max against a min of 0 gets both warnings, in the same order as the equal pairs
    // below.
    QTest::newRow("max emptied against 0") << true << zero << false << "" << both << true << false;
    QTest::newRow("max 5 against 5") << true << "5" << true << "5" << both << true << false;
    QTest::newRow("min 5 against 5") << false << "5" << false << "5" << both << true << false;
    QTest::newRow("min 8 above max 3") << false << "3" << false << "8" << both << true << false;
    QTest::newRow("spread 4") << true << "3" << false << "7" << none << false << false;
    // A spread of 3.99 is only narrow while 4 passes, so the narrow limit lies between them; a
    // spread of 1e-7 is bad as well.
    QTest::newRow("spread 3.99") << true << zero << false << "3.99" << QStringList{narrow} << true
                                 << false;
    QTest::newRow("spread 1e-7") << true << zero << false << "0.0000001" << both << true << false;
    // Spread 2^32 + 2 passes, so the spread is not cut to 32 bits, where it would be 2 and narrow.
    QTest::newRow("spread 2^32 + 2")
        << true << zero << false << "4294967298" << none << false << false;
    // With a good range typed into min, a running blink goes on only when max holds exactly the
    // text "0". The next rows show that "", "00", "0.0" and " 0" all stop it, so the test is on
    // the text, not on its value.
    QTest::newRow("other 0 keeps blinking")
        << false << zero << true << "-10" << none << true << true;
    QTest::newRow("other empty stops blinking")
        << false << "" << true << "-10" << none << false << false;
    QTest::newRow("other 00 stops blinking")
        << false << "00" << true << "-10" << none << false << false;
    QTest::newRow("other 0.0 stops blinking")
        << false << "0.0" << true << "-10" << none << false << false;
    QTest::newRow("other blank 0 stops blinking")
        << false << " 0" << true << "-10" << none << false << false;
    // Max "00" and min 1 make a reversed range: both warnings come again and the blink runs, but
    // the frames start hidden, as a fresh warning leaves them.
    QTest::newRow("other 00 restarts from hidden frames")
        << false << "00" << true << "1" << both << true << false;
}

// The first box runs an event loop of its own, so the narrow test reads the boxes again after
// it: a range made good meanwhile raises no second warning.
void SettingsTest::narrowTestReadsTheRangeAfterTheFirstBox() {
    TestApp app;
    MainWindow& w = *app.window;
    MainControls& c = w.controls;
    c.rangeMax->setText(QStringLiteral("10"));
    // Setting max to 10 may already have warned against the starting min; clearing keeps only the
    // min edit's messages.
    app.messages->texts.clear();
    // During the first box the range becomes 100 and 0 behind signal blockers, so these writes
    // start no validation of their own; clearing whileOpen makes it run once.
    app.messages->whileOpen = [&] {
        const QSignalBlocker quietMax(c.rangeMax);
        const QSignalBlocker quietMin(c.rangeMin);
        c.rangeMax->setText(QStringLiteral("100"));
        c.rangeMin->setText(QStringLiteral("0"));
        app.messages->whileOpen = nullptr;
    };
    // Min 12 above max 10 raises the bad-range box; the boxes read afterwards hold 100 and 0, wide
    // enough, so no narrow box follows.
    c.rangeMin->setText(QStringLiteral("12"));
    QCOMPARE(app.messages->texts, QStringList{RangeWarning::BadRange});
}

void SettingsTest::validateRange() {
    QFETCH(bool, editMax);
    QFETCH(QString, other);
    QFETCH(bool, blinkingBefore);
    QFETCH(QString, typed);
    QFETCH(QStringList, messages);
    QFETCH(bool, blinkingAfter);
    QFETCH(bool, framesShownAfter);

    TestApp app;
    MainWindow& w = *app.window;
    MainControls& c = w.controls;
    // Shown and active, so the focus comparison after the edit counts.
    showActive(w);
    QLineEdit* edited = editMax ? c.rangeMax : c.rangeMin;
    QLineEdit* otherBox = editMax ? c.rangeMin : c.rangeMax;
    {
        // Blocked, so setting the other box cannot warn or touch the blink before the edit under
        // test.
        const QSignalBlocker quiet(otherBox);
        otherBox->setText(other);
    }
    // Stands for an earlier warning's state: blinking at 500 with both frames shown.
    if (blinkingBefore) {
        setPeriod(w.blinkTimer, 500);
        c.rangeFrameMax->show();
        c.rangeFrameMin->show();
    }
    QList<int> blinkWhileOpen;
    // Logs the blink period once per open box, for the loop after the edit.
    app.messages->whileOpen = [&] { blinkWhileOpen << period(w.blinkTimer); };
    edited->setFocus();

    edited->setText(typed);

    QCOMPARE(app.messages->texts, messages);
    for (const QString& title : std::as_const(app.messages->titles))
        QCOMPARE(title, RangeWarning::Title);
    // The first warning already blinks while the second is open.
    for (qsizetype i = 1; i < blinkWhileOpen.size(); ++i)
        QCOMPARE(blinkWhileOpen[i], 500);
    QCOMPARE(period(w.blinkTimer), blinkingAfter ? 500 : 0);
    QCOMPARE(shown(c.rangeFrameMax), framesShownAfter);
    QCOMPARE(shown(c.rangeFrameMin), framesShownAfter);
    // After any warning the focus goes to the max box, whichever box was edited; with no warning
    // it stays in the edited box.
    QCOMPARE(QApplication::focusWidget(), messages.isEmpty() ? edited : c.rangeMax);
    // The warnings leave both texts as they were typed.
    QCOMPARE(edited->text(), typed);
    QCOMPARE(otherBox->text(), other);
}

void SettingsTest::typingARangeBlinksUntilTheOtherBoxChanges() {
    TestApp app;
    MainWindow& w = *app.window;
    MainControls& c = w.controls;
    showActive(w);

    c.rangeMax->setFocus();
    // Selecting everything first makes the key click replace the box's text with "1".
    c.rangeMax->selectAll();
    QTest::keyClick(c.rangeMax, Qt::Key_1);
    QCOMPARE(app.messages->texts, QStringList{RangeWarning::NarrowRange});
    QCOMPARE(QApplication::focusWidget(), c.rangeMax);
    QCOMPARE(period(w.blinkTimer), 500);
    // The frames come on at the first tick of the blink timer, then toggle together.
    QVERIFY(!shown(c.rangeFrameMax) && !shown(c.rangeFrameMin));
    // Waits for the blink timer's first tick, within QTRY_VERIFY's default timeout.
    QTRY_VERIFY(shown(c.rangeFrameMax));
    QVERIFY(shown(c.rangeFrameMin));
    // Each direct BlinkRangeFrames call toggles both frames together: off, then on again.
    for (bool on : {false, true}) {
        BlinkRangeFrames(w);
        QCOMPARE(shown(c.rangeFrameMax), on);
        QCOMPARE(shown(c.rangeFrameMin), on);
    }

    // Max becomes 10; another edit of the same box that gives a good range warns nothing more and
    // leaves the blink running.
    QTest::keyClick(c.rangeMax, Qt::Key_0);
    QCOMPARE(c.rangeMax->text(), QStringLiteral("10"));
    QCOMPARE(app.messages->texts.size(), 1);
    QCOMPARE(period(w.blinkTimer), 500);

    c.rangeMin->setFocus();
    c.rangeMin->selectAll();
    // An edit of the other box to a good range, 10 and 2, stops the blink, hides both frames and
    // keeps the focus in min.
    QTest::keyClick(c.rangeMin, Qt::Key_2);
    QCOMPARE(app.messages->texts.size(), 1);
    QCOMPARE(period(w.blinkTimer), 0);
    QVERIFY(!shown(c.rangeFrameMax) && !shown(c.rangeFrameMin));
    QCOMPARE(QApplication::focusWidget(), c.rangeMin);
}

void SettingsTest::realMessageBoxesLetTimersTick() {
    TestApp app;
    MainWindow& w = *app.window;
    MainControls& c = w.controls;
    // Real message boxes run their own event loops, so the reveal and blink timers can fire while
    // one is open.
    app.platform.messages = std::move(realPlatform().messages);
    startReveal(w);

    // Plays the user: each box stays open until the timers have visibly done something in its
    // event loop (the cover moved during the first, the frames blinked during the second).
    QStringList seen;
    QList<bool> tickedWhileOpen;
    QElapsedTimer openFor;
    // Acts as the user: polls every 10 ms for the active modal box.
    QTimer user;
    user.callOnTimeout(&user, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // On first sight a box is tagged with the "seen" property, its title and text are logged
        // and its open time starts; the box stays open.
        if (!box->property("seen").toBool()) {
            box->setProperty("seen", true);
            seen << box->windowTitle() + QLatin1Char('|') + box->text();
            QCOMPARE(box->icon(), QMessageBox::Information);
            openFor.start();
            return;
        }
        // The first box counts as ticked once the cover has moved below 68, the second once the
        // max frame has blinked on.
        const bool ticked = seen.size() == 1 ? c.cover->y() > 68 : shown(c.rangeFrameMax);
        // The five-second cap closes a box even without a tick, so the test fails on
        // tickedWhileOpen instead of hanging.
        if (ticked || openFor.elapsed() > 5000) {
            tickedWhileOpen << ticked;
            box->button(QMessageBox::Ok)->click();
        }
    });
    user.start(10);

    // setText returns only after the user timer has closed both modal boxes.
    c.rangeMax->setText(QString());

    const QString title = RangeWarning::Title + QLatin1Char('|');
    QCOMPARE(seen,
             (QStringList{title + RangeWarning::BadRange, title + RangeWarning::NarrowRange}));
    QCOMPARE(tickedWhileOpen, (QList<bool>{true, true}));
    // The blink started by the warnings goes on after both boxes close.
    QCOMPARE(period(w.blinkTimer), 500);
}

void SettingsTest::revealUncoversOneRowPerTick() {
    TestApp app;
    MainWindow& w = *app.window;
    MainControls& c = w.controls;
    startReveal(w);

    // Tick 0 checks the starting state; each later tick moves the cover 42 down, so tick 3 puts
    // its top at 194 with rows 0 to 2 above it.
    for (int tick = 0; tick <= 14; ++tick) {
        if (tick > 0) AdvanceCover(w);
        const int top = c.cover->y();
        QCOMPARE(top, 68 + 42 * tick);
        for (int row = 0; row < RowCount; ++row) {
            const QRect band = rowBand(w, row);
            const bool uncovered = row < tick;
            // An uncovered row ends above the cover's top; a covered one starts at or below it.
            QVERIFY2(uncovered ? band.bottom() < top : band.top() >= top,
                     qPrintable(QStringLiteral("tick %1, row %2").arg(tick).arg(row)));
        }
        // Thirteen rows need 13 ticks; the 14th, reaching 656, ends the reveal, so the print
        // button appears and the timer stops.
        const bool done = tick == 14;
        QCOMPARE(shown(c.printButton), done);
        QCOMPARE(period(w.revealTimer), done ? 0 : 500);
    }
    // Beyond the grid, the notice at the bottom of the question area is uncovered as well.
    QVERIFY(QRect(c.notice->mapTo(&w, QPoint(0, 0)), c.notice->size()).bottom() < c.cover->y());
}

void SettingsTest::tabChangeRestartsARunningReveal() {
    TestApp app;
    MainWindow& w = *app.window;
    MainControls& c = w.controls;
    // An earlier reveal finished and left the print button shown; a new one is half done.
    c.printButton->show();
    startReveal(w);
    // Six ticks put the cover at 68 + 42 * 6 = 320, partway through.
    for (int tick = 0; tick < 6; ++tick)
        AdvanceCover(w);

    // The tab change moves the cover back to 52, hides the print button left by the earlier reveal
    // and keeps the reveal timer running at 500.
    c.modeTabs->setCurrentIndex(2);
    QCOMPARE(c.cover->y(), 52);
    QVERIFY(!shown(c.printButton));
    QCOMPARE(period(w.revealTimer), 500);

    // From 52 the reveal takes 15 ticks: after 14 the cover is at 640, still short of the 656 that
    // ended it from 68, and after 15 it is at 682.
    for (int tick = 1; tick <= 15; ++tick) {
        AdvanceCover(w);
        QCOMPARE(c.cover->y(), 52 + 42 * tick);
        const bool done = tick == 15;
        QCOMPARE(shown(c.printButton), done);
        QCOMPARE(period(w.revealTimer), done ? 0 : 500);
    }
}

void SettingsTest::revealRunsOnItsTimer() {
    TestApp app;
    MainWindow& w = *app.window;
    MainControls& c = w.controls;
    startReveal(w);
    setPeriod(w.revealTimer, 10); // the same ticks, faster

    // With a period of 10 ms the whole reveal fits within QTRY_VERIFY's wait.
    QTRY_VERIFY(shown(c.printButton));
    QCOMPARE(c.cover->y(), 68 + 42 * 14);
    QCOMPARE(period(w.revealTimer), 0);
    // Waiting ten periods shows the stopped timer no longer moves the cover.
    QTest::qWait(100);
    QCOMPARE(c.cover->y(), 68 + 42 * 14);
}

void SettingsTest::lastAnswerShowsCheckButton_data() {
    QTest::addColumn<bool>("othersAnswered");
    QTest::addColumn<QStringList>("lastBoxTexts"); // what the user leaves in box 50, in order
    QTest::addColumn<bool>("clearedByProgram");    // then hidden and emptied by a reset
    QTest::addColumn<bool>("shown");

    // Any text change in box 50 shows the button, even a blank, a non-number, or text the user
    // typed and then deleted.
    QTest::newRow("a blank") << false << QStringList{" "} << false << true;
    QTest::newRow("not a number") << false << QStringList{"x"} << false << true;
    QTest::newRow("emptied by the user") << false << QStringList{"7", ""} << false << true;
    // Answering every box but box 50 leaves the button hidden.
    QTest::newRow("other boxes only") << true << QStringList{} << false << false;
    // A program reset that hides the button and empties box 50 does not bring the button back.
    QTest::newRow("emptied by a reset") << true << QStringList{"42"} << true << false;
}

void SettingsTest::lastAnswerShowsCheckButton() {
    QFETCH(bool, othersAnswered);
    QFETCH(QStringList, lastBoxTexts);
    QFETCH(bool, clearedByProgram);
    QFETCH(bool, shown);

    TestApp app;
    MainWindow& w = *app.window;
    MainControls& c = w.controls;
    GridControls& g = w.grid;
    if (othersAnswered) {
        // Fills boxes 1 to 49; box 50 is handled below.
        for (int q = 1; q < SlotCount; ++q)
            g.answerBoxes[q - 1]->setText(QStringLiteral("9"));
    }
    QLineEdit* last = g.answerBoxes[SlotCount - 1];
    for (const QString& text : std::as_const(lastBoxTexts))
        last->setText(text);
    if (clearedByProgram) {
        // Hidden first, so the final comparison shows that ClearAnswerBoxes itself does not show
        // it.
        c.checkButton->hide();
        ClearAnswerBoxes(w);
        QVERIFY(last->text().isEmpty());
    }
    // The global qualifier is needed because the fetched bool shown hides the helper function of
    // the same name.
    QCOMPARE(::shown(c.checkButton), shown);
}

// Runs every slot of SettingsTest inside a QApplication, which the widgets need.
QTEST_MAIN(SettingsTest)
#include "tst_settings.moc"
