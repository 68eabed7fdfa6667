/*
 * Listens on a shared HART line to find out when a master may speak, or whether an answer has
 * begun. The three waits share one read step that looks at the stop signal first and turns a
 * failed read into text in the result. Waiting for a turn also needs frame boundaries, so it feeds
 * the bytes to a FrameFollower; the other two look at bytes alone. Time comes from the clock
 * passed in.
 */
#include "hart/line_waits.h"

#include "hart/frame.h"
#include "hart/frame_follower.h"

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
        // A failed read is marked by this text alone, so it must not stay empty.
        wait.failure = byte.failure.empty() ? "the port could not be read" : byte.failure;
        return false;
    }
    return true;
}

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
        // Checked on each pass, even in the middle of a frame, so endless traffic cannot hold the
        // caller.
        if (now() >= deadline) {
            wait.turnMissed = true;
            return wait;
        }
        ByteRead byte;
        if (!readStep(port, stop, wait, byte)) {
            return wait;
        }
        if (!byte.got) {
            // A silent read inside a frame is a gap between its bytes, not a quiet line.
            if (follower.inFrame()) {
                continue;
            }
            if (now() - lastHeard >= quiet) {
                return wait;  // quiet for our RT1: anyone may start
            }
            // The slot counts as passed up only if no byte came during this wait; after one, a
            // frame or RT1 of quiet decides.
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
        // True in two cases: a reply to the other master (both false) and a burst frame with our
        // bit (both true). A reply carrying our bit, or a burst frame with the other's, keeps us
        // waiting.
        if (follower.burst() == toUs) {
            return wait;
        }
    }
}

LineWait FirstByteBefore(serial::Port& port, SteadyTime deadline, StopSignal* stop,
                         const SteadyClock& now) {
    LineWait wait;
    // Reads at least once, even when the deadline has already passed.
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
    // Quiet is counted from the call, not from an earlier byte, and each byte restarts it.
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
