#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace tsl::sim {

// Misbehaviour that can be switched on while the device is served.
struct Faults {
    bool noReply = false;
    std::optional<std::uint8_t> communicationError;  // e.g. 0x88: checksum error seen
    bool busy = false;                               // response code 32
    std::uint8_t extraStatusBits = 0;                // OR-ed into the device status
    std::optional<std::uint8_t> foreignManufacturer;
    std::optional<std::uint8_t> foreignDeviceType;
    bool wrongChecksum = false;
    std::size_t extraPreambles = 0;
    bool echoRequest = false;  // the modem hears the master's own frame first
    std::chrono::milliseconds replyDelay{0};
    bool realTiming = false;  // 11 bits a character at 1200 baud, and a turnaround
};

}  // namespace tsl::sim
