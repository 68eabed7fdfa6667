#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "device/qtx_hart_helper.h"
#include "session/monitor/monitor_log.h"
#include "session/operations/operation.h"

namespace tsl::session {

// The log's clocks; a test brings its own.
struct PollClocks {
    std::function<SteadyClock::time_point()> steady = [] { return SteadyClock::now(); };
    std::function<WallClock::time_point()> wall = [] { return WallClock::now(); };
};

// Polls the device at fixed times and hands one sample per slot to the sink:
// read PV, then loop current and percent of range. A failed poll is a sample
// with its outcome and no values, and the log goes on; a slot that passed
// while a poll was still on the wire is a skipped sample. A poll still
// unanswered when the next slot is due is abandoned as no-response (the
// request's deadline), so a row's values are never older than one interval.
// An operation on the runner; it ends when its slots are used up, it is
// stopped, the sink refuses a row, or the device is not a QTX.
class IntervalLog final : public Operation {
  public:
    // False: the row could not be kept, and the log ends.
    using Sink = std::function<bool(const MonitorSample&)>;
    struct Plan {
        std::chrono::milliseconds interval{1000};
        std::optional<std::uint64_t> slotCount;  // none: no end
        // Who answers at the address is asked first (the link may be new).
        bool identifyFirst = false;
    };

    // `device` gives the poll address; the log polls with a copy of its own.
    IntervalLog(const device::QTXHartHelper& device, Plan plan, Sink sink, PollClocks clocks = {});

    OperationStep Next() override;
    void Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) override;
    void Overdue(const hart::HARTCommand& request) override;
    void Waited(bool stopped) override;
    // The identification's failure (WrongDevice: not a QTX); nothing otherwise.
    std::optional<hart::Outcome> Failure() const override { return m_failure; }
    std::string Name() const override { return "Logging"; }

    // The device as identified and last read.
    const device::QTXHartHelper& Device() const { return m_model; }
    std::uint64_t samples() const { return m_samples; }
    // Every sample is out: the slots are used up.
    bool finished() const { return m_phase == Phase::Finished; }
    bool sinkRefused() const { return m_sinkRefused; }

  private:
    enum class Phase { Identify, Poll, LoopCurrent, Wait, Finished };
    void begin();
    // `now` stands in for the clock when the poll was cut off at a slot's time.
    void endPoll(MonitorSample sample, std::optional<SteadyClock::time_point> now = {});
    void deliver(const MonitorSample& sample);
    bool limitReached(std::uint64_t slot) const;
    std::chrono::milliseconds untilDue(std::uint64_t slot) const;
    OperationStep send(std::uint16_t command);

    device::QTXHartHelper m_model;
    Plan m_plan;
    Sink m_sink;
    PollClocks m_clocks;
    Phase m_phase;
    std::optional<PollSchedule> m_schedule;
    WallClock::time_point m_wallStart;
    std::uint64_t m_slot = 0;
    std::uint64_t m_samples = 0;
    MonitorSample m_current;
    std::optional<hart::Outcome> m_failure;
    bool m_sinkRefused = false;
};

}  // namespace tsl::session
