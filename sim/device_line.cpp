/*
 * Turns a master's frame into the bytes the devices on the line send back, with the configured
 * faults worked in. respond() copies the settings it needs, decides whether a device is addressed,
 * and lets buildReply() ask that device and lay out the frame; burstFrame() uses the same builder
 * with a request it makes up itself. The mutex is held only to copy or store state, so callbacks
 * and devices run outside it and setters can be called meanwhile.
 */
#include "sim/device_line.h"

#include <algorithm>

namespace tsl::sim {

DeviceLine::DeviceLine(std::shared_ptr<Transmitter> first) : m_first(std::move(first)) {}

void DeviceLine::addDevice(std::shared_ptr<Transmitter> device) {
    std::lock_guard lock(m_mutex);
    m_others.push_back(std::move(device));
}

void DeviceLine::setFaults(const Faults& faults) {
    std::lock_guard lock(m_mutex);
    m_faults = faults;
}

Faults DeviceLine::faults() const {
    std::lock_guard lock(m_mutex);
    return m_faults;
}

void DeviceLine::setPreambles(std::size_t count) {
    std::lock_guard lock(m_mutex);
    m_preambles = count;
}

void DeviceLine::setFrameLog(FrameLog log) {
    std::lock_guard lock(m_mutex);
    m_log = std::move(log);
}

void DeviceLine::setLineCheck(std::function<bool()> lineIsRight) {
    std::lock_guard lock(m_mutex);
    m_lineCheck = std::move(lineIsRight);
}

std::vector<MasterFrame> DeviceLine::receivedFrames() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

void DeviceLine::logSent(const std::vector<std::uint8_t>& reply) {
    // Copied out and called unlocked: the mutex is not recursive, so a log that calls back into
    // this object, say faults(), would deadlock under it.
    FrameLog log;
    {
        std::lock_guard lock(m_mutex);
        log = m_log;
    }
    if (log) {
        log(FrameDirection::Sent, reply);
    }
}

std::vector<std::uint8_t> DeviceLine::respond(const MasterFrame& frame, bool keep) {
    FrameLog log;
    std::function<bool()> lineCheck;
    Faults faults;
    {
        std::lock_guard lock(m_mutex);
        log = m_log;
        lineCheck = m_lineCheck;
        faults = m_faults;
    }
    if (log) {
        log(FrameDirection::Received, frame.raw);
    }
    // With no check set, the line counts as right. On a mismatch the frame has been logged by now,
    // but it is neither kept nor shown to a device.
    if (lineCheck && !lineCheck()) {
        return {};
    }
    std::vector<std::shared_ptr<Transmitter>> others;
    {
        std::lock_guard lock(m_mutex);
        others = m_others;
    }
    // The foreign codes take part in the match because buildReply() puts them into the identity
    // answer, and a master forms its long address from that answer.
    const bool forFirst =
        m_first->isAddressedBy(frame, {faults.foreignManufacturer, faults.foreignDeviceType});
    if (!forFirst && std::none_of(others.begin(), others.end(), [&](const auto& device) {
            return device->isAddressedBy(frame);
        })) {
        return {};
    }
    // Recorded before noReply is looked at, so a frame that gets no answer still shows up in
    // receivedFrames().
    if (keep) {
        std::lock_guard lock(m_mutex);
        m_received.push_back(frame);
    }
    if (faults.noReply) {
        return {};
    }
    std::vector<std::uint8_t> reply;
    if (forFirst) {
        reply = buildReply(*m_first, frame, faults);
    }
    // A broadcast by tag reaches every device; only the one with the tag answers.
    Faults plain;
    plain.realTiming = faults.realTiming;
    // The first non-empty reply wins. A device that is addressed but stays silent gives an empty
    // one, and the next device gets its turn.
    for (const auto& device : others) {
        if (!reply.empty()) {
            break;
        }
        if (device->isAddressedBy(frame)) {
            reply = buildReply(*device, frame, plain);
        }
    }
    if (reply.empty()) {
        return {};
    }
    return reply;
}

std::optional<std::uint8_t> DeviceLine::burstCommand() const {
    const auto state = m_first->state();
    if (state.burstModeControl == 0) {
        return std::nullopt;
    }
    return state.burstCommand;
}

std::vector<std::uint8_t> DeviceLine::burstFrame(std::uint8_t command, bool toPrimary) {
    // A request that no master sent, with no data bytes. It bypasses respond(), so it is neither
    // logged as received nor kept.
    MasterFrame asked;
    asked.longFrame = true;
    asked.address = m_first->longAddress();
    // The top bit of the first address byte is the master bit: 0x26 becomes 0xA6 for the primary
    // and stays 0x26 for the secondary.
    asked.address[0] =
        static_cast<std::uint8_t>((asked.address[0] & 0x7F) | (toPrimary ? 0x80 : 0));
    asked.command = command;
    auto frame = buildReply(*m_first, asked, Faults{});
    const auto delimiter = std::find(frame.begin(), frame.end(), std::uint8_t{0x86});
    if (delimiter == frame.end()) {
        return {};
    }
    // The answer's bytes under the burst delimiter, its checksum kept right.
    *delimiter = 0x81;
    // The checksum is an XOR over the frame, so swapping the delimiter changes it by 0x86 ^ 0x81 =
    // 0x07: 0x3C becomes 0x3B.
    frame.back() ^= 0x86 ^ 0x81;
    return frame;
}

std::vector<std::uint8_t> DeviceLine::buildReply(Transmitter& device, const MasterFrame& frame,
                                                 const Faults& faults) {
    SlaveReply reply;
    // Neither of these two faults calls handle(), so the command has no effect on the device. A
    // communication error takes precedence over busy.
    if (faults.communicationError) {
        reply.responseCode = *faults.communicationError | 0x80;
    } else if (faults.busy) {
        reply.responseCode = 32;
    } else {
        reply = device.handle(frame);
        if (reply.silent) {
            return {};
        }
        if ((frame.command == 0 || frame.command == 11) && reply.data.size() >= 3) {
            if (faults.foreignManufacturer) {
                reply.data[1] = *faults.foreignManufacturer;
            }
            if (faults.foreignDeviceType) {
                reply.data[2] = *faults.foreignDeviceType;
            }
        }
    }
    reply.deviceStatus |= faults.extraStatusBits;
    // The byte count is a single byte that also covers the two status bytes, so data stops at 253:
    // 250 bytes with 10 extra become 253, and the count is 255.
    reply.data.resize(std::min<std::size_t>(reply.data.size() + faults.extraDataBytes, 253), 0);

    std::size_t preambles = 0;
    {
        std::lock_guard lock(m_mutex);
        preambles = m_preambles;
    }
    // Each part is capped on its own: 5 preambles with 1000 extra give 5 + 64 = 69.
    std::vector<std::uint8_t> bytes(
        std::min(preambles, kMaxPreambles) + std::min(faults.extraPreambles, kMaxPreambles), 0xFF);
    // The checksum runs from the delimiter on; preambles stay out of it.
    const std::size_t start = bytes.size();
    bytes.push_back(frame.longFrame ? 0x86 : 0x06);
    if (frame.longFrame) {
        // The address as the master sent it; the master bit stays with the master.
        bytes.insert(bytes.end(), frame.address.begin(), frame.address.end());
    } else {
        bytes.push_back(frame.address[0]);
    }
    bytes.push_back(faults.wrongCommand ? static_cast<std::uint8_t>(frame.command + 1)
                                        : frame.command);
    bytes.push_back(static_cast<std::uint8_t>(reply.data.size() + 2));
    bytes.push_back(reply.responseCode);
    bytes.push_back(reply.deviceStatus);
    bytes.insert(bytes.end(), reply.data.begin(), reply.data.end());
    std::uint8_t parity = 0;
    for (std::size_t i = start; i < bytes.size(); ++i) {
        parity ^= bytes[i];
    }
    bytes.push_back(faults.wrongChecksum ? static_cast<std::uint8_t>(parity ^ 0x5A) : parity);
    return bytes;
}

}  // namespace tsl::sim
