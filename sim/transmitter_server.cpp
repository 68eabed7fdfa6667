#include "sim/transmitter_server.h"

#include <algorithm>
#include <chrono>

namespace tsl::sim {

namespace {

using namespace std::chrono_literals;

// 1200 baud, 11 bits a character (start, 8 data, parity, stop).
constexpr auto kCharacterTime = std::chrono::microseconds(11'000'000 / 1200);
// Time a modem needs to switch from listening to carrier.
constexpr auto kTurnaround = 20ms;

}  // namespace

TransmitterServer::TransmitterServer(std::shared_ptr<Transmitter> transmitter,
                                     std::unique_ptr<serial::Port> port)
    : m_transmitter(std::move(transmitter)), m_port(std::move(port)) {
    m_port->setReadTimeouts({0ms, 100ms});
    m_thread = std::thread([this] { serve(); });
}

TransmitterServer::~TransmitterServer() {
    stop();
}

void TransmitterServer::stop() {
    m_stopping = true;
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_port) {
        m_port->close();
    }
}

void TransmitterServer::setFaults(const Faults& faults) {
    std::lock_guard lock(m_mutex);
    m_faults = faults;
}

Faults TransmitterServer::faults() const {
    std::lock_guard lock(m_mutex);
    return m_faults;
}

void TransmitterServer::setPreambles(std::size_t count) {
    std::lock_guard lock(m_mutex);
    m_preambles = count;
}

void TransmitterServer::setFrameLog(FrameLog log) {
    std::lock_guard lock(m_mutex);
    m_log = std::move(log);
}

void TransmitterServer::setLineCheck(std::function<bool()> lineIsRight) {
    std::lock_guard lock(m_mutex);
    m_lineCheck = std::move(lineIsRight);
}

std::vector<MasterFrame> TransmitterServer::receivedFrames() const {
    std::lock_guard lock(m_mutex);
    return m_received;
}

void TransmitterServer::serve() {
    MasterFrameParser parser;
    std::uint8_t buffer[64];
    while (!m_stopping) {
        // A time-out bounds each read, so stop() is noticed within 100 ms.
        const auto got = m_port->read({buffer, 1});
        if (!got.ok()) {
            std::this_thread::sleep_for(20ms);  // the line is gone; stop() will end this
            continue;
        }
        for (std::size_t i = 0; i < got.count; ++i) {
            if (auto frame = parser.feed(buffer[i])) {
                answer(*frame);
            }
        }
    }
}

void TransmitterServer::answer(const MasterFrame& frame) {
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
    if (lineCheck && !lineCheck()) {
        return;
    }
    if (!m_transmitter->isAddressedBy(frame,
                                      {faults.foreignManufacturer, faults.foreignDeviceType})) {
        return;
    }
    {
        std::lock_guard lock(m_mutex);
        m_received.push_back(frame);
    }
    if (faults.noReply) {
        return;
    }
    auto reply = buildReply(frame, faults);
    if (reply.empty()) {
        return;
    }
    if (faults.replyDelay.count() > 0) {
        std::this_thread::sleep_for(faults.replyDelay);
    }
    if (faults.realTiming) {
        std::this_thread::sleep_for(kTurnaround);
    }
    if (faults.echoRequest) {
        reply.insert(reply.begin(), frame.raw.begin(), frame.raw.end());
    }
    if (log) {
        log(FrameDirection::Sent, reply);
    }
    send(reply, faults.realTiming);
}

std::vector<std::uint8_t> TransmitterServer::buildReply(const MasterFrame& frame,
                                                        const Faults& faults) {
    SlaveReply reply;
    if (faults.communicationError) {
        reply.responseCode = *faults.communicationError | 0x80;
    } else if (faults.busy) {
        reply.responseCode = 32;
    } else {
        reply = m_transmitter->handle(frame);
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
    reply.data.resize(std::min<std::size_t>(reply.data.size() + faults.extraDataBytes, 253), 0);

    std::size_t preambles = 0;
    {
        std::lock_guard lock(m_mutex);
        preambles = m_preambles;
    }
    std::vector<std::uint8_t> bytes(
        std::min(preambles, kMaxPreambles) + std::min(faults.extraPreambles, kMaxPreambles), 0xFF);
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

void TransmitterServer::send(const std::vector<std::uint8_t>& bytes, bool realTiming) {
    if (!realTiming) {
        m_port->write(bytes);
        return;
    }
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::this_thread::sleep_until(start + kCharacterTime * static_cast<long>(i + 1));
        m_port->write({&bytes[i], 1});
    }
}

}  // namespace tsl::sim
