// The pupil's record as the window keeps it: every "检查" recorded for the chosen pupil, marking
// that goes on whatever becomes of the record, and one warning where the pupil must know.

#include "generate/core/sheet_code.h"
#include "generate/generate_worksheet.h"
#include "mark/check_answers.h"
#include "read_only_folder.h"
#include "record/record_store.h"
#include "settings/settings_handlers.h"
#include "test_app.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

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

} // namespace

class TestRecordWindow : public QObject {
    Q_OBJECT

private slots:
    void checksAreRecorded();
    void markingGoesOnWithoutARecord();
    void damagedRecordKeptAside();
};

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
    CheckAnswers(w);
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
    CheckAnswers(w);
    checks = recorded(folder);
    QCOMPARE(checks.size(), 2);
    QCOMPARE(checks[1].attempt, 2);
    QCOMPARE(checks[1].sheetCode, first.sheetCode);
    QCOMPARE(wrongSlotsOf(checks[1]), QList<int>({40}));
    QVERIFY(app.messages->warnings.isEmpty());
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
        CheckAnswers(w);
        QCOMPARE(shownFrames(w), QList<int>{round + 1});
        QCOMPARE(app.clips->played.size(), size_t(round + 1));
    }
    // Once a session.
    QCOMPARE(app.messages->warnings.size(), 1);
    QCOMPARE(app.messages->warnings[0].text, RecordNotSaved);
    QCOMPARE(app.messages->warnings[0].parent, static_cast<QWidget*>(&w));
    QVERIFY(QDir(readOnly.path()).isEmpty());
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
    CheckAnswers(w);
    QCOMPARE(shownFrames(w), QList<int>{7});
    QCOMPARE(app.messages->warnings.size(), 1);
    const QString aside = QDir(folder).filePath(RecordStore::FileName) + QStringLiteral(".kept-") +
                          QDate::currentDate().toString(Qt::ISODate);
    QCOMPARE(app.messages->warnings[0].text, recordKeptAside(aside));
    QFile kept(aside);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), damaged);

    answerAllBut(w, {});
    CheckAnswers(w);
    QCOMPARE(app.messages->warnings.size(), 1);
    const QList<CheckRecord> checks = recorded(folder);
    QCOMPARE(checks.size(), 2);
    QCOMPARE(wrongSlotsOf(checks[0]), QList<int>{7});
}

QTEST_MAIN(TestRecordWindow)
#include "tst_record_window.moc"
