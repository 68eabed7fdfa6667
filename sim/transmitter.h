#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <random>
#include <vector>

#include "sim/master_frame_parser.h"
#include "sim/pv_script.h"
#include "sim/transmitter_state.h"

namespace tsl::sim {

// What the device puts after the delimiter, address, command and byte count.
struct SlaveReply {
    std::uint8_t responseCode = 0;
    std::uint8_t deviceStatus = 0;
    std::vector<std::uint8_t> data;
    bool silent = false;  // the device does not answer at all
};

// The command logic of a QTX transmitter: addressing, every command of its
// vocabulary, response codes. Thread-safe; the state may be changed while the
// device is served.
class Transmitter {
  public:
    explicit Transmitter(TransmitterState initial = {});

    // A device that reports another manufacturer or device type also answers
    // to the long address made of them.
    struct IdentityOverride {
        std::optional<std::uint8_t> manufacturer;
        std::optional<std::uint8_t> deviceType;
    };

    // Whether the frame is addressed to this device.
    bool isAddressedBy(const MasterFrame& frame, const IdentityOverride& as = {}) const;
    // The reply to a frame addressed to this device.
    SlaveReply handle(const MasterFrame& frame);

    // The 5-byte long address the device answers to (master bit clear).
    std::array<std::uint8_t, 5> longAddress(const IdentityOverride& as = {}) const;

    // The input follows the script from now on; the clock may be a test's.
    void setScript(PvScript script, std::function<SimClock::time_point()> clock = SimClock::now);

    TransmitterState state() const;
    void update(const std::function<void(TransmitterState&)>& change);

    // Values the device reports now.
    float primaryVariable();
    float percentOfRange();
    float loopCurrent();
    // What flows in the loop: the reported current through the output stage's error.
    float trueLoopCurrent();

  private:
    SlaveReply execute(std::uint8_t command, const std::vector<std::uint8_t>& data);
    std::uint8_t statusByte(bool saturated);
    float primaryVariableLocked();
    float percentLocked(float pv) const;
    float currentLocked(float percent, bool& saturated) const;

    double scriptTimeLocked() const;

    mutable std::mutex m_mutex;
    TransmitterState m_state;
    PvScript m_script;
    std::function<SimClock::time_point()> m_clock = SimClock::now;
    SimClock::time_point m_scriptStart = SimClock::now();
    std::mt19937 m_noise{12345};
};

}  // namespace tsl::sim
