// The pupil's record in real SQLite files in a temporary folder: what a check leaves, read back;
// damaged and foreign files kept aside; folders and disks that take nothing; two writers at once.

#include "full_disk.h"
#include "read_only_folder.h"
#include "record/core/history_csv.h"
#include "record/core/unsaved_checks.h"
#include "record/history_export.h"
#include "record/record_store.h"
#include "record/record_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>

namespace {

CheckRecord sampleCheck(const QString& pupil, const QString& code, int wrongSlot) {
    CheckRecord record;
    record.pupil = pupil;
    record.checkedAt = QDateTime(QDate(2026, 3, 2), QTime(8, 15, 30), Qt::UTC);
    record.sheetCode = code;
    record.recipe = QStringLiteral("最大数值：20 · 必须进位");
    record.milliseconds = 123456;
    record.attempt = 1; // what the record gives a first check
    for (int slot = 1; slot <= 50; ++slot) {
        const bool right = slot != wrongSlot;
        record.answers.append({slot, QStringLiteral("%1 + 7 =").arg(slot),
                               right ? QString::number(slot + 7) : QStringLiteral("'; DROP--"),
                               QString::number(slot + 7), right});
    }
    return record;
}

QList<CheckRecord> reloaded(const QString& folder, const QString& pupil = QString()) {
    RecordStore store(folder);
    QList<CheckRecord> checks;
    const RecordStore::Outcome outcome = store.checks(checks, pupil);
    if (!outcome.done) qWarning("the record could not be read");
    return checks;
}

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A SQLite file that another program made: a valid database, but none of ours.
QByteArray foreignDatabase() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("other.sqlite"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("f"));
        db.setDatabaseName(path);
        db.open();
        QSqlQuery(db).exec(QStringLiteral("CREATE TABLE bookmarks(url TEXT)"));
        QSqlQuery(db).exec(QStringLiteral("INSERT INTO bookmarks VALUES('https://example.org')"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("f"));
    return bytesOf(path);
}

// Runs the statements on the file as another program would, leaving no log beside it.
bool runSql(const QString& path, const QStringList& statements) {
    bool ok = true;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
        db.setDatabaseName(path);
        ok = db.open();
        for (const QString& sql :
             QStringList{QStringLiteral("PRAGMA journal_mode = DELETE")} + statements)
            if (ok && !QSqlQuery(db).exec(sql)) {
                qWarning("%s", qPrintable(sql));
                ok = false;
            }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return ok;
}

// A pupil's record as the first version of the program wrote it.
bool writeFirstVersion(const QString& path) {
    QFile fixture(QFINDTESTDATA("record_v1.sql"));
    if (!fixture.open(QIODevice::ReadOnly)) return false;
    QStringList statements;
    for (const QString& line : QString::fromUtf8(fixture.readAll()).split(u'\n'))
        if (!line.isEmpty() && !line.startsWith(QStringLiteral("--"))) statements << line;
    return runSql(path, statements);
}

// A record of twenty checks, made by the store and then changed by hand.
QByteArray changedRecord(const QStringList& statements) {
    QTemporaryDir dir;
    {
        RecordStore store(dir.path());
        for (int i = 0; i < 20; ++i)
            store.save(sampleCheck(DefaultPupil, QStringLiteral("A%1").arg(i), i + 1));
    }
    const QString path = dir.filePath(RecordStore::FileName);
    return runSql(path, statements) ? bytesOf(path) : QByteArray();
}

// Who may read, write or run the file: owner, group and others.
QFile::Permissions modeOf(const QString& path) {
    const QFile::Permissions all = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                   QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                   QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    return QFileInfo(path).permissions() & all;
}

QString keptName(const QString& folder) {
    return QDir(folder).filePath(RecordStore::FileName) + QStringLiteral(".kept-") +
           QDate::currentDate().toString(Qt::ISODate);
}

} // namespace

class TestRecordStore : public QObject {
    Q_OBJECT

private slots:
    void recordsAndReloads();
    void upgradesFirstVersion();
    void damagedFileKeptAside_data();
    void damagedFileKeptAside();
    void laterProgramsFileLeftAlone();
    void nowhereToWrite_data();
    void nowhereToWrite();
    void twoWritersBothRecord();
    void practiceSheetsKept();
    void killedWriterLosesAtMostOneCheck();
    void twoProgramsBothRecord();
    void severalProgramsOnOneRecord_data();
    void severalProgramsOnOneRecord();
    void damagedIndexFoundByItsUpgrade();
    void writerSavesAllHandedOverAtItsEnd();
    void unsavedChecksHeldAndKept();
    void ownersPermissionsLeftAlone();
    void exportReadsARecordItCannotWrite();
    void exportWritesWholeOrSaysSo();
    void exportOfARecordDamagedPartWay();
};

// Pupils' names of every kind go in as values, never as SQL, and come back as they were; the
// file is made on the first save only, and is its owner's alone.
void TestRecordStore::recordsAndReloads() {
    QTemporaryDir data;
    const QString folder = data.filePath(QStringLiteral("vevuzov"));
    const QString quoted = QStringLiteral("O'Brien\"; DROP TABLE checks;--");
    const QString huge = QString(1 << 20, u'字');
    {
        RecordStore store(folder);
        QVERIFY(!QFileInfo::exists(folder));
        QStringList none;
        QVERIFY(store.pupils(none).done);
        QVERIFY(none.isEmpty());
        QVERIFY(store.save(sampleCheck(DefaultPupil, QStringLiteral("1.20.0.0K3F9QZ-4"), 7)).done);
        QVERIFY(store.save(sampleCheck(quoted, QStringLiteral("2.9.1.00000AB-1"), 50)).done);
        QVERIFY(store.save(sampleCheck(huge, QString(), 1)).done);
    }
    const QFileInfo file(QDir(folder).filePath(RecordStore::FileName));
    // Owner, group and others: the owner reads and writes, nobody else anything.
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                    QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                    QFile::ReadOther | QFile::WriteOther | QFile::ExeOther;
    QCOMPARE(file.permissions() & mode, QFile::ReadOwner | QFile::WriteOwner);

    const QList<CheckRecord> all = reloaded(folder);
    QCOMPARE(all.size(), 3);
    QCOMPARE(all[0], sampleCheck(DefaultPupil, QStringLiteral("1.20.0.0K3F9QZ-4"), 7));
    QCOMPARE(all[1], sampleCheck(quoted, QStringLiteral("2.9.1.00000AB-1"), 50));
    QCOMPARE(all[2].pupil, huge);
    QCOMPARE(rightCount(all[0]), 49);

    const QList<CheckRecord> mine = reloaded(folder, quoted);
    QCOMPARE(mine.size(), 1);
    QCOMPARE(mine[0].answers[49].given, QStringLiteral("'; DROP--"));

    RecordStore store(folder);
    QStringList pupils;
    QVERIFY(store.pupils(pupils).done);
    QCOMPARE(pupils, QStringList({DefaultPupil, quoted, huge}));
}

// A record the first version wrote is brought up to date when it is opened: what it held is
// kept, its checks are numbered as attempts in the order they were made, and new checks carry
// the count on.
void TestRecordStore::upgradesFirstVersion() {
    QTemporaryDir data;
    QVERIFY(writeFirstVersion(data.filePath(RecordStore::FileName)));

    RecordStore store(data.path());
    QList<CheckRecord> checks;
    QVERIFY(store.checks(checks).done);
    QCOMPARE(checks.size(), 5);
    QList<int> attempts;
    for (const CheckRecord& check : checks)
        attempts << check.attempt;
    QCOMPARE(attempts, QList<int>({1, 1, 2, 1, 3}));
    QCOMPARE(checks[1].pupil, QStringLiteral("小红"));
    QCOMPARE(checks[0].checkedAt, QDateTime(QDate(2026, 3, 2), QTime(8, 0), Qt::UTC));
    QCOMPARE(checks[0].milliseconds, std::optional<qint64>(300000));
    QCOMPARE(checks[3].milliseconds, std::nullopt);
    QCOMPARE(
        checks[0].answers,
        QList<AnsweredQuestion>(
            {{1, QStringLiteral("13 + 6 ="), QStringLiteral("18"), QStringLiteral("19"), false},
             {2, QStringLiteral("7 + 9 ="), QStringLiteral("16"), QStringLiteral("16"), true}}));

    const QString code = QStringLiteral("1.20.0.0K3F9QZ-4");
    QVERIFY(store.save(sampleCheck(DefaultPupil, code, 1)).done);
    QVERIFY(store.save(sampleCheck(QStringLiteral("小红"), code, 1)).done);
    QVERIFY(store.save(sampleCheck(QStringLiteral("小红"), QString(), 1)).done);
    QVERIFY(store.checks(checks).done);
    QCOMPARE(checks.size(), 8);
    QCOMPARE(checks[5].attempt, 4);
    QCOMPARE(checks[6].attempt, 2);
    QCOMPARE(checks[7].attempt, 1);
}

void TestRecordStore::damagedFileKeptAside_data() {
    QTest::addColumn<QByteArray>("bytes"); // empty: a real record, then damaged

    QTest::newRow("not a database") << QByteArray(5000, '\x5a');
    QTest::newRow("another program's database") << foreignDatabase();
    QTest::newRow("a record with its pages overwritten") << QByteArray();
    // Ours by its header, but a table gone: every save would fail for ever.
    QTest::newRow("our record with a table missing")
        << changedRecord({QStringLiteral("DROP TABLE answers")});
}

// The file is renamed with the date, never deleted, and a new record starts in its place.
void TestRecordStore::damagedFileKeptAside() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir data;
    const QString path = data.filePath(RecordStore::FileName);
    if (bytes.isEmpty()) {
        {
            RecordStore store(data.path());
            for (int i = 0; i < 20; ++i)
                QVERIFY(
                    store.save(sampleCheck(DefaultPupil, QStringLiteral("A%1").arg(i), i)).done);
        }
        bytes = bytesOf(path);
        bytes.replace(200, 800, QByteArray(800, '\xff'));
        bytes.truncate(bytes.size() / 2);
    }
    auto writeFile = [&path](const QByteArray& content) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
               file.write(content) == content.size();
    };
    QVERIFY(writeFile(bytes));

    const QString aside =
        path + QStringLiteral(".kept-") + QDate::currentDate().toString(Qt::ISODate);
    {
        RecordStore store(data.path());
        const RecordStore::Outcome outcome =
            store.save(sampleCheck(DefaultPupil, QStringLiteral("B"), 3));
        QVERIFY(outcome.done);
        QCOMPARE(outcome.keptAside, aside);
        QCOMPARE(bytesOf(aside), bytes);
    }
    const QList<CheckRecord> fresh = reloaded(data.path());
    QCOMPARE(fresh.size(), 1);
    QCOMPARE(fresh[0].sheetCode, QStringLiteral("B"));

    // Damaged again the same day: the second file takes a name of its own, the first stays.
    QVERIFY(writeFile(QByteArray(4096, '\x01')));
    RecordStore store(data.path());
    QList<CheckRecord> none;
    const RecordStore::Outcome again = store.checks(none);
    QVERIFY(again.done);
    QVERIFY(none.isEmpty());
    QCOMPARE(again.keptAside, aside + QStringLiteral("-2"));
    QCOMPARE(bytesOf(aside), bytes);
    QCOMPARE(bytesOf(again.keptAside), QByteArray(4096, '\x01'));
}

// A record written by a later program is neither changed nor put aside.
void TestRecordStore::laterProgramsFileLeftAlone() {
    QTemporaryDir data;
    const QString path = data.filePath(RecordStore::FileName);
    {
        RecordStore store(data.path());
        QVERIFY(store.save(sampleCheck(DefaultPupil, QStringLiteral("A"), 1)).done);
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("l"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QVERIFY(QSqlQuery(db).exec(
            QStringLiteral("PRAGMA user_version = %1").arg(RecordStore::SchemaVersion + 1)));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("l"));
    const QByteArray before = bytesOf(path);

    RecordStore store(data.path());
    const RecordStore::Outcome outcome =
        store.save(sampleCheck(DefaultPupil, QStringLiteral("B"), 1));
    QVERIFY(!outcome.done);
    QVERIFY(outcome.keptAside.isEmpty());
    QCOMPARE(bytesOf(path), before);
    QCOMPARE(QDir(data.path()).entryList(QDir::Files), QStringList{RecordStore::FileName});
}

void TestRecordStore::nowhereToWrite_data() {
    QTest::addColumn<bool>("fullDisk");
    QTest::newRow("read-only folder") << false;
    QTest::newRow("full disk") << true;
}

// Nothing is saved and nothing is put aside; the store says so on every try.
void TestRecordStore::nowhereToWrite() {
    QFETCH(bool, fullDisk);
    std::optional<ReadOnlyFolder> readOnly;
    std::optional<FullDisk> full;
    QString folder;
    if (fullDisk) {
        full.emplace();
        if (!full->isMounted()) QSKIP(qPrintable(full->skipReason()));
        folder = full->filePath(QStringLiteral("vevuzov"));
        // Room for the folder, none for the file's pages.
        QDir().mkpath(folder);
    } else {
        readOnly.emplace();
        if (!readOnly->isReady()) QSKIP(qPrintable(readOnly->skipReason()));
        folder = readOnly->path();
    }
    RecordStore store(folder);
    for (int i = 0; i < 2; ++i) {
        const RecordStore::Outcome outcome =
            store.save(sampleCheck(DefaultPupil, QStringLiteral("A"), 1));
        QVERIFY(!outcome.done);
        QVERIFY(outcome.keptAside.isEmpty());
    }
    QList<CheckRecord> checks;
    store.checks(checks);
    QVERIFY(checks.isEmpty());
}

// While another window holds the file for a moment, a save waits for it instead of failing.
void TestRecordStore::twoWritersBothRecord() {
    QTemporaryDir data;
    RecordStore first(data.path());
    RecordStore second(data.path());
    QVERIFY(first.save(sampleCheck(DefaultPupil, QStringLiteral("A"), 1)).done);

    std::atomic<bool> holding = false;
    std::thread other([&] {
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
            db.setDatabaseName(data.filePath(RecordStore::FileName));
            if (db.open()) {
                QSqlQuery query(db);
                query.exec(QStringLiteral("BEGIN IMMEDIATE"));
                holding = true;
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                query.exec(QStringLiteral("COMMIT"));
            }
            holding = true;
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    });
    while (!holding)
        std::this_thread::yield();
    const bool saved = second.save(sampleCheck(DefaultPupil, QStringLiteral("B"), 2)).done;
    other.join();
    QVERIFY(saved);
    QVERIFY(first.save(sampleCheck(DefaultPupil, QStringLiteral("C"), 3)).done);
    const QList<CheckRecord> all = reloaded(data.path());
    QCOMPARE(all.size(), 3);
    QCOMPARE(all[1].sheetCode, QStringLiteral("B"));
    QCOMPARE(all[2].sheetCode, QStringLiteral("C"));
}

// A practice sheet's questions come back by its place and seed, and by nothing else: a code of
// another record names a place here with another seed, or none.
void TestRecordStore::practiceSheetsKept() {
    QTemporaryDir data;
    QStringList questions;
    for (int slot = 1; slot <= 50; ++slot)
        questions << QStringLiteral("%1 + □ = %2").arg(slot).arg(slot + 9);
    qint64 first = 0, second = 0;
    {
        RecordStore store(data.path());
        QVERIFY(store.addPractice(QStringLiteral("小红"), 77, questions, first).done);
        QVERIFY(store
                    .addPractice(DefaultPupil, 78, questions.mid(1) << QStringLiteral("1 + 1 ="),
                                 second)
                    .done);
    }
    QCOMPARE(first, 1);
    QCOMPARE(second, 2);
    RecordStore store(data.path());
    QStringList read;
    QVERIFY(store.practice(first, 77, read).done);
    QCOMPARE(read, questions);
    QVERIFY(store.practice(second, 78, read).done);
    QCOMPARE(read.last(), QStringLiteral("1 + 1 ="));
    for (const auto& [place, seed] : {std::pair<qint64, quint64>{1, 78}, {3, 77}, {0, 77}}) {
        QVERIFY(store.practice(place, seed, read).done);
        QVERIFY(read.isEmpty());
    }
    QStringList pupils;
    QVERIFY(store.pupils(pupils).done);
    QCOMPARE(pupils, QStringList({QStringLiteral("小红"), DefaultPupil}));
}

namespace {

// The writer this program becomes when started with --write-checks FOLDER TAG COUNT: COUNT
// checks of the sheets TAG0, TAG1 … handed to a record's writer as "检查" hands them, then a
// normal end, which must save them all. With COUNT 0 it writes until it is killed, saying on its
// output after every ten how many are saved.
int writeChecks(const QString& folder, const QString& tag, int count) {
    RecordWriter writer(folder);
    for (int i = 0; count == 0 || i < count; ++i) {
        writer.save(sampleCheck(DefaultPupil, tag + QString::number(i), i % 50 + 1));
        if (count == 0 && i % 10 == 9) {
            writer.flush();
            std::printf("%d\n", i + 1);
            std::fflush(stdout);
        }
    }
    return 0;
}

QProcess* startWriter(const QString& folder, const QString& tag, int count, QObject* parent) {
    auto* process = new QProcess(parent);
    process->start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--write-checks"), folder, tag, QString::number(count)});
    return process;
}

// Every check whole, the given pupil's sheets numbered from 0 without a gap, in order.
bool wholeAndInOrder(const QList<CheckRecord>& checks, const QString& tag, qsizetype& found) {
    found = 0;
    for (const CheckRecord& check : checks) {
        if (check.answers.size() != 50 || check.milliseconds != 123456) return false;
        if (!check.sheetCode.startsWith(tag)) continue;
        if (check.sheetCode != tag + QString::number(found)) return false;
        ++found;
    }
    return true;
}

} // namespace

// A program killed while it writes checks leaves a file that opens, every check in it whole;
// a check handed over but not yet saved is all it can lose.
void TestRecordStore::killedWriterLosesAtMostOneCheck() {
    QTemporaryDir data;
    for (int round = 0; round < 3; ++round) {
        QProcess* writer = startWriter(data.path(), QStringLiteral("K%1-").arg(round), 0, this);
        int saved = 0;
        // Killed at a different moment each round.
        const int killAt = 20 + 17 * round;
        while (saved < killAt && writer->waitForReadyRead(10000))
            while (writer->canReadLine())
                saved = writer->readLine().trimmed().toInt();
        QVERIFY2(saved >= killAt, writer->readAllStandardError().constData());
        writer->kill();
        QVERIFY(writer->waitForFinished(10000));

        RecordStore store(data.path());
        QList<CheckRecord> checks;
        const RecordStore::Outcome outcome = store.checks(checks);
        QVERIFY(outcome.done);
        QVERIFY(outcome.keptAside.isEmpty());
        qsizetype found = 0;
        QVERIFY(wholeAndInOrder(checks, QStringLiteral("K%1-").arg(round), found));
        QVERIFY2(found >= saved, qPrintable(QStringLiteral("%1 of %2").arg(found).arg(saved)));
        QVERIFY(store.save(sampleCheck(DefaultPupil, QStringLiteral("after"), 1)).done);
    }
    QCOMPARE(QDir(data.path()).entryList({QStringLiteral("*.kept-*")}, QDir::Files), QStringList());
}

// Two programs writing into one record at once: each waits its turn, and every check of both is
// there, whole, in the order each program made them, the last ones saved as the programs ended.
void TestRecordStore::twoProgramsBothRecord() {
    QTemporaryDir data;
    constexpr int Each = 60;
    QList<QProcess*> writers;
    for (const QString& tag : {QStringLiteral("A"), QStringLiteral("B")})
        writers << startWriter(data.path(), tag, Each, this);
    for (QProcess* writer : writers) {
        QVERIFY(writer->waitForFinished(60000));
        QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer->exitCode(), 0);
    }
    const QList<CheckRecord> checks = reloaded(data.path());
    QCOMPARE(checks.size(), 2 * Each);
    for (const QString& tag : {QStringLiteral("A"), QStringLiteral("B")}) {
        qsizetype found = 0;
        QVERIFY(wholeAndInOrder(checks, tag, found));
        QCOMPARE(found, Each);
    }
}

void TestRecordStore::severalProgramsOnOneRecord_data() {
    QTest::addColumn<QString>("start");
    QTest::newRow("a new record") << QStringLiteral("new");
    QTest::newRow("a first-version record to upgrade") << QStringLiteral("first version");
    QTest::newRow("a damaged record") << QStringLiteral("damaged");
}

// Three programs start on one record at the same moment: it is made, upgraded or kept aside once,
// what it held is still there (the damaged file byte for byte, beside), and every check of every
// program is in the record, whole and in order.
void TestRecordStore::severalProgramsOnOneRecord() {
    QFETCH(QString, start);
    QTemporaryDir data;
    const QString path = data.filePath(RecordStore::FileName);
    const QByteArray damaged(6000, '\x5a');
    if (start == QStringLiteral("first version")) QVERIFY(writeFirstVersion(path));
    if (start == QStringLiteral("damaged")) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(damaged), damaged.size());
    }
    constexpr int Each = 40;
    const QStringList tags = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    QList<QProcess*> writers;
    for (const QString& tag : tags)
        writers << startWriter(data.path(), tag, Each, this);
    for (QProcess* writer : writers) {
        QVERIFY(writer->waitForFinished(60000));
        QCOMPARE(writer->exitStatus(), QProcess::NormalExit);
        QCOMPARE(writer->exitCode(), 0);
    }

    RecordStore store(data.path());
    QList<CheckRecord> checks;
    const RecordStore::Outcome outcome = store.checks(checks);
    QVERIFY(outcome.done);
    QVERIFY(outcome.keptAside.isEmpty());
    const qsizetype earlier = start == QStringLiteral("first version") ? 5 : 0;
    QCOMPARE(checks.size(), earlier + tags.size() * Each);
    QList<int> attempts;
    for (const CheckRecord& check : checks.mid(0, earlier))
        attempts << check.attempt;
    if (earlier > 0) QCOMPARE(attempts, QList<int>({1, 1, 2, 1, 3}));
    for (const QString& tag : tags) {
        qsizetype found = 0;
        QVERIFY(wholeAndInOrder(checks.mid(earlier), tag, found));
        QCOMPARE(found, Each);
    }
    const QStringList kept =
        QDir(data.path()).entryList({RecordStore::FileName + QStringLiteral(".kept-*")});
    if (start != QStringLiteral("damaged")) {
        QCOMPARE(kept, QStringList());
        return;
    }
    QCOMPARE(kept, QStringList{QFileInfo(keptName(data.path())).fileName()});
    QCOMPARE(bytesOf(keptName(data.path())), damaged);
}

// An older record whose index alone is damaged: reading the pupils touches no index, but the
// upgrade checks the whole file first, and the file is kept aside as it was.
void TestRecordStore::damagedIndexFoundByItsUpgrade() {
    QTemporaryDir data;
    const QString path = data.filePath(RecordStore::FileName);
    QByteArray bytes = changedRecord(
        {QStringLiteral("DROP TABLE practice_sheets"), QStringLiteral("PRAGMA user_version = 2")});
    QVERIFY(!bytes.isEmpty());
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    qint64 pageSize = 0, indexPage = 0;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("i"));
        db.setDatabaseName(path);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SELECT (SELECT page_size FROM pragma_page_size),"
                                          " rootpage FROM sqlite_master"
                                          " WHERE name = 'checks_by_sheet'")));
        QVERIFY(query.next());
        pageSize = query.value(0).toLongLong();
        indexPage = query.value(1).toLongLong();
        query.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("i"));
    QVERIFY(indexPage > 1);
    // The cells of the page scrambled, its header left: the page still reads as an index page.
    bytes = bytesOf(path);
    const qint64 start = (indexPage - 1) * pageSize;
    for (qint64 i = start + 12; i < start + pageSize; ++i)
        bytes[i] = char(i * 37);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    RecordStore store(data.path());
    QStringList pupils;
    const RecordStore::Outcome outcome = store.pupils(pupils);
    QVERIFY(outcome.done);
    QCOMPARE(outcome.keptAside, keptName(data.path()));
    QCOMPARE(bytesOf(outcome.keptAside), bytes);
    QVERIFY(pupils.isEmpty());
}

// Fifty checks handed over and the writer gone at once: every one is in the record, in order.
void TestRecordStore::writerSavesAllHandedOverAtItsEnd() {
    QTemporaryDir data;
    {
        RecordWriter writer(data.path());
        for (int i = 0; i < 50; ++i)
            writer.save(sampleCheck(DefaultPupil, QStringLiteral("W%1").arg(i), i + 1));
    }
    const QList<CheckRecord> checks = reloaded(data.path());
    QCOMPARE(checks.size(), 50);
    qsizetype found = 0;
    QVERIFY(wholeAndInOrder(checks, QStringLiteral("W"), found));
    QCOMPARE(found, 50);
}

// A check the record cannot take now is held, in order, and saved before the next one once the
// record takes checks again. One still unsaved at the end is written beside the record, the
// owner's alone, where it reads back whole; a later such file never replaces an earlier one.
void TestRecordStore::unsavedChecksHeldAndKept() {
    QTemporaryDir data;
    // A folder where the file should be: nothing opens.
    const QString blocker = data.filePath(RecordStore::FileName);
    QVERIFY(QDir().mkpath(blocker));
    {
        QList<bool> saved;
        RecordWriter writer(
            data.path(), [&saved](const RecordStore::Outcome& outcome) { saved << outcome.done; });
        writer.save(sampleCheck(DefaultPupil, QStringLiteral("H0"), 1));
        writer.save(sampleCheck(DefaultPupil, QStringLiteral("H1"), 2));
        writer.flush();
        QCOMPARE(saved, QList<bool>({false, false}));
        QVERIFY(QDir(blocker).removeRecursively());
        writer.save(sampleCheck(DefaultPupil, QStringLiteral("H2"), 3));
        writer.flush();
        QCOMPARE(saved.last(), true);
        QCOMPARE(writer.finish().checks, 0);
    }
    qsizetype found = 0;
    QVERIFY(wholeAndInOrder(reloaded(data.path()), QStringLiteral("H"), found));
    QCOMPARE(found, 3);

    QTemporaryDir other;
    QVERIFY(QDir().mkpath(other.filePath(RecordStore::FileName)));
    const QString name =
        other.filePath(RecordWriter::UnsavedPrefix + QDate::currentDate().toString(Qt::ISODate));
    QList<CheckRecord> handed;
    for (int i = 0; i < 2; ++i) {
        CheckRecord check =
            sampleCheck(QStringLiteral("小红"), QStringLiteral("U%1").arg(i), i + 1);
        check.milliseconds = std::nullopt;
        check.attempt = 0; // numbered by the record it is read back into
        handed << check;
    }
    for (const QString& ending : {QStringLiteral(".json"), QStringLiteral(".json-2")}) {
        RecordWriter writer(other.path());
        for (const CheckRecord& check : handed)
            writer.save(check);
        const RecordWriter::Leftover left = writer.finish();
        QCOMPARE(left.checks, 2);
        QCOMPARE(left.keptIn, name + ending);
        QCOMPARE(readUnsavedChecksJson(bytesOf(left.keptIn)), handed);
        QCOMPARE(modeOf(left.keptIn), QFile::ReadOwner | QFile::WriteOwner);
    }
    // Without finish(), the writer's end writes them all the same.
    { RecordWriter(other.path()).save(handed[0]); }
    QCOMPARE(readUnsavedChecksJson(bytesOf(name + QStringLiteral(".json-3"))), handed.mid(0, 1));
}

// A record its owner made read-only is left so (whoever may still write it), and a linked
// record's target keeps the mode its owner gave it.
void TestRecordStore::ownersPermissionsLeftAlone() {
    QTemporaryDir data;
    const QString path = data.filePath(RecordStore::FileName);
    {
        RecordStore store(data.path());
        QVERIFY(store.save(sampleCheck(DefaultPupil, QStringLiteral("A"), 1)).done);
    }
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    {
        RecordStore store(data.path());
        const RecordStore::Outcome outcome =
            store.save(sampleCheck(DefaultPupil, QStringLiteral("B"), 1));
        // Permissions do not stop root.
        if (::geteuid() != 0) {
            QVERIFY(!outcome.done);
            QVERIFY(outcome.readOnly);
        }
    }
    QCOMPARE(modeOf(path), QFile::ReadOwner);

    QTemporaryDir linked;
    const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(path, shared));
    QVERIFY(QFile::link(path, linked.filePath(RecordStore::FileName)));
    {
        RecordStore store(linked.path());
        QVERIFY(store.save(sampleCheck(DefaultPupil, QStringLiteral("C"), 1)).done);
    }
    QCOMPARE(modeOf(path), shared);
    QCOMPARE(reloaded(data.path()).last().sheetCode, QStringLiteral("C"));
}

// A record in a folder that takes nothing is exported all the same, and nothing is made beside
// it.
void TestRecordStore::exportReadsARecordItCannotWrite() {
    QTemporaryDir data;
    {
        RecordStore store(data.path());
        for (int i = 0; i < 3; ++i)
            QVERIFY(
                store.save(sampleCheck(DefaultPupil, QStringLiteral("E%1").arg(i), i + 1)).done);
    }
    const QByteArray expected = historyCsv(reloaded(data.path()));
    ReadOnlyFolder readOnly(data.path());
    if (!readOnly.isReady()) QSKIP(qPrintable(readOnly.skipReason()));
    const QStringList before = QDir(readOnly.path()).entryList(QDir::AllEntries | QDir::Hidden);
    QTemporaryDir out;
    const HistoryExport result =
        exportHistory(readOnly.path(), QString(), out.filePath(QStringLiteral("h.csv")));
    QVERIFY2(result.done, qPrintable(result.problem));
    QCOMPARE(bytesOf(out.filePath(QStringLiteral("h.csv"))), expected);
    QCOMPARE(QDir(readOnly.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
}

// The CSV is the owner's alone, new or written over, and is the list's CSV line for line; a
// device that takes nothing is told in one line.
void TestRecordStore::exportWritesWholeOrSaysSo() {
    QTemporaryDir data;
    {
        RecordStore store(data.path());
        QVERIFY(store.save(sampleCheck(DefaultPupil, QStringLiteral("A"), 1)).done);
        QVERIFY(store.save(sampleCheck(QStringLiteral("小红"), QStringLiteral("B"), 2)).done);
    }
    const QString csv = data.filePath(QStringLiteral("h.csv"));
    for (int round = 0; round < 2; ++round) {
        QVERIFY(exportHistory(data.path(), QStringLiteral("小红"), csv).done);
        QCOMPARE(bytesOf(csv), historyCsv(reloaded(data.path(), QStringLiteral("小红"))));
        QCOMPARE(modeOf(csv), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(QFile::setPermissions(csv, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                               QFile::ReadOther));
    }
    if (!QFileInfo::exists(QStringLiteral("/dev/full"))) QSKIP("no /dev/full here");
    const HistoryExport full = exportHistory(data.path(), QString(), QStringLiteral("/dev/full"));
    QVERIFY(!full.done);
    QVERIFY(full.problem.contains(QStringLiteral("/dev/full")));
    QVERIFY(!full.problem.contains(u'\n'));
    QVERIFY(QFileInfo(QStringLiteral("/dev/full")).isFile() == false);
}

// A record that turns out damaged part-way through the export is not exported as if it were
// whole: nothing is written and the user is told; the damaged file is kept aside.
void TestRecordStore::exportOfARecordDamagedPartWay() {
    QTemporaryDir data;
    {
        RecordStore store(data.path());
        for (int i = 0; i < 200; ++i)
            QVERIFY(store.save(sampleCheck(DefaultPupil, QStringLiteral("S%1").arg(i), 1)).done);
    }
    // The last pages hold the latest answers; the first checks still read.
    QFile file(data.filePath(RecordStore::FileName));
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 damaged = 3 * 4096;
    QVERIFY(file.size() > 10 * damaged);
    QVERIFY(file.seek(file.size() - damaged));
    QCOMPARE(file.write(QByteArray(damaged, '\xA5')), damaged);
    file.close();

    const QString csv = data.filePath(QStringLiteral("h.csv"));
    const HistoryExport result = exportHistory(data.path(), QString(), csv);
    QVERIFY(!result.done);
    QVERIFY(!result.problem.isEmpty());
    QVERIFY(!QFileInfo::exists(csv));
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QStringLiteral("--write-checks"))
        return writeChecks(args[2], args[3], args[4].toInt());
    TestRecordStore test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_record_store.moc"
