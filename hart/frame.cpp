#include "hart/frame.h"

#include <algorithm>
#include <thread>

namespace tsl::hart {

ByteRead ReadOneByte(serial::Port& port) {
    ByteRead byte;
    const auto result = port.read({&byte.value, 1});
    byte.callOk = result.ok();
    byte.got = result.ok() && result.count == 1;
    if (!byte.callOk) {
        byte.failure = result.error.text();
    }
    return byte;
}

namespace {

// False when a stop was requested before or during the pause.
bool pause(milliseconds duration, StopSignal* stop) {
    if (stop != nullptr) {
        return !stop->WaitFor(duration);
    }
    if (duration.count() > 0) {
        std::this_thread::sleep_for(duration);
    }
    return true;
}

std::vector<std::uint8_t> buildFrame(std::uint8_t delimiter, std::span<const std::uint8_t> address,
                                     std::uint8_t command,
                                     std::span<const std::uint8_t> requestData) {
    // Preambles, delimiter, address, command and byte count, data, checksum. A short frame without
    // data has 1 + 1 + 2 + 0 + 1 = 5 bytes after the preambles. A request too long for the buffer
    // yields an empty frame, which SendFrame refuses.
    const std::size_t size = kMasterPreambles + 1 + address.size() + 2 + requestData.size() + 1;
    if (size > kTransmitBufferSize) {
        return {};
    }
    std::vector<std::uint8_t> frame(kMasterPreambles, kPreamble);
    frame.reserve(size);
    frame.push_back(delimiter);
    frame.insert(frame.end(), address.begin(), address.end());
    frame.push_back(command);
    frame.push_back(static_cast<std::uint8_t>(requestData.size()));
    frame.insert(frame.end(), requestData.begin(), requestData.end());
    // The preambles are left out of the checksum, as they are in ReceiveReply.
    frame.push_back(FrameChecksum(std::span(frame).subspan(kMasterPreambles)));
    return frame;
}

}  // namespace

const char* toString(ReceiveOutcome outcome) {
    switch (outcome) {
        case ReceiveOutcome::Ok:
            return "ok";
        case ReceiveOutcome::ReadFailed:
            return "port read failed";
        case ReceiveOutcome::NoDelimiter:
            return "no acknowledge delimiter";
        case ReceiveOutcome::NoByteCount:
            return "no byte count";
        case ReceiveOutcome::TooLong:
            return "reply too long";
        case ReceiveOutcome::NoData:
            return "no data";
        case ReceiveOutcome::NotAcknowledge:
            return "not an acknowledge frame";
        case ReceiveOutcome::Truncated:
            return "frame truncated";
        case ReceiveOutcome::ChecksumMismatch:
            return "checksum mismatch";
        case ReceiveOutcome::Stopped:
            return "stopped";
    }
    return "unknown";
}

// False for an empty frame or when a port call reports an error; if setting RTS or DTR fails,
// nothing is written.
bool SendFrame(serial::Port& port, const std::vector<std::uint8_t>& frame) {
    if (frame.empty()) {
        return false;
    }
    // RTS stays raised from the first send on; the modem keys its carrier on it.
    if (port.setRts(true) || port.setDtr(false)) {
        return false;
    }
    return !port.write(frame);
}

// XOR of the bytes, 0 for none: 02 80 00 00 gives 82.
std::uint8_t FrameChecksum(std::span<const std::uint8_t> bytes) {
    std::uint8_t parity = 0;
    for (auto byte : bytes) {
        parity ^= byte;
    }
    return parity;
}

void SetMasterBit(std::vector<std::uint8_t>& frame, std::uint8_t masterBit) {
    const auto delimiter =
        std::find_if(frame.begin(), frame.end(), [](std::uint8_t b) { return b != kPreamble; });
    if (delimiter == frame.end() || delimiter + 1 == frame.end() || frame.size() < 2) {
        return;
    }
    auto& address = *(delimiter + 1);
    const auto was = address;
    address = static_cast<std::uint8_t>((address & ~kPrimaryMasterBit) | masterBit);
    frame.back() ^= static_cast<std::uint8_t>(was ^ address);
}

std::vector<std::uint8_t> BuildShortFrame(std::uint8_t pollingAddress, std::uint8_t command,
                                          std::span<const std::uint8_t> requestData) {
    const std::uint8_t address = kPrimaryMasterBit | pollingAddress;
    return buildFrame(kMasterShortDelimiter, {&address, 1}, command, requestData);
}

std::vector<std::uint8_t> BuildLongFrame(const LongAddress& address, std::uint8_t command,
                                         std::span<const std::uint8_t> requestData) {
    return buildFrame(kMasterLongDelimiter, address, command, requestData);
}

bool SendShortFrame(serial::Port& port, std::uint8_t pollingAddress, std::uint8_t command,
                    std::span<const std::uint8_t> requestData) {
    return SendFrame(port, BuildShortFrame(pollingAddress, command, requestData));
}

bool SendLongFrame(serial::Port& port, const LongAddress& address, std::uint8_t command,
                   std::span<const std::uint8_t> requestData) {
    return SendFrame(port, BuildLongFrame(address, command, requestData));
}

namespace {

// The rest of another party's frame whose delimiter was just read (a burst
// frame, another master's request): address, command and byte count a byte
// at a time, then data and checksum in one read. Empty when it is cut short
// or its checksum is wrong.
std::vector<std::uint8_t> readRestOfBurst(serial::Port& port, std::vector<std::uint8_t> burst) {
    const std::size_t header = 1 + ((burst[0] & 0x80) != 0 ? 5 : 1) + 2;
    while (burst.size() < header) {
        const ByteRead byte = ReadOneByte(port);
        if (!byte.got) {
            return {};
        }
        burst.push_back(byte.value);
    }
    const std::size_t wanted = std::size_t{burst.back()} + 1;
    const std::size_t headerSize = burst.size();
    burst.resize(headerSize + wanted);
    const auto data = port.read(std::span(burst).subspan(headerSize));
    if (!data.ok() || data.count != wanted ||
        FrameChecksum(std::span(burst).first(burst.size() - 1)) != burst.back()) {
        return {};
    }
    return burst;
}

// A bursting device sends a few BACK frames a second; more than this while
// one reply is awaited is not a device in burst mode.
constexpr std::size_t kMostBurstsPerReply = 4;

// One frame off the line: the reply, or a burst frame (burstHeard) after
// which the caller waits again.
ReceiveOutcome ReceiveOneFrame(serial::Port& port, const Timing& timing,
                               std::span<std::uint8_t> replyArea, ReplyFrame& frame,
                               StopSignal* stop, std::optional<std::uint8_t> firstByte,
                               bool& burstHeard) {
    auto& buffer = frame.raw;
    buffer.clear();
    frame.readFailure.clear();
    buffer.reserve(kReceiveBufferSize);

    // 1. Wait for the first preamble; it is not kept.
    ByteRead byte;
    if (firstByte) {
        byte.callOk = true;
        byte.got = true;
        byte.value = *firstByte;
    } else {
        byte = ReadOneByte(port);
    }
    std::uint8_t last = byte.got ? byte.value : 0;
    for (int retry = 0; last != kPreamble && retry < kPreamblePollRetries; ++retry) {
        if (!pause(timing.preamblePoll, stop)) {
            return ReceiveOutcome::Stopped;
        }
        byte = ReadOneByte(port);
        if (byte.got) {
            last = byte.value;
        }
    }
    // 2.
    std::uint8_t byteCount = 0;
    if (!byte.callOk) {
        frame.readFailure = byte.failure;
        return ReceiveOutcome::ReadFailed;
    }

    // 3. Header: remaining preambles, delimiter, address, command, byte count.
    bool delimiterSeen = false;
    std::size_t stillToCome = 0;
    for (std::size_t step = 0; step < kHeaderBudget; ++step) {
        if (!pause(timing.headerByteDelay, stop)) {
            return ReceiveOutcome::Stopped;
        }
        byte = ReadOneByte(port);
        if (byte.callOk && !byte.got) {
            byte = ReadOneByte(port);
        }
        if (!byte.got) {
            break;
        }
        // A frame starts after preambles: a burst delimiter anywhere else is
        // just a byte.
        const bool afterPreamble = buffer.empty() ? last == kPreamble : buffer.back() == kPreamble;
        const bool burstDelimiter =
            byte.value == kBurstShortDelimiter || byte.value == kBurstLongDelimiter;
        const bool masterDelimiter =
            byte.value == kMasterShortDelimiter || byte.value == kMasterLongDelimiter;
        if (!delimiterSeen && afterPreamble && (burstDelimiter || masterDelimiter)) {
            std::vector<std::uint8_t> heard{byte.value};
            if (masterDelimiter) {
                // Our own request heard back (an echo) fails the receive as
                // before; the other master's request is another party's frame.
                const ByteRead address = ReadOneByte(port);
                if (!address.got) {
                    break;
                }
                const std::uint8_t ours =
                    timing.role == MasterRole::Primary ? kPrimaryMasterBit : 0;
                if ((address.value & kPrimaryMasterBit) == ours) {
                    buffer.push_back(byte.value);
                    buffer.push_back(address.value);
                    continue;
                }
                heard.push_back(address.value);
            }
            // Another frame on the line, not our reply: kept for the trace,
            // and the wait for the reply begins again.
            auto burst = readRestOfBurst(port, std::move(heard));
            if (!burst.empty()) {
                frame.bursts.push_back(std::move(burst));
                burstHeard = true;
                return ReceiveOutcome::NoDelimiter;
            }
            continue;
        }
        buffer.push_back(byte.value);
        if (!delimiterSeen) {
            if (byte.value == kSlaveShortDelimiter || byte.value == kSlaveLongDelimiter) {
                delimiterSeen = true;
                stillToCome = byte.value == kSlaveLongDelimiter ? 7 : 3;
            }
        } else if (--stillToCome == 0) {
            byteCount = byte.value;
            break;
        }
    }

    // 4.
    if (!delimiterSeen) {
        return ReceiveOutcome::NoDelimiter;
    }
    if (byteCount == 0) {
        return ReceiveOutcome::NoByteCount;
    }

    // 5. Data and checksum in one read; refused before it could overrun a buffer.
    const std::size_t wanted = std::size_t{byteCount} + 1;
    if (byteCount > replyArea.size() || buffer.size() + wanted > kReceiveBufferSize) {
        return ReceiveOutcome::TooLong;
    }
    const std::size_t headerSize = buffer.size();
    buffer.resize(headerSize + wanted);
    const auto data = port.read(std::span(buffer).subspan(headerSize));
    buffer.resize(headerSize + data.count);
    if (!data.ok() || data.count == 0) {
        return ReceiveOutcome::NoData;
    }

    // 6. Parse from the frame start.
    std::size_t pos = 0;
    if (buffer[0] == kPreamble) {
        while (pos < buffer.size() && buffer[pos] == kPreamble) {
            ++pos;
        }
    }
    if (pos >= buffer.size()) {
        return ReceiveOutcome::Truncated;
    }
    const std::size_t start = pos;
    const std::uint8_t delimiter = buffer[pos++];
    if ((delimiter & 0x07) != 0x06) {
        return ReceiveOutcome::NotAcknowledge;
    }
    const bool longFrame = (delimiter & 0x80) != 0;
    const std::size_t addressSize = longFrame ? 5 : 1;
    if (pos + addressSize + 2 > buffer.size()) {
        return ReceiveOutcome::Truncated;
    }
    frame.masterBit = buffer[pos] & kPrimaryMasterBit;
    if (longFrame) {
        std::copy_n(buffer.begin() + static_cast<std::ptrdiff_t>(pos), 5, frame.address.begin());
    } else {
        frame.address[0] = buffer[pos] & 0x7F;
    }
    pos += addressSize;
    frame.command = buffer[pos++];  // compared by the transport, which knows the request
    const std::uint8_t frameCount = buffer[pos++];
    if (frameCount > replyArea.size()) {
        return ReceiveOutcome::TooLong;
    }
    // Two status bytes, data, then the checksum must all have arrived.
    if (frameCount < 2 || pos + frameCount + 1 > buffer.size()) {
        return ReceiveOutcome::Truncated;
    }
    const auto checked = std::span(buffer).subspan(start, pos + frameCount - start);
    if (FrameChecksum(checked) != buffer[pos + frameCount]) {
        return ReceiveOutcome::ChecksumMismatch;
    }
    std::copy_n(buffer.begin() + static_cast<std::ptrdiff_t>(pos), frameCount, replyArea.begin());
    frame.byteCount = frameCount;
    frame.firstStatus = buffer[pos];
    frame.secondStatus = buffer[pos + 1];
    return ReceiveOutcome::Ok;
}

}  // namespace

ReceiveOutcome ReceiveReply(serial::Port& port, const Timing& timing,
                            std::span<std::uint8_t> replyArea, ReplyFrame& frame, StopSignal* stop,
                            std::optional<std::uint8_t> firstByte) {
    frame.bursts.clear();
    for (;;) {
        bool burstHeard = false;
        const auto outcome =
            ReceiveOneFrame(port, timing, replyArea, frame, stop, firstByte, burstHeard);
        if (!burstHeard || frame.bursts.size() > kMostBurstsPerReply) {
            return outcome;
        }
        firstByte.reset();  // the reply comes after the burst: wait for it afresh
    }
}

// Derives the long address from an identification reply. It needs 14 bytes, two status bytes and
// twelve of data; with fewer it returns false and leaves address untouched.
bool LongAddressFromIdentity(std::span<const std::uint8_t> replyArea, std::size_t byteCount,
                             LongAddress& address) {
    if (byteCount < 14 || replyArea.size() < 14) {
        return false;
    }
    const auto data = replyArea.subspan(2);
    // Indexes count from after the status bytes, so data[9] is replyArea[11]. The mask keeps six
    // bits, making room for the master bit: C1 becomes 01 before that bit is added.
    address = {static_cast<std::uint8_t>(kPrimaryMasterBit | (data[1] & 0x3F)), data[2], data[9],
               data[10], data[11]};
    return true;
}

}  // namespace tsl::hart
