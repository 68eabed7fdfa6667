/*
 * Runs a serial line's device end on one thread, timing replies, burst frames and a scripted
 * second master as a 1200-baud line would. Each pass of serve first answers a queued frame, then
 * starts a poll or burst that is due, and otherwise reads a byte from the program. A Turn carries
 * the end of the last transaction and the master whose slot follows, which decides who may start
 * next. The parser, the frame start and the queue belong to the serving thread and have no lock;
 * m_mutex guards the other master's script.
 */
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
// The data-link layer's slot after a transaction, and the quiet after which
// a master may start unasked (the secondary waits longer, so the primary
// wins a tie).
constexpr auto kRt2 = kCharacterTime * 8;
// With a character time of 9166 microseconds this is about 302 ms for the primary and 376 ms for
// the secondary. The slot kRt2 is about 73 ms.
std::chrono::microseconds Rt1(bool primary) {
    return kCharacterTime * (primary ? 33 : 41);
}

}  // namespace

TransmitterServer::TransmitterServer(std::shared_ptr<Transmitter> transmitter,
                                     std::unique_ptr<serial::Port> port)
    : m_line(std::move(transmitter)), m_port(std::move(port)) {
    // The port is set up before the thread starts, since the thread uses it from then on. The port
    // must not be null.
    m_port->setReadTimeouts({0ms, 100ms});
    m_thread = std::thread([this] { serve(); });
}

TransmitterServer::~TransmitterServer() {
    stop();
}

// The port is closed after the join because the serving thread may still be reading or writing it.
// The wait lasts until the current read or transaction ends. A second call finds nothing to join,
// and the serving thread must not call this, as it cannot join itself.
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

// Takes effect on a later pass of serve; a transaction already running finishes with its own copy.
// An empty script removes the other master.
void TransmitterServer::setOtherMaster(std::optional<OtherMasterScript> script) {
    std::lock_guard lock(m_mutex);
    m_otherMaster = script;
}

std::vector<MasterFrame> TransmitterServer::receivedFrames() const {
    return m_line.receivedFrames();
}

// Locks m_mutex, which is not recursive, so the caller must not hold it.
bool TransmitterServer::busMode(const Faults& faults) const {
    std::lock_guard lock(m_mutex);
    return faults.sharedBus || m_otherMaster.has_value();
}

void TransmitterServer::serve() {
    std::uint8_t byte = 0;
    Turn turn;
    auto nextBurst = Clock::now();
    bool burstToPrimary = true;
    std::optional<Clock::time_point> nextPoll;
    while (!m_stopping) {
        // Read afresh on each pass, so a changed setting applies without restarting the thread.
        const Faults faults = m_line.faults();
        const bool bus = busMode(faults);
        const auto burstCommand = m_line.burstCommand();
        // Bounded reads, so stop() is noticed soon and a due burst or poll
        // is not held up by a silent line.
        m_port->setReadTimeouts({0ms, bus ? 5ms : (burstCommand ? 10ms : 100ms)});
        // Complete frames come before polls and bursts, one a pass, so the program's request is
        // answered before anything else starts on the line.
        if (!m_arrived.empty()) {
            const auto [frame, start] = m_arrived.front();
            m_arrived.erase(m_arrived.begin());
            answer(frame, start, turn);
            continue;
        }
        const auto now = Clock::now();
        const auto quiet = now - turn.freeSince;
        // Once a byte of the program's frame has arrived, neither a poll nor a burst may start
        // until that frame is complete or dropped by a collision.
        if (!m_frameStart) {
            std::optional<OtherMasterScript> other;
            {
                // Copied in a block of its own so the lock is released before runOtherMaster,
                // where send calls busMode and locks the same mutex.
                std::lock_guard lock(m_mutex);
                other = m_otherMaster;
            }
            if (other) {
                if (!nextPoll) {
                    nextPoll = now;
                }
                const std::uint8_t bit = other->primary ? 0x80 : 0x00;
                // A master just given its turn may start within kRt2; otherwise it must see the
                // longer quiet of Rt1. A primary whose slot it is can start after 10 ms, but at
                // 100 ms it has missed the slot and waits until about 302 ms.
                const bool ourSlot = turn.slotFor == bit && quiet <= kRt2;
                // The next poll counts from the due time, so small delays do not add up: due at
                // 1000 ms with a period of 500, a poll started at 1040 is followed by one due at
                // 1500. If it starts at 1700, the next is due at 1700, so missed polls do not pile
                // up.
                if (now >= *nextPoll && (ourSlot || quiet >= Rt1(other->primary))) {
                    *nextPoll = std::max(*nextPoll + other->period, now);
                    runOtherMaster(*other, turn);
                    continue;
                }
            }
            // Between the masters' transactions only, and on the bus never
            // into the slot of a master that was just given its turn.
            if (burstCommand && now >= nextBurst && (!bus || quiet >= kRt2)) {
                auto burst = m_line.burstFrame(*burstCommand, burstToPrimary);
                if (!burst.empty()) {
                    m_line.logSent(burst);
                    send(burst, faults.realTiming || bus, "a burst frame");
                    m_bus.burstFrame(*burstCommand, burstToPrimary);
                    turn = {Clock::now(), static_cast<std::uint8_t>(burstToPrimary ? 0x80 : 0)};
                }
                // The addressed master alternates even when there was no frame to send.
                burstToPrimary = !burstToPrimary;
                // The 50 ms floor keeps a zero or tiny period from filling the line. The period
                // runs from before the burst was sent, not from its end.
                nextBurst = now + std::max(faults.burstPeriod, std::chrono::milliseconds{50});
                continue;
            }
        }
        // A count of zero is a timeout, not an error, and just starts another pass.
        const auto got = m_port->read({&byte, 1});
        if (!got.ok()) {
            std::this_thread::sleep_for(20ms);  // the line is gone; stop() will end this
            continue;
        }
        if (got.count > 0) {
            takeProgramBytes(&byte, got.count, Clock::now());
        }
    }
}

void TransmitterServer::takeProgramBytes(const std::uint8_t* bytes, std::size_t count,
                                         Clock::time_point now) {
    m_bus.programBytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (!m_frameStart) {
            // The first byte after a finished or dropped frame marks the start, which answer later
            // uses to work out when the request would have ended.
            m_frameStart = now;
        }
        if (auto frame = m_parser.feed(bytes[i])) {
            m_arrived.emplace_back(std::move(*frame), *m_frameStart);
            // Cleared after the start is copied to the queue, so the next byte opens a new frame
            // and serve may poll or burst again.
            m_frameStart.reset();
        }
    }
}

void TransmitterServer::answer(const MasterFrame& frame, Clock::time_point frameStart, Turn& turn) {
    const Faults faults = m_line.faults();
    const bool bus = busMode(faults);
    if (faults.pacedMaster || bus) {
        // The bytes may arrive faster than 1200 baud, so this waits until a paced request would
        // have ended. For 10 raw bytes that is 20 + 91.7 ms after the start; a time already past
        // causes no wait.
        std::this_thread::sleep_until(frameStart + kTurnaround +
                                      kCharacterTime * static_cast<long>(frame.raw.size()));
    }
    auto reply = m_line.respond(frame);
    if (reply.empty()) {
        // Silence gives nobody a slot, so the other master has to wait out Rt1.
        turn = {Clock::now(), std::nullopt};
        return;
    }
    if (faults.replyDelay.count() > 0) {
        std::this_thread::sleep_for(faults.replyDelay);
    }
    if (faults.realTiming || bus) {
        std::this_thread::sleep_for(kTurnaround);
    }
    if (faults.echoRequest) {
        // Put in front before logging and sending, so the log shows the echo and the reply as one
        // run of bytes.
        reply.insert(reply.begin(), frame.raw.begin(), frame.raw.end());
    }
    m_line.logSent(reply);
    send(reply, faults.realTiming || bus, "the device's reply to the program");
    // After a master's transaction the slot is the other master's.
    turn = {Clock::now(), static_cast<std::uint8_t>((frame.address[0] & 0x80) ^ 0x80)};
}

void TransmitterServer::runOtherMaster(const OtherMasterScript& script, Turn& turn) {
    const auto request = OtherMasterRequest(script, m_line.firstLongAddress());
    const bool heard = send(request, true, "the other master's request");
    // A parser of its own keeps this request apart from the program's bytes in m_parser, which
    // send may also reset.
    MasterFrameParser parser;
    std::optional<MasterFrame> frame;
    for (const auto byte : request) {
        if (auto parsed = parser.feed(byte)) {
            frame = std::move(parsed);
        }
    }
    bool answered = false;
    // A request that collided is not passed to the device, so it gets no reply.
    if (heard && frame) {
        auto reply = m_line.respond(*frame, false);
        if (!reply.empty()) {
            std::this_thread::sleep_for(kTurnaround);
            m_line.logSent(reply);
            answered = send(reply, true, "the device's reply to the other master");
        }
    }
    // A reply that collided counts as unanswered, and then no slot is handed to the opposite
    // master either.
    m_bus.otherMasterTransaction(script.command, answered);
    turn = {Clock::now(),
            answered ? std::optional<std::uint8_t>(script.primary ? 0x00 : 0x80) : std::nullopt};
}

bool TransmitterServer::send(const std::vector<std::uint8_t>& bytes, bool paced, const char* what) {
    if (!paced) {
        m_port->write(bytes);
        return true;
    }
    const auto start = Clock::now();
    if (!busMode(m_line.faults())) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Deadlines count from the start of the frame, so a late wake-up does not shift the
            // bytes after it: the tenth goes out at about 91.7 ms.
            std::this_thread::sleep_until(start + kCharacterTime * static_cast<long>(i + 1));
            m_port->write({&bytes[i], 1});
        }
        return true;
    }
    bool clean = true;
    // Until `until`, whatever the program sends falls into this frame.
    const auto listenUntil = [&](Clock::time_point until) {
        std::uint8_t buffer[64];
        for (auto now = Clock::now(); now < until; now = Clock::now()) {
            // Rounded up, so a remainder below one millisecond does not become a zero timeout and
            // a busy loop.
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - now);
            // This replaces the timeouts serve chose, which is why serve sets them again on each
            // pass.
            m_port->setReadTimeouts({0ms, left});
            const auto got = m_port->read({buffer, sizeof buffer});
            if (!got.ok()) {
                return;
            }
            if (got.count > 0) {
                m_bus.programBytes(got.count);
                m_bus.collision(what);
                clean = false;
                // Drops the partly received frame with its start time, so later bytes are not
                // joined to it. Our own frame is still sent to its end, and the result is false.
                m_parser.reset();
                m_frameStart.reset();
            }
        }
    };
    // A character reaches the other end once its stop bit is sent.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        listenUntil(start + kCharacterTime * static_cast<long>(i + 1));
        m_port->write({&bytes[i], 1});
    }
    return clean;
}

}  // namespace tsl::sim
