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
    // While the device's burst mode is on (commands 108, 109) it sends its
    // burst command's answer unasked (a BACK frame) once this period, between
    // the masters' transactions; the master bit of its frames alternates as
    // the token passes.
    std::chrono::milliseconds burstPeriod{330};
    // The line is a shared bus: every party's frames take their time at 1200
    // baud, a master waits for its turn and a byte sent into another party's
    // frame is a collision that spoils both.
    bool sharedBus = false;
};

}  // namespace tsl::sim
