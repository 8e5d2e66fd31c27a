#include "record/record_store.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

QAtomicInt connections;

// SQLite's primary result codes for a file that is not, or no longer, a database.
constexpr int SqliteCorrupt = 11;
constexpr int SqliteNotADatabase = 26;

bool isDamage(const QSqlError& error) {
    const int code = error.nativeErrorCode().toInt() & 0xff;
    return code == SqliteCorrupt || code == SqliteNotADatabase;
}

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

QString timeText(const QDateTime& time) {
    return time.toUTC().toString(Qt::ISODate);
}

} // namespace

RecordStore::RecordStore(const QString& folder)
    : m_folder(folder),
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
}

RecordStore::State RecordStore::open() {
    if (m_open) return State::Ready;
    if (m_folder.isEmpty() || !QDir().mkpath(m_folder)) return State::Failed;
    const QString path = filePath();
    // Made empty first, so that it is the owner's alone before a byte is written.
    if (!QFileInfo::exists(path)) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return State::Failed;
    }
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!db.open()) {
            close();
            return State::Failed;
        }
    }
    m_open = true;
    const State state = prepare();
    if (state != State::Ready) {
        close();
        return state;
    }
    // A write-ahead log takes a commit with no flush of the disk: a check is saved in a fraction
    // of a millisecond, a program killed at any point leaves the file whole, and only a power
    // cut can lose the last few checks. It also lets a reader read while a writer writes.
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    Statement(db, QStringLiteral("PRAGMA journal_mode = WAL"));
    Statement(db, QStringLiteral("PRAGMA synchronous = NORMAL"));
    return State::Ready;
}

// Tells our file from a damaged or foreign one and brings an older record up to date.
RecordStore::State RecordStore::prepare() {
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    auto failure = [](const QSqlError& error) {
        return isDamage(error) ? State::Damaged : State::Failed;
    };
    Statement header(db, QStringLiteral("SELECT (SELECT application_id FROM pragma_application_id),"
                                        " (SELECT user_version FROM pragma_user_version),"
                                        " (SELECT count(*) FROM sqlite_master)"));
    if (!header.ok() || !header.query.next()) return failure(header.error);
    const int application = header.query.value(0).toInt();
    const int version = header.query.value(1).toInt();
    const int objects = header.query.value(2).toInt();
    const bool empty = application == 0 && version == 0 && objects == 0;
    if (!empty && application != ApplicationId) return State::Damaged;
    // A record from a later program is left as it is.
    if (version > SchemaVersion) return State::Failed;
    Statement check(db, QStringLiteral("PRAGMA quick_check"));
    if (!check.ok() || !check.query.next()) return failure(check.error);
    if (check.query.value(0).toString() != QStringLiteral("ok")) return State::Damaged;

    for (int from = version; from < SchemaVersion; ++from) {
        if (!db.transaction()) return failure(db.lastError());
        QStringList step = upgradeSteps().at(from);
        step << QStringLiteral("PRAGMA application_id = %1").arg(ApplicationId)
             << QStringLiteral("PRAGMA user_version = %1").arg(from + 1);
        for (const QString& sql : step) {
            Statement statement(db, sql);
            if (!statement.ok()) {
                db.rollback();
                return failure(statement.error);
            }
        }
        if (!db.commit()) {
            const QSqlError error = db.lastError();
            db.rollback();
            return failure(error);
        }
    }
    return State::Ready;
}

// The files SQLite may keep beside the record: the journal a killed write left, the
// write-ahead log and its index.
static const QStringList& companions() {
    static const QStringList endings = {QStringLiteral("-journal"), QStringLiteral("-wal"),
                                        QStringLiteral("-shm")};
    return endings;
}

// Renames the file, and its companions, to a free name with the date:
// "record.sqlite.kept-2026-03-01".
QString RecordStore::keepAside() {
    close();
    const QString path = filePath();
    const QString base =
        QStringLiteral("%1.kept-%2").arg(path, QDate::currentDate().toString(Qt::ISODate));
    auto taken = [](const QString& name) {
        if (QFileInfo::exists(name)) return true;
        for (const QString& ending : companions())
            if (QFileInfo::exists(name + ending)) return true;
        return false;
    };
    QString aside = base;
    for (int n = 2; taken(aside); ++n)
        aside = QStringLiteral("%1-%2").arg(base).arg(n);
    if (!QFile::rename(path, aside)) return QString();
    for (const QString& ending : companions())
        if (QFileInfo::exists(path + ending)) QFile::rename(path + ending, aside + ending);
    return aside;
}

template <typename Work> RecordStore::Outcome RecordStore::run(Work work) {
    Outcome outcome;
    for (int round = 0; round < 2; ++round) {
        State state = open();
        if (state == State::Ready) {
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            state = work(db);
        }
        if (state == State::Ready) {
            outcome.done = true;
            return outcome;
        }
        if (state == State::Failed || !outcome.keptAside.isEmpty()) return outcome;
        outcome.keptAside = keepAside();
        if (outcome.keptAside.isEmpty()) return outcome;
    }
    return outcome;
}

RecordStore::Outcome RecordStore::save(const CheckRecord& record) {
    return run([&record](QSqlDatabase& db) {
        auto failure = [&db](const QSqlError& error) {
            db.rollback();
            return isDamage(error) ? State::Damaged : State::Failed;
        };
        if (!db.transaction()) return isDamage(db.lastError()) ? State::Damaged : State::Failed;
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
    return run([&into, &pupil](QSqlDatabase& db) {
        auto failure = [&into](const QSqlError& error) {
            into.clear();
            return isDamage(error) ? State::Damaged : State::Failed;
        };
        const QString only = QStringLiteral(" WHERE ? OR pupils.name = ?");
        const QVariantList values = {pupil.isEmpty(), pupil};
        Statement checks(db,
                         QStringLiteral("SELECT checks.id, pupils.name, checked_at, code, recipe,"
                                        " milliseconds, attempt FROM checks JOIN pupils"
                                        " ON pupils.id = checks.pupil") +
                             only + QStringLiteral(" ORDER BY checks.id"),
                         values);
        if (!checks.ok()) return failure(checks.error);
        QHash<qint64, qsizetype> placeOf;
        while (checks.query.next()) {
            const QSqlQuery& q = checks.query;
            CheckRecord record;
            record.pupil = q.value(1).toString();
            record.checkedAt = QDateTime::fromString(q.value(2).toString(), Qt::ISODate);
            record.sheetCode = q.value(3).toString();
            record.recipe = q.value(4).toString();
            if (!q.value(5).isNull()) record.milliseconds = q.value(5).toLongLong();
            record.attempt = q.value(6).toInt();
            placeOf.insert(q.value(0).toLongLong(), into.size());
            into.append(record);
        }
        if (checks.query.lastError().isValid()) return failure(checks.query.lastError());
        Statement answers(db,
                          QStringLiteral("SELECT check_id, slot, question, given, expected, right"
                                         " FROM answers JOIN checks ON checks.id = check_id"
                                         " JOIN pupils ON pupils.id = checks.pupil") +
                              only + QStringLiteral(" ORDER BY check_id, slot"),
                          values);
        if (!answers.ok()) return failure(answers.error);
        while (answers.query.next()) {
            const QSqlQuery& q = answers.query;
            const auto place = placeOf.constFind(q.value(0).toLongLong());
            if (place == placeOf.constEnd()) continue;
            into[*place].answers.append({q.value(1).toInt(), q.value(2).toString(),
                                         q.value(3).toString(), q.value(4).toString(),
                                         q.value(5).toInt() != 0});
        }
        if (answers.query.lastError().isValid()) return failure(answers.query.lastError());
        return State::Ready;
    });
}

RecordStore::Outcome RecordStore::pupils(QStringList& into) {
    into.clear();
    return run([&into](QSqlDatabase& db) {
        Statement names(db, QStringLiteral("SELECT name FROM pupils ORDER BY id"));
        if (!names.ok()) return isDamage(names.error) ? State::Damaged : State::Failed;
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
            return isDamage(error) ? State::Damaged : State::Failed;
        };
        if (!db.transaction()) return isDamage(db.lastError()) ? State::Damaged : State::Failed;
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
        if (!sheet.ok()) return isDamage(sheet.error) ? State::Damaged : State::Failed;
        if (sheet.query.next()) questions = sheet.query.value(0).toString().split(u'\n');
        return State::Ready;
    });
}
