#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace tsl::hart {

// A stop request that a worker's waits see at once: a pause ends early and
// the receive path gives up between two reads.
class StopSignal {
  public:
    void Request() {
        {
            std::lock_guard lock(m_mutex);
            m_requested = true;
        }
        m_wake.notify_all();
    }
    void Reset() {
        std::lock_guard lock(m_mutex);
        m_requested = false;
    }
    bool Requested() const {
        std::lock_guard lock(m_mutex);
        return m_requested;
    }
    // Sleeps for the duration unless a stop is requested; true when it was.
    bool WaitFor(std::chrono::milliseconds duration) {
        std::unique_lock lock(m_mutex);
        return m_wake.wait_for(lock, duration, [&] { return m_requested; });
    }

  private:
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_requested = false;
};

}  // namespace tsl::hart
