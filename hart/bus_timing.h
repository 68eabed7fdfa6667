#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace tsl::hart {

// Which master this program is on the loop: the address bit of its requests
// and how long the line must be quiet before it may start unasked.
enum class MasterRole { Primary, Secondary };
// A serial line carries the frames itself; a network gateway paces its own
// line and answers for it.
enum class LineKind { Serial, Network };

// The data-link layer's timers, from the line's speed. A character is 11
// bits: start, eight data bits, odd parity and stop.
class BusTiming {
  public:
    explicit BusTiming(std::uint32_t baud = 1200, MasterRole role = MasterRole::Primary)
        : m_baud(baud == 0 ? 1200 : baud), m_role(role) {}

    MasterRole Role() const { return m_role; }
    std::chrono::microseconds Characters(std::size_t count) const;
    // RT1: the quiet after which any master may start (33 characters for the
    // primary, 41 for the secondary, so that the primary wins a tie).
    std::chrono::microseconds Rt1() const;
    // RT2: the link grant time, within which the other master takes its turn.
    std::chrono::microseconds Rt2() const { return Characters(8); }
    // How long after a request starts the silence of its address is certain:
    // the request's own bytes, then RT1. A network line has no such limit of
    // its own: its gateway's answer says whether anyone was there.
    std::optional<std::chrono::microseconds> SilentAddressWait(LineKind line,
                                                               std::size_t requestBytes) const;

  private:
    std::uint32_t m_baud;
    MasterRole m_role;
};

}  // namespace tsl::hart
