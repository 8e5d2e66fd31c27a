#pragma once

#include "record/core/check_record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The pupil's record: one SQLite file, record.sqlite, in the user's data folder, readable by its
// owner alone. Nothing is opened until the first save or read, so start-up never waits on it.
// Each save is one transaction: a program killed half-way loses at most that check. A file that
// is damaged or not a record at all is renamed aside with the date, never deleted, and a new
// record starts in its place. A busy timeout lets two windows record into the same file.
class RecordStore final {
public:
    explicit RecordStore(const QString& folder);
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
    };

    // Writes the check, adding its pupil if new; the record numbers its attempt.
    Outcome save(const CheckRecord& record);

    // The checks of one pupil, or of every pupil for an empty name, oldest first.
    Outcome checks(QList<CheckRecord>& into, const QString& pupil = QString());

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
    enum class State { Ready, Damaged, Failed };
    State open();
    State prepare();
    void close();
    QString keepAside();
    template <typename Work> Outcome run(Work work);

    QString m_folder;
    QString m_connection;
    bool m_open = false;
};
