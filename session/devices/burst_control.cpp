/*
 * Reads or switches a device's burst mode as a sequence of stages. Next() builds the command for
 * the current stage, and Take() records its outcome and lets after() choose the stage that
 * follows, so the two must be called in turn until Next() returns Done. What is learned gathers in
 * m_state, and an outcome that ends the run early is kept in m_failure. When the device itself
 * gave no answer, HeardOnTheLine() fills the state from burst frames, and BurstStateText() words
 * the result according to its source.
 */
#include "session/devices/burst_control.h"

#include "hart/common_practice/burst.h"
#include "hart/universal/universal.h"
#include "session/pages/texts.h"
#include "session/texts/translation.h"

namespace tsl::session {

namespace {

using hart::common_practice::CommonPractice105_ReadBurstModeConfiguration;
using hart::common_practice::CommonPractice108_WriteBurstModeCommandNumber;
using hart::common_practice::CommonPractice109_BurstModeControl;

// The expansion flag in 105's command byte: the number is a 16-bit one.
constexpr std::uint8_t kExpandedCommand = 31;

// These outcomes end the run at any stage, even at the configuration reads, where other failures
// are tolerated.
bool EndsEverything(hart::OutcomeKind kind) {
    return kind == hart::OutcomeKind::Stopped || kind == hart::OutcomeKind::PortGone ||
           kind == hart::OutcomeKind::PortUnavailable || kind == hart::OutcomeKind::AnotherPrimary;
}

}  // namespace

BurstControl::BurstControl(std::uint8_t pollAddress, BurstAction action, std::optional<int> command)
    : m_action(action), m_command(command) {
    m_device.pollAddress = pollAddress;
}

// Works out the following stage without changing m_step. At revision 7, switching on with command
// 3 runs Identify, ReadConfiguration, WriteCommand, Control and, if the first read worked,
// ReadBack. At revision 5 it runs Identify, WriteCommand, Control.
BurstControl::Stage BurstControl::after(Stage step) const {
    switch (step) {
        case Stage::Identify:
            // Below revision 6 the read is skipped by asking what would come after it, so the
            // choice by action stays in one place.
            return m_device.identity.universalRevision >= 6 ? Stage::ReadConfiguration
                                                            : after(Stage::ReadConfiguration);
        case Stage::ReadConfiguration:
            if (m_action == BurstAction::Status) {
                return Stage::Done;
            }
            // Switching on without a given command leaves the device's command number alone and
            // goes straight to Control.
            return m_action == BurstAction::On && m_command ? Stage::WriteCommand : Stage::Control;
        case Stage::WriteCommand:
            return Stage::Control;
        case Stage::Control:
            return m_readable ? Stage::ReadBack : Stage::Done;
        case Stage::ReadBack:
        case Stage::Done:
            return Stage::Done;
    }
    return Stage::Done;
}

// Does not advance the stage: until Take() is called, another call builds the same command again.
OperationStep BurstControl::Next() {
    const std::uint8_t revision = m_device.identity.universalRevision;
    switch (m_step) {
        case Stage::Identify: {
            auto command = std::make_unique<hart::universal::Universal00_ReadUniqueIdentifier>();
            command->pollingAddress = m_device.pollAddress;
            command->searchAddress = m_device.pollAddress;
            return OperationStep::Send(std::move(command));
        }
        case Stage::ReadConfiguration:
        case Stage::ReadBack: {
            auto command = std::make_unique<CommonPractice105_ReadBurstModeConfiguration>();
            command->addressMode = 1;
            command->revision = revision;
            return OperationStep::Send(std::move(command));
        }
        case Stage::WriteCommand: {
            auto command = std::make_unique<CommonPractice108_WriteBurstModeCommandNumber>();
            command->addressMode = 1;
            command->revision = revision;
            // m_command is certain to hold a value here, because after() chooses WriteCommand only
            // when it does.
            command->burstCommandNumber = static_cast<std::uint16_t>(*m_command);
            return OperationStep::Send(std::move(command));
        }
        case Stage::Control: {
            auto command = std::make_unique<CommonPractice109_BurstModeControl>();
            command->addressMode = 1;
            command->revision = revision;
            command->burstModeControlCode = m_action == BurstAction::On ? 1 : 0;
            return OperationStep::Send(std::move(command));
        }
        case Stage::Done:
            return OperationStep::Done();
    }
    return OperationStep::Done();
}

// Expects the finished command that Next() built for the current stage, since the stage decides
// how the reply is decoded. A failed identify or write ends the run; a failed configuration read
// does not.
void BurstControl::Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) {
    const Stage step = m_step;
    if (EndsEverything(outcome.kind)) {
        m_failure = outcome;
        m_step = Stage::Done;
        return;
    }
    switch (step) {
        case Stage::Identify: {
            if (!outcome.ok()) {
                m_failure = outcome;
                m_step = Stage::Done;
                return;
            }
            hart::universal::Universal00_ReadUniqueIdentifier reply(finished);
            reply.DecodeReply();
            m_device.identity = reply;
            m_state.unreadable = m_device.identity.universalRevision < 6;
            break;
        }
        case Stage::ReadConfiguration:
        case Stage::ReadBack: {
            if (!outcome.ok()) {
                // Not implemented (or refused): the line may still tell.
                m_state.unreadable = true;
                // The run goes on to after(), so a device that refuses the read can still be
                // switched on or off.
                break;
            }
            CommonPractice105_ReadBurstModeConfiguration reply;
            reply.replyData = finished.replyData;
            reply.DecodeReply();
            m_readable = true;
            m_state.on = reply.burstModeControlCode != 0;
            // A reply of 31 is a flag and not a command number, so the number known so far is
            // kept: after writing 160, a read-back of 31 leaves 160 in place.
            if (reply.burstCommandNumber != kExpandedCommand) {
                m_state.command = reply.burstCommandNumber;
            }
            m_state.fromDevice = true;
            break;
        }
        case Stage::WriteCommand:
        case Stage::Control:
            if (!outcome.ok()) {
                m_failure = outcome;
                m_step = Stage::Done;
                return;
            }
            // An accepted write counts as the device's own word, which stops HeardOnTheLine() from
            // replacing it.
            m_state.fromDevice = true;
            if (step == Stage::WriteCommand) {
                m_state.command = *m_command;
            } else {
                m_state.on = m_action == BurstAction::On;
            }
            break;
        case Stage::Done:
            return;
    }
    m_step = after(step);
}

// Used only while the device has told nothing itself. A heard command number means on; no value
// means off, which BurstStateText() marks as not reported by the device.
void BurstControl::HeardOnTheLine(std::optional<int> burstCommand) {
    if (m_state.fromDevice) {
        return;
    }
    m_state.on = burstCommand.has_value();
    m_state.command = burstCommand;
}

// An unset "on" reads as unknown, and the command is named only when burst mode is on. On with
// command 3 gives "Burst mode: on, command 3." from the device, or "Burst mode: on, command 3
// (heard on the line)." otherwise.
std::string BurstStateText(const BurstState& state) {
    if (!state.on) {
        return Tr("Session", "Burst mode: unknown.");
    }
    std::string text =
        *state.on ? Tr("Session", "Burst mode: on") : Tr("Session", "Burst mode: off");
    if (*state.on && state.command) {
        text += Say(Tr("Session", ", command %d"), *state.command);
    }
    if (state.fromDevice) {
        return text + ".";
    }
    if (*state.on) {
        return text + Tr("Session", " (heard on the line).");
    }
    return text +
           Tr("Session", " (no burst frame heard; the device does not report its burst mode).");
}

}  // namespace tsl::session
