/*
 * Turns a poll address, tag or long tag into a device's long address, then uses that address for
 * ordinary commands. IdentifyWithOutcome stores the address in m_longAddress only after every
 * check on the reply has passed, so a failed attempt leaves the earlier one in place.
 * TransactLongFrame needs that address and refuses to send without it.
 */
#include "hart/hart_over_serial_comms.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "hart/frame_follower.h"
#include "hart/packed_ascii.h"

// The identification of the serial transport: command 0 by poll address or
// by tag, the long address it gives, and a command 0 answered from it.
namespace tsl::hart {

namespace {

constexpr std::size_t kTagCharacters = 8;
constexpr std::size_t kLongTagBytes = 32;

}  // namespace

bool HartOverSerialComms::Identify(std::uint32_t mode) {
    return IdentifyWithOutcome(mode).ok();
}

// Mode 0 sends command 0, mode 2 command 11 and mode 3 command 21; any other mode ends as
// NoResponse with nothing sent.
Outcome HartOverSerialComms::IdentifyWithOutcome(std::uint32_t mode, bool silenceMeansAbsent) {
    std::uint8_t command = 0;
    Bytes data;
    if (mode == 2) {
        // Bytes that were never set must not go on the wire as a tag.
        if (m_tag.size() < kTagCharacters) {
            return Outcome::of(OutcomeKind::NoResponse, 0, 11);
        }
        PackAscii(std::string(m_tag.begin(), m_tag.begin() + kTagCharacters), data);
        command = 11;
    } else if (mode == 3) {
        if (m_longTag.size() < kLongTagBytes) {
            return Outcome::of(OutcomeKind::NoResponse, 0, 21);
        }
        data.assign(m_longTag.begin(), m_longTag.begin() + kLongTagBytes);
        command = 21;
    } else if (mode != 0) {
        return Outcome::of(OutcomeKind::NoResponse);
    }

    std::array<std::uint8_t, kIdentifyReplyArea> reply{};
    ReplyFrame frame;
    // The settle time and the reading of silence as an absent device apply to mode 0 alone.
    const auto outcome = Exchange(false, command, data, reply, frame,
                                  mode == 0 ? m_timing.identifySettle : milliseconds{0},
                                  mode == 0 && silenceMeansAbsent);
    if (!outcome.ok()) {
        return outcome;
    }
    // Bit 7 decides how the byte is read, so it is tested first: 0x88 is a communication error,
    // 0x08 a response code.
    if ((frame.firstStatus & 0x80) != 0) {
        return Outcome::of(OutcomeKind::CommunicationError, frame.firstStatus, command);
    }
    if (const auto refused = OutcomeForResponseCode(frame.firstStatus, command); !refused.ok()) {
        return refused;
    }
    LongAddress address{};
    if (!LongAddressFromIdentity(reply, frame.byteCount, address)) {
        return Outcome::of(OutcomeKind::BadFrame, 0, command);
    }
    m_longAddress.assign(address.begin(), address.end());
    if (mode == 0) {
        m_identityReply.assign(
            reply.begin(), reply.begin() + std::min<std::size_t>(frame.byteCount, reply.size()));
    }
    return Outcome::completed();
}

// True means a reply arrived, not that the command succeeded; callers must look at
// command.outcome.
bool HartOverSerialComms::TransactLongFrame(HARTCommandData& command) {
    const auto number = static_cast<std::uint8_t>(command.commandNumber & 0xFF);
    if (m_longAddress.size() < 5) {
        command.outcome = Outcome::of(OutcomeKind::NoResponse, 0, command.commandNumber);
        return false;
    }
    std::array<std::uint8_t, kCommandReplyArea> reply{};
    ReplyFrame frame;
    auto outcome = Exchange(true, number, command.requestData, reply, frame, milliseconds{0});
    // Exchange saw only the low byte, so the full number is put back: 0x0203 went out as 0x03.
    outcome.command = command.commandNumber;
    if (!outcome.ok()) {
        command.outcome = outcome;
        return false;
    }
    command.deviceStatus = frame.secondStatus;
    if ((frame.firstStatus & 0x80) != 0) {
        command.commStatus = frame.firstStatus;
        command.commError = 1;
        command.outcome =
            Outcome::of(OutcomeKind::CommunicationError, frame.firstStatus, command.commandNumber);
        // responseCode and replyData keep their previous contents here.
        return true;
    }
    command.commError = 0;
    command.responseCode = frame.firstStatus;
    // byteCount includes the two status bytes, so a count of 7 leaves five data bytes.
    command.replyData.assign(reply.begin() + 2, reply.begin() + frame.byteCount);
    command.outcome = OutcomeForResponseCode(command.responseCode, command.commandNumber);
    return true;
}

}  // namespace tsl::hart
