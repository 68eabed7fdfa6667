#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "session/monitor/monitor_log.h"

// The frames on the wire as the frame view lists them, without widgets: the
// last N frames with a count of those that made room, the command each
// carries, and one line of text each, decoded as qtx --trace decodes it.
namespace tsl::session {

struct LoggedFrame {
    WallClock::time_point time;
    bool sent = false;
    std::vector<std::uint8_t> bytes;  // after the first preamble
    int command = -1;                 // -1 when the frame is cut before it
};

class FrameLog {
  public:
    explicit FrameLog(std::size_t capacity = 5000);

    // The frame that made room, if one had to.
    void add(WallClock::time_point time, bool sent, std::vector<std::uint8_t> bytes);
    void clear();

    const std::deque<LoggedFrame>& frames() const { return m_frames; }
    std::uint64_t dropped() const { return m_dropped; }
    std::size_t capacity() const { return m_capacity; }

  private:
    std::size_t m_capacity;
    std::deque<LoggedFrame> m_frames;
    std::uint64_t m_dropped = 0;
};

// The command number a frame carries, or -1.
int FrameCommand(const std::vector<std::uint8_t>& bytes);
// "10:31:05.123", the host's local time of day.
std::string FrameTime(WallClock::time_point time);
// "->" for a frame sent, "<-" for one received.
const char* FrameDirectionText(bool sent);
// A frame as a line of copied text: time, direction, hex and decode.
std::string FrameLine(const LoggedFrame& frame);
bool FrameMatches(const LoggedFrame& frame, std::optional<int> command);

}  // namespace tsl::session
