#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "serial/memory_pair.h"
#include "serial/peer_registry.h"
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
};

// The built-in simulated loop of the demonstration: a QTX at poll address 0
// and another maker's device at 5.
inline constexpr std::uint8_t kDemoForeignAddress = 5;
std::unique_ptr<InProcessTransmitter> MakeDemoLine(std::string peerName);

}  // namespace tsl::sim
