/*
 * Plays a cable with two ends, each an in-memory pair of ports: one faces the computer, the other
 * a transmitter server. One thread takes the computer's bytes and breaks, and either handles them
 * as command text or passes them on as HART; a second carries the transmitter's bytes back. The
 * mode flag, the settings, the line buffer and the command list are shared under m_mutex, which is
 * released before anything is written to a port. stop joins both threads before start may replace
 * the ports they use.
 */
#include "sim/cable.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace tsl::sim {

namespace {

using namespace std::chrono_literals;

// Sixteen hex digits and the terminator fill the 17 bytes. Interface mode 2, parity 'e' (101) and
// 9600 baud give 0002006500002580.
std::string hexGroup(const CableSettings& s) {
    char text[17];
    std::snprintf(text, sizeof text, "%04X%04X%08X", s.interfaceMode, s.parity, s.baudRate);
    return text;
}

bool hartLine(const serial::LineSettings& line) {
    return line.baudRate == 1200 && line.dataBits == 8 && line.parity == serial::Parity::Odd;
}

bool commandLine(const serial::LineSettings& line) {
    return line.baudRate == 9600 && line.dataBits == 8 && line.parity == serial::Parity::None;
}

}  // namespace

SimulatedCable::SimulatedCable(std::shared_ptr<Transmitter> behind)
    : m_transmitter(std::move(behind)) {
    start();
}

SimulatedCable::~SimulatedCable() {
    stop();
}

void SimulatedCable::start() {
    auto [computer, cable] = serial::makeMemoryPair();
    m_computerEnd = std::move(computer);
    m_cableEnd = std::move(cable);
    auto [hart, device] = serial::makeMemoryPair();
    m_hartEnd = std::move(hart);
    serial::LineSettings hartSettings;  // the cable's modem side is always 1200 8O1
    m_hartEnd->applySettings(hartSettings);
    // The bounded wait lets the pump return to its loop and see m_stopping even when the
    // transmitter is silent.
    m_hartEnd->setReadTimeouts({0ms, 100ms});
    m_server = std::make_unique<TransmitterServer>(m_transmitter, std::move(device));
    // Cleared before the threads start: after a stop it is still true, and their loops would end
    // at once.
    m_stopping = false;
    m_computerThread = std::thread([this] { serveComputer(); });
    m_pumpThread = std::thread([this] { pumpFromTransmitter(); });
}

// The computer's thread is joined first because its last pass may still write to the HART end; the
// server is dropped once neither thread uses the line to it.
void SimulatedCable::stop() {
    m_stopping = true;
    if (m_computerThread.joinable()) {
        m_computerThread.join();
    }
    if (m_pumpThread.joinable()) {
        m_pumpThread.join();
    }
    m_server.reset();
}

std::unique_ptr<serial::MemoryPort> SimulatedCable::takeComputerEnd() {
    return std::move(m_computerEnd);
}

std::unique_ptr<serial::MemoryPort> SimulatedCable::reconnect() {
    // Closing and opening the port does not power the cable down: it keeps
    // its settings and its mode.
    stop();
    {
        std::lock_guard lock(m_mutex);
        m_lineBuffer.clear();
    }
    start();
    return takeComputerEnd();
}

CableSettings SimulatedCable::stored() const {
    std::lock_guard lock(m_mutex);
    return m_stored;
}

CableSettings SimulatedCable::current() const {
    std::lock_guard lock(m_mutex);
    return m_current;
}

bool SimulatedCable::inCommandMode() const {
    std::lock_guard lock(m_mutex);
    return m_commandMode;
}

std::vector<std::string> SimulatedCable::commands() const {
    std::lock_guard lock(m_mutex);
    return m_commands;
}

std::string SimulatedCable::settingsAnswer(const CableSettings& stored,
                                           const CableSettings& current) {
    // "gs" echoed, then the two groups; the character before "Current" is a
    // separator and the answer ends with the current group's last digit.
    return "gs\r\nStored " + hexGroup(stored) + "\nCurrent " + hexGroup(current);
}

void SimulatedCable::send(const std::string& text) {
    m_cableEnd->write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void SimulatedCable::serveComputer() {
    m_cableEnd->setReadTimeouts({0ms, 0ms});
    while (!m_stopping) {
        if (m_cableEnd->waitForActivity(100ms)) {
            serveWaiting();
        }
    }
    // What the computer sent just before closing the port (a store, the closing
    // break) has reached the cable all the same.
    serveWaiting();
}

void SimulatedCable::serveWaiting() {
    // A break is the whole command-mode switch: the line goes to break and
    // back; the cable toggles on the end of the break. Bytes sent before it
    // still belong to the mode they were sent in.
    for (const auto& event : m_cableEnd->takePeerEvents()) {
        if (event.kind != serial::LineEventKind::Break || event.on) {
            continue;
        }
        // The limit leaves bytes sent after the break unread until the mode has changed. With
        // "gs\n", a break and then HART bytes, only the three bytes of the command are read here.
        serveBytes(m_cableEnd->bytesAheadOf(event));
        bool entered = false;
        {
            std::lock_guard lock(m_mutex);
            m_commandMode = !m_commandMode;
            entered = m_commandMode;
            // A command cut off by the break must not join the text of a later command session.
            m_lineBuffer.clear();
        }
        if (entered && commandLine(m_cableEnd->peerLineState().settings)) {
            send(":>");
        }
    }
    serveBytes(std::numeric_limits<std::size_t>::max());
}

// Reads up to limit bytes in pieces of at most 64 and routes each piece by mode and line settings.
// Outside command mode, bytes sent at settings other than 1200 8O1 are dropped.
void SimulatedCable::serveBytes(std::size_t limit) {
    std::uint8_t buffer[64];
    while (limit > 0) {
        const auto got = m_cableEnd->read({buffer, std::min(limit, sizeof buffer)});
        if (!got.ok() || got.count == 0) {
            return;
        }
        limit -= got.count;
        const auto line = m_cableEnd->peerLineState().settings;
        bool commandMode = false;
        {
            std::lock_guard lock(m_mutex);
            commandMode = m_commandMode;
        }
        if (commandMode) {
            if (!commandLine(line)) {
                continue;  // garbage at the wrong speed
            }
            for (std::size_t i = 0; i < got.count; ++i) {
                if (buffer[i] == '\n') {
                    std::string command;
                    {
                        std::lock_guard lock(m_mutex);
                        // Taken under the lock but handled after it, since handleLine locks the
                        // same non-recursive mutex.
                        command = std::exchange(m_lineBuffer, {});
                    }
                    handleLine(command);
                } else {
                    std::lock_guard lock(m_mutex);
                    m_lineBuffer.push_back(static_cast<char>(buffer[i]));
                }
            }
        } else if (hartLine(line)) {
            m_hartEnd->write({buffer, got.count});
        }
    }
}

void SimulatedCable::pumpFromTransmitter() {
    std::uint8_t buffer[64];
    while (!m_stopping) {
        // One byte at a time, so each is checked against the mode at the moment it arrives; in
        // command mode it is dropped.
        const auto got = m_hartEnd->read({buffer, 1});
        if (!got.ok() || got.count == 0) {
            continue;
        }
        bool commandMode = false;
        {
            std::lock_guard lock(m_mutex);
            commandMode = m_commandMode;
        }
        if (!commandMode) {
            m_cableEnd->write({buffer, got.count});
        }
    }
}

// Every line is recorded and gets a prompt, even one that matches no command; only "gs" puts text
// before it. The "fi", "fb" and "fp" commands change the current settings, and "wr" copies them to
// the stored ones.
void SimulatedCable::handleLine(const std::string& line) {
    std::string answer;
    {
        std::lock_guard lock(m_mutex);
        m_commands.push_back(line);
        if (line.rfind("fi ", 0) == 0 && line.size() == 4) {
            m_current.interfaceMode = line[3] == 'r' ? 2 : line[3] == 't' ? 3 : 1;
        } else if (line.rfind("fb ", 0) == 0) {
            // "fb -1" wraps to FFFFFFFF, the value for automatic; text without a number gives 0.
            m_current.baudRate =
                static_cast<std::uint32_t>(std::strtol(line.c_str() + 3, nullptr, 10));
        } else if (line.rfind("fp ", 0) == 0 && line.size() == 4) {
            const auto c = static_cast<unsigned char>(line[3]);
            m_current.parity = (c == 'e' || c == 'n' || c == 'o') ? c : 0xFFFF;
        } else if (line == "wr") {
            m_stored = m_current;
        } else if (line == "gs") {
            answer = settingsAnswer(m_stored, m_current);
        }
    }
    send(answer + ":>");
}

}  // namespace tsl::sim
