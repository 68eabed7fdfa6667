#include "session/devices/burst_watch.h"

#include "session/devices/heard_frame.h"
#include "session/pages/texts.h"
#include "session/texts/translation.h"

namespace tsl::session {

namespace {

// The command of a whole burst frame (its checksum right), or nothing: a
// damaged reply is not taken for one.
std::optional<int> BurstCommand(const std::vector<std::uint8_t>& frame) {
    const auto heard = DecodeHeardFrame(frame);
    if (!heard || heard->kind != HeardFrame::Kind::Burst) {
        return std::nullopt;
    }
    return heard->command;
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
        return Say(Tr("Session", "The device is in burst mode: command %d about every %.1f s."),
                   m_command, period);
    }
    if (command) {
        m_last = when;
    }
    if (when - *m_first >= kLoneBurstWait) {
        m_told = true;
        return Say(Tr("Session", "The device is in burst mode: command %d."), m_command);
    }
    return std::nullopt;
}

}  // namespace tsl::session
