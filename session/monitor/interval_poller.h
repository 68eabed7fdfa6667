#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "session/monitor/monitor_log.h"

namespace tsl::hart {
class HARTCommand;
}
namespace tsl::device {
class QTXHartHelper;
}

namespace tsl::session {

// The poller's clocks; a test brings its own.
struct PollClocks {
    std::function<SteadyClock::time_point()> steady = [] { return SteadyClock::now(); };
    std::function<WallClock::time_point()> wall = [] { return WallClock::now(); };
};

// Abandons the command on the wire and returns once the wire is free.
using AbandonCommand = std::function<void()>;

// Polls the identified device at fixed times and hands one sample per slot
// to the sink: read PV, then loop current and percent of range. A failed
// poll is a sample with its outcome and no values, and the log goes on; a
// slot that passed while a poll was still on the wire is a skipped sample.
// A poll still unanswered when the next slot is due is abandoned as
// no-response, so a row's values are never older than one interval.
// The owner runs the timers and delivers the replies on one thread.
class IntervalPoller {
  public:
    using Timer = std::function<void(SteadyClock::time_point due, std::function<void()> task)>;
    using Sink = std::function<void(const MonitorSample&)>;
    using Clocks = PollClocks;

    IntervalPoller(device::QTXHartHelper& model, Timer timer, Sink sink, AbandonCommand abandon,
                   Clocks clocks = {});

    // The first poll at once; at most `slots` samples (none: no end).
    void start(std::chrono::milliseconds interval, std::optional<std::uint64_t> slots = {});
    // No further poll; the caller abandons the one on the wire.
    void stop();
    // The delivery of a command this poller sent.
    void onReply(bool result, const hart::HARTCommand* command);

    // Every sample is out: the slots are used up or it was stopped.
    bool finished() const { return m_finished; }
    std::uint64_t samples() const { return m_samples; }

  private:
    void poll(std::uint64_t slot);
    void deadline(std::uint64_t poll);
    // `now` stands in for the clock when the poll was cut off at a slot's time.
    void endPoll(MonitorSample sample, std::optional<SteadyClock::time_point> now = {});
    void scheduleAfter(std::uint64_t slot, SteadyClock::time_point now);
    void deliver(const MonitorSample& sample);
    bool limitReached(std::uint64_t slot) const;

    device::QTXHartHelper& m_model;
    Timer m_timer;
    Sink m_sink;
    AbandonCommand m_abandon;
    Clocks m_clocks;
    std::optional<PollSchedule> m_schedule;
    std::optional<std::uint64_t> m_slotLimit;
    WallClock::time_point m_wallStart;
    std::uint64_t m_slot = 0;
    std::uint64_t m_samples = 0;
    std::uint64_t m_polls = 0;  // tells the deadline of an ended poll from the current one's
    MonitorSample m_current;
    bool m_polling = false;
    bool m_stopped = false;
    bool m_finished = false;
    // Tells a timer of an earlier start from one of this run.
    std::uint64_t m_generation = 0;
};

}  // namespace tsl::session
