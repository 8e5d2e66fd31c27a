#include "record/record_writer.h"

#include <pthread.h>
#include <sched.h>

RecordWriter::RecordWriter(const QString& folder, Told told)
    : m_folder(folder), m_told(std::move(told)) {}

RecordWriter::~RecordWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable()) m_thread.join();
}

void RecordWriter::hand(Job job) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
        if (!m_thread.joinable()) m_thread = std::thread(&RecordWriter::work, this);
    }
    m_wake.notify_one();
}

void RecordWriter::save(CheckRecord record) {
    hand([this, record = std::move(record)](RecordStore& store) {
        const RecordStore::Outcome outcome = store.save(record);
        std::lock_guard lock(m_mutex);
        m_outcomes.append(outcome);
        if (m_outcomes.size() == 1)
            QMetaObject::invokeMethod(
                &m_home, [this] { tell(); }, Qt::QueuedConnection);
    });
}

RecordStore::Outcome
RecordWriter::read(const std::function<RecordStore::Outcome(RecordStore&)>& work) {
    RecordStore::Outcome outcome;
    bool done = false;
    hand([&](RecordStore& store) {
        outcome = work(store);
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

void RecordWriter::flush() {
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
    }
    tell();
}

void RecordWriter::tell() {
    QList<RecordStore::Outcome> outcomes;
    {
        std::lock_guard lock(m_mutex);
        outcomes.swap(m_outcomes);
    }
    if (m_told)
        for (const RecordStore::Outcome& outcome : outcomes)
            m_told(outcome);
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
        if (m_jobs.empty()) return; // stopping, with nothing left to save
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
