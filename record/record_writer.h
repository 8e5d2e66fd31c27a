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
// see every check made so far. The thread starts with the first save or read, never at start-up,
// and the writer finishes every save handed over before it is gone: a normal quit loses nothing.
class RecordWriter final {
public:
    using Told = std::function<void(const RecordStore::Outcome&)>;

    // told hears every save's outcome, on the thread that made the writer, from its event loop
    // (or from flush()).
    RecordWriter(const QString& folder, Told told = {});
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    void setTold(Told told) { m_told = std::move(told); }

    // Hands the check over and returns.
    void save(CheckRecord record);

    // Runs work on the store once the saves handed over before it are made, and returns its
    // outcome when it is done.
    RecordStore::Outcome read(const std::function<RecordStore::Outcome(RecordStore&)>& work);

    // Waits for every save handed over so far and tells their outcomes.
    void flush();

private:
    using Job = std::function<void(RecordStore&)>;
    void hand(Job job);
    void work();
    void tell();

    QString m_folder;
    Told m_told;
    std::mutex m_mutex;
    std::condition_variable m_wake; // a job came, or the writer is stopping
    std::condition_variable m_idle; // the jobs handed over are done
    std::deque<Job> m_jobs;
    bool m_busy = false;
    bool m_stopping = false;
    QList<RecordStore::Outcome> m_outcomes; // made, not yet told
    std::thread m_thread;
    QObject m_home; // lives on the maker's thread, where outcomes are told
};
