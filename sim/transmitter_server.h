#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "serial/port.h"
#include "sim/faults.h"
#include "sim/master_frame_parser.h"
#include "sim/transmitter.h"

namespace tsl::sim {

enum class FrameDirection { Received, Sent };
using FrameLog = std::function<void(FrameDirection, const std::vector<std::uint8_t>&)>;

// Serves a Transmitter on the device end of a serial line, on its own thread.
class TransmitterServer {
  public:
    TransmitterServer(std::shared_ptr<Transmitter> transmitter, std::unique_ptr<serial::Port> port);
    ~TransmitterServer();
    TransmitterServer(const TransmitterServer&) = delete;
    TransmitterServer& operator=(const TransmitterServer&) = delete;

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
    void answer(const MasterFrame& frame);
    std::vector<std::uint8_t> buildReply(const MasterFrame& frame, const Faults& faults);
    void send(const std::vector<std::uint8_t>& bytes, bool realTiming);

    std::shared_ptr<Transmitter> m_transmitter;
    std::unique_ptr<serial::Port> m_port;
    mutable std::mutex m_mutex;
    Faults m_faults;
    std::size_t m_preambles = 5;
    FrameLog m_log;
    std::function<bool()> m_lineCheck;
    std::vector<MasterFrame> m_received;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

}  // namespace tsl::sim
