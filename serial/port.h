#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "serial/error.h"

namespace tsl::serial {

enum class Parity { None, Odd, Even };

// The line settings a HART modem needs; the counterpart of the DCB fields the
// transport touches. The line is always raw: HART frames are binary.
struct LineSettings {
    std::uint32_t baudRate = 1200;
    int dataBits = 8;
    Parity parity = Parity::Odd;
    int stopBits = 1;
    bool flowControl = false;  // neither CTS/DSR nor XON/XOFF

    bool operator==(const LineSettings&) const = default;
};

// A read returns when all requested bytes arrived or when
// perByte * requested + constant has passed, whichever is first.
struct ReadTimeouts {
    std::chrono::milliseconds perByte{15};
    std::chrono::milliseconds constant{0};

    std::chrono::milliseconds totalFor(std::size_t requested) const {
        return perByte * static_cast<long>(requested) + constant;
    }
};

enum class PurgeTarget { Input, Output, Both };

struct ReadResult {
    std::size_t count = 0;
    Error error;
    bool ok() const { return !error; }
};

struct SizeResult {
    std::size_t value = 0;
    Error error;
    bool ok() const { return !error; }
};

// An open serial port. Every operation answers with a value; nothing throws.
// A port is used by one thread at a time.
class Port {
  public:
    virtual ~Port() = default;

    virtual Error readSettings(LineSettings& settings) = 0;
    virtual Error applySettings(const LineSettings& settings) = 0;
    virtual Error setReadTimeouts(const ReadTimeouts& timeouts) = 0;

    // Blocks without spinning until buffer.size() bytes arrived or the total
    // time-out passed; a time-out is not an error, count tells what arrived.
    virtual ReadResult read(std::span<std::uint8_t> buffer) = 0;
    virtual Error write(std::span<const std::uint8_t> bytes) = 0;

    // Lines a port does not have (a pseudo-terminal) succeed and do nothing.
    virtual Error setRts(bool raised) = 0;
    virtual Error setDtr(bool raised) = 0;
    virtual Error setBreak(bool on) = 0;

    virtual Error purge(PurgeTarget target) = 0;
    virtual SizeResult outputQueueSize() = 0;
    virtual void close() = 0;
    // What the other end said about the last exchange when it answered
    // without data (a network server's refusal); taken once.
    virtual std::string takeNotice() { return {}; }
};

}  // namespace tsl::serial
