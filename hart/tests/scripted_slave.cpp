/*
 * Plays the device end of a HART line on a thread of its own. attach starts serve, which collects
 * bytes until a master frame is whole, records it and sends the next scripted reply. The test's
 * thread and the serving thread share the script and the recorded frames under m_mutex. Script and
 * records outlive a change of port, so replies can be queued before the first open.
 */
#include "scripted_slave.h"

#include <optional>

namespace tsl::hart::testing {

using namespace std::chrono_literals;

Frame ackFrame(const Frame& address, std::uint8_t command, std::uint8_t firstStatus,
               std::uint8_t secondStatus, const Frame& data, std::size_t preambles) {
    Frame frame(preambles, 0xFF);
    frame.push_back(address.size() == 5 ? 0x86 : 0x06);
    frame.insert(frame.end(), address.begin(), address.end());
    frame.push_back(command);
    // The count includes the two status bytes, so three data bytes give 5. Data beyond 253 bytes
    // would overflow the single byte.
    frame.push_back(static_cast<std::uint8_t>(data.size() + 2));
    frame.push_back(firstStatus);
    frame.push_back(secondStatus);
    frame.insert(frame.end(), data.begin(), data.end());
    std::uint8_t checksum = 0;
    for (std::size_t i = preambles; i < frame.size(); ++i) {
        checksum ^= frame[i];
    }
    frame.push_back(checksum);
    return frame;
}

// Just the low 24 bits of deviceId are sent, high byte first: 0x012345 becomes 01 23 45.
Frame identityData(std::uint8_t manufacturer, std::uint8_t deviceType, std::uint32_t deviceId) {
    return {254,
            manufacturer,
            deviceType,
            5,
            5,
            1,
            5,
            0x08,
            0x00,
            static_cast<std::uint8_t>(deviceId >> 16),
            static_cast<std::uint8_t>(deviceId >> 8),
            static_cast<std::uint8_t>(deviceId)};
}

ScriptedSlave::~ScriptedSlave() {
    stop();
}

// Closing comes before the join, since it is what ends the loop in serve. The lock is taken after
// the join because serve needs the same mutex to finish a frame.
void ScriptedSlave::stop() {
    if (m_port) {
        m_port->close();
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
    if (m_port) {
        auto events = m_port->takePeerEvents();
        std::lock_guard lock(m_mutex);
        m_events.insert(m_events.end(), events.begin(), events.end());
    }
}

void ScriptedSlave::attach(std::unique_ptr<serial::MemoryPort> deviceEnd) {
    // The old thread must end first: it still uses the old port, and assigning to a joinable
    // std::thread terminates the program.
    stop();
    m_port = std::move(deviceEnd);
    m_thread = std::thread([this, port = m_port.get()] { serve(*port); });
}

void ScriptedSlave::answer(Frame reply) {
    std::lock_guard lock(m_mutex);
    m_script.emplace_back(std::move(reply));
}

void ScriptedSlave::inject(const Frame& bytes) {
    if (m_port) {
        m_port->write(bytes);
    }
}

void ScriptedSlave::stayQuiet() {
    std::lock_guard lock(m_mutex);
    // An empty entry uses up one request, so a later answer can be meant for a retry.
    m_script.emplace_back(std::nullopt);
}

std::vector<Frame> ScriptedSlave::frames() const {
    std::lock_guard lock(m_mutex);
    return m_frames;
}

std::vector<serial::LineEvent> ScriptedSlave::lineEvents() {
    // New events are added to those kept from earlier ports, so the result is the whole history.
    auto events = m_port ? m_port->takePeerEvents() : std::vector<serial::LineEvent>{};
    std::lock_guard lock(m_mutex);
    m_events.insert(m_events.end(), events.begin(), events.end());
    return m_events;
}

serial::LineState ScriptedSlave::lineState() const {
    return m_port ? m_port->peerLineState() : serial::LineState{};
}

void ScriptedSlave::serve(serial::MemoryPort& port) {
    // The timeout lets read return without data, so that the loop condition is looked at again on
    // a quiet line.
    port.setReadTimeouts({100ms, 0ms});
    Frame pending;
    while (port.isOpen() && !port.peerClosed()) {
        std::uint8_t byte = 0;
        const auto got = port.read({&byte, 1});
        if (!got.ok()) {
            return;
        }
        if (got.count == 0) {
            continue;
        }
        pending.push_back(byte);
        // Preambles, then 02/82, address, command, byte count, data, checksum.
        std::size_t pos = 0;
        while (pos < pending.size() && pending[pos] == 0xFF) {
            ++pos;
        }
        if (pos == pending.size()) {
            continue;
        }
        // Anything but a master delimiter drops all bytes gathered so far.
        if (pending[pos] != 0x02 && pending[pos] != 0x82) {
            pending.clear();
            continue;
        }
        const std::size_t addressSize = pending[pos] == 0x82 ? 5 : 1;
        // After five preambles the count of a short frame is at 5 + 1 + 1 + 1 = 8 and that of a
        // long one at 12; without data the whole frames take 10 and 14 bytes.
        const std::size_t countAt = pos + 1 + addressSize + 1;
        // The first test guards the index used in the second. The checksum is waited for but not
        // compared.
        if (pending.size() <= countAt || pending.size() < countAt + 1 + pending[countAt] + 1) {
            continue;
        }
        std::optional<Frame> reply;
        {
            std::lock_guard lock(m_mutex);
            // Recorded before the reply goes out, so a master that has its reply also finds its
            // request in frames().
            m_frames.push_back(pending);
            if (!m_script.empty()) {
                reply = std::move(m_script.front());
                m_script.pop_front();
            }
        }
        pending.clear();
        // A stayQuiet entry and an empty script both leave reply empty and the line silent.
        if (reply) {
            port.write(*reply);
        }
    }
}

}  // namespace tsl::hart::testing
