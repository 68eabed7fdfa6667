/*
 * Runs a meter's blocking calls one at a time on a worker thread and hands each result back
 * through `post`. open and read queue their work through run; the worker copies m_amperes into the
 * posted task, which converts the values to mA and then calls `done`. So m_amperes stays with the
 * worker and m_milliamps with the owner's thread.
 */
#include "session/operations/meter_readings.h"

namespace tsl::session {

MeterReadings::MeterReadings(std::unique_ptr<meter::Meter> meter, Post post)
    : m_meter(std::move(meter)), m_post(std::move(post)) {
    m_thread = std::thread([this] {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_quit || !m_jobs.empty(); });
                if (m_jobs.empty()) {
                    return;
                }
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            // Run without the lock, so that more work can be queued while the meter blocks.
            job();
        }
    });
}

MeterReadings::~MeterReadings() {
    // Cancelled first, or the join below could wait out a whole reading. Jobs still queued are
    // dropped and their `done` never comes.
    m_meter->cancel();
    {
        std::lock_guard lock(m_mutex);
        m_quit = true;
        m_jobs.clear();
    }
    m_wake.notify_all();
    m_thread.join();
}

void MeterReadings::run(std::function<std::optional<meter::Error>()> work, Done done) {
    std::lock_guard lock(m_mutex);
    m_jobs.push_back([this, work = std::move(work), done = std::move(done)] {
        auto failure = work();
        // Back on the owner's thread; nothing once this object is gone.
        m_post([this, alive = std::weak_ptr<int>(m_alive), failure, done, values = m_amperes] {
            if (!alive.lock()) {
                return;
            }
            m_milliamps.clear();
            for (double a : values) {
                m_milliamps.push_back(a * 1000.0);
            }
            done(failure);
        });
    });
    m_wake.notify_all();
}

void MeterReadings::open(Done done) {
    run(
        [this]() -> std::optional<meter::Error> {
            m_amperes.clear();
            if (auto failed = m_meter->open()) {
                return failed;
            }
            return m_meter->checkDcCurrent();
        },
        std::move(done));
}

void MeterReadings::read(int count, Done done) {
    run([this, count] { return m_meter->read(count, m_amperes); }, std::move(done));
}

void MeterReadings::cancel() {
    m_meter->cancel();
}

}  // namespace tsl::session
