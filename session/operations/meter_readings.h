#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "meter/meter.h"

namespace tsl::session {

// A meter's blocking calls on a thread of their own, each told back on the
// owner's thread through `post`: an operation awaits them without the
// window or qtx waiting on the meter.
class MeterReadings {
  public:
    using Post = std::function<void(std::function<void()>)>;
    using Done = std::function<void(const std::optional<meter::Error>& failure)>;

    MeterReadings(std::unique_ptr<meter::Meter> meter, Post post);
    ~MeterReadings();
    MeterReadings(const MeterReadings&) = delete;
    MeterReadings& operator=(const MeterReadings&) = delete;

    // Reaches the meter, learns who it is and checks it measures DC current.
    void open(Done done);
    // `count` readings, in mA once done.
    void read(int count, Done done);
    // A call under way ends as cancelled; its `done` still comes.
    void cancel();

    const meter::Identity& identity() const { return m_meter->identity(); }
    const std::vector<double>& milliamps() const { return m_milliamps; }

  private:
    void run(std::function<std::optional<meter::Error>()> work, Done done);

    std::unique_ptr<meter::Meter> m_meter;
    Post m_post;
    std::vector<double> m_milliamps;
    std::vector<double> m_amperes;  // the thread's
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_jobs;
    bool m_quit = false;
    std::thread m_thread;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace tsl::session
