/*
 * Carries Modbus requests and replies over one serial port, with time-outs, line settings and link
 * error codes. Open configures a port completely before storing it, and an empty m_port means
 * closed to the other methods. Transact purges, writes and reads under a single lock, while
 * LockedRead and LockedWrite protect one direction each. The plain Read and Write use the same
 * helpers but take no lock. Open, and later zero arguments, fall back on remembered values.
 */
#include "local_modbus.h"

#include <thread>

namespace tsl_cabledock {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// These codes differ from the 101, 110 and 111 of configuration_t; 0 and unknown codes mean no
// parity.
tsl::serial::Parity parityFromCode(std::uint8_t code) {
    switch (code) {
        case 1:
            return tsl::serial::Parity::Odd;
        case 2:
            return tsl::serial::Parity::Even;
        default:
            return tsl::serial::Parity::None;
    }
}

}  // namespace

std::string CModbus::ErrorText(std::uint16_t code) const {
    switch (code) {
        case 0:
            return "Ok";
        case 1:
            return "Modbus device time out error";
        case 2:
            return "Received invalid device response from Modbus slave";
        case 3:
            return "Modbus crc error";
        case 8:
            return "Modbus: Write communication error";
        case 9:
            return "Modbus: Read communication error";
        case 10:
            return "Modbus: com port not opened";
        case 11:
            return "Modbus: Critical section lock time-out error";
        default:
            break;
    }
    // The top bit marks an exception sent by the device, with its code in the remaining bits:
    // 0x8002 is reported as exception code 2.
    if ((code & 0x8000) != 0) {
        return "Modbus device returned an exception code " + std::to_string(code - 0x8000);
    }
    // An unknown code yields an empty text, so callers must allow for that.
    return {};
}

CLocalModbus::CLocalModbus(tsl::serial::PortOpener opener) : m_opener(std::move(opener)) {}

CLocalModbus::~CLocalModbus() {
    Close();
}

bool CLocalModbus::Open(std::uint8_t port, std::uint32_t baudRate, std::uint8_t parity) {
    std::lock_guard lock(m_lock);
    // Close takes m_lock again while this method holds it, so m_lock has to be a recursive mutex.
    if (!Close()) {
        return false;
    }
    // Port 0 means the last port used; when none has been set, the second test rejects the call.
    if (port == 0) {
        port = m_portNumber;
    }
    if (port == 0) {
        return false;
    }
    // Stored before the attempt, so after a failed open a later call with 0 tries the same port
    // again.
    m_portNumber = port;
    auto opened = m_opener("COM" + std::to_string(port));
    if (!opened.ok()) {
        m_lastOpenError = opened.error;
        return false;
    }
    m_lastOpenError = {};
    if (baudRate == 0) {
        baudRate = m_baudRate;
    }
    // 0 is a real parity code here, so "keep the last one" needs 0xFF, while a baud rate can use 0
    // for that.
    if (parity == 0xFF) {
        parity = m_parity;
    }
    m_baudRate = baudRate;
    m_parity = parity;

    tsl::serial::LineSettings settings;
    settings.baudRate = baudRate;
    settings.dataBits = 8;
    settings.parity = parityFromCode(parity);
    settings.stopBits = 1;
    settings.flowControl = false;
    auto& port_ = *opened.port;
    // Each call returns true on error, and the first failure skips the rest. The port is then
    // closed and m_port stays empty, so a half-configured port is never used.
    if (port_.setReadTimeouts({0ms, 0ms}) || port_.applySettings(settings) || port_.setDtr(true) ||
        port_.setRts(true)) {
        port_.close();
        return false;
    }
    m_port = std::move(opened.port);
    return true;
}

bool CLocalModbus::Close() {
    std::lock_guard lock(m_lock);
    if (m_port) {
        m_port->close();
        m_port.reset();
    }
    return true;
}

std::chrono::milliseconds CLocalModbus::effective(std::uint32_t timeout) const {
    // Zero selects the object's default time-out, not an endless or immediate one.
    return timeout == 0 ? m_timeout : std::chrono::milliseconds(timeout);
}

// The caller must already hold m_lock if other threads use the port, as this helper takes no lock
// itself.
std::uint16_t CLocalModbus::readLocked(std::uint8_t* buffer, std::uint16_t length,
                                       std::uint16_t& count, std::uint32_t timeout) {
    count = 0;
    if (!m_port) {
        return kLinkNotOpen;
    }
    // One deadline covers the whole read, so slow pieces do not extend it: with 500 ms allowed and
    // a first piece after 200 ms, the next read may wait about 300 ms.
    const auto deadline = Clock::now() + effective(timeout);
    // The port waits for us; nothing spins while the cable is quiet.
    while (count < length) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        // Durations are cut to whole milliseconds, so less than one millisecond left already
        // counts as expired.
        if (left.count() <= 0) {
            break;
        }
        m_port->setReadTimeouts({0ms, left});
        const auto got = m_port->read({buffer + count, static_cast<std::size_t>(length - count)});
        if (!got.ok()) {
            // The rest of a broken reply is discarded so that it is not taken for the start of the
            // next one. Count still holds the bytes received before the error.
            m_port->purge(tsl::serial::PurgeTarget::Input);
            return kLinkReadError;
        }
        count = static_cast<std::uint16_t>(count + got.count);
        // No bytes means the wait ran out. The result is still kLinkOk, so callers must compare
        // count with length: 5 of 8 bytes is reported as success with count 5.
        if (got.count == 0) {
            break;
        }
    }
    return kLinkOk;
}

std::uint16_t CLocalModbus::writeLocked(const std::uint8_t* buffer, std::uint16_t length,
                                        std::uint32_t timeout) {
    if (!m_port) {
        return kLinkNotOpen;
    }
    // A true result means the write failed.
    if (m_port->write({buffer, length})) {
        return kLinkWriteError;
    }
    // Wait until the bytes are on the wire, or the time-out.
    const auto deadline = Clock::now() + effective(timeout);
    // The queue is polled every 5 ms. Reaching the deadline or failing to read the queue size ends
    // the wait but still returns kLinkOk, since the bytes were already handed over.
    for (;;) {
        const auto queued = m_port->outputQueueSize();
        if (!queued.ok() || queued.value == 0 || Clock::now() >= deadline) {
            break;
        }
        std::this_thread::sleep_for(5ms);
    }
    return kLinkOk;
}

void CLocalModbus::afterError(std::uint16_t code) {
    // The locked callers hold m_lock during this pause, which also keeps other threads off the
    // line after an error.
    if (code != kLinkOk && m_postErrorDelay.count() > 0) {
        std::this_thread::sleep_for(m_postErrorDelay);
    }
}

std::uint16_t CLocalModbus::Read(std::uint8_t* buffer, std::uint16_t length, std::uint16_t& count,
                                 std::uint32_t timeout) {
    // Unlike LockedRead, this neither locks nor pauses after an error, so callers that share the
    // port must do their own locking.
    return readLocked(buffer, length, count, timeout);
}

std::uint16_t CLocalModbus::Write(const std::uint8_t* buffer, std::uint16_t length,
                                  std::uint32_t timeout) {
    return writeLocked(buffer, length, timeout);
}

std::uint16_t CLocalModbus::LockedRead(std::uint8_t* buffer, std::uint16_t length,
                                       std::uint16_t& count, std::uint32_t timeout) {
    std::lock_guard lock(m_lock);
    const auto code = readLocked(buffer, length, count, timeout);
    afterError(code);
    return code;
}

std::uint16_t CLocalModbus::LockedWrite(const std::uint8_t* buffer, std::uint16_t length,
                                        std::uint32_t timeout) {
    std::lock_guard lock(m_lock);
    const auto code = writeLocked(buffer, length, timeout);
    afterError(code);
    return code;
}

std::uint16_t CLocalModbus::Transact(const std::uint8_t* request, std::uint16_t requestLength,
                                     std::uint8_t* reply, std::uint16_t replyLength,
                                     std::uint16_t& count, std::uint32_t timeout) {
    // Held from purge to reply, so no other thread can slip a request in between or take this
    // reply.
    std::lock_guard lock(m_lock);
    // Cleared before the first return, so count is valid even when the port is closed or the write
    // fails.
    count = 0;
    if (!m_port) {
        return kLinkNotOpen;
    }
    // A purge that fails leaves stale bytes at worst; the exchange still runs.
    (void)m_port->purge(tsl::serial::PurgeTarget::Both);
    // Writing and reading each get the full time-out, so 500 ms allows an exchange of about a
    // second.
    std::uint16_t code = writeLocked(request, requestLength, timeout);
    if (code == kLinkOk) {
        code = readLocked(reply, replyLength, count, timeout);
    }
    afterError(code);
    return code;
}

void CLocalModbus::SendBreak() {
    std::lock_guard lock(m_lock);
    if (m_port) {
        m_port->setBreak(true);
        m_port->setBreak(false);
    }
}

void CLocalModbus::Purge() {
    std::lock_guard lock(m_lock);
    // A closed port is silently ignored, because this method has no result to report it with.
    if (m_port) {
        m_port->purge(tsl::serial::PurgeTarget::Both);
    }
}

}  // namespace tsl_cabledock
