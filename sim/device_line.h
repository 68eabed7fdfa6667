#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "sim/faults.h"
#include "sim/master_frame_parser.h"
#include "sim/transmitter.h"

namespace tsl::sim {

enum class FrameDirection { Received, Sent };
using FrameLog = std::function<void(FrameDirection, const std::vector<std::uint8_t>&)>;

// The devices on one loop and how they answer a master's frame, whatever
// carries it (a serial line, HART-IP). Thread-safe.
class DeviceLine {
  public:
    explicit DeviceLine(std::shared_ptr<Transmitter> first);

    // Another device on the same loop (multidrop); the faults stay with the first.
    void addDevice(std::shared_ptr<Transmitter> device);
    void setFaults(const Faults& faults);
    Faults faults() const;
    void setPreambles(std::size_t count);
    void setFrameLog(FrameLog log);
    // A real device hears nothing useful when the line runs at another speed or
    // framing; the check is asked for each frame.
    void setLineCheck(std::function<bool()> lineIsRight);

    // The reply frame, preambles included; empty when nobody answers. The
    // faults' delays are the caller's to keep. Another master's frames are
    // answered without being kept among receivedFrames().
    std::vector<std::uint8_t> respond(const MasterFrame& frame, bool keep = true);

    // The first device's long address (master bit clear).
    std::array<std::uint8_t, 5> firstLongAddress() const { return m_first->longAddress(); }

    // The command the first device bursts, while its burst mode is on.
    std::optional<std::uint8_t> burstCommand() const;

    // The first device's burst frame for a command (BACK, long address),
    // with the master bit given; empty when it has no answer for it.
    std::vector<std::uint8_t> burstFrame(std::uint8_t command, bool toPrimary);

    // Tells the frame log what went back on the wire.
    void logSent(const std::vector<std::uint8_t>& reply);

    // Master frames addressed to a device of the line, in arrival order.
    std::vector<MasterFrame> receivedFrames() const;

  private:
    std::vector<std::uint8_t> buildReply(Transmitter& device, const MasterFrame& frame,
                                         const Faults& faults);

    std::shared_ptr<Transmitter> m_first;
    mutable std::mutex m_mutex;
    std::vector<std::shared_ptr<Transmitter>> m_others;
    Faults m_faults;
    std::size_t m_preambles = 5;
    FrameLog m_log;
    std::function<bool()> m_lineCheck;
    std::vector<MasterFrame> m_received;
};

}  // namespace tsl::sim
