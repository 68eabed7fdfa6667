#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>

namespace tsl::sim {

// Misbehaviour that can be switched on while the device is served.
// More preambles than any slave sends; keeps a reply's buffer small.
inline constexpr std::size_t kMaxPreambles = 64;

struct Faults {
    bool noReply = false;
    std::optional<std::uint8_t> communicationError;  // e.g. 0x88: checksum error seen
    bool busy = false;                               // response code 32
    std::uint8_t extraStatusBits = 0;                // OR-ed into the device status
    std::optional<std::uint8_t> foreignManufacturer;
    std::optional<std::uint8_t> foreignDeviceType;
    bool wrongChecksum = false;
    std::size_t extraPreambles = 0;
    bool echoRequest = false;        // the modem hears the master's own frame first
    bool wrongCommand = false;       // answers with the next command number
    std::size_t extraDataBytes = 0;  // padding after a reply's data; the checksum stays right
    std::chrono::milliseconds replyDelay{0};
    bool realTiming = false;  // 11 bits a character at 1200 baud, and a turnaround
    // The master's frame takes its time on the wire too (its carrier
    // turnaround and 11 bits a character): the reply waits for its end.
    bool pacedMaster = false;
    // Burst mode: the device sends this command's answer unasked (a BACK
    // frame) once a period, between the masters' transactions; the master
    // bit of its frames alternates as the token passes.
    std::optional<std::uint8_t> burstCommand;
    std::chrono::milliseconds burstPeriod{0};
};

}  // namespace tsl::sim
