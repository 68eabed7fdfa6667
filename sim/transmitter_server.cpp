#include "sim/transmitter_server.h"

#include <algorithm>
#include <chrono>
#include <optional>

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
    : m_line(std::move(transmitter)), m_port(std::move(port)) {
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

void TransmitterServer::addDevice(std::shared_ptr<Transmitter> device) {
    m_line.addDevice(std::move(device));
}

void TransmitterServer::setFaults(const Faults& faults) {
    m_line.setFaults(faults);
}

Faults TransmitterServer::faults() const {
    return m_line.faults();
}

void TransmitterServer::setPreambles(std::size_t count) {
    m_line.setPreambles(count);
}

void TransmitterServer::setFrameLog(FrameLog log) {
    m_line.setFrameLog(std::move(log));
}

void TransmitterServer::setLineCheck(std::function<bool()> lineIsRight) {
    m_line.setLineCheck(std::move(lineIsRight));
}

std::vector<MasterFrame> TransmitterServer::receivedFrames() const {
    return m_line.receivedFrames();
}

void TransmitterServer::serve() {
    MasterFrameParser parser;
    std::uint8_t buffer[64];
    // When the frame being received began to arrive.
    std::optional<std::chrono::steady_clock::time_point> frameStart;
    auto nextBurst = std::chrono::steady_clock::now();
    bool burstToPrimary = true;
    bool shortReads = false;
    while (!m_stopping) {
        const Faults faults = m_line.faults();
        if (faults.burstCommand && faults.burstPeriod.count() > 0) {
            if (!shortReads) {
                m_port->setReadTimeouts({0ms, 10ms});  // a burst is due between two reads
                shortReads = true;
            }
            // Between the masters' transactions only: never into a frame.
            const auto now = std::chrono::steady_clock::now();
            if (!frameStart && now >= nextBurst) {
                auto burst = m_line.burstFrame(*faults.burstCommand, burstToPrimary);
                burstToPrimary = !burstToPrimary;
                if (!burst.empty()) {
                    m_line.logSent(burst);
                    send(burst, faults.realTiming);
                }
                nextBurst = now + faults.burstPeriod;
            }
        }
        // A time-out bounds each read, so stop() is noticed within 100 ms.
        const auto got = m_port->read({buffer, 1});
        if (!got.ok()) {
            std::this_thread::sleep_for(20ms);  // the line is gone; stop() will end this
            continue;
        }
        if (got.count > 0 && !frameStart) {
            frameStart = std::chrono::steady_clock::now();
        }
        for (std::size_t i = 0; i < got.count; ++i) {
            if (auto frame = parser.feed(buffer[i])) {
                answer(*frame, *frameStart);
                frameStart.reset();
            }
        }
    }
}

void TransmitterServer::answer(const MasterFrame& frame,
                               std::chrono::steady_clock::time_point frameStart) {
    const Faults faults = m_line.faults();
    if (faults.pacedMaster) {
        std::this_thread::sleep_until(frameStart + kTurnaround +
                                      kCharacterTime * static_cast<long>(frame.raw.size()));
    }
    auto reply = m_line.respond(frame);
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
    m_line.logSent(reply);
    send(reply, faults.realTiming);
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
