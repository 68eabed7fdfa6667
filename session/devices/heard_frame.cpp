/*
 * Checks and splits the raw bytes of a frame heard on the line, then draws live values from it.
 * DecodeHeardFrame refuses whatever is incomplete, damaged or of an unhandled type, and takes the
 * two status bytes off a device's data. HeardValues relies on that: it reads offsets counted after
 * the status bytes and hands the data to the same reply decoders that serve the program's own
 * commands. Nothing is kept between calls.
 */
#include "session/devices/heard_frame.h"

#include <cstring>

#include "device/command_table.h"
#include "hart/frame.h"
#include "hart/reference_tables.h"
#include "hart/universal/process_values.h"

namespace tsl::session {

namespace {

// Not one of the transmitter's commands, but other devices burst it.
constexpr int kReadDeviceVariablesWithStatus = 9;

// Reads four bytes, most significant first, as an IEEE 754 float: 41 20 00 00 becomes 0x41200000,
// which is 10.0. The caller must have checked that at + 3 lies within the data. The bits are
// copied with memcpy because reading them through a cast pointer would break the aliasing rules.
float FloatAt(const std::vector<std::uint8_t>& data, std::size_t at) {
    const std::uint32_t bits = static_cast<std::uint32_t>(data[at]) << 24 |
                               static_cast<std::uint32_t>(data[at + 1]) << 16 |
                               static_cast<std::uint32_t>(data[at + 2]) << 8 | data[at + 3];
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Dresses a heard frame as a finished command so that the reply decoders can be built from it.
// Only the number and the data are filled in.
hart::HARTCommand AsFinished(const HeardFrame& frame) {
    hart::HARTCommand finished;
    finished.commandNumber = static_cast<std::uint16_t>(frame.command);
    finished.replyData = frame.data;
    return finished;
}

}  // namespace

std::optional<HeardFrame> DecodeHeardFrame(const std::vector<std::uint8_t>& bytes) {
    std::size_t at = 0;
    while (at < bytes.size() && bytes[at] == hart::kPreamble) {
        ++at;
    }
    // Nothing but preambles, or no bytes at all.
    if (at >= bytes.size()) {
        return std::nullopt;
    }
    const std::uint8_t delimiter = bytes[at];
    if ((delimiter & 0x7F & ~0x07) != 0) {
        return std::nullopt;  // expansion bytes or a physical-layer type: not ours to read
    }
    HeardFrame frame;
    switch (delimiter & 0x07) {
        case 1:
            frame.kind = HeardFrame::Kind::Burst;
            break;
        case 2:
            frame.kind = HeardFrame::Kind::Request;
            break;
        case 6:
            frame.kind = HeardFrame::Kind::Reply;
            break;
        default:
            return std::nullopt;
    }
    const std::size_t address = at + 1;
    // The top bit of the delimiter tells a long address of 5 bytes from a short one of 1 byte.
    const std::size_t command = address + ((delimiter & 0x80) != 0 ? 5 : 1);
    // The byte count after the command must be present before it is read; this also covers the
    // address bytes.
    if (command + 1 >= bytes.size()) {
        return std::nullopt;
    }
    const std::size_t count = bytes[command + 1];
    // With a short address, no preambles and a count of 7, the command is at 2, the data starts at
    // 4 and the checksum is at 11.
    const std::size_t checksum = command + 2 + count;
    // The length is tested first, so the span never reaches past the buffer. The checksum runs
    // from the delimiter to the last data byte, without the preambles; bytes after it are ignored.
    if (checksum >= bytes.size() ||
        hart::FrameChecksum(std::span(bytes).subspan(at, checksum - at)) != bytes[checksum]) {
        return std::nullopt;
    }
    frame.primary = (bytes[address] & hart::kPrimaryMasterBit) != 0;
    frame.command = bytes[command];
    auto data = bytes.begin() + static_cast<std::ptrdiff_t>(command + 2);
    auto end = bytes.begin() + static_cast<std::ptrdiff_t>(checksum);
    // The count of a device's frame includes the response code and the device status, so fewer
    // than 2 bytes cannot be a valid one. Moving the iterator past them leaves only the command's
    // own data.
    if (frame.kind != HeardFrame::Kind::Request) {
        if (count < 2) {
            return std::nullopt;
        }
        frame.responseCode = *data++;
        frame.deviceStatus = *data++;
    }
    frame.data.assign(data, end);
    return frame;
}

std::string HeardSender(const HeardFrame& frame) {
    const std::string master = frame.primary ? "primary" : "secondary";
    return frame.kind == HeardFrame::Kind::Request ? master : "device>" + master;
}

// Fills just the fields the command carries and leaves the others as MonitorSample sets them. Each
// case checks the length before it decodes, so a short reply gives nothing rather than partial
// values. Response codes from 24 up still pass.
std::optional<MonitorSample> HeardValues(const HeardFrame& frame) {
    // An error-class response code carries no values.
    if (frame.kind == HeardFrame::Kind::Request ||
        (frame.responseCode != 0 && frame.responseCode < 24)) {
        return std::nullopt;
    }
    MonitorSample sample;
    sample.deviceStatus = frame.deviceStatus;
    const auto finished = AsFinished(frame);
    switch (frame.command) {
        case device::cmd::ReadPrimaryVariable: {
            // One units byte and a 4-byte float.
            if (frame.data.size() < 5) {
                return std::nullopt;
            }
            hart::universal::Universal01_ReadPrimaryVariable reply(finished);
            reply.DecodeReply();
            sample.pv = reply.primaryVariable;
            sample.pvUnit = hart::UnitsLabel(reply.unitsCode);
            return sample;
        }
        case device::cmd::ReadLoopCurrentAndPercent: {
            if (frame.data.size() < 8) {
                return std::nullopt;
            }
            hart::universal::Universal02_ReadLoopCurrentAndPercentOfRange reply(finished);
            reply.DecodeReply();
            sample.loopCurrent = reply.loopCurrent;
            sample.percentRange = reply.percentOfRange;
            return sample;
        }
        case device::cmd::ReadDynamicVariables: {
            // The loop current takes 4 bytes, then the first variable takes a units byte and 4
            // more; further variables are not needed here.
            if (frame.data.size() < 9) {
                return std::nullopt;
            }
            hart::universal::Universal03_ReadDynamicVariablesAndLoopCurrent reply(finished);
            reply.DecodeReply();
            sample.loopCurrent = reply.loopCurrent;
            if (!reply.variables.empty()) {
                sample.pv = reply.variables[0].value;
                sample.pvUnit = hart::UnitsLabel(reply.variables[0].unitsCode);
            }
            return sample;
        }
        case kReadDeviceVariablesWithStatus: {
            // Extended status, then slots of code, class, units, value, status.
            if (frame.data.size() < 1 + 8) {
                return std::nullopt;
            }
            // Only the first slot is used. It starts at byte 1, after the extended status: code at
            // 1, class at 2, units at 3, value at 4 to 7, status at 8.
            sample.pv = FloatAt(frame.data, 4);
            sample.pvUnit = hart::UnitsLabel(frame.data[3]);
            return sample;
        }
        default:
            return std::nullopt;
    }
}

}  // namespace tsl::session
