#pragma once

#include "record/core/check_record.h"

#include <QList>
#include <QSqlError>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The pupil's record: one SQLite file, record.sqlite, in the user's data folder, readable by its
// owner alone. Nothing is opened until the first save or read, so start-up never waits on it.
// Each save is one transaction: a program killed half-way loses at most that check. A file that
// is damaged or not a record at all is renamed aside with the date, never deleted, and a new
// record starts in its place. Several windows record into the same file: each save, and the
// making or upgrading of the file, holds the write lock, and a window meeting another's lock
// waits its turn.
class RecordStore final {
public:
    // ReadOnly reads a record without changing a byte of it or beside it (a read-only folder,
    // a read-only file): no upgrade, nothing kept aside, no write-ahead log.
    enum class Access { ReadWrite, ReadOnly };

    explicit RecordStore(const QString& folder, Access access = Access::ReadWrite);
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    static inline const QString FileName = QStringLiteral("record.sqlite");
    // The layout the program writes, PRAGMA user_version; older files are brought up to it step
    // by step when they are opened.
    static constexpr int SchemaVersion = 3;
    // PRAGMA application_id, which tells our file from any other SQLite file.
    static constexpr int ApplicationId = 0x56765a76;

    QString filePath() const;
    bool isOpen() const { return m_open; }

    struct Outcome {
        bool done = false; // saved, or read
        // Where a damaged or foreign file was put, when one was met on the way; empty otherwise.
        QString keptAside;
        // The record file is there but made read-only by its owner, and left so.
        bool readOnly = false;
    };

    // Writes the check, adding its pupil if new; the record numbers its attempt.
    Outcome save(const CheckRecord& record);

    // The checks of one pupil, or of every pupil for an empty name, oldest first.
    Outcome checks(QList<CheckRecord>& into, const QString& pupil = QString());

    // The same checks handed over one at a time, so that a record of any size is read in little
    // memory; take gives false to stop. A read that fails part-way has handed over some checks.
    Outcome eachCheck(const QString& pupil, const std::function<bool(const CheckRecord&)>& take);

    // Every answered question of one pupil, or of every pupil for an empty name, in the order
    // of the checks, each row as the file holds it: the fastest read of a whole record. Only
    // checks with answers have rows. take gives false to stop.
    Outcome eachStoredAnswer(const QString& pupil,
                             const std::function<bool(const StoredAnswer&)>& take);

    // Every pupil with a record, in the order they were added.
    Outcome pupils(QStringList& into);

    // Keeps a practice sheet made for the pupil: its seed and its 50 questions as their labels
    // show them. Gives its place among the record's practice sheets, from 1.
    Outcome addPractice(const QString& pupil, quint64 seed, const QStringList& questions,
                        qint64& practice);

    // The questions of the practice sheet at that place, if it was made with that seed; none
    // otherwise (a code from another record).
    Outcome practice(qint64 practice, quint64 seed, QStringList& questions);

private:
    enum class State { Ready, Busy, Damaged, Failed };
    // What became of keeping a damaged file aside.
    struct Aside {
        QString keptAs;            // where it went, when this store moved it
        bool movedByOther = false; // another program moved it first: its new record is used
    };
    State open();
    State prepare();
    State makeOrUpgrade();
    State checkAfterFailure();
    static State failureOf(const QSqlError& error);
    void close();
    Aside keepAside();
    template <typename Work> Outcome run(Work work);

    QString m_folder;
    Access m_access;
    QString m_connection;
    bool m_open = false;
    bool m_checked = false; // quick_check found this file whole since it was opened
    quint64 m_device = 0;   // the file opened, as it was found before opening it
    quint64 m_inode = 0;
};
