#pragma once

#include "record/record_store.h"

#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The record's writer: a thread of its own holding the one store of a window, so that "检查"
// hands its check over and returns at once while the save runs beside it. Saves are made in the
// order they were handed over, a transaction each; reads wait for the saves before them, so they
// see every check made so far. The thread starts with the first save or read, never at start-up.
//
// A check is never dropped. One that cannot be saved now is held, in order, and tried again
// before the next save or read and once more at the end; what is still unsaved then is written
// to a file beside the record ("record.unsaved-2026-03-01.json"), from which it can be read back.
class RecordWriter final {
public:
    using SaveOutcomeListener = std::function<void(const RecordStore::Outcome&)>;

    // The listener hears every save's outcome, on the thread that made the writer, from its
    // event loop (or from flush()).
    RecordWriter(const QString& folder, SaveOutcomeListener listener = {});
    // Finishes as finish() does.
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    void setListener(SaveOutcomeListener listener) { m_listener = std::move(listener); }

    // Hands the check over and returns.
    void save(CheckRecord record);

    // Runs work on the store once the saves handed over before it are made, and returns its
    // outcome when it is done.
    RecordStore::Outcome read(const std::function<RecordStore::Outcome(RecordStore&)>& work);

    // The same, for a read that may take long: while it runs, this thread's events go on (the
    // windows paint, timers run; clicks and keys wait), and once it has run a moment,
    // stillReading is called, to show that it is under way.
    RecordStore::Outcome
    readKeepingWindowsLive(const std::function<RecordStore::Outcome(RecordStore&)>& work,
                           const std::function<void()>& stillReading);
    static constexpr int StillReadingAfterMs = 100;

    // Waits for every save handed over so far and tells their outcomes.
    void flush();

    // Checks still unsaved at the end, and where they were written.
    struct Leftover {
        qsizetype checks = 0;
        QString keptIn; // empty when there was no file that could take them
    };

    // Waits for every save, tries the unsaved ones once more, and writes those still unsaved to
    // a file of their own. The writer can go on taking saves afterwards.
    Leftover finish();

    static inline const QString UnsavedPrefix = QStringLiteral("record.unsaved-");

private:
    using Job = std::function<void(RecordStore&)>;
    void hand(Job job);
    void work();
    void tell();
    RecordStore::Outcome saveHeld(RecordStore& store);
    RecordStore::Outcome
    readAfterHeld(RecordStore& store,
                  const std::function<RecordStore::Outcome(RecordStore&)>& work);
    Leftover keepUnsaved();

    QString m_folder;
    SaveOutcomeListener m_listener;
    std::mutex m_mutex;
    std::condition_variable m_wake; // a job came, or the writer is stopping
    std::condition_variable m_idle; // the jobs handed over are done
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    QList<RecordStore::Outcome> m_outcomes; // made, not yet told
    std::deque<CheckRecord> m_unsaved;      // the writer thread's alone while it runs
    std::thread m_thread;
    QObject m_home; // lives on the maker's thread, where outcomes are told
};
