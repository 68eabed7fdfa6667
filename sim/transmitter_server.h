#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "serial/port.h"
#include "sim/bus_log.h"
#include "sim/device_line.h"
#include "sim/faults.h"
#include "sim/master_frame_parser.h"
#include "sim/other_master.h"
#include "sim/transmitter.h"

namespace tsl::sim {

// Serves a Transmitter on the device end of a serial line, on its own thread.
class TransmitterServer {
  public:
    TransmitterServer(std::shared_ptr<Transmitter> transmitter, std::unique_ptr<serial::Port> port);
    ~TransmitterServer();
    TransmitterServer(const TransmitterServer&) = delete;
    TransmitterServer& operator=(const TransmitterServer&) = delete;

    // Another device on the same line (a multidrop loop); the faults stay
    // with the first one.
    void addDevice(std::shared_ptr<Transmitter> device);
    void setFaults(const Faults& faults);
    Faults faults() const;
    void setPreambles(std::size_t count);
    void setFrameLog(FrameLog log);
    // A real device hears nothing useful when the line runs at another speed or
    // framing; the check is asked for each frame.
    void setLineCheck(std::function<bool()> lineIsRight);

    // A scripted master that polls the device beside the program; the line
    // then runs at the 1200-baud pace both ways and the bus keeps count.
    void setOtherMaster(std::optional<OtherMasterScript> script);
    BusLog& busLog() { return m_bus; }

    // Master frames addressed to this device, in arrival order.
    std::vector<MasterFrame> receivedFrames() const;
    void stop();

  private:
    using Clock = std::chrono::steady_clock;
    // Who may start next on the line, and from when.
    struct Turn {
        Clock::time_point freeSince = Clock::now();
        // The master bit of the master whose slot it is; none after silence.
        std::optional<std::uint8_t> slotFor;
    };

    void serve();
    bool busMode(const Faults& faults) const;
    void answer(const MasterFrame& frame, Clock::time_point frameStart, Turn& turn);
    void runOtherMaster(const OtherMasterScript& script, Turn& turn);
    // Sends the bytes; on the bus, at the line's pace, and a byte of the
    // program's that comes meanwhile is a collision: it and the frame it
    // began are lost. True when nothing collided.
    bool send(const std::vector<std::uint8_t>& bytes, bool paced, const char* what);
    void takeProgramBytes(const std::uint8_t* bytes, std::size_t count, Clock::time_point now);

    DeviceLine m_line;
    BusLog m_bus;
    mutable std::mutex m_mutex;
    std::optional<OtherMasterScript> m_otherMaster;
    // The program's frame being received, and when it began to arrive.
    MasterFrameParser m_parser;
    std::optional<Clock::time_point> m_frameStart;
    std::vector<std::pair<MasterFrame, Clock::time_point>> m_arrived;
    std::unique_ptr<serial::Port> m_port;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

}  // namespace tsl::sim
