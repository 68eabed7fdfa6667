#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hart/timing.h"

// What a timed log of the live values is made of, without a clock or a wire:
// the schedule, one sample per poll, its CSV row and text line, and the
// shortest interval the wire allows.
namespace tsl::session {

using SteadyClock = std::chrono::steady_clock;
using WallClock = std::chrono::system_clock;

// One poll's result. A poll that failed carries no values: nothing is carried
// over from an earlier one.
struct MonitorSample {
    WallClock::time_point time;
    std::chrono::milliseconds elapsed{0};  // since the log began, on the monotonic clock
    std::string outcome = "completed";     // an outcome's name, or "skipped"
    std::optional<float> pv;
    std::string pvUnit;
    std::optional<float> loopCurrent;
    std::optional<float> percentRange;
    std::optional<std::uint8_t> deviceStatus;

    bool ok() const { return pv.has_value(); }
};

// The slot's outcome when the poll before it was still running at its time.
inline constexpr const char* kSkippedOutcome = "skipped";

// Poll k is due at start + k × interval, so a long run does not drift.
class PollSchedule {
  public:
    PollSchedule(SteadyClock::time_point start, std::chrono::milliseconds interval);

    SteadyClock::time_point due(std::uint64_t slot) const;
    // The first slot after `last` that is not yet past at `now`: the slots in
    // between were missed.
    std::uint64_t nextSlot(std::uint64_t last, SteadyClock::time_point now) const;
    // Slots due before start + duration.
    std::uint64_t slotsWithin(std::chrono::milliseconds duration) const;

    SteadyClock::time_point start() const { return m_start; }
    std::chrono::milliseconds interval() const { return m_interval; }

  private:
    SteadyClock::time_point m_start;
    std::chrono::milliseconds m_interval;
};

// The shortest interval at which one poll (read PV, then loop current and
// percent) fits on the wire at 1200 bit/s, with the runner's settle times.
std::chrono::milliseconds MinimumPollInterval(const hart::Timing& timing);

// "2026-12-17T02:30:01.123Z"
std::string IsoUtcMillis(WallClock::time_point time);

// The CSV header line, without the line end.
const char* MonitorCsvHeader();
// One row, without the line end. Numbers always with a point, whatever the locale.
std::string MonitorCsvRow(const MonitorSample& sample);
// One line for a terminal: the time, then the values or the outcome.
std::string MonitorTextLine(const MonitorSample& sample);

// A number with a point as decimal separator whatever the locale: the
// shortest text that reads back to the same float.
std::string PlainNumber(float value);

}  // namespace tsl::session
