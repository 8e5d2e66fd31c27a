// Speed of the pupil's record on the real window, headless, the record in a temporary folder on
// the same disk as the user's data: "检查" recording into a year's record beside the same
// "检查" with the record switched off (an empty record folder in the platform seam), and the
// 错题本 window opened over that year beside reading its rows with one query. Build in Release.
//
// The year: 365 days of one sheet of 50 answers each and 35 sheets checked a second time,
// 20,000 answered questions, written through the program's own store.
//
// The huge record: 50,000 checks of one pupil (a class computer over years, nobody choosing a
// name), 2.5 million answered questions, written in one transaction. Over it, --export-history
// in a process of its own (its time beside one query reading every row, its peak memory beside
// the same program's --version), and the 错题本 (the click, the longest the window goes without
// an event, and the growth of the peak memory).

#include "app/platform.h"
#include "app/worksheet_state.h"
#include "generate/core/random_source.h"
#include "generate/generate_worksheet.h"
#include "mark/check_answers.h"
#include "record/core/mistake_book.h"
#include "record/record_store.h"
#include "settings/settings_handlers.h"
#include "ui/main_window.h"
#include "ui/mistake_book_window.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <QTimer>

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

// Warnings are counted, not shown: a modal box would stop the run.
class CountedMessages final : public MessageBoxes {
public:
    void information(QWidget*, const QString&, const QString&) override { ++told; }
    void warning(QWidget*, const QString&, const QString&) override { ++told; }
    int told = 0;
};

// A temporary folder on the disk /tmp lives on, so that a commit pays the disk's flushes as
// it would in the user's data folder.
QTemporaryDir* scratch = nullptr;

QString yearRecordFolder() {
    return scratch->filePath(QStringLiteral("year"));
}

// One sheet of the year: the form of the day's sheet, its questions and a wrong answer now and
// then. Small tables make the same mistakes come back, as they do for a pupil.
struct Form {
    QString recipe;
    char sign;
};

const Form forms[] = {
    {QStringLiteral("加法运算 · 最大数值：20"), '+'},
    {QStringLiteral("减法运算 · 最大数值：100"), '-'},
    {QStringLiteral("乘法运算 · 乘法口诀"), '*'},
    {QStringLiteral("除法运算 · 乘法口诀"), '/'},
};

CheckRecord yearSheet(int day, const QDateTime& at, std::mt19937& draw) {
    const Form& form = forms[day % 4];
    CheckRecord check;
    check.pupil = DefaultPupil;
    check.checkedAt = at;
    check.sheetCode = QStringLiteral("YEAR%1").arg(day, 3, 10, QLatin1Char('0'));
    check.recipe = form.recipe;
    check.milliseconds = 300000 + qint64(draw() % 300000);
    auto in = [&draw](int low, int high) { return low + int(draw() % unsigned(high - low + 1)); };
    for (int slot = 1; slot <= 50; ++slot) {
        int a = 0, b = 0, answer = 0;
        QString sign;
        switch (form.sign) {
        case '+':
            a = in(0, 20), b = in(0, 20), answer = a + b, sign = QStringLiteral("+");
            break;
        case '-':
            a = in(10, 100), b = in(0, a), answer = a - b, sign = QStringLiteral("-");
            break;
        case '*':
            a = in(1, 9), b = in(1, 9), answer = a * b, sign = QStringLiteral("×");
            break;
        default:
            b = in(1, 9), answer = in(1, 9), a = answer * b, sign = QStringLiteral("÷");
            break;
        }
        const int roll = in(0, 99);
        const QString given =
            roll == 0 ? QString() : QString::number(roll < 9 ? answer + in(1, 3) : answer);
        check.answers.append({slot, QStringLiteral("%1 %2 %3 =").arg(a).arg(sign).arg(b), given,
                              QString::number(answer), roll >= 9});
    }
    return check;
}

// Written once per run through the store, a transaction per check as the program does it.
bool writeYear() {
    RecordStore store(yearRecordFolder());
    std::mt19937 draw(20261214);
    const QDateTime first = QDateTime::currentDateTimeUtc().addDays(-365);
    int again = 0;
    for (int day = 0; day < 365; ++day) {
        const QDateTime at = first.addDays(day);
        CheckRecord check = yearSheet(day, at, draw);
        if (!store.save(check).done) return false;
        // Every tenth sheet, the first 35 of them, corrected and checked again.
        if (day % 10 == 0 && again < 35) {
            ++again;
            check.checkedAt = at.addSecs(600);
            for (AnsweredQuestion& a : check.answers) {
                a.given = a.expected;
                a.right = true;
            }
            if (!store.save(check).done) return false;
        }
    }
    return true;
}

QString hugeRecordFolder() {
    return scratch->filePath(QStringLiteral("xdg/vevuzov"));
}

// The year's sheets again and again, a check a day apart back from now, in one transaction: the
// store's schema from its first save, the rest with plain inserts.
bool writeHugeRecord(int checks) {
    std::mt19937 draw(50000);
    const QDateTime first = QDateTime::currentDateTimeUtc().addDays(-checks / 8);
    {
        RecordStore store(hugeRecordFolder());
        if (!store.save(yearSheet(0, first, draw)).done) return false;
    }
    bool ok = true;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-huge"));
        db.setDatabaseName(QDir(hugeRecordFolder()).filePath(RecordStore::FileName));
        ok = db.open() && db.transaction();
        QSqlQuery check(db), answer(db);
        ok = ok &&
             check.prepare(QStringLiteral("INSERT INTO checks(pupil, checked_at, code, recipe,"
                                          " milliseconds, attempt) VALUES(1, ?, ?, ?, ?, 1)")) &&
             answer.prepare(QStringLiteral("INSERT INTO answers VALUES(?, ?, ?, ?, ?, ?)"));
        for (int i = 1; ok && i < checks; ++i) {
            const CheckRecord c = yearSheet(i, first.addSecs(qint64(i) * 10800), draw);
            check.addBindValue(c.checkedAt.toString(Qt::ISODate));
            check.addBindValue(c.sheetCode + QString::number(i));
            check.addBindValue(c.recipe);
            check.addBindValue(*c.milliseconds);
            ok = check.exec();
            const QVariant id = check.lastInsertId();
            for (const AnsweredQuestion& a : c.answers) {
                answer.addBindValue(id);
                answer.addBindValue(a.slot);
                answer.addBindValue(a.question);
                answer.addBindValue(a.given.isNull() ? QStringLiteral("") : a.given);
                answer.addBindValue(a.expected);
                answer.addBindValue(a.right ? 1 : 0);
                ok = ok && answer.exec();
            }
        }
        ok = ok && db.commit();
        if (!ok)
            fprintf(stderr, "%s %s\n", qPrintable(check.lastError().text()),
                    qPrintable(answer.lastError().text()));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-huge"));
    return ok;
}

// A copy of the year for a window of its own.
QString copyOfYear(const QString& name) {
    const QString folder = scratch->filePath(name);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    QFile::copy(QDir(yearRecordFolder()).filePath(RecordStore::FileName),
                QDir(folder).filePath(RecordStore::FileName));
    return folder;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double msSince(const QElapsedTimer& clock) {
    return double(clock.nsecsElapsed()) / 1e6;
}

// The real main window, recording into recordDir (nothing for an empty one), its seeds fixed so
// that two windows show the same sheets.
struct Program {
    WorksheetState state;
    Platform platform = realPlatform();
    CountedMessages* messages = nullptr;
    std::unique_ptr<MainWindow> window;

    explicit Program(const QString& recordDir) {
        auto counted = std::make_unique<CountedMessages>();
        messages = counted.get();
        platform.messages = std::move(counted);
        platform.seeds = makeSeedSequence(7);
        platform.snapshotDir = scratch->path();
        platform.recordDir = recordDir;
        InitWorksheetState(state);
        window = std::make_unique<MainWindow>(state, platform);
        window->show();
        QApplication::processEvents();
    }

    // An addition sheet, revealed, every other answer right and the rest one off.
    void fillSheet() {
        MainControls& c = window->controls;
        c.modeTabs->setCurrentIndex(int(OperationMode::Addition));
        c.rangeMax->setText(QStringLiteral("99"));
        c.rangeMin->setText(QStringLiteral("2"));
        GenerateWorksheet(*window);
        while (!c.printButton->isVisible())
            AdvanceCover(*window);
        CheckAnswers(*window); // with empty answers: fills the answer key
        for (int q = 1; q <= SlotCount; ++q)
            window->grid.answerBoxes[q - 1]->setText(
                QString::number(state.answerKey.at(q - 1) + (q % 2 ? 1 : 0)));
        QApplication::processEvents();
    }
};

// "检查" on a filled sheet recording into a copy of the year, against the same check on a twin
// window whose record is switched off; the two take turns going first. The recording window's
// writer is waited for after its click, outside the timing, so that saves do not pile up as no
// pupil could make them. Reported time: the recording check; x_without: its median over the
// other's; saved_ms: from the click until its save is in the file.
void checkRecorded(benchmark::State& state) {
    const QString folder = copyOfYear(QStringLiteral("check"));
    Program recording(folder);
    Program off{QString()};
    recording.fillSheet();
    off.fillSheet();
    recording.window->record.writer.flush();
    off.window->record.writer.flush();
    std::vector<double> withMs, withoutMs, savedMs;
    bool recordingFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool record = (turn == 0) == recordingFirst;
            MainWindow& window = *(record ? recording : off).window;
            QElapsedTimer clock;
            clock.start();
            CheckAnswers(window);
            (record ? withMs : withoutMs).push_back(msSince(clock));
            window.record.writer.flush();
            if (record) savedMs.push_back(msSince(clock));
        }
        state.SetIterationTime(withMs.back() / 1e3);
        recordingFirst = !recordingFirst;
    }
    if (recording.messages->told != 0) state.SkipWithError("the check was not recorded");
    state.counters["without_ms"] = median(withoutMs);
    state.counters["with_ms"] = median(withMs);
    state.counters["saved_ms"] = median(savedMs);
    state.counters["x_without"] = median(withMs) / median(withoutMs);
}

// The floor: the pupil's answered questions, what the book is made of, read with one query on a
// connection already open into memory.
struct Row {
    qint64 check = 0;
    int slot = 0;
    QString question, given, expected;
    bool right = false;
};

qsizetype readRows(QSqlDatabase& db, std::vector<Row>& rows) {
    rows.clear();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT check_id, slot, question, given, expected, right FROM answers"
                             " JOIN checks ON checks.id = check_id JOIN pupils"
                             " ON pupils.id = checks.pupil WHERE pupils.name = ?"
                             " ORDER BY check_id, slot"));
    q.addBindValue(DefaultPupil);
    q.exec();
    while (q.next())
        rows.push_back({q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(),
                        q.value(3).toString(), q.value(4).toString(), q.value(5).toInt() != 0});
    return qsizetype(rows.size());
}

// The click of 按钮_错题本 until its window is shown and painted with its list filled.
double openBook(Program& program) {
    QElapsedTimer clock;
    clock.start();
    program.window->controls.mistakeBookButton->click();
    QApplication::processEvents();
    return msSince(clock);
}

bool bookShown(const Program& program) {
    const MistakeBookWindow* book = program.window->mistakeBook.get();
    return book && book->isVisible() && book->tree->topLevelItemCount() > 0;
}

void closeBook(Program& program) {
    if (program.window->mistakeBook) program.window->mistakeBook->close();
    QApplication::processEvents();
}

// 错题本 opened over the year, again and again on one main window (its record open after the
// first), the floor read in the same iteration. Reported time: the click; x_floor: its median
// over the floor's, book_ms its median; store_read_ms and book_made_ms the two first steps of the
// click alone.
void openMistakeBook(benchmark::State& state) {
    const QString folder = copyOfYear(QStringLiteral("book"));
    Program program(folder);
    QSqlDatabase db =
        QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-floor"));
    db.setDatabaseName(QDir(folder).filePath(RecordStore::FileName));
    db.open();
    std::vector<Row> rows;
    std::vector<double> bookMs, floorMs, readMs, makeMs;
    qsizetype answers = 0, shown = 0;
    RecordStore store(folder);
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        answers = readRows(db, rows);
        floorMs.push_back(msSince(clock));
        bookMs.push_back(openBook(program));
        state.SetIterationTime(bookMs.back() / 1e3);
        if (!bookShown(program)) state.SkipWithError("the 错题本 did not show its list");
        closeBook(program);
        // Where the click's time goes: the store's read, then the book made from it.
        QList<CheckRecord> checks;
        clock.restart();
        store.checks(checks, DefaultPupil);
        readMs.push_back(msSince(clock));
        clock.restart();
        const MistakeBook book = mistakeBook(checks);
        makeMs.push_back(msSince(clock));
        shown = book.mastered.size();
        for (const MistakeGroup& group : book.open)
            shown += group.mistakes.size();
    }
    if (program.messages->told != 0) state.SkipWithError("the record could not be read");
    state.counters["answers"] = double(answers);
    state.counters["mistakes"] = double(shown);
    state.counters["store_read_ms"] = median(readMs);
    state.counters["book_made_ms"] = median(makeMs);
    state.counters["floor_ms"] = median(floorMs);
    state.counters["book_ms"] = median(bookMs);
    state.counters["x_floor"] = median(bookMs) / median(floorMs);
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("bench-floor"));
}

// The first 错题本 of a session: a fresh main window each time (made outside the timing), so
// the click also opens the file and runs its quick check; the floor here opens its connection
// too.
void openMistakeBookFirst(benchmark::State& state) {
    const QString folder = copyOfYear(QStringLiteral("first"));
    std::vector<Row> rows;
    std::vector<double> bookMs, floorMs;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-first"));
            db.setDatabaseName(QDir(folder).filePath(RecordStore::FileName));
            db.open();
            readRows(db, rows);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-first"));
        floorMs.push_back(msSince(clock));
        Program program(folder);
        bookMs.push_back(openBook(program));
        state.SetIterationTime(bookMs.back() / 1e3);
        if (!bookShown(program)) state.SkipWithError("the 错题本 did not show its list");
        closeBook(program);
    }
    state.counters["floor_ms"] = median(floorMs);
    state.counters["book_ms"] = median(bookMs);
    state.counters["x_floor"] = median(bookMs) / median(floorMs);
}

double peakMbOfChildren() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return double(usage.ru_maxrss) / 1024;
}

double peakMb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024;
}

// The program beside the bench, as the build tree lays them out.
QString programPath() {
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../bin/vevuzov");
}

// Runs the program with the huge record as its data; its time in milliseconds, or -1.
double runProgram(const QStringList& arguments) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), scratch->filePath(QStringLiteral("xdg")));
    program.setProcessEnvironment(environment);
    QElapsedTimer clock;
    clock.start();
    program.start(programPath(), arguments);
    if (!program.waitForFinished(600000) || program.exitCode() != 0) return -1;
    return msSince(clock);
}

// The least an export can do: every answered question read straight through SQLite and its
// fields' bytes written to a file, unquoted. Gives the rows read.
double bareExport(const QString& csv) {
    sqlite3* db = nullptr;
    const QByteArray path =
        QFile::encodeName(QDir(hugeRecordFolder()).filePath(RecordStore::FileName));
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT checks.id, pupils.name, checked_at, code, recipe, milliseconds,"
                       " attempt, slot, question, given, expected, right FROM answers JOIN checks"
                       " ON checks.id = check_id JOIN pupils ON pupils.id = checks.pupil"
                       " ORDER BY check_id, slot",
                       -1, &row, nullptr);
    QFile file(csv);
    file.open(QIODevice::WriteOnly);
    QByteArray lines;
    double rows = 0;
    while (sqlite3_step(row) == SQLITE_ROW) {
        for (int column = 0; column < 12; ++column) {
            lines.append(reinterpret_cast<const char*>(sqlite3_column_text(row, column)),
                         sqlite3_column_bytes(row, column));
            lines += ',';
        }
        lines += "\r\n";
        if (lines.size() > (1 << 20)) {
            file.write(lines);
            lines.clear();
        }
        ++rows;
    }
    file.write(lines);
    sqlite3_finalize(row);
    sqlite3_close(db);
    return rows;
}

// Every answered question read with one query through Qt SQL, a QVariant for each value.
void qtSqlRead() {
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-all"));
        db.setDatabaseName(QDir(hugeRecordFolder()).filePath(RecordStore::FileName));
        db.open();
        QSqlQuery q(db);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT checks.checked_at, code, recipe, milliseconds, slot,"
                              " question, given, expected, right FROM answers JOIN checks"
                              " ON checks.id = check_id ORDER BY check_id, slot"));
        while (q.next())
            benchmark::DoNotOptimize(q.value(5).toString().size());
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-all"));
}

// --export-history over the huge record. Reported time: the export; x_floor: over the bare
// export in this process (SQLite's rows straight into a file); qt_sql_ms: the same rows read
// through Qt SQL, for comparison; peak_mb the export's peak memory, x_version over the peak of
// --version (the program started and nothing read). Run first, each in a fresh process.
void exportHuge(benchmark::State& state) {
    const double versionMb = (runProgram({QStringLiteral("--version")}), peakMbOfChildren());
    std::vector<double> exportMs, floorMs, qtSqlMs;
    double rows = 0;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        rows = bareExport(scratch->filePath(QStringLiteral("bare.csv")));
        floorMs.push_back(msSince(clock));
        clock.restart();
        qtSqlRead();
        qtSqlMs.push_back(msSince(clock));
        exportMs.push_back(runProgram(
            {QStringLiteral("--export-history"), scratch->filePath(QStringLiteral("huge.csv"))}));
        if (exportMs.back() < 0) state.SkipWithError("the export failed");
        state.SetIterationTime(exportMs.back() / 1e3);
    }
    state.counters["rows"] = rows;
    state.counters["floor_ms"] = median(floorMs);
    state.counters["qt_sql_ms"] = median(qtSqlMs);
    state.counters["export_ms"] = median(exportMs);
    state.counters["x_floor"] = median(exportMs) / median(floorMs);
    state.counters["peak_mb"] = peakMbOfChildren();
    state.counters["x_version"] = peakMbOfChildren() / versionMb;
}

// The 错题本 over the huge record on a main window of its own. Reported time: the click until
// the book is shown; longest_gap_ms: the longest the window's events waited meanwhile (a 5 ms
// timer's ticks); peak_growth_mb: how far the bench's peak memory rose over the run.
void openHugeBook(benchmark::State& state) {
    const double before = peakMb();
    Program program(hugeRecordFolder());
    std::vector<double> bookMs, gapMs;
    for (auto _ : state) {
        QElapsedTimer tick;
        double longest = 0;
        QTimer ticker;
        ticker.setInterval(5);
        ticker.callOnTimeout([&] {
            longest = std::max(longest, msSince(tick));
            tick.restart();
        });
        tick.start();
        ticker.start();
        bookMs.push_back(openBook(program));
        longest = std::max(longest, msSince(tick));
        ticker.stop();
        gapMs.push_back(longest);
        state.SetIterationTime(bookMs.back() / 1e3);
        if (!bookShown(program)) state.SkipWithError("the 错题本 did not show its list");
        closeBook(program);
    }
    state.counters["book_ms"] = median(bookMs);
    state.counters["longest_gap_ms"] = median(gapMs);
    state.counters["peak_growth_mb"] = peakMb() - before;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/vevuzov-bench-record-XXXXXX"));
    scratch = &folder;
    // Nothing of the user's own record is touched, whatever the window falls back to.
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("xdg")).toUtf8());
    if (!folder.isValid() || !writeYear() || !writeHugeRecord(50000)) {
        fprintf(stderr, "could not write the records in %s\n", qPrintable(folder.path()));
        return 1;
    }

    benchmark::RegisterBenchmark("--export-history of 50,000 checks", exportHuge)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("错题本 over 50,000 checks", openHugeBook)
        ->Iterations(3)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("CheckAnswers recorded", checkRecorded)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("错题本 over a year, repeated", openMistakeBook)
        ->Iterations(25)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("错题本 over a year, the first of the session",
                                 openMistakeBookFirst)
        ->Iterations(15)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
