#include "hart/hart_over_serial_comms.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "hart/frame_follower.h"
#include "hart/packed_ascii.h"

// The serial transport on a shared bus: listening without sending, and the
// waits for a quiet line and for this master's turn.
namespace tsl::hart {

Outcome HartOverSerialComms::Listen(
    std::chrono::steady_clock::time_point until,
    const std::function<void(const std::vector<std::uint8_t>&)>& heard,
    const std::function<bool()>& stopped) {
    if (!EnsurePortOpen()) {
        return Outcome::of(OutcomeKind::PortUnavailable);
    }
    // Receive only: the modem keys its carrier on RTS.
    if (auto error = m_port->setRts(false)) {
        auto gone = Outcome::of(OutcomeKind::PortGone);
        gone.cause = error.text();
        ClosePort();
        return gone;
    }
    FrameFollower follower;
    while (m_clock() < until && !StopRequested() && !(stopped && stopped())) {
        const ByteRead byte = ReadOneByte(*m_port);
        if (!byte.callOk) {
            auto gone = Outcome::of(OutcomeKind::PortGone);
            gone.cause = byte.failure;
            ClosePort();
            return gone;
        }
        if (!byte.got || !follower.take(byte.value)) {
            continue;
        }
        if (m_observer) {
            m_observer(FrameDirection::Received, follower.frame());
        }
        if (heard) {
            heard(follower.frame());
        }
    }
    // The line was followed, not our own transaction: the next request
    // listens first again.
    m_ownTransactionEnded.reset();
    return StopRequested() || (stopped && stopped()) ? Outcome::of(OutcomeKind::Stopped)
                                                     : Outcome::completed();
}

std::optional<std::chrono::microseconds> HartOverSerialComms::SilentAddressWait(
    std::size_t requestBytes) const {
    const auto bus =
        BusTiming(m_baudRate, m_timing.role).SilentAddressWait(m_timing.line, requestBytes);
    if (bus && m_timing.silentAddressWait) {
        return std::chrono::microseconds{*m_timing.silentAddressWait};
    }
    return bus;
}

LineWait HartOverSerialComms::WaitForQuietLine() {
    if (!m_port || m_timing.line == LineKind::Network) {
        return {};  // a gateway keeps its own line's turns
    }
    const BusTiming bus(m_baudRate, m_timing.role);
    const std::chrono::microseconds quiet =
        m_timing.quietBeforeRetry ? std::chrono::microseconds{*m_timing.quietBeforeRetry}
                                  : bus.Rt1();
    // The longest frame a device sends, then the quiet: a line that never
    // falls silent is not waited on for ever.
    constexpr std::size_t kLongestFrameCharacters = 20 + 12 + 255 + 1;
    const auto deadline = m_clock() + bus.Characters(kLongestFrameCharacters) + quiet;
    return WaitForQuiet(*m_port, quiet, deadline, m_stop, m_clock);
}

LineWait HartOverSerialComms::WaitForOurTurn() {
    if (!m_port || m_timing.line == LineKind::Network) {
        return {};  // a gateway keeps the turns of its own line
    }
    // Two of the other master's transactions, then give up rather than wait
    // for ever.
    constexpr std::chrono::seconds kLongestWaitForTurn{3};
    const BusTiming bus(m_baudRate, m_timing.role);
    TurnRules rules;
    rules.ownTransactionEnded = m_ownTransactionEnded;
    if (!m_ownTransactionEnded) {
        // A line not yet followed: listen longer than any master's RT1, so
        // that a master that is polling is heard before our first byte.
        rules.quiet = m_timing.quietBeforeFirst
                          ? std::chrono::microseconds{*m_timing.quietBeforeFirst}
                          : BusTiming(m_baudRate, MasterRole::Secondary).Rt1() + bus.Rt2();
    }
    if (m_timing.otherMastersSlot) {
        rules.slot = std::chrono::microseconds{*m_timing.otherMastersSlot};
    }
    return WaitForTurn(
        *m_port, bus, m_clock() + kLongestWaitForTurn, m_stop, m_clock,
        [this](const std::vector<std::uint8_t>& frame) {
            if (m_observer) {
                m_observer(FrameDirection::Received, frame);
            }
        },
        rules);
}

}  // namespace tsl::hart
