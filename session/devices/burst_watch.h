#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tsl::session {

// Tells once that the device is in burst mode, from the frames the link
// hears: at its second burst frame (BACK), with the command and how often it
// comes, or at the next frame a second after a lone first one.
class BurstWatch {
  public:
    using Clock = std::chrono::steady_clock;

    // A frame as the link handed it over (preambles may lead); the notice,
    // the once it is due.
    std::optional<std::string> Heard(const std::vector<std::uint8_t>& frame,
                                     Clock::time_point when);

    // The command of the burst frames heard so far; none before the first.
    std::optional<int> HeardCommand() const {
        return m_first ? std::optional<int>(m_command) : std::nullopt;
    }

  private:
    std::optional<Clock::time_point> m_first;
    Clock::time_point m_last;
    int m_command = -1;
    bool m_told = false;
};

}  // namespace tsl::session
