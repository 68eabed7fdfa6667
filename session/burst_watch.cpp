#include "session/burst_watch.h"

#include "hart/frame.h"
#include "session/texts.h"

namespace tsl::session {

namespace {

// The command of a whole burst frame (delimiter 0x01 or 0x81, its checksum
// right), or nothing: a damaged reply is not taken for one.
std::optional<int> BurstCommand(const std::vector<std::uint8_t>& frame) {
    std::size_t start = 0;
    while (start < frame.size() && frame[start] == hart::kPreamble) {
        ++start;
    }
    if (start >= frame.size() ||
        (frame[start] != hart::kBurstShortDelimiter && frame[start] != hart::kBurstLongDelimiter)) {
        return std::nullopt;
    }
    const std::size_t command = start + 1 + (frame[start] == hart::kBurstLongDelimiter ? 5 : 1);
    if (command + 1 >= frame.size()) {
        return std::nullopt;
    }
    const std::size_t checksum = command + 2 + frame[command + 1];
    if (checksum >= frame.size() ||
        hart::FrameChecksum(std::span(frame).subspan(start, checksum - start)) != frame[checksum]) {
        return std::nullopt;
    }
    return frame[command];
}

constexpr std::chrono::seconds kLoneBurstWait{1};
// Frames that waited in the port's buffer are read in one go: a shorter gap
// between two says nothing of the period.
constexpr std::chrono::milliseconds kShortestPeriod{100};

}  // namespace

std::optional<std::string> BurstWatch::Heard(const std::vector<std::uint8_t>& frame,
                                             Clock::time_point when) {
    if (m_told) {
        return std::nullopt;
    }
    const auto command = BurstCommand(frame);
    if (command && !m_first) {
        m_first = when;
        m_last = when;
        m_command = *command;
        return std::nullopt;
    }
    if (!m_first) {
        return std::nullopt;
    }
    if (command && when - m_last >= kShortestPeriod) {
        m_told = true;
        const double period = std::chrono::duration<double>(when - m_last).count();
        return Format("The device is in burst mode: command %d about every %.1f s.", m_command,
                      period);
    }
    if (command) {
        m_last = when;
    }
    if (when - *m_first >= kLoneBurstWait) {
        m_told = true;
        return Format("The device is in burst mode: command %d.", m_command);
    }
    return std::nullopt;
}

}  // namespace tsl::session
