/*
 * Moves the appending of entries to one background thread fed by a queue. append queues a job and
 * wakes run, which takes jobs from the front and writes them with the lock released. m_mutex
 * guards the queue, the flags and the kept failure, while drain waits until nothing is queued or
 * being written.
 */
#include "record/record_writer.h"

#include "record/record_store.h"

namespace tsl::record {

RecordWriter::~RecordWriter() {
    {
        const std::lock_guard lock(m_mutex);
        // Set under the lock so that run cannot miss it between testing its condition and going to
        // sleep.
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void RecordWriter::append(std::filesystem::path folder, std::string fileName,
                          nlohmann::ordered_json entry) {
    {
        const std::lock_guard lock(m_mutex);
        m_jobs.push_back({std::move(folder), std::move(fileName), std::move(entry)});
        // The thread starts with the first entry; a writer never used has none to join.
        if (!m_thread.joinable()) {
            m_thread = std::thread([this] { run(); });
        }
    }
    m_wake.notify_one();
}

void RecordWriter::drain() {
    std::unique_lock lock(m_mutex);
    m_drained.wait(lock, [this] { return m_jobs.empty() && !m_writing; });
}

std::optional<std::string> RecordWriter::takeFailure() {
    const std::lock_guard lock(m_mutex);
    m_failureTold = false;
    return std::exchange(m_failure, std::nullopt);
}

void RecordWriter::run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
        if (m_jobs.empty()) {
            return;  // stopping, and everything is written
        }
        Job job = std::move(m_jobs.front());
        m_jobs.pop_front();
        // The job has left the queue but is not on the disk yet; without this flag drain would
        // return too early.
        m_writing = true;
        lock.unlock();
        const auto failed = AppendEntry(job.folder, job.fileName, job.entry);
        lock.lock();
        m_writing = false;
        bool tell = false;
        if (failed && !m_failure) {
            m_failure = *failed;
            tell = !m_failureTold;
            m_failureTold = true;
        }
        if (tell && m_sink) {
            const auto sink = m_sink;
            const auto cause = *failed;
            // The sink runs unlocked so that it may call append or takeFailure without deadlock.
            lock.unlock();
            sink(cause);
            lock.lock();
        }
        if (m_jobs.empty()) {
            m_drained.notify_all();
        }
    }
}

}  // namespace tsl::record
