/*
 * Turns the outcome of an exchange into text: a fixed name for JSON and logs, and a sentence for
 * the user. The sentence is chosen by kind, but the line's own cause takes precedence for a lost
 * port or a missing answer. Response codes and status bytes get their wording from ResponseText,
 * which needs the command as well as the code.
 */
#include "hart/outcome.h"

#include <algorithm>
#include <cstdio>

#include "hart/response_text.h"

namespace tsl::hart {

namespace {

// Two digits at least, so 8 gives "0x08". The longest result is four characters and a NUL, which
// the buffer holds.
std::string hexByte(std::uint8_t value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value);
    return text;
}

// Starts with a space so that it can be appended directly: command 35 gives " (command 35)".
// Command 0 is a real command and is shown; a negative number means none and gives an empty
// string.
std::string commandSuffix(const Outcome& outcome) {
    return outcome.command >= 0 ? " (command " + std::to_string(outcome.command) + ")"
                                : std::string();
}

}  // namespace

// Neither switch in this file has a default, so a compiler that checks enum switches can point out
// a new enumerator without a case. The return after the switch serves values outside the
// enumeration. The strings are literals, so the caller never frees them.
const char* OutcomeName(OutcomeKind kind) {
    switch (kind) {
        case OutcomeKind::Completed:
            return "completed";
        case OutcomeKind::NoResponse:
            return "no-response";
        case OutcomeKind::BadFrame:
            return "bad-frame";
        case OutcomeKind::WrongReply:
            return "wrong-reply";
        case OutcomeKind::CommunicationError:
            return "communication-error";
        case OutcomeKind::ResponseCode:
            return "response-code";
        case OutcomeKind::Busy:
            return "busy";
        case OutcomeKind::WrongDevice:
            return "wrong-device";
        case OutcomeKind::InvalidReply:
            return "invalid-reply";
        case OutcomeKind::DeviceMalfunction:
            return "device-malfunction";
        case OutcomeKind::Stopped:
            return "stopped";
        case OutcomeKind::PortGone:
            return "port-gone";
        case OutcomeKind::PortUnavailable:
            return "port-unavailable";
        case OutcomeKind::LineBusy:
            return "line-busy";
        case OutcomeKind::ReplyTooLong:
            return "reply-too-long";
        case OutcomeKind::AnotherPrimary:
            return "another-primary";
    }
    return "unknown";
}

std::string Describe(const Outcome& outcome) {
    // A cause set on any other kind is not shown: control falls through to the switch, which
    // doesn't read it.
    if (!outcome.cause.empty()) {
        // The line's own words say more than a guess at the cause.
        if (outcome.kind == OutcomeKind::PortGone) {
            return "the port failed during the exchange: " + outcome.cause + commandSuffix(outcome);
        }
        if (outcome.kind == OutcomeKind::NoResponse) {
            return "no answer from the device: " + outcome.cause + commandSuffix(outcome);
        }
    }
    switch (outcome.kind) {
        case OutcomeKind::Completed:
            return "completed";
        case OutcomeKind::NoResponse:
            return "no response from the device" + commandSuffix(outcome);
        case OutcomeKind::BadFrame:
            return "the reply was damaged (bad checksum or framing)" + commandSuffix(outcome);
        case OutcomeKind::WrongReply:
            return "the reply answered another command or came from another device" +
                   commandSuffix(outcome);
        case OutcomeKind::CommunicationError:
            // Without the clamp, a command of -1 would become 65535 in the cast. With it, an
            // outcome that has no command is looked up as command 0, while the suffix still stays
            // away.
            return "the device reported a communication error, status " + hexByte(outcome.detail) +
                   ": " +
                   ResponseText(static_cast<std::uint16_t>(std::max(outcome.command, 0)),
                                outcome.detail) +
                   commandSuffix(outcome);
        case OutcomeKind::ResponseCode:
            // The detail is printed in decimal here, but in hex for a communication error, where
            // it is a status byte: 16 reads "16" here and "0x10" there.
            return "response code " + std::to_string(outcome.detail) + ": " +
                   ResponseText(static_cast<std::uint16_t>(std::max(outcome.command, 0)),
                                outcome.detail) +
                   commandSuffix(outcome);
        case OutcomeKind::Busy:
            // The number is part of the text; detail is not read for this kind.
            return "the device is busy (response code 32)" + commandSuffix(outcome);
        case OutcomeKind::WrongDevice:
            return "the device is not a Tessaline QTX";
        case OutcomeKind::InvalidReply:
            return "a value is out of range" + commandSuffix(outcome);
        case OutcomeKind::DeviceMalfunction:
            return "the device reports a malfunction";
        case OutcomeKind::Stopped:
            return "stopped by the user";
        case OutcomeKind::PortGone:
            return "the port failed during the exchange (cable unplugged?)";
        case OutcomeKind::PortUnavailable:
            return "the port could not be opened";
        case OutcomeKind::LineBusy:
            return "the previous command is still finishing on the line; try again";
        case OutcomeKind::ReplyTooLong:
            return "the reply was too long" + commandSuffix(outcome);
        case OutcomeKind::AnotherPrimary:
            return kAnotherPrimaryText;
    }
    return "unknown outcome";
}

}  // namespace tsl::hart
