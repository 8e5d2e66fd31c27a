// The pupil's record as the window keeps it: every "检查" recorded for the chosen pupil, marking
// that goes on whatever becomes of the record, and one warning where the pupil must know.

#include "generate/core/recipe_words.h"
#include "generate/core/sheet_code.h"
#include "generate/generate_worksheet.h"
#include "mark/check_answers.h"
#include "read_only_folder.h"
#include "record/core/unsaved_checks.h"
#include "record/record_store.h"
#include "record/record_writer.h"
#include "settings/settings_handlers.h"
#include "test_app.h"
#include "ui/mistake_book_window.h"
#include "ui/paper_sheet_dialog.h"
#include "ui/progress_plots.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

// A sheet of additions up to 20 on the window, uncovered to the end.
void setAndReveal(MainWindow& w) {
    w.controls.modeTabs->setCurrentIndex(0);
    w.controls.rangeMax->setText(QStringLiteral("20"));
    w.controls.rangeMin->setText(QStringLiteral("0"));
    GenerateWorksheet(w);
    while (period(w.revealTimer) > 0)
        AdvanceCover(w);
}

// Answers every slot right but those given, which get a wrong answer (or none at all).
void answerAllBut(MainWindow& w, const QList<int>& wrongSlots) {
    for (int q = 1; q <= SlotCount; ++q) {
        const qint64 right = pupilAnswer(w.state.sheet->questions[size_t(q - 1)]).value;
        w.grid.answerBoxes[q - 1]->setText(wrongSlots.contains(q)
                                               ? (q % 2 ? QString() : QString::number(right + 1))
                                               : QString::number(right));
    }
}

// "检查", and the record's writer waited for, so that what it saved can be read and what it told
// is seen.
void checkAndSave(MainWindow& w) {
    CheckAnswers(w);
    w.record.writer.flush();
}

QList<CheckRecord> recorded(const QString& folder) {
    RecordStore store(folder);
    QList<CheckRecord> checks;
    store.checks(checks);
    return checks;
}

QList<int> wrongSlotsOf(const CheckRecord& check) {
    QList<int> wrong;
    for (const AnsweredQuestion& a : check.answers)
        if (!a.right) wrong << a.slot;
    return wrong;
}

QList<int> shownFrames(const MainWindow& w) {
    QList<int> shown;
    for (int q = 1; q <= SlotCount; ++q)
        if (!w.grid.wrongFrames[q - 1]->isHidden()) shown << q;
    return shown;
}

// The 错题本 window's rows: each group's caption, then its questions indented.
QStringList bookRows(const MainWindow& w) {
    auto* book = w.findChild<QWidget*>(QStringLiteral("错题本窗口"));
    auto* tree = book ? book->findChild<QTreeWidget*>(QStringLiteral("列表_错题")) : nullptr;
    if (!tree) return {QStringLiteral("no book")};
    QStringList rows;
    for (int g = 0; g < tree->topLevelItemCount(); ++g) {
        const QTreeWidgetItem* group = tree->topLevelItem(g);
        rows << group->text(0);
        for (int i = 0; i < group->childCount(); ++i)
            rows << QStringLiteral("  %1 %2 %3")
                        .arg(group->child(i)->text(0), group->child(i)->text(1),
                             group->child(i)->text(2));
    }
    return rows;
}

// Types a name into the chooser as the pupil does, ending with Enter.
void typePupil(MainWindow& w, const QString& typed) {
    QLineEdit* edit = w.controls.pupil->lineEdit();
    edit->selectAll();
    edit->insert(typed);
    QTest::keyClick(edit, Qt::Key_Return);
}

} // namespace

class TestRecordWindow : public QObject {
    Q_OBJECT

private slots:
    void checksAreRecorded();
    void markingGoesOnWithoutARecord();
    void damagedRecordKeptAside();
    void pupilStripInReach();
    void typedNameCompletesFromTheList();
    void pupilsChosenAndRemembered();
    void mistakeBookAfterRestart();
    void mistakeBookOfYearsKeepsTheWindowLive();
    void paperSheetAsIfOnScreen();
    void practiceSheetOfMistakes();
};

// A name typed into the chooser completes from the names listed, from the first key on.
void TestRecordWindow::typedNameCompletesFromTheList() {
    TestApp app;
    MainWindow& w = *app.window;
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QComboBox* chooser = w.controls.pupil;
    chooser->addItem(QStringLiteral("Xiaoming"));
    chooser->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(chooser->hasFocus());
    chooser->lineEdit()->clear();
    QTest::keyClicks(chooser, QStringLiteral("Xia"));
    QCOMPARE(chooser->currentText(), QStringLiteral("Xiaoming"));
}

// What the pupil answered, question by question, with the sheet's code and the time taken; a
// second check of the same sheet is its second attempt; the file is untouched until the first
// check.
void TestRecordWindow::checksAreRecorded() {
    TestApp app;
    MainWindow& w = *app.window;
    const QString folder = app.platform.recordDir;
    setAndReveal(w);
    QVERIFY(!QFileInfo::exists(folder));
    answerAllBut(w, {3, 18, 40});
    QTest::qWait(20);
    checkAndSave(w);
    QCOMPARE(shownFrames(w), QList<int>({3, 18, 40}));

    QList<CheckRecord> checks = recorded(folder);
    QCOMPARE(checks.size(), 1);
    const CheckRecord first = checks[0];
    QCOMPARE(first.pupil, DefaultPupil);
    QCOMPARE(first.sheetCode, sheetCode(*w.state.sheet));
    QCOMPARE(first.recipe, QStringLiteral("加法运算 · 最大数值：20"));
    QCOMPARE(first.attempt, 1);
    QVERIFY(first.milliseconds && *first.milliseconds >= 20 && *first.milliseconds < 60000);
    QVERIFY(qAbs(first.checkedAt.secsTo(QDateTime::currentDateTimeUtc())) < 60);
    QCOMPARE(first.answers.size(), SlotCount);
    QCOMPARE(wrongSlotsOf(first), QList<int>({3, 18, 40}));
    const Question& third = w.state.sheet->questions[2];
    QCOMPARE(first.answers[2].question, expressionText(third));
    QCOMPARE(first.answers[2].given, QString());
    QCOMPARE(first.answers[2].expected, QString::number(pupilAnswer(third).value));
    QCOMPARE(first.answers[17].given,
             QString::number(pupilAnswer(w.state.sheet->questions[17]).value + 1));
    QCOMPARE(rightCount(first), 47);

    // Corrected and checked again: a later attempt of the same sheet.
    answerAllBut(w, {40});
    checkAndSave(w);
    checks = recorded(folder);
    QCOMPARE(checks.size(), 2);
    QCOMPARE(checks[1].attempt, 2);
    QCOMPARE(checks[1].sheetCode, first.sheetCode);
    QCOMPARE(wrongSlotsOf(checks[1]), QList<int>({40}));
    QVERIFY(app.messages->warnings.isEmpty());

    // A check the program quits right after is in the file all the same.
    CheckAnswers(w);
    app.window.reset();
    QCOMPARE(recorded(folder).size(), 3);
}

void TestRecordWindow::markingGoesOnWithoutARecord() {
    ReadOnlyFolder readOnly;
    if (!readOnly.isReady()) QSKIP(qPrintable(readOnly.skipReason()));
    TestApp app;
    app.platform.recordDir = readOnly.path();
    app.window = std::make_unique<MainWindow>(app.state, app.platform);
    MainWindow& w = *app.window;
    setAndReveal(w);
    for (int round = 0; round < 3; ++round) {
        answerAllBut(w, {round + 1});
        checkAndSave(w);
        QCOMPARE(shownFrames(w), QList<int>{round + 1});
        QCOMPARE(app.clips->played.size(), size_t(round + 1));
    }
    // Once a session.
    QCOMPARE(app.messages->warnings.size(), 1);
    QCOMPARE(app.messages->warnings[0].text, RecordNotSaved);
    QCOMPARE(app.messages->warnings[0].parent, static_cast<QWidget*>(&w));
    QVERIFY(QDir(readOnly.path()).isEmpty());

    // The window closes: the checks are not dropped but written where they can be found (the
    // temporary folder, the record's taking nothing), and the pupil is told where, once.
    QTemporaryDir temporary;
    const QByteArray temporaryBefore = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    w.close();
    app.window.reset();
    qputenv("TMPDIR", temporaryBefore);
    const QStringList kept = QDir(temporary.path()).entryList(QDir::Files);
    QCOMPARE(kept.size(), 1);
    const QString keptIn = temporary.filePath(kept[0]);
    QCOMPARE(app.messages->warnings.size(), 2);
    QCOMPARE(app.messages->warnings[1].text, recordUnsavedKept(3, keptIn));
    QFile file(keptIn);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const std::optional<QList<CheckRecord>> checks = readUnsavedChecksJson(file.readAll());
    QVERIFY(checks);
    QCOMPARE(checks->size(), 3);
    for (int round = 0; round < 3; ++round)
        QCOMPARE(wrongSlotsOf((*checks)[round]), QList<int>{round + 1});
}

// The damaged file is put aside under a dated name and the pupil told once; the check goes into
// a new record.
void TestRecordWindow::damagedRecordKeptAside() {
    TestApp app;
    MainWindow& w = *app.window;
    const QString folder = app.platform.recordDir;
    QVERIFY(QDir().mkpath(folder));
    const QByteArray damaged(8192, '\x13');
    {
        QFile file(QDir(folder).filePath(RecordStore::FileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(damaged);
    }
    setAndReveal(w);
    answerAllBut(w, {7});
    checkAndSave(w);
    QCOMPARE(shownFrames(w), QList<int>{7});
    QCOMPARE(app.messages->warnings.size(), 1);
    const QString aside = QDir(folder).filePath(RecordStore::FileName) + QStringLiteral(".kept-") +
                          QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(app.messages->warnings[0].text, recordKeptAside(aside));
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), damaged);

    answerAllBut(w, {});
    checkAndSave(w);
    QCOMPARE(app.messages->warnings.size(), 1);
    const QList<CheckRecord> checks = recorded(folder);
    QCOMPARE(checks.size(), 2);
    QCOMPARE(wrongSlotsOf(checks[0]), QList<int>{7});
}

// The strip sits under the question area, clear of every other control and in front of the
// cover, so that it can be reached while the questions are covered; nothing else moved for it.
void TestRecordWindow::pupilStripInReach() {
    TestApp app;
    MainWindow& w = *app.window;
    QWidget* chooser = w.findChild<QComboBox*>(QStringLiteral("组合框_学生"));
    QWidget* button = w.findChild<QPushButton*>(QStringLiteral("按钮_错题本"));
    QVERIFY(chooser && button);
    QCOMPARE(static_cast<QPushButton*>(button)->text(), QStringLiteral("错题本"));
    QVERIFY(static_cast<QComboBox*>(chooser)->isEditable());
    QCOMPARE(static_cast<QComboBox*>(chooser)->currentText(), DefaultPupil);
    const QObjectList& stack = w.children();
    for (QWidget* strip : {chooser, button}) {
        QVERIFY(!strip->isHidden());
        QVERIFY(w.rect().contains(strip->geometry()));
        QVERIFY(strip->y() >= w.controls.questionGroup->geometry().bottom());
        QVERIFY(stack.indexOf(strip) > stack.indexOf(w.controls.cover));
        for (QObject* other : stack) {
            auto* widget = qobject_cast<QWidget*>(other);
            if (!widget || widget == chooser || widget == button || widget->isWindow() ||
                widget == w.controls.cover)
                continue;
            QVERIFY2(!widget->geometry().intersects(strip->geometry()),
                     qPrintable(widget->objectName()));
        }
    }
    QCOMPARE(w.controls.questionGroup->geometry(), QRect(1, 51, 558, 558));
    QCOMPARE(w.size(), QSize(564, 638));
}

// A typed name is the pupil's from then on, as plain text; the record's pupils join the list
// when it first opens, in a window opened later too.
void TestRecordWindow::pupilsChosenAndRemembered() {
    TestApp app;
    MainWindow& w = *app.window;
    const QString folder = app.platform.recordDir;
    setAndReveal(w);
    const QString odd =
        QStringLiteral("  小明'); DROP TABLE pupils;--\n\x1b[2J") + QString(1 << 20, u'x');
    const QString kept = pupilName(odd.left(2 * LongestPupilName));
    for (const QString& typed : {QStringLiteral("小红"), odd}) {
        typePupil(w, typed);
        answerAllBut(w, {1});
        checkAndSave(w);
    }
    QCOMPARE(w.controls.pupil->currentText(), kept);
    QCOMPARE(w.controls.pupil->count(), 3);

    QList<CheckRecord> checks = recorded(folder);
    QCOMPARE(checks.size(), 2);
    QCOMPARE(checks[0].pupil, QStringLiteral("小红"));
    QCOMPARE(checks[1].pupil, kept);

    // Chosen again from the list: back to 小红.
    w.controls.pupil->setCurrentIndex(1);
    emit w.controls.pupil->activated(1);
    checkAndSave(w);
    checks = recorded(folder);
    QCOMPARE(checks.last().pupil, QStringLiteral("小红"));

    WorksheetState state;
    InitWorksheetState(state);
    MainWindow later(state, app.platform);
    QComboBox* chooser = later.controls.pupil;
    QCOMPARE(chooser->count(), 1);
    chooser->showPopup();
    chooser->hidePopup();
    QStringList listed;
    for (int i = 0; i < chooser->count(); ++i)
        listed << chooser->itemText(i);
    QCOMPARE(listed, QStringList({DefaultPupil, QStringLiteral("小红"), kept}));
    QCOMPARE(later.record.pupil, DefaultPupil);
}

// Three wrong answers are in the pupil's 错题本, grouped under their sheet's form, and still
// there in a window opened after a restart; another pupil's book does not hold them.
void TestRecordWindow::mistakeBookAfterRestart() {
    TestApp app;
    MainWindow& w = *app.window;
    setAndReveal(w);
    answerAllBut(w, {5, 21, 44});
    checkAndSave(w);
    const SheetQuestions questions = w.state.sheet->questions;
    QStringList expected{QStringLiteral("加法运算 · 最大数值：20（3 道）")};
    for (int q : {5, 21, 44})
        expected << QStringLiteral("  %1 %2 1 次")
                        .arg(expressionText(questions[size_t(q - 1)]))
                        .arg(pupilAnswer(questions[size_t(q - 1)]).value);
    QTest::mouseClick(w.controls.mistakeBookButton, Qt::LeftButton);
    // Most often wrong first; all three once, so the order of the sheet.
    QStringList rows = bookRows(w);
    std::sort(rows.begin() + 1, rows.end());
    std::sort(expected.begin() + 1, expected.end());
    QCOMPARE(rows, expected);

    WorksheetState state;
    InitWorksheetState(state);
    MainWindow later(state, app.platform);
    QCOMPARE(bookRows(later), QStringList{QStringLiteral("no book")});
    later.controls.mistakeBookButton->click();
    rows = bookRows(later);
    std::sort(rows.begin() + 1, rows.end());
    QCOMPARE(rows, expected);
    QVERIFY(later.mistakeBook->isVisible());
    QVERIFY(later.mistakeBook->windowTitle().contains(DefaultPupil));

    typePupil(later, QStringLiteral("小红"));
    later.controls.mistakeBookButton->click();
    QCOMPARE(bookRows(later), QStringList());
    QVERIFY(app.messages->warnings.isEmpty());
}

// A record of years (1,500 checks of one pupil): while the 错题本 is read the window's events go
// on, a moving bar shows that it is under way, and then the book is there in full.
void TestRecordWindow::mistakeBookOfYearsKeepsTheWindowLive() {
    TestApp app;
    MainWindow& w = *app.window;
    const QString folder = app.platform.recordDir;
    {
        RecordStore store(folder);
        CheckRecord first;
        first.pupil = DefaultPupil;
        first.checkedAt = QDateTime::currentDateTimeUtc().addDays(-800);
        first.answers.append(
            {1, QStringLiteral("1 + 1 ="), QStringLiteral("3"), QStringLiteral("2"), false});
        QVERIFY(store.save(first).done);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("y"));
        db.setDatabaseName(QDir(folder).filePath(RecordStore::FileName));
        QVERIFY(db.open());
        QVERIFY(db.transaction());
        QSqlQuery check(db), answer(db);
        QVERIFY(check.prepare(QStringLiteral("INSERT INTO checks(pupil, checked_at, code, recipe,"
                                             " attempt) VALUES(1, ?, ?, '加法运算', 1)")));
        QVERIFY(answer.prepare(QStringLiteral("INSERT INTO answers VALUES(?, ?, ?, ?, ?, ?)")));
        const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-750);
        for (int i = 0; i < 1500; ++i) {
            check.addBindValue(start.addSecs(qint64(i) * 10000).toString(Qt::ISODate));
            check.addBindValue(QStringLiteral("Y%1").arg(i));
            QVERIFY(check.exec());
            const QVariant id = check.lastInsertId();
            for (int slot = 1; slot <= 50; ++slot) {
                const int a = (i + slot) % 10, b = slot % 10;
                const bool right = (i + slot) % 7 != 0;
                answer.addBindValue(id);
                answer.addBindValue(slot);
                answer.addBindValue(QStringLiteral("%1 + %2 =").arg(a).arg(b));
                answer.addBindValue(QString::number(right ? a + b : a + b + 1));
                answer.addBindValue(QString::number(a + b));
                answer.addBindValue(right ? 1 : 0);
                QVERIFY(answer.exec());
            }
        }
        QVERIFY(db.commit());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("y"));

    int ticks = 0;
    bool barSeen = false;
    QTimer ticker;
    ticker.setInterval(10);
    ticker.callOnTimeout([&] {
        ++ticks;
        if (w.mistakeBook && w.mistakeBook->loading->isVisible()) barSeen = true;
    });
    ticker.start();
    QElapsedTimer clock;
    clock.start();
    QTest::mouseClick(w.controls.mistakeBookButton, Qt::LeftButton);
    const qint64 took = clock.elapsed();
    ticker.stop();
    // Only a read long enough to be seen shows the bar.
    if (took < 4 * RecordWriter::StillReadingAfterMs) QSKIP("the record was read too fast here");
    QVERIFY2(ticks >= took / 10 / 4,
             qPrintable(QStringLiteral("%1 ticks in %2 ms").arg(ticks).arg(took)));
    QVERIFY(barSeen);
    MistakeBookWindow& book = *w.mistakeBook;
    QVERIFY(!book.loading->isVisible());
    QVERIFY(book.practiceButton->isEnabled());
    QVERIFY(book.tree->topLevelItemCount() > 0);
    QVERIFY(app.messages->warnings.isEmpty());
}

// A printed sheet entered by its code with its wrong slots ticked is recorded as that sheet
// checked on screen with those answers left blank: the same questions, answers and marks, as a
// later attempt. A mistyped code is refused with the reader's own line.
void TestRecordWindow::paperSheetAsIfOnScreen() {
    TestApp app;
    MainWindow& w = *app.window;
    setAndReveal(w);
    const QList<int> wrong{1, 7, 33}; // left blank by answerAllBut
    answerAllBut(w, wrong);
    checkAndSave(w);
    const Sheet sheet = *w.state.sheet;
    const QString code = sheetCode(sheet);

    w.controls.mistakeBookButton->click();
    MistakeBookWindow* book = w.mistakeBook.get();
    QTest::mouseClick(book->paperButton, Qt::LeftButton);
    PaperSheetDialog* paper = book->findChild<PaperSheetDialog*>(QStringLiteral("录入纸质卷窗口"));
    QVERIFY(paper && paper->isVisible());

    QString mistyped = code;
    std::swap(mistyped[0], mistyped[2]);
    QTest::keyClicks(paper->code, mistyped);
    QVERIFY(!readSheetCode(mistyped).error.isEmpty());
    QCOMPARE(paper->reading->text(), readSheetCode(mistyped).error);
    QCOMPARE(paper->questions->count(), 0);
    QVERIFY(!paper->enter->isEnabled());

    paper->code->clear();
    QTest::keyClicks(paper->code, code.toLower());
    QCOMPARE(paper->questions->count(), SlotCount);
    QVERIFY(paper->enter->isEnabled());
    for (int q : wrong) {
        QListWidgetItem* item = paper->questions->item(q - 1);
        QVERIFY(item->text().endsWith(keyText(sheet.questions[size_t(q - 1)])));
        item->setCheckState(Qt::Checked);
    }
    paper->minutes->setValue(12);
    QTest::mouseClick(paper->enter, Qt::LeftButton);

    const QList<CheckRecord> checks = recorded(app.platform.recordDir);
    QCOMPARE(checks.size(), 2);
    const CheckRecord& onPaper = checks[1];
    QCOMPARE(onPaper.answers, checks[0].answers);
    QCOMPARE(onPaper.sheetCode, code);
    QCOMPARE(onPaper.recipe, checks[0].recipe);
    QCOMPARE(onPaper.pupil, DefaultPupil);
    QCOMPARE(onPaper.attempt, 2);
    QCOMPARE(onPaper.milliseconds, std::optional<qint64>(12 * 60000));

    // The book shown again: each mistake wrong twice now; the progress counts the sheet once,
    // by its first attempt.
    const QStringList rows = bookRows(w);
    QCOMPARE(rows.size(), 1 + wrong.size());
    for (qsizetype i = 1; i < rows.size(); ++i)
        QVERIFY2(rows[i].endsWith(QStringLiteral(" 2 次")), qPrintable(rows[i]));
    QCOMPARE(book->plots->days().size(), 1);
    QCOMPARE(book->plots->days()[0].day, QDate::currentDate());
    QCOMPARE(book->plots->days()[0].score, 47.0);
    QCOMPARE(book->plots->shares(),
             QList<FormShare>({{QStringLiteral("加法运算 · 最大数值：20"), 47, 50}}));
    QVERIFY(paper->reading->text().contains(code));
    QVERIFY(app.messages->warnings.isEmpty());
}

// After a restart, 错题练习 puts the three wrong answers first on a new sheet of the main window,
// fresh questions of the same form after them; the sheet is marked and recorded like any, under
// a code that this record reads back and another record refuses.
void TestRecordWindow::practiceSheetOfMistakes() {
    TestApp app;
    setAndReveal(*app.window);
    const QList<int> wrong{5, 21, 44};
    answerAllBut(*app.window, wrong);
    checkAndSave(*app.window);
    const Sheet first = *app.state.sheet;
    QStringList mistakes;
    for (int q : wrong)
        mistakes << expressionText(first.questions[size_t(q - 1)]);
    app.window.reset();

    WorksheetState state;
    InitWorksheetState(state);
    MainWindow w(state, app.platform);
    w.controls.mistakeBookButton->click();
    QTest::mouseClick(w.mistakeBook->findChild<QPushButton*>(QStringLiteral("按钮_错题练习")),
                      Qt::LeftButton);
    QVERIFY(w.state.sheet);
    const Sheet practice = *w.state.sheet;
    QVERIFY(practice.practice > 0);
    QStringList texts;
    for (const Question& question : practice.questions)
        texts << expressionText(question);
    QCOMPARE(texts.mid(0, 3), mistakes);
    QCOMPARE(QSet<QString>(texts.begin(), texts.end()).size(), SlotCount);
    for (const Question& question : practice.questions) {
        QCOMPARE(question.operators[0], Operator::Plus);
        QVERIFY(question.numbers[0] <= 20 && question.numbers[1] <= 20);
    }
    // On the grid as "出题" puts a sheet there, the reveal started.
    QCOMPARE(w.grid.operandLabels[2]->text(), QString::number(practice.questions[1].numbers[0]));
    QVERIFY(period(w.revealTimer) > 0);

    while (period(w.revealTimer) > 0)
        AdvanceCover(w);
    answerAllBut(w, {2});
    checkAndSave(w);
    QCOMPARE(shownFrames(w), QList<int>{2});
    const CheckRecord checked = recorded(app.platform.recordDir).last();
    const QString code = sheetCode(practice);
    QVERIFY(code.startsWith(u'N'));
    QCOMPARE(checked.sheetCode, code);
    QCOMPARE(checked.recipe, PracticeWords);
    // Right once: still in the book, under the form they were made in.
    w.controls.mistakeBookButton->click();
    QCOMPARE(bookRows(w).first(), QStringLiteral("加法运算 · 最大数值：20（3 道）"));

    // Read back from this record; refused by another.
    QTest::mouseClick(w.mistakeBook->paperButton, Qt::LeftButton);
    QTest::keyClicks(w.mistakeBook->paper->code, code);
    QCOMPARE(w.mistakeBook->paper->questions->count(), SlotCount);
    QCOMPARE(w.mistakeBook->paper->reading->text(), PracticeWords);

    TestApp elsewhere;
    elsewhere.window->controls.mistakeBookButton->click();
    MistakeBookWindow* otherBook = elsewhere.window->mistakeBook.get();
    QTest::mouseClick(otherBook->paperButton, Qt::LeftButton);
    QTest::keyClicks(otherBook->paper->code, code);
    QCOMPARE(otherBook->paper->questions->count(), 0);
    QCOMPARE(otherBook->paper->reading->text(), readSheetCode(code).error);
    QVERIFY(!otherBook->paper->enter->isEnabled());
    QVERIFY(app.messages->warnings.isEmpty());
}

QTEST_MAIN(TestRecordWindow)
#include "tst_record_window.moc"
