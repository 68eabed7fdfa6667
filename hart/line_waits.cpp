#include "hart/line_waits.h"

#include "hart/frame.h"

namespace tsl::hart {

namespace {

// One read of a wait: false when a stop came or the port failed, with
// `wait` saying which.
bool readStep(serial::Port& port, StopSignal* stop, LineWait& wait, ByteRead& byte) {
    if (stop != nullptr && stop->Requested()) {
        wait.stopped = true;
        return false;
    }
    byte = ReadOneByte(port);
    if (!byte.callOk) {
        wait.failure = byte.failure.empty() ? "the port could not be read" : byte.failure;
        return false;
    }
    return true;
}

// Follows the frames on the line a byte at a time: enough to tell where one
// ends, who sent it and to whom.
class FrameFollower {
  public:
    // True when this byte ended a frame.
    bool take(std::uint8_t byte) {
        if (m_state != State::Between) {
            m_frame.push_back(byte);
        }
        switch (m_state) {
            case State::Between:
                if (byte == 0xFF) {
                    m_preambles = true;
                } else if (m_preambles && isDelimiter(byte)) {
                    m_frame.assign(1, byte);
                    m_delimiter = byte;
                    m_addressLeft = (byte & 0x80) != 0 ? 5 : 1;
                    m_first = true;
                    m_state = State::Address;
                } else {
                    m_preambles = false;
                }
                return false;
            case State::Address:
                if (m_first) {
                    m_masterBit = byte & 0x80;
                    m_first = false;
                }
                if (--m_addressLeft == 0) {
                    m_state = State::Command;
                }
                return false;
            case State::Command:
                m_state = State::Count;
                return false;
            case State::Count:
                m_left = std::size_t{byte} + 1;  // data and checksum
                m_state = State::Data;
                return false;
            case State::Data:
                if (--m_left == 0) {
                    m_state = State::Between;
                    m_preambles = false;
                    return true;
                }
                return false;
        }
        return false;
    }
    bool inFrame() const { return m_state != State::Between; }
    // The frame just ended: a device's (acknowledge or burst), and its master bit.
    bool fromDevice() const { return (m_delimiter & 0x07) == 6 || (m_delimiter & 0x07) == 1; }
    bool burst() const { return (m_delimiter & 0x07) == 1; }
    std::uint8_t masterBit() const { return m_masterBit; }
    // The frame just ended, delimiter to checksum.
    const std::vector<std::uint8_t>& frame() const { return m_frame; }

  private:
    static bool isDelimiter(std::uint8_t byte) {
        const int type = byte & 0x07;
        return (byte & 0x78) == 0 && (type == 1 || type == 2 || type == 6);
    }
    enum class State { Between, Address, Command, Count, Data };
    State m_state = State::Between;
    bool m_preambles = false;
    bool m_first = false;
    std::uint8_t m_delimiter = 0;
    std::uint8_t m_masterBit = 0;
    std::size_t m_addressLeft = 0;
    std::size_t m_left = 0;
    std::vector<std::uint8_t> m_frame;
};

}  // namespace

LineWait WaitForTurn(serial::Port& port, const BusTiming& bus, SteadyTime deadline,
                     StopSignal* stop, const SteadyClock& now,
                     const std::function<void(const std::vector<std::uint8_t>&)>& heard,
                     const TurnRules& rules) {
    LineWait wait;
    FrameFollower follower;
    const std::uint8_t ours = bus.Role() == MasterRole::Primary ? kPrimaryMasterBit : 0;
    const auto quiet = rules.quiet.value_or(bus.Rt1());
    auto lastHeard = now();
    bool heardAny = false;
    for (;;) {
        if (now() >= deadline) {
            wait.turnMissed = true;
            return wait;
        }
        ByteRead byte;
        if (!readStep(port, stop, wait, byte)) {
            return wait;
        }
        if (!byte.got) {
            if (follower.inFrame()) {
                continue;
            }
            if (now() - lastHeard >= quiet) {
                return wait;  // quiet for our RT1: anyone may start
            }
            if (!heardAny && rules.ownTransactionEnded &&
                now() - *rules.ownTransactionEnded >= rules.slot.value_or(bus.Rt2())) {
                return wait;  // the other master let its slot pass
            }
            continue;
        }
        heardAny = true;
        lastHeard = now();
        if (!follower.take(byte.value)) {
            continue;
        }
        if (heard) {
            heard(follower.frame());
        }
        if (!follower.fromDevice()) {
            if (ours != 0 && follower.masterBit() == ours) {
                wait.otherPrimary = true;
                return wait;
            }
            continue;
        }
        // A device's reply ends the other master's transaction, and a burst
        // frame with our master bit passes us the token: the next slot is ours.
        const bool toUs = follower.masterBit() == ours;
        if (follower.burst() == toUs) {
            return wait;
        }
    }
}

LineWait FirstByteBefore(serial::Port& port, SteadyTime deadline, StopSignal* stop,
                         const SteadyClock& now) {
    LineWait wait;
    do {
        ByteRead byte;
        if (!readStep(port, stop, wait, byte)) {
            return wait;
        }
        if (byte.got) {
            wait.byte = byte.value;
            return wait;
        }
    } while (now() < deadline);
    return wait;
}

LineWait WaitForQuiet(serial::Port& port, std::chrono::microseconds quiet, SteadyTime deadline,
                      StopSignal* stop, const SteadyClock& now) {
    LineWait wait;
    auto lastHeard = now();
    while (now() - lastHeard < quiet && now() < deadline) {
        ByteRead byte;
        if (!readStep(port, stop, wait, byte)) {
            return wait;
        }
        if (byte.got) {
            lastHeard = now();
        }
    }
    return wait;
}

}  // namespace tsl::hart
