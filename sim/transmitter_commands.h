#pragma once

#include <cstdint>
#include <vector>

#include "sim/transmitter.h"

// The device side's own command table: it is the peer, so it shares nothing
// with the master's table (a fault in one must not hide in the other).
namespace tsl::sim::device_commands {

enum : std::uint8_t {
    kSuccess = 0,
    kInvalidSelection = 2,
    kTooLarge = 3,
    kTooFewBytes = 5,
    kWriteProtected = 7,
    kLowerTooHigh = 9,  // also: applied process too high, not in fixed current mode
    kLowerTooLow = 10,  // also: applied process too low
    kUpperTooHigh = 11,
    kInMultidropMode = 11,  // command 40 on a HART 5 device at a poll address other than 0
    kUpperTooLow = 12,
    kBothOutOfLimits = 13,
    kSpanTooSmall = 14,
    kAccessRestricted = 16,
    kNotImplemented = 64,
};

struct SensorLimits {
    std::uint8_t units;
    float upper;
    float lower;
    float minimumSpan;
};

inline SensorLimits limitsFor(std::uint8_t mode) {
    switch (mode) {
        case 1:
            return {170, 70.0f, 0.0f, 0.0005f};
        case 2:
        case 3:
            return {51, 70.0f, 0.0f, 0.0005f};
        case 4:
            return {38, 20.0f, 0.0f, 0.1f};
        default:
            return {38, 25000.0f, 0.0f, 25.0f};
    }
}

// One exchange as a command's handler sees it.
struct Exchange {
    TransmitterState& s;
    const std::vector<std::uint8_t>& in;
    std::vector<std::uint8_t>& out;
    SlaveReply& reply;
    bool changesConfiguration;  // a write by default; a handler may say otherwise
    float pv;
    float percent;
    float current;
    bool saturated;
    std::uint8_t command;
};

// One row per command: the request bytes it needs (fewer earn response code
// 5), whether it writes (write protection, the changed flag), what it does.
struct SimCommand {
    std::uint8_t number;
    std::uint8_t requestBytes;
    bool isWrite;
    void (*handle)(Exchange& x);
    bool changesOutputMode = false;  // the status byte is taken after the command
};

// Null: not implemented (response code 64).
const SimCommand* FindSimCommand(std::uint8_t number);

}  // namespace tsl::sim::device_commands
