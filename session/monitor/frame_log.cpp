/*
 * Holds the newest frames in a bounded queue and turns them into text. The command number is
 * worked out once, when a frame is added, so filtering compares numbers and does not parse the
 * bytes again. A line's text is put together only on request, with DecodeFrame supplying the
 * readable part.
 */
#include "session/monitor/frame_log.h"

#include <cstdio>
#include <ctime>

#include "session/monitor/frame_trace.h"

namespace tsl::session {

// A capacity of 0 becomes 1, so the frame just added is kept.
FrameLog::FrameLog(std::size_t capacity) : m_capacity(capacity == 0 ? 1 : capacity) {}

void FrameLog::add(WallClock::time_point time, bool sent, std::vector<std::uint8_t> bytes) {
    // Read before the bytes are moved into the queue, which leaves the parameter without its
    // content.
    const int command = FrameCommand(bytes);
    m_frames.push_back({time, sent, std::move(bytes), command});
    while (m_frames.size() > m_capacity) {
        m_frames.pop_front();
        ++m_dropped;
    }
}

void FrameLog::clear() {
    m_frames.clear();
    m_dropped = 0;
}

int FrameCommand(const std::vector<std::uint8_t>& bytes) {
    std::size_t i = 0;
    while (i < bytes.size() && bytes[i] == 0xFF) {
        ++i;
    }
    if (i >= bytes.size()) {
        return -1;
    }
    // Bit 7 of the delimiter: a 5-byte address, else a 1-byte one; bits 5-6
    // count expansion bytes.
    const std::uint8_t delimiter = bytes[i];
    const std::size_t address = (delimiter & 0x80) != 0 ? 5 : 1;
    const std::size_t expansion = (delimiter >> 5) & 0x03;
    // For FF FF 82 the delimiter is at 2, the address has 5 bytes and there is no expansion: the
    // command is at 2 + 1 + 5 + 0 = 8.
    const std::size_t at = i + 1 + address + expansion;
    return at < bytes.size() ? bytes[at] : -1;
}

std::string FrameTime(WallClock::time_point time) {
    const auto sinceEpoch =
        std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch());
    const std::time_t seconds = static_cast<std::time_t>(sinceEpoch.count() / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                  local.tm_sec, static_cast<int>(sinceEpoch.count() % 1000));
    return text;
}

const char* FrameDirectionText(bool sent) {
    return sent ? "->" : "<-";
}

std::string FrameLine(const LoggedFrame& frame) {
    std::string hex;
    for (std::uint8_t byte : frame.bytes) {
        char pair[4];
        std::snprintf(pair, sizeof pair, "%02X", byte);
        hex += pair;
    }
    return FrameTime(frame.time) + " " + FrameDirectionText(frame.sent) + " " + hex + "  " +
           DecodeFrame(frame.bytes);
}

bool FrameMatches(const LoggedFrame& frame, std::optional<int> command) {
    // Without a command every frame matches; -1 finds the frames cut before theirs.
    return !command || frame.command == *command;
}

}  // namespace tsl::session
