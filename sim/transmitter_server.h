#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "serial/port.h"
#include "sim/device_line.h"
#include "sim/faults.h"
#include "sim/master_frame_parser.h"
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

    // Master frames addressed to this device, in arrival order.
    std::vector<MasterFrame> receivedFrames() const;
    void stop();

  private:
    void serve();
    void answer(const MasterFrame& frame, std::chrono::steady_clock::time_point frameStart);
    void send(const std::vector<std::uint8_t>& bytes, bool realTiming);

    DeviceLine m_line;
    std::unique_ptr<serial::Port> m_port;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

}  // namespace tsl::sim
