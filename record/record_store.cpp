#include "record/record_store.h"

#include "record/kept_files.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QVariant>

#include <chrono>
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

QAtomicInt connections;

// SQLite's result codes, extended ones included, cut to their primary code: another connection
// holds the lock; the file is not, or no longer, a database.
bool isDamage(int code) {
    code &= 0xff;
    return code == SQLITE_CORRUPT || code == SQLITE_NOTADB;
}

bool isBusy(int code) {
    code &= 0xff;
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

int codeOf(const QSqlError& error) {
    return error.nativeErrorCode().toInt();
}

bool isDamage(const QSqlError& error) {
    return isDamage(codeOf(error));
}

bool isBusy(const QSqlError& error) {
    return isBusy(codeOf(error));
}

// The connection under Qt's driver. Qt reads the record through the system's SQLite, the very
// library this program links, so the handle is one this program may use.
sqlite3* handleOf(const QSqlDatabase& db) {
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0) return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QByteArrayView textOf(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return QByteArrayView(text, sqlite3_column_bytes(row, column));
}

// A statement of SQLite's own, finalized when it goes.
struct SqliteStatement {
    sqlite3_stmt* row = nullptr;
    ~SqliteStatement() { sqlite3_finalize(row); }
};

// One statement, its values bound, never pasted into its text. A null QString binds as NULL,
// so text columns take coalesce(?, '').
struct Statement {
    QSqlQuery query;
    QSqlError error;

    Statement(const QSqlDatabase& db, const QString& sql, const QVariantList& values = {})
        : query(db) {
        query.setForwardOnly(true);
        if (!query.prepare(sql)) {
            error = query.lastError();
            return;
        }
        for (const QVariant& value : values)
            query.addBindValue(value);
        if (!query.exec()) error = query.lastError();
    }
    bool ok() const { return !error.isValid(); }
};

// The steps from each version to the next, run in order from the file's own; step n makes
// version n + 1.
const QList<QStringList>& upgradeSteps() {
    static const QList<QStringList> steps = {
        {
            QStringLiteral(
                "CREATE TABLE pupils(id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE)"),
            QStringLiteral("CREATE TABLE checks(id INTEGER PRIMARY KEY,"
                           " pupil INTEGER NOT NULL REFERENCES pupils(id),"
                           " checked_at TEXT NOT NULL, code TEXT NOT NULL, recipe TEXT NOT NULL,"
                           " milliseconds INTEGER)"),
            QStringLiteral("CREATE TABLE answers(check_id INTEGER NOT NULL REFERENCES checks(id),"
                           " slot INTEGER NOT NULL, question TEXT NOT NULL, given TEXT NOT NULL,"
                           " expected TEXT NOT NULL, right INTEGER NOT NULL,"
                           " PRIMARY KEY(check_id, slot)) WITHOUT ROWID"),
        },
        // A check of a sheet the pupil has checked before is a later attempt; the first one is
        // the sheet's score. Checks already kept are numbered in the order they were made.
        {
            QStringLiteral("ALTER TABLE checks ADD COLUMN attempt INTEGER NOT NULL DEFAULT 1"),
            QStringLiteral("UPDATE checks SET attempt = (SELECT count(*) FROM checks AS earlier"
                           " WHERE earlier.pupil = checks.pupil AND earlier.code = checks.code"
                           " AND earlier.id <= checks.id) WHERE code <> ''"),
            QStringLiteral("CREATE INDEX checks_by_sheet ON checks(pupil, code)"),
        },
        // Practice sheets made from the 错题本: their questions live here alone, and their code
        // names the row and its seed.
        {
            QStringLiteral("CREATE TABLE practice_sheets(id INTEGER PRIMARY KEY,"
                           " pupil INTEGER NOT NULL REFERENCES pupils(id), made_at TEXT NOT NULL,"
                           " seed INTEGER NOT NULL, questions TEXT NOT NULL)"),
        },
    };
    return steps;
}

// The tables each version has, from the version that made them.
struct Table {
    const char* name;
    int since;
};
constexpr Table Tables[] = {{"pupils", 1}, {"checks", 1}, {"answers", 1}, {"practice_sheets", 3}};

// What the file says it is, read from its header and its list of tables.
struct Header {
    int application = 0;
    int version = 0;
    int objects = 0;
    bool tablesWhole = false; // every table of its version is there
    bool empty() const { return application == 0 && version == 0 && objects == 0; }
};

QSqlError readHeader(const QSqlDatabase& db, Header& header) {
    Statement read(db, QStringLiteral("SELECT (SELECT application_id FROM pragma_application_id),"
                                      " (SELECT user_version FROM pragma_user_version),"
                                      " (SELECT count(*) FROM sqlite_master)"));
    if (!read.ok()) return read.error;
    if (!read.query.next()) return read.query.lastError();
    header.application = read.query.value(0).toInt();
    header.version = read.query.value(1).toInt();
    header.objects = read.query.value(2).toInt();
    QStringList names;
    for (const Table& table : Tables)
        if (table.since <= header.version) names << QString::fromLatin1(table.name);
    Statement tables(db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table'"
                                        " AND name IN ('%1')")
                             .arg(names.join(QStringLiteral("', '"))));
    if (!tables.ok()) return tables.error;
    if (!tables.query.next()) return tables.query.lastError();
    header.tablesWhole = tables.query.value(0).toInt() == names.size();
    return QSqlError();
}

QString timeText(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODate);
}

// The write lock, taken before anything is read, so that what is read is still so when written.
QSqlError beginWriting(const QSqlDatabase& db) {
    return Statement(db, QStringLiteral("BEGIN IMMEDIATE")).error;
}

// Whether the file's pages and indexes are whole; the check reads the whole file, so it runs
// only when something gives cause.
bool passesQuickCheck(const QSqlDatabase& db) {
    Statement check(db, QStringLiteral("PRAGMA quick_check"));
    return check.ok() && check.query.next() &&
           check.query.value(0).toString() == QStringLiteral("ok");
}

bool sameFile(const QString& path, quint64 device, quint64 inode) {
    struct stat now {};
    return ::stat(QFile::encodeName(path).constData(), &now) == 0 &&
           quint64(now.st_dev) == device && quint64(now.st_ino) == inode;
}

// Holds the folder's lock while a damaged file is moved aside, so that two programs never both
// decide to move what is there.
class FolderLock {
public:
    explicit FolderLock(const QString& folder)
        : m_fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        if (m_fd >= 0) ::flock(m_fd, LOCK_EX);
    }
    ~FolderLock() {
        if (m_fd >= 0) ::close(m_fd); // which lets the lock go
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int m_fd;
};

} // namespace

RecordStore::RecordStore(const QString& folder, Access access)
    : m_folder(folder), m_access(access),
      m_connection(QStringLiteral("vevuzov-record-%1").arg(connections.fetchAndAddRelaxed(1))) {}

RecordStore::~RecordStore() {
    close();
}

QString RecordStore::filePath() const {
    return QDir(m_folder).filePath(FileName);
}

void RecordStore::close() {
    if (!QSqlDatabase::contains(m_connection)) return;
    QSqlDatabase::database(m_connection, false).close();
    QSqlDatabase::removeDatabase(m_connection);
    m_open = false;
    m_checked = false;
}

RecordStore::State RecordStore::open() {
    if (m_open) return State::Ready;
    const bool writing = m_access == Access::ReadWrite;
    if (m_folder.isEmpty() || (writing && !QDir().mkpath(m_folder))) return State::Failed;
    const QString path = filePath();
    // Made empty first, so that it is the owner's alone before a byte is written. Another window
    // may make it at the same moment; either one's empty file will do.
    if (writing && !QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                       QFile::ReadOwner | QFile::WriteOwner) &&
            !QFileInfo::exists(path))
            return State::Failed;
    }
    // The file as found before it is opened: if it turns out damaged, only this file is moved
    // aside, never a new record another window has made in its place meanwhile.
    struct stat found {};
    if (::stat(QFile::encodeName(path).constData(), &found) != 0) return State::Failed;
    m_device = quint64(found.st_dev);
    m_inode = quint64(found.st_ino);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
        if (writing) {
            db.setDatabaseName(path);
        } else {
            // A folder that takes nothing cannot take the log's index either: the file is read
            // as it stands, with what a program that was killed left in its log unread.
            const bool folderTakesFiles = QFileInfo(m_folder).isWritable();
            const QString uri =
                QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) +
                (folderTakesFiles ? QStringLiteral("?mode=ro") : QStringLiteral("?immutable=1"));
            db.setDatabaseName(uri);
            options += QStringLiteral(";QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI");
        }
        db.setConnectOptions(options);
        m_open = db.open();
    }
    if (!m_open) {
        close();
        return State::Failed;
    }
    const State state = prepare();
    if (state != State::Ready) {
        close();
        return state;
    }
    if (!writing) return State::Ready;
    // A write-ahead log takes a commit with no flush of the disk: a check is saved in a fraction
    // of a millisecond, a program killed at any point leaves the file whole, and only a power
    // cut can lose the last few checks. It also lets a reader read while a writer writes.
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    Statement(db, QStringLiteral("PRAGMA journal_mode = WAL"));
    Statement(db, QStringLiteral("PRAGMA synchronous = NORMAL"));
    return State::Ready;
}

// Tells our file from a damaged or foreign one; a new file is made, an older record brought up
// to date. Reading the header takes no lock: a record already up to date, which is every opening
// but the first, opens at once.
RecordStore::State RecordStore::prepare() {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    Header header;
    if (const QSqlError error = readHeader(db, header); error.isValid()) return failureOf(error);
    if (!header.empty() && header.application != ApplicationId) return State::Damaged;
    // A record from a later program is left as it is.
    if (header.version > SchemaVersion) return State::Failed;
    if (header.version == SchemaVersion) return header.tablesWhole ? State::Ready : State::Damaged;
    if (m_access == Access::ReadOnly) return State::Failed;
    return makeOrUpgrade();
}

// Making the file, or each step of its upgrade, is done once, by whichever window takes the
// write lock first; the others read the header again under the lock and find nothing to do.
RecordStore::State RecordStore::makeOrUpgrade() {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (const QSqlError error = beginWriting(db); error.isValid()) return failureOf(error);
    const auto undo = [&db](State state) {
        db.rollback();
        return state;
    };
    Header header;
    if (const QSqlError error = readHeader(db, header); error.isValid())
        return undo(failureOf(error));
    if (!header.empty() && header.application != ApplicationId) return undo(State::Damaged);
    if (header.version > SchemaVersion) return undo(State::Failed);
    if (!header.tablesWhole) return undo(State::Damaged);
    // An older record is checked whole before it is changed, and then trusted.
    if (!header.empty() && header.version < SchemaVersion) {
        if (!passesQuickCheck(db)) return undo(State::Damaged);
        m_checked = true;
    }
    for (int from = header.version; from < SchemaVersion; ++from) {
        QStringList step = upgradeSteps().at(from);
        step << QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId)
             << QStringLiteral("PRAGMA user_version = %1").arg(from + 1);
        for (const QString& sql : step) {
            Statement statement(db, sql);
            if (!statement.ok()) return undo(failureOf(statement.error));
        }
    }
    if (!db.commit()) return undo(failureOf(db.lastError()));
    return State::Ready;
}

RecordStore::State RecordStore::failureOf(const QSqlError& error) {
    if (isBusy(error)) return State::Busy;
    return isDamage(error) ? State::Damaged : State::Failed;
}

// A statement failed: the file is checked whole, once while it is open, and put aside if it is
// not.
RecordStore::State RecordStore::checkAfterFailure() {
    if (!m_open || m_checked) return State::Failed;
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    if (!passesQuickCheck(db)) return State::Damaged;
    m_checked = true;
    return State::Failed;
}

// The files SQLite may keep beside the record: the journal a killed write left, the
// write-ahead log and its index.
static const QStringList& companions() {
    static const QStringList endings = {QStringLiteral("-journal"), QStringLiteral("-wal"),
                                        QStringLiteral("-shm")};
    return endings;
}

// Renames the file, and its companions, to a free name with the date:
// "record.sqlite.kept-2026-03-01", then "…-2" and on. Nothing is ever replaced: a name another
// program took a moment ago is passed over.
RecordStore::Aside RecordStore::keepAside() {
    close();
    const QString path = filePath();
    const FolderLock lock(m_folder);
    if (!sameFile(path, m_device, m_inode)) return {QString(), true};
    const QString base =
        QStringLiteral("%1.kept-%2").arg(path, QDate::currentDate().toString(Qt::ISODate));
    const auto companionTaken = [](const QString& name) {
        for (const QString& ending : companions())
            if (QFileInfo::exists(name + ending)) return true;
        return false;
    };
    const QString aside = moveToFreshName(path, base, companionTaken);
    if (aside.isEmpty()) return {};
    for (const QString& ending : companions())
        if (QFileInfo::exists(path + ending)) moveWithoutReplacing(path + ending, aside + ending);
    return {aside, false};
}

template <typename Work> RecordStore::Outcome RecordStore::run(Work work) {
    // A lock the busy timeout could not wait for (a window making the file, a log being
    // recovered) is tried again a few times, a little later each time.
    constexpr int BusyRounds = 12;
    constexpr int DamagedRounds = 3;
    Outcome outcome;
    int busy = 0;
    int damaged = 0;
    for (;;) {
        State state = open();
        if (state == State::Ready) {
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            state = work(db);
            if (state == State::Failed) state = checkAfterFailure();
        }
        switch (state) {
        case State::Ready:
            outcome.done = true;
            return outcome;
        case State::Busy:
            if (++busy > BusyRounds) return outcome;
            std::this_thread::sleep_for(std::chrono::milliseconds(20 * busy));
            continue;
        case State::Failed:
            outcome.readOnly = m_access == Access::ReadWrite && QFileInfo::exists(filePath()) &&
                               !QFileInfo(filePath()).isWritable();
            return outcome;
        case State::Damaged:
            break;
        }
        if (m_access == Access::ReadOnly || ++damaged > DamagedRounds) return outcome;
        const Aside aside = keepAside();
        if (!aside.keptAs.isEmpty())
            outcome.keptAside = aside.keptAs;
        else if (!aside.movedByOther)
            return outcome;
    }
}

RecordStore::Outcome RecordStore::save(const CheckRecord& record) {
    return run([&record](QSqlDatabase& db) {
        auto failure = [&db](const QSqlError& error) {
            db.rollback();
            return failureOf(error);
        };
        if (const QSqlError error = beginWriting(db); error.isValid()) return failureOf(error);
        Statement pupil(db, QStringLiteral("INSERT OR IGNORE INTO pupils(name) VALUES(?)"),
                        {record.pupil});
        if (!pupil.ok()) return failure(pupil.error);
        Statement earlier(
            db,
            QStringLiteral("SELECT count(*) FROM checks JOIN pupils ON pupils.id ="
                           " checks.pupil WHERE name = ? AND code = ? AND code <> ''"),
            {record.pupil, record.sheetCode});
        if (!earlier.ok() || !earlier.query.next()) return failure(earlier.error);
        const int attempt = earlier.query.value(0).toInt() + 1;
        Statement check(db,
                        QStringLiteral("INSERT INTO checks(pupil, checked_at, code, recipe,"
                                       " milliseconds, attempt) SELECT id, ?, coalesce(?, ''),"
                                       " coalesce(?, ''), ?, ? FROM pupils WHERE name = ?"),
                        {timeText(record.checkedAt), record.sheetCode, record.recipe,
                         record.milliseconds ? QVariant(*record.milliseconds) : QVariant(), attempt,
                         record.pupil});
        if (!check.ok()) return failure(check.error);
        const QVariant checkId = check.query.lastInsertId();
        QSqlQuery answer(db);
        if (!answer.prepare(QStringLiteral("INSERT INTO answers(check_id, slot, question, given,"
                                           " expected, right) VALUES(?, ?, coalesce(?, ''),"
                                           " coalesce(?, ''), coalesce(?, ''), ?)")))
            return failure(answer.lastError());
        for (const AnsweredQuestion& a : record.answers) {
            answer.bindValue(0, checkId);
            answer.bindValue(1, a.slot);
            answer.bindValue(2, a.question);
            answer.bindValue(3, a.given);
            answer.bindValue(4, a.expected);
            answer.bindValue(5, a.right ? 1 : 0);
            if (!answer.exec()) return failure(answer.lastError());
        }
        if (!db.commit()) return failure(db.lastError());
        return State::Ready;
    });
}

RecordStore::Outcome RecordStore::checks(QList<CheckRecord>& into, const QString& pupil) {
    into.clear();
    const Outcome outcome = eachCheck(pupil, [&into](const CheckRecord& check) {
        into.append(check);
        return true;
    });
    if (!outcome.done) into.clear();
    return outcome;
}

// The checks and their answers are read side by side, both in the order of the checks, so that
// only the check at hand is held.
RecordStore::Outcome RecordStore::eachCheck(const QString& pupil,
                                            const std::function<bool(const CheckRecord&)>& take) {
    bool handedOver = false;
    return run([&take, &pupil, &handedOver](QSqlDatabase& db) {
        // Checks already handed over are never handed over again by a read started afresh.
        if (handedOver) return State::Failed;
        const QString only = QStringLiteral(" WHERE ? OR pupils.name = ?");
        const QVariantList values = {pupil.isEmpty(), pupil};
        Statement checks(db,
                         QStringLiteral("SELECT checks.id, pupils.name, checked_at, code, recipe,"
                                        " milliseconds, attempt FROM checks JOIN pupils"
                                        " ON pupils.id = checks.pupil") +
                             only + QStringLiteral(" ORDER BY checks.id"),
                         values);
        if (!checks.ok()) return failureOf(checks.error);
        Statement answers(db,
                          QStringLiteral("SELECT check_id, slot, question, given, expected, right"
                                         " FROM answers JOIN checks ON checks.id = check_id"
                                         " JOIN pupils ON pupils.id = checks.pupil") +
                              only + QStringLiteral(" ORDER BY check_id, slot"),
                          values);
        // Started while the first is being read, it reads in the same transaction: both see the
        // same checks.
        if (!answers.ok()) return failureOf(answers.error);
        bool answerAtHand = answers.query.next();
        while (checks.query.next()) {
            const QSqlQuery& q = checks.query;
            const qint64 id = q.value(0).toLongLong();
            CheckRecord record;
            record.pupil = q.value(1).toString();
            record.checkedAt = QDateTime::fromString(q.value(2).toString(), Qt::ISODate);
            record.sheetCode = q.value(3).toString();
            record.recipe = q.value(4).toString();
            if (!q.value(5).isNull()) record.milliseconds = q.value(5).toLongLong();
            record.attempt = q.value(6).toInt();
            for (; answerAtHand; answerAtHand = answers.query.next()) {
                const QSqlQuery& a = answers.query;
                const qint64 of = a.value(0).toLongLong();
                if (of > id) break;
                if (of < id) continue;
                record.answers.append({a.value(1).toInt(), a.value(2).toString(),
                                       a.value(3).toString(), a.value(4).toString(),
                                       a.value(5).toInt() != 0});
            }
            if (answers.query.lastError().isValid()) return failureOf(answers.query.lastError());
            handedOver = true;
            if (!take(record)) return State::Ready;
        }
        if (checks.query.lastError().isValid()) return failureOf(checks.query.lastError());
        return State::Ready;
    });
}

// Read through SQLite itself rather than Qt's queries: a whole record is millions of values, and
// this way none of them is copied before it is used. One statement sees one state of the file.
RecordStore::Outcome
RecordStore::eachStoredAnswer(const QString& pupil,
                              const std::function<bool(const StoredAnswer&)>& take) {
    bool handedOver = false;
    return run([&take, &pupil, &handedOver](QSqlDatabase& db) {
        // Rows already handed over are never handed over again by a read started afresh.
        if (handedOver) return State::Failed;
        sqlite3* handle = handleOf(db);
        if (!handle) return State::Failed;
        const QByteArray sql = "SELECT checks.id, pupils.name, checked_at, code, recipe,"
                               " milliseconds, attempt, slot, question, given, expected, right"
                               " FROM answers JOIN checks ON checks.id = check_id"
                               " JOIN pupils ON pupils.id = checks.pupil"
                               " WHERE ?1 OR pupils.name = ?2 ORDER BY check_id, slot";
        const QByteArray name = pupil.toUtf8();
        SqliteStatement statement;
        int code =
            sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &statement.row, nullptr);
        if (code == SQLITE_OK) code = sqlite3_bind_int(statement.row, 1, pupil.isEmpty());
        if (code == SQLITE_OK)
            code = sqlite3_bind_text(statement.row, 2, name.constData(), int(name.size()),
                                     SQLITE_STATIC);
        sqlite3_stmt* row = statement.row;
        while (code == SQLITE_OK && (code = sqlite3_step(row)) == SQLITE_ROW) {
            StoredAnswer answer;
            answer.check = sqlite3_column_int64(row, 0);
            answer.pupil = textOf(row, 1);
            answer.checkedAt = textOf(row, 2);
            answer.sheetCode = textOf(row, 3);
            answer.recipe = textOf(row, 4);
            if (sqlite3_column_type(row, 5) != SQLITE_NULL)
                answer.milliseconds = sqlite3_column_int64(row, 5);
            answer.attempt = sqlite3_column_int(row, 6);
            answer.slot = sqlite3_column_int(row, 7);
            answer.question = textOf(row, 8);
            answer.given = textOf(row, 9);
            answer.expected = textOf(row, 10);
            answer.right = sqlite3_column_int(row, 11) != 0;
            handedOver = true;
            if (!take(answer)) return State::Ready;
            code = SQLITE_OK;
        }
        if (code == SQLITE_DONE) return State::Ready;
        if (isBusy(code)) return State::Busy;
        return isDamage(code) ? State::Damaged : State::Failed;
    });
}

RecordStore::Outcome RecordStore::pupils(QStringList& into) {
    into.clear();
    return run([&into](QSqlDatabase& db) {
        Statement names(db, QStringLiteral("SELECT name FROM pupils ORDER BY id"));
        if (!names.ok()) return failureOf(names.error);
        while (names.query.next())
            into << names.query.value(0).toString();
        return State::Ready;
    });
}

RecordStore::Outcome RecordStore::addPractice(const QString& pupil, quint64 seed,
                                              const QStringList& questions, qint64& practice) {
    practice = 0;
    return run([&](QSqlDatabase& db) {
        auto failure = [&db](const QSqlError& error) {
            db.rollback();
            return failureOf(error);
        };
        if (const QSqlError error = beginWriting(db); error.isValid()) return failureOf(error);
        Statement name(db, QStringLiteral("INSERT OR IGNORE INTO pupils(name) VALUES(?)"), {pupil});
        if (!name.ok()) return failure(name.error);
        Statement sheet(
            db,
            QStringLiteral("INSERT INTO practice_sheets(pupil, made_at, seed, questions)"
                           " SELECT id, ?, ?, ? FROM pupils WHERE name = ?"),
            {timeText(QDateTime::currentDateTimeUtc()), qint64(seed), questions.join(u'\n'),
             pupil});
        if (!sheet.ok()) return failure(sheet.error);
        const qint64 id = sheet.query.lastInsertId().toLongLong();
        if (!db.commit()) return failure(db.lastError());
        practice = id;
        return State::Ready;
    });
}

RecordStore::Outcome RecordStore::practice(qint64 practice, quint64 seed, QStringList& questions) {
    questions.clear();
    return run([&](QSqlDatabase& db) {
        Statement sheet(db,
                        QStringLiteral("SELECT questions FROM practice_sheets"
                                       " WHERE id = ? AND seed = ?"),
                        {practice, qint64(seed)});
        if (!sheet.ok()) return failureOf(sheet.error);
        if (sheet.query.next()) questions = sheet.query.value(0).toString().split(u'\n');
        return State::Ready;
    });
}
