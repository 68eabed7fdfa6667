#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "serial/memory_pair.h"
#include "serial/peer_registry.h"
#include "sim/meter_server.h"
#include "sim/transmitter_server.h"

namespace tsl::sim {

// A transmitter behind an in-process line: every open gets a fresh line and a
// server on its device end, as if the modem were plugged in again. Registered
// as a named peer, so a port-database entry "COMn peer <name>" reaches it.
class InProcessTransmitter {
  public:
    InProcessTransmitter(std::string peerName, std::shared_ptr<Transmitter> transmitter);
    ~InProcessTransmitter();

    // Opens the master end directly, without the port database.
    serial::OpenResult connect();

    // The modem leaves as an unplugged USB adapter does: the open line hangs
    // up and opens fail until it is plugged in again.
    void unplug();
    void plugIn();

    Transmitter& transmitter() { return *m_transmitter; }
    // Another device on the same line, on every line opened from now on.
    void addDevice(std::shared_ptr<Transmitter> device);
    // The server of the line opened last; null before the first open. A new
    // open replaces it: from another thread, use receivedFrames().
    TransmitterServer* server();
    // The frames the line opened last has received; none before the first open.
    std::vector<MasterFrame> receivedFrames();
    void setFaults(const Faults& faults);
    void setFrameLog(FrameLog log);
    // A scripted master beside the program on every line opened from now on:
    // the line becomes the shared bus, paced at 1200 baud both ways.
    void setOtherMaster(std::optional<OtherMasterScript> script);
    // The counts of the bus of the line opened last; zero before the first.
    BusCounts busCounts();
    // A SCPI meter on loopback at `port` that reads the loop's true current;
    // false with the cause (the port is taken, say).
    bool serveMeter(std::uint16_t port, std::string& error);

  private:
    std::string m_name;
    std::shared_ptr<Transmitter> m_transmitter;
    std::vector<std::shared_ptr<Transmitter>> m_others;
    std::mutex m_mutex;
    std::unique_ptr<TransmitterServer> m_server;
    serial::MemoryPort* m_deviceEnd = nullptr;  // owned by m_server
    bool m_unplugged = false;
    Faults m_faults;
    FrameLog m_log;
    std::optional<OtherMasterScript> m_otherMaster;
    std::unique_ptr<MeterServer> m_meter;
};

// The built-in simulated loop of the demonstration: a QTX at poll address 0
// (whose output is a little off until trimmed, for a loop check to find)
// and another maker's device at 5. Its meter, when served, is at this port.
inline constexpr std::uint16_t kDemoMeterPort = 5025;
inline constexpr std::uint8_t kDemoForeignAddress = 5;
std::unique_ptr<InProcessTransmitter> MakeDemoLine(std::string peerName);

}  // namespace tsl::sim
