#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "serial/memory_pair.h"

namespace tsl::hart::testing {

using Frame = std::vector<std::uint8_t>;

// An acknowledge frame as a device sends it; address is 1 byte (short) or 5 (long).
Frame ackFrame(const Frame& address, std::uint8_t command, std::uint8_t firstStatus,
               std::uint8_t secondStatus, const Frame& data, std::size_t preambles = 5);

// Identity reply data (after the status bytes) of a command 0 in revision 5.
Frame identityData(std::uint8_t manufacturer, std::uint8_t deviceType, std::uint32_t deviceId);

// A device stand-in for link tests: collects each master frame it hears and
// answers with the next scripted reply, or stays silent when none is left.
class ScriptedSlave {
  public:
    ScriptedSlave() = default;
    ~ScriptedSlave();

    // Takes the device end of a fresh line; called on every port open.
    void attach(std::unique_ptr<serial::MemoryPort> deviceEnd);

    void answer(Frame reply);
    void stayQuiet();
    // Sends bytes at once, unasked, as a late reply arrives.
    void inject(const Frame& bytes);

    std::vector<Frame> frames() const;
    std::vector<serial::LineEvent> lineEvents();
    serial::LineState lineState() const;

  private:
    void serve(serial::MemoryPort& port);
    void stop();

    mutable std::mutex m_mutex;
    std::deque<std::optional<Frame>> m_script;
    std::vector<Frame> m_frames;
    std::vector<serial::LineEvent> m_events;
    std::unique_ptr<serial::MemoryPort> m_port;
    std::thread m_thread;
};

}  // namespace tsl::hart::testing
