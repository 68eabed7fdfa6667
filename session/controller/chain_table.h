#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

namespace tsl::session {

// Where a row of the chaining table asks the user or computes; the session
// carries these out, everything else a row says is plain data.
enum class Step : std::uint8_t {
    None,
    // Replies to the identification, before the activity's first command.
    MalfunctionQuestion,       // download: ask before writing to a malfunctioning device
    SearchBecomesUpload,       // a search that found the device reads it
    FixAtLowerOutput,          // the current to fix is the lower output
    FixAtUpperOutput,          // ... or the upper one
    TakeTableCount,            // the count the table dialog holds goes first
    SensorTrimReading,         // old firmware averages readings; new firmware trims itself
    QuickCurveFirst,           // enabling the curve checks scaling first
    QuickScalingFirst,         // enabling scaling checks the curve first
    CaptureUnlessMalfunction,  // a malfunctioning device's input is not captured
    UnknownActivity,           // an activity with no chain: ends it
    // Later replies.
    ShowLiveValues,
    TrimSample,            // one reading of the series a sensor trim averages
    FixedCurrentAnswered,  // a fixed current holds until released
    MonitorConfigurationRead,
    ConfigurationRead,
    ConfigurationUploaded,
    ShowAdditionalStatus,
    SensorLimits,
    CurveAgainstScaling,  // the user chooses between custom curve and scaling
    ScalingAgainstCurve,
    ReleaseFixedCurrent,
    StartTableRead,
    FirstTablePoint,
    TablePointRead,
    TablePointWritten,
    ShowTrimmedReading,
};

using ActivitySet = std::uint64_t;

constexpr ActivitySet Activities(std::initializer_list<int> activities) {
    ActivitySet set = 0;
    for (int a : activities) {
        set |= ActivitySet{1} << a;
    }
    return set;
}
inline constexpr ActivitySet kAnyActivity = ~ActivitySet{0};
inline constexpr std::uint16_t kNoCommand = 0xFFFF;

// One line of the chaining table: when the reply to `reply` comes in during
// one of `activities`, carry out `step`, then send `next`, show `progress`
// and end the activity when `ends` says so. A step may finish the line
// itself; then the rest of the row is not used.
struct ChainRow {
    std::uint16_t reply;
    ActivitySet activities;
    std::uint16_t next = kNoCommand;
    int progress = -1;  // -1: unchanged
    Step step = Step::None;
    bool ends = false;
};

std::span<const ChainRow> ChainRows();
// The first row for the reply whose activities hold `activity`; null when none.
const ChainRow* FindChainRow(std::uint16_t reply, int activity);
// Whether any row answers `reply`; a reply no row names ends the activity.
bool HasChainRows(std::uint16_t reply);

}  // namespace tsl::session
