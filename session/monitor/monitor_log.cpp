/*
 * Works out when polls are due and turns finished samples into text, with no clock, file or wire
 * of its own. The schedule is plain arithmetic on a start time and an interval: the caller passes
 * in the current time and gets a slot number back. The two sample writers share the small
 * formatters between them, with shortest-text numbers for CSV and fixed decimals for the terminal.
 * Both branch on whether the sample has a PV; without one, its measured values are left out and
 * the outcome tells what happened.
 */
#include "session/monitor/monitor_log.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "hart/frame.h"

namespace tsl::session {

using std::chrono::milliseconds;

PollSchedule::PollSchedule(SteadyClock::time_point start, milliseconds interval)
    : m_start(start), m_interval(interval) {}

SteadyClock::time_point PollSchedule::due(std::uint64_t slot) const {
    return m_start + m_interval * static_cast<milliseconds::rep>(slot);
}

// Falling behind skips slots instead of polling in a burst. With a 1000 ms interval, last = 3 and
// now 6200 ms after the start, slot 4 is already past, (6200 + 999) / 1000 gives 7, and slots 4 to
// 6 are the missed ones.
std::uint64_t PollSchedule::nextSlot(std::uint64_t last, SteadyClock::time_point now) const {
    const std::uint64_t next = last + 1;
    // A zero or negative interval must leave here, ahead of the division below.
    if (now <= due(next) || m_interval.count() <= 0) {
        return next;
    }
    // Late: the first slot whose time has not passed yet.
    const auto late = std::chrono::duration_cast<milliseconds>(now - m_start);
    const auto slot =
        static_cast<std::uint64_t>((late.count() + m_interval.count() - 1) / m_interval.count());
    // At least last + 1, so a slot is not handed out twice.
    return slot > next ? slot : next;
}

// Slot 0 is due at the start itself, and a slot due exactly at the end does not count: at 1000 ms,
// a duration of 2500 ms holds 3 slots (0, 1000, 2000) and one of 2000 ms holds 2.
std::uint64_t PollSchedule::slotsWithin(milliseconds duration) const {
    if (m_interval.count() <= 0 || duration.count() <= 0) {
        return 0;
    }
    return static_cast<std::uint64_t>((duration.count() + m_interval.count() - 1) /
                                      m_interval.count());
}

// Sums the characters of two requests and two replies, four turnarounds and two settle times. The
// replies come to 5 + 9 + 2 + 5 = 21 and 5 + 9 + 2 + 8 = 24 characters.
milliseconds MinimumPollInterval(const hart::Timing& timing) {
    // 11 bits a character at 1200 bit/s; a carrier turnaround each way.
    constexpr double kCharacterMs = 11.0 * 1000.0 / 1200.0;
    constexpr double kTurnaroundMs = 20.0;
    constexpr std::size_t kSlavePreambles = 5;
    // Long frames: delimiter, 5 address bytes, command, byte count, checksum.
    constexpr std::size_t kFrameOverhead = 9;
    constexpr std::size_t kStatusBytes = 2;
    constexpr std::size_t kRequestChars = hart::kMasterPreambles + kFrameOverhead;
    auto replyChars = [](std::size_t data) {
        return kSlavePreambles + kFrameOverhead + kStatusBytes + data;
    };
    // Read PV: unit and value; read loop current and percent: two floats.
    const std::size_t characters = 2 * kRequestChars + replyChars(5) + replyChars(8);
    const double total = static_cast<double>(characters) * kCharacterMs + 4 * kTurnaroundMs +
                         2.0 * static_cast<double>(timing.settleAfterRead.count());
    // Named to the user: a round tenth of a second.
    const auto tenths = static_cast<milliseconds::rep>(std::ceil(total / 100.0));
    // Rounded up, so the result is not below the estimate: 1010 ms becomes 1100 ms.
    return milliseconds(tenths * 100);
}

std::string IsoUtcMillis(WallClock::time_point time) {
    const auto sinceEpoch = std::chrono::duration_cast<milliseconds>(time.time_since_epoch());
    auto seconds = sinceEpoch.count() / 1000;
    auto millis = sinceEpoch.count() % 1000;
    // Division truncates toward zero, so a time before 1970 leaves a negative remainder: -1 ms
    // becomes second -1 and 999 ms, printed as 23:59:59.999.
    if (millis < 0) {
        millis += 1000;
        --seconds;
    }
    const std::time_t whole = static_cast<std::time_t>(seconds);
    std::tm utc{};
    gmtime_r(&whole, &utc);
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis));
    return text;
}

std::string PlainNumber(float value) {
    if (!std::isfinite(value)) {
        return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    }
    char text[32];
    // to_chars writes no terminating zero, so the string is built from the returned end pointer.
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

namespace {

std::string Fixed(float value, int decimals) {
    if (!std::isfinite(value)) {
        return PlainNumber(value);
    }
    // Holds the largest float: a sign, 39 digits, the point and the 2 or 5 decimals asked for
    // here.
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

// A field that may hold the separator or a quote is quoted, its quotes doubled.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    for (char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + "\"";
}

std::string ElapsedSeconds(milliseconds elapsed) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld.%03lld", static_cast<long long>(elapsed.count() / 1000),
                  static_cast<long long>(elapsed.count() % 1000));
    return text;
}

std::string StatusHex(std::uint8_t status) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", status);
    return text;
}

}  // namespace

const char* MonitorCsvHeader() {
    return "time,elapsed_s,pv,pv_unit,loop_current_ma,percent_range,device_status,outcome";
}

std::string MonitorCsvRow(const MonitorSample& s) {
    std::string row = IsoUtcMillis(s.time) + "," + ElapsedSeconds(s.elapsed) + ",";
    if (s.ok()) {
        row += PlainNumber(*s.pv) + "," + CsvField(s.pvUnit) + ",";
        // A sample can have its PV and lack the later values; a missing one leaves its field empty
        // so that the columns stay in line.
        row += (s.loopCurrent ? PlainNumber(*s.loopCurrent) : "") + ",";
        row += (s.percentRange ? PlainNumber(*s.percentRange) : "") + ",";
        row += (s.deviceStatus ? StatusHex(*s.deviceStatus) : "") + ",";
    } else {
        // Five empty fields, PV to status, keep the outcome in the eighth column.
        row += ",,,,,";
    }
    return row + CsvField(s.outcome);
}

std::string MonitorTextLine(const MonitorSample& s) {
    std::string line = IsoUtcMillis(s.time);
    if (!s.ok()) {
        return line + "\t" + s.outcome;
    }
    line += "\t" + Fixed(*s.pv, 5) + " " + s.pvUnit;
    if (s.loopCurrent) {
        line += "\t" + Fixed(*s.loopCurrent, 2) + " mA";
    }
    if (s.percentRange) {
        line += "\t" + Fixed(*s.percentRange, 2) + " %";
    }
    // A zero status is left out here, while the CSV row prints it as 0x00.
    if (s.deviceStatus && *s.deviceStatus != 0) {
        line += "\tstatus " + StatusHex(*s.deviceStatus);
    }
    return line;
}

}  // namespace tsl::session
