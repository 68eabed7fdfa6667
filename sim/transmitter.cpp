/*
 * Models a transmitter that answers HART commands from a state held in memory. A frame is matched
 * by isAddressedBy and then passed to handle, which drops it during a scripted silence or runs it
 * through execute. There the input becomes a primary variable, a percentage of range and a loop
 * current before the command's handler is called, and the reply gets its status byte last. One
 * mutex guards the state, the script and the noise source: public methods take it, while execute,
 * statusByte and the helpers ending in Locked expect it to be held.
 */
#include "sim/transmitter.h"

#include <algorithm>
#include <cmath>

#include "sim/transmitter_commands.h"
#include "sim/wire_codec.h"

namespace tsl::sim {

using namespace device_commands;
using wire::Bytes;

Transmitter::Transmitter(TransmitterState initial) : m_state(std::move(initial)) {}

// Returns a copy taken under the lock, so the caller gets a consistent snapshot that later
// commands do not change.
TransmitterState Transmitter::state() const {
    std::lock_guard lock(m_mutex);
    return m_state;
}

// The callback runs with the mutex held, so other threads see its changes as one step. It should
// work on the state it is given and not call the public methods, which lock the same mutex.
void Transmitter::update(const std::function<void(TransmitterState&)>& change) {
    std::lock_guard lock(m_mutex);
    change(m_state);
}

// Manufacturer 0x5F is cut to six bits, 0x1F, and the low 24 bits of the device id follow with the
// high byte first, so 0x123456 becomes 12 34 56. An override applies to this call and leaves the
// state alone.
std::array<std::uint8_t, 5> Transmitter::longAddress(const IdentityOverride& as) const {
    std::lock_guard lock(m_mutex);
    const std::uint8_t manufacturer = as.manufacturer.value_or(m_state.manufacturerCode);
    return {static_cast<std::uint8_t>(manufacturer & 0x3F),
            as.deviceType.value_or(m_state.deviceType),
            static_cast<std::uint8_t>(m_state.deviceId >> 16),
            static_cast<std::uint8_t>(m_state.deviceId >> 8),
            static_cast<std::uint8_t>(m_state.deviceId)};
}

bool Transmitter::isAddressedBy(const MasterFrame& frame, const IdentityOverride& as) const {
    // The lock is taken inside this branch alone, because longAddress below takes it for itself.
    if (!frame.longFrame) {
        std::lock_guard lock(m_mutex);
        // Short frames carry only identification commands.
        const bool identification = frame.command == 0 || frame.command == 11;
        return identification && (frame.address[0] & 0x3F) == m_state.pollingAddress;
    }
    const auto own = longAddress(as);
    const bool broadcast = std::all_of(frame.address.begin() + 1, frame.address.end(),
                                       [](auto b) { return b == 0; }) &&
                           (frame.address[0] & 0x3F) == 0;
    // Every device accepts a broadcast tag search here; comparing the tag is left to the command,
    // which marks the reply silent if it differs.
    if (broadcast && frame.command == 11) {
        return true;
    }
    // Our own first byte has six bits, so the frame's byte is masked too; otherwise the master bit
    // would spoil the match.
    return (frame.address[0] & 0x3F) == own[0] &&
           std::equal(own.begin() + 1, own.end(), frame.address.begin() + 1);
}

SlaveReply Transmitter::handle(const MasterFrame& frame) {
    std::lock_guard lock(m_mutex);
    // A muted request returns before execute, so it changes nothing and does not use up the cold
    // start flag.
    if (m_script.mutedAt(scriptTimeLocked())) {
        SlaveReply quiet;
        quiet.silent = true;
        return quiet;
    }
    return execute(frame.command, frame.data);
}

// Script time starts at zero with this call. The clock is called here at once and again for later
// commands and readings, so it must not be empty.
void Transmitter::setScript(PvScript script, std::function<SimClock::time_point()> clock) {
    std::lock_guard lock(m_mutex);
    m_script = script;
    m_clock = std::move(clock);
    m_scriptStart = m_clock();
}

double Transmitter::scriptTimeLocked() const {
    return std::chrono::duration<double>(m_clock() - m_scriptStart).count();
}

float Transmitter::primaryVariable() {
    std::lock_guard lock(m_mutex);
    return primaryVariableLocked();
}

float Transmitter::percentOfRange() {
    std::lock_guard lock(m_mutex);
    return percentLocked(primaryVariableLocked());
}

float Transmitter::loopCurrent() {
    std::lock_guard lock(m_mutex);
    bool saturated = false;
    return currentLocked(percentLocked(primaryVariableLocked()), saturated);
}

// Applies the user's trim and then the converter's own gain and offset to the intended current.
// Both come after the clamp, so the result can lie outside 3.8 to 20.5. loopCurrent gives the
// value before these corrections.
float Transmitter::trueLoopCurrent() {
    std::lock_guard lock(m_mutex);
    bool saturated = false;
    const float meant = currentLocked(percentLocked(primaryVariableLocked()), saturated);
    return m_state.dacOffset + m_state.dacGain * (m_state.trimOffset + m_state.trimSlope * meant);
}

// Not const, since each call with noise draws a new random number, and two readings of an
// unchanged input can differ. Noise is added before the trim and is therefore scaled by it.
float Transmitter::primaryVariableLocked() {
    auto value = static_cast<float>(m_script.inputAt(m_state.inputValue, scriptTimeLocked()));
    if (m_state.noiseAmplitude > 0.0f) {
        std::uniform_real_distribution<float> noise(-m_state.noiseAmplitude,
                                                    m_state.noiseAmplitude);
        value += noise(m_noise);
    }
    // User sensor trim: one point shifts, two points map the readings onto the set values.
    if ((m_state.config3 & 0x02) != 0) {
        // Equal readings would divide by zero, so they fall back to the one-point shift. With
        // readings 100 and 200 set to 110 and 230, the gain is 1.2 and a value of 150 becomes 110
        // + 50 * 1.2 = 170.
        if ((m_state.config3 & 0x04) != 0 &&
            m_state.trimPoint2Reading != m_state.trimPoint1Reading) {
            const float gain = (m_state.trimPoint2Value - m_state.trimPoint1Value) /
                               (m_state.trimPoint2Reading - m_state.trimPoint1Reading);
            value = m_state.trimPoint1Value + (value - m_state.trimPoint1Reading) * gain;
        } else {
            value += m_state.trimPoint1Value - m_state.trimPoint1Reading;
        }
    }
    return value;
}

// The result is not limited to 0 to 100. A reversed range works too: with lower 1000 and upper 0,
// a value of 250 gives 75.
float Transmitter::percentLocked(float pv) const {
    const float span = m_state.upperRangeValue - m_state.lowerRangeValue;
    if (span == 0.0f) {
        return 0.0f;
    }
    return (pv - m_state.lowerRangeValue) / span * 100.0f;
}

float Transmitter::currentLocked(float percent, bool& saturated) const {
    saturated = false;
    // A fixed current is returned as it is, neither clamped nor reported as saturated.
    if (m_state.fixedCurrentMode) {
        return m_state.fixedCurrent;
    }
    // The output ends are stored in tenths, so 40 means 4.0. On a 4 to 20 scale 110 percent gives
    // 21.6, which is clamped to 20.5 and marked saturated.
    const float low = static_cast<float>(m_state.outputLower) / 10.0f;
    const float high = static_cast<float>(m_state.outputUpper) / 10.0f;
    float current = low + (high - low) * percent / 100.0f;
    if (current < 3.8f || current > 20.5f) {
        saturated = true;
        current = std::clamp(current, 3.8f, 20.5f);
    }
    return current;
}

// Call this once for each reply that is sent, as it clears the cold start flag.
std::uint8_t Transmitter::statusByte(bool saturated) {
    std::uint8_t status = 0;
    if (m_state.configurationChanged) {
        status |= 0x40;
    }
    if (m_state.coldStart) {
        status |= 0x20;
        m_state.coldStart = false;  // reported once, as after power-up
    }
    if (m_state.fixedCurrentMode) {
        status |= 0x08;
    }
    if (saturated) {
        status |= 0x04;
    }
    const auto limits = limitsFor(m_state.measurementMode);
    if (m_state.inputValue > limits.upper || m_state.inputValue < limits.lower) {
        status |= 0x01;
    }
    return status;
}

SlaveReply Transmitter::execute(std::uint8_t command, const Bytes& in) {
    SlaveReply reply;
    auto& s = m_state;
    const float pv = primaryVariableLocked();
    const float percent = percentLocked(pv);
    bool saturated = false;
    const float current = currentLocked(percent, saturated);

    // The QTX has its custom curve and no transfer function of its own (47).
    const bool lacking = s.universalOnly ? command >= 128 : command == 47;
    const SimCommand* known = lacking ? nullptr : FindSimCommand(command);
    // An unknown command needs no bytes here, so it gets "not implemented" below and not "too few
    // bytes". The order of these checks decides which code wins when several apply: length, then
    // lock, then write protection.
    if (in.size() < (known != nullptr ? known->requestBytes : 0u)) {
        reply.responseCode = kTooFewBytes;
        reply.deviceStatus = statusByte(saturated);
        return reply;
    }
    const bool write = known != nullptr && known->isWrite;
    if (write && s.locked) {
        reply.responseCode = kAccessRestricted;
        reply.deviceStatus = statusByte(saturated);
        return reply;
    }
    if (write && s.writeProtect == 1) {
        reply.responseCode = kWriteProtected;
        reply.deviceStatus = statusByte(saturated);
        return reply;
    }
    Exchange x{s, in, reply.data, reply, write, pv, percent, current, saturated, command};
    if (known == nullptr) {
        reply.responseCode = kNotImplemented;
        x.changesConfiguration = false;
    } else {
        known->handle(x);
    }
    // Leaves before statusByte, so a cold start is still reported in the next reply that is really
    // sent.
    if (reply.silent) {
        return reply;
    }
    // A refused write does not count as a change, but a span that is too small does, because its
    // value was stored.
    if (x.changesConfiguration &&
        (reply.responseCode == kSuccess || reply.responseCode == kSpanTooSmall)) {
        s.configurationChanged = true;
        // From HART 7 every change counts, so a master sees another's changes.
        if (s.universalRevision >= 7) {
            ++s.configChangeCounter;
        }
    }
    // Errors carry no data; warnings keep theirs.
    if (reply.responseCode != kSuccess && reply.responseCode != kSpanTooSmall) {
        reply.data.clear();
    }
    reply.deviceStatus = statusByte(saturated);
    // After a change of the output mode the status reflects the new values.
    if (known != nullptr && known->changesOutputMode) {
        // The current is worked out again from the new state and replaces bits 0x08 and 0x04
        // alone. A second call of statusByte would lose the cold start bit, which the first call
        // has already cleared.
        bool nowSaturated = false;
        currentLocked(percentLocked(primaryVariableLocked()), nowSaturated);
        reply.deviceStatus =
            static_cast<std::uint8_t>((reply.deviceStatus & ~0x0C) |
                                      (s.fixedCurrentMode ? 0x08 : 0) | (nowSaturated ? 0x04 : 0));
    }
    return reply;
}

}  // namespace tsl::sim
