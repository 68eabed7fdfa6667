/*
 * Turns character counts into bus waits at the configured baud rate. The master's role selects
 * RT1, and the wait on a silent address adds the request's own sending time to it.
 */
#include "hart/bus_timing.h"

namespace tsl::hart {

namespace {
// A start bit, eight data bits, parity and a stop bit.
constexpr std::int64_t kBitsPerCharacter = 11;
constexpr std::size_t kPrimaryRt1Characters = 33;
constexpr std::size_t kSecondaryRt1Characters = 41;
}  // namespace

std::chrono::microseconds BusTiming::Characters(std::size_t count) const {
    // Rounded up: a wait that ends early would talk over the last bit.
    const std::int64_t bits = static_cast<std::int64_t>(count) * kBitsPerCharacter;
    const std::int64_t baud = m_baud;
    // One character at 1200 baud takes 9166.67 microseconds and gives 9167. The baud rate must not
    // be zero.
    return std::chrono::microseconds{(bits * 1'000'000 + baud - 1) / baud};
}

std::chrono::microseconds BusTiming::Rt1() const {
    return Characters(m_role == MasterRole::Primary ? kPrimaryRt1Characters
                                                    : kSecondaryRt1Characters);
}

std::optional<std::chrono::microseconds> BusTiming::SilentAddressWait(
    LineKind line, std::size_t requestBytes) const {
    if (line == LineKind::Network) {
        // No value means that no wait can be worked out from characters, which differs from a wait
        // of zero.
        return std::nullopt;
    }
    return Characters(requestBytes) + Rt1();
}

}  // namespace tsl::hart
