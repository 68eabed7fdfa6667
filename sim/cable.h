#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "serial/memory_pair.h"
#include "sim/transmitter_server.h"

namespace tsl::sim {

// The cable's own serial settings, as its command interface reports them.
struct CableSettings {
    std::uint16_t interfaceMode = 1;
    std::uint16_t parity = 0xFFFF;        // 101 'e', 110 'n', 111 'o'; FFFF unset
    std::uint32_t baudRate = 0xFFFFFFFF;  // -1: automatic

    bool operator==(const CableSettings&) const = default;
};

// The USB HART cable: a break switches it into its text command interface
// (prompt ":>") and a second break back; outside command mode it carries HART
// between the computer and the transmitter behind it. A pseudo-terminal cannot
// carry a break, so the cable lives on the in-memory line.
class SimulatedCable {
  public:
    // The computer's end of the line, for the code under test.
    SimulatedCable(std::shared_ptr<Transmitter> behind = std::make_shared<Transmitter>());
    ~SimulatedCable();

    std::unique_ptr<serial::MemoryPort> takeComputerEnd();
    // A fresh line for the next open of the port.
    std::unique_ptr<serial::MemoryPort> reconnect();

    CableSettings stored() const;
    CableSettings current() const;
    bool inCommandMode() const;
    // Every command line received, without its line feed.
    std::vector<std::string> commands() const;

    // The exact 52 bytes the cable answers to "gs".
    static std::string settingsAnswer(const CableSettings& stored, const CableSettings& current);

  private:
    void stop();
    void start();
    void serveComputer();
    void serveWaiting();
    void serveBytes(std::size_t limit);
    void pumpFromTransmitter();
    void handleLine(const std::string& line);
    void send(const std::string& text);

    std::shared_ptr<Transmitter> m_transmitter;
    std::unique_ptr<serial::MemoryPort> m_cableEnd;     // faces the computer
    std::unique_ptr<serial::MemoryPort> m_computerEnd;  // handed out
    std::unique_ptr<serial::MemoryPort> m_hartEnd;      // faces the transmitter
    std::unique_ptr<TransmitterServer> m_server;

    mutable std::mutex m_mutex;
    CableSettings m_stored;
    CableSettings m_current;
    bool m_commandMode = false;
    std::string m_lineBuffer;
    std::vector<std::string> m_commands;
    std::atomic<bool> m_stopping{false};
    std::thread m_computerThread;
    std::thread m_pumpThread;
};

}  // namespace tsl::sim
