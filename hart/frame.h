#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hart/stop_signal.h"
#include "hart/timing.h"
#include "serial/port.h"

namespace tsl::hart {

using LongAddress = std::array<std::uint8_t, 5>;

inline constexpr std::uint8_t kPreamble = 0xFF;
inline constexpr std::uint8_t kMasterShortDelimiter = 0x02;
inline constexpr std::uint8_t kMasterLongDelimiter = 0x82;
inline constexpr std::uint8_t kSlaveShortDelimiter = 0x06;
inline constexpr std::uint8_t kSlaveLongDelimiter = 0x86;
// A device in burst mode sends these unasked (BACK frames).
inline constexpr std::uint8_t kBurstShortDelimiter = 0x01;
inline constexpr std::uint8_t kBurstLongDelimiter = 0x81;
inline constexpr std::uint8_t kPrimaryMasterBit = 0x80;
inline constexpr std::size_t kMasterPreambles = 5;
inline constexpr std::size_t kTransmitBufferSize = 52;
inline constexpr std::size_t kCommandReplyArea = 52;
inline constexpr std::size_t kIdentifyReplyArea = 40;
inline constexpr std::size_t kReceiveBufferSize = 200;
// A slave may send 5 to 20 preambles; the first is read on its own, so the
// header holds up to 19 more plus a long header's 8 bytes.
inline constexpr std::size_t kHeaderBudget = 27;
inline constexpr int kPreamblePollRetries = 20;

// Why a receive failed; Ok when it did not.
enum class ReceiveOutcome {
    Ok,
    ReadFailed,      // the port reported an error while waiting for the first preamble
    NoDelimiter,     // no 0x06/0x86 within the header budget (silence, burst frames, ...)
    NoByteCount,     // the header ended before its byte count, or the byte count is 0
    TooLong,         // byte count beyond the reply area or the receive buffer
    NoData,          // the data read failed or delivered nothing
    NotAcknowledge,  // the frame start is not an acknowledge delimiter (e.g. an echo)
    Truncated,       // the frame ends before its last byte
    ChecksumMismatch,
    Stopped,  // a stop was requested while waiting
};

const char* toString(ReceiveOutcome outcome);

// What ReceiveReply hands back beside the reply area.
struct ReplyFrame {
    std::uint8_t byteCount = 0;
    std::uint8_t command = 0;
    LongAddress address{};  // short frame: only address[0], polling address AND 0x7F
    std::uint8_t firstStatus = 0;
    std::uint8_t secondStatus = 0;
    std::vector<std::uint8_t> raw;  // bytes read after the first preamble, for tracing
    std::string readFailure;        // why a read failed, as the port said
    // Other parties' frames heard while waiting for the reply (burst frames,
    // the other master's requests), delimiter to checksum, each with its
    // checksum right; the wait went on after each.
    std::vector<std::vector<std::uint8_t>> bursts;
    // The address's master bit as the device sent it: whose request this
    // answers (0x80 the primary's, 0 the secondary's).
    std::uint8_t masterBit = kPrimaryMasterBit;
};

std::uint8_t FrameChecksum(std::span<const std::uint8_t> bytes);

// One byte off the line, within the port's own time-out for one byte.
struct ByteRead {
    bool callOk = true;  // false: the port's read failed, `failure` says why
    bool got = false;
    std::uint8_t value = 0;
    std::string failure;
};
ByteRead ReadOneByte(serial::Port& port);

// A master frame as the given master sends it: the master bit of its first
// address byte set for the primary, clear for the secondary, the checksum
// kept right.
void SetMasterBit(std::vector<std::uint8_t>& frame, std::uint8_t masterBit);

// Builds a master frame (preambles included); empty when it would not fit the
// 52-byte transmit buffer.
std::vector<std::uint8_t> BuildShortFrame(std::uint8_t pollingAddress, std::uint8_t command,
                                          std::span<const std::uint8_t> requestData);
std::vector<std::uint8_t> BuildLongFrame(const LongAddress& address, std::uint8_t command,
                                         std::span<const std::uint8_t> requestData);

// Raise RTS, drop DTR, write the frame in one call. False when any step fails
// or the frame is empty.
bool SendFrame(serial::Port& port, const std::vector<std::uint8_t>& frame);
bool SendShortFrame(serial::Port& port, std::uint8_t pollingAddress, std::uint8_t command,
                    std::span<const std::uint8_t> requestData);
bool SendLongFrame(serial::Port& port, const LongAddress& address, std::uint8_t command,
                   std::span<const std::uint8_t> requestData);

// Reads one acknowledge frame. On Ok, replyArea holds the two status bytes and
// the data (byteCount bytes). Nothing is written past replyArea. A stop
// request ends the waits between reads.
// `firstByte` is a byte already taken off the line for this reply.
ReceiveOutcome ReceiveReply(serial::Port& port, const Timing& timing,
                            std::span<std::uint8_t> replyArea, ReplyFrame& frame,
                            StopSignal* stop = nullptr,
                            std::optional<std::uint8_t> firstByte = std::nullopt);

// From a command 0, 11 or 21 reply area (status bytes first). False below 14 bytes.
bool LongAddressFromIdentity(std::span<const std::uint8_t> replyArea, std::size_t byteCount,
                             LongAddress& address);

}  // namespace tsl::hart
