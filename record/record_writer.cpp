#include "record/record_writer.h"

#include "record/core/unsaved_checks.h"
#include "record/kept_files.h"

#include <QDate>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryFile>
#include <QTimer>

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

RecordWriter::RecordWriter(const QString& folder, SaveOutcomeListener listener)
    : m_folder(folder), m_listener(std::move(listener)) {}

RecordWriter::~RecordWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    // The thread saves every job handed over before it ends.
    if (m_thread.joinable()) m_thread.join();
    keepUnsaved();
}

void RecordWriter::hand(Job job) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable()) m_thread = std::thread(&RecordWriter::work, this);
    }
    m_wake.notify_one();
}

// Saves the held checks in order, the oldest first, stopping at the first that will not go in.
RecordStore::Outcome RecordWriter::saveHeld(RecordStore& store) {
    RecordStore::Outcome all;
    all.done = true;
    while (!m_unsaved.empty()) {
        const RecordStore::Outcome outcome = store.save(m_unsaved.front());
        if (!outcome.keptAside.isEmpty()) all.keptAside = outcome.keptAside;
        all.readOnly = outcome.readOnly;
        if (!outcome.done) {
            all.done = false;
            break;
        }
        m_unsaved.pop_front();
    }
    return all;
}

void RecordWriter::save(CheckRecord record) {
    hand([this, record = std::move(record)](RecordStore& store) mutable {
        m_unsaved.push_back(std::move(record));
        const RecordStore::Outcome outcome = saveHeld(store);
        std::lock_guard lock(m_mutex);
        m_outcomes.append(outcome);
        if (m_outcomes.size() == 1)
            QMetaObject::invokeMethod(
                &m_home, [this] { tell(); }, Qt::QueuedConnection);
    });
}

// What a reader reads includes every check taken so far, if the record takes them now.
RecordStore::Outcome
RecordWriter::readAfterHeld(RecordStore& store,
                            const std::function<RecordStore::Outcome(RecordStore&)>& work) {
    const RecordStore::Outcome held = m_unsaved.empty() ? RecordStore::Outcome{} : saveHeld(store);
    const RecordStore::Outcome outcome = work(store);
    if (!held.keptAside.isEmpty()) {
        std::lock_guard lock(m_mutex);
        m_outcomes.append(held);
    }
    return outcome;
}

RecordStore::Outcome
RecordWriter::read(const std::function<RecordStore::Outcome(RecordStore&)>& work) {
    RecordStore::Outcome outcome;
    bool done = false;
    hand([&](RecordStore& store) {
        outcome = readAfterHeld(store, work);
        std::lock_guard lock(m_mutex);
        done = true;
    });
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [&] { return done; });
    }
    tell();
    return outcome;
}

RecordStore::Outcome
RecordWriter::readKeepingWindowsLive(const std::function<RecordStore::Outcome(RecordStore&)>& work,
                                     const std::function<void()>& stillReading) {
    RecordStore::Outcome outcome;
    QEventLoop waiting;
    hand([&](RecordStore& store) {
        outcome = readAfterHeld(store, work);
        // The loop is left once it runs, however soon this comes.
        QMetaObject::invokeMethod(
            &waiting, [&waiting] { waiting.quit(); }, Qt::QueuedConnection);
    });
    QTimer slow;
    slow.setSingleShot(true);
    if (stillReading) slow.callOnTimeout(stillReading);
    slow.start(StillReadingAfterMs);
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    tell();
    return outcome;
}

void RecordWriter::flush() {
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
    }
    tell();
}

RecordWriter::Leftover RecordWriter::finish() {
    if (!m_thread.joinable()) return {};
    read([this](RecordStore& store) { return saveHeld(store); });
    return keepUnsaved();
}

// Writes the checks still held, called when the thread has none at hand (it waits in finish(),
// or has ended), to a file no other program can have taken: written whole under a temporary name
// first, then given a free name.
RecordWriter::Leftover RecordWriter::keepUnsaved() {
    std::deque<CheckRecord> unsaved;
    {
        std::lock_guard lock(m_mutex);
        unsaved.swap(m_unsaved);
    }
    if (unsaved.empty()) return {};
    const QByteArray bytes = unsavedChecksJson({unsaved.begin(), unsaved.end()});
    const QString name =
        UnsavedPrefix + QDate::currentDate().toString(Qt::ISODate) + QStringLiteral(".json");
    // The record's folder, or, when it takes nothing, the temporary folder.
    for (const QString& folder : {m_folder, QDir::tempPath()}) {
        if (folder.isEmpty() || !QDir().mkpath(folder)) continue;
        QTemporaryFile file(QDir(folder).filePath(name + QStringLiteral(".XXXXXX")));
        if (!file.open() || file.write(bytes) != bytes.size() || !file.flush() ||
            ::fsync(file.handle()) != 0)
            continue;
        const QString kept = moveToFreshName(file.fileName(), QDir(folder).filePath(name));
        if (kept.isEmpty()) continue;
        file.setAutoRemove(false);
        return {qsizetype(unsaved.size()), kept};
    }
    return {qsizetype(unsaved.size()), QString()};
}

void RecordWriter::tell() {
    QList<RecordStore::Outcome> outcomes;
    {
        std::lock_guard lock(m_mutex);
        outcomes.swap(m_outcomes);
    }
    if (m_listener)
        for (const RecordStore::Outcome& outcome : outcomes)
            m_listener(outcome);
}

// The store is made, used and closed on this thread alone, as a database connection must be.
void RecordWriter::work() {
    // The writer yields to the window: woken by "检查", it must not take the processor from the
    // click that woke it, which a batch thread never does on waking. Its priority stays the
    // window's own, since the window waits for it when it reads.
    const sched_param none{};
    pthread_setschedparam(pthread_self(), SCHED_BATCH, &none);
    RecordStore store(m_folder);
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty()) {
            // Stopping: the checks still held get one last try.
            lock.unlock();
            saveHeld(store);
            return;
        }
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        m_busy = true;
        lock.unlock();
        job(store);
        lock.lock();
        m_busy = false;
        m_idle.notify_all();
    }
}
