/*
 * Turns a hart::Outcome into one sentence for the user. A recorded cause is looked at first and,
 * for two kinds of failure, becomes part of the sentence; everything else goes through a switch on
 * the kind. Tr finds the wording, Say fills in the values, and withCommand adds the command number
 * last, to a sentence that is already complete.
 */
#include "session/texts/outcome_text.h"

#include <algorithm>
#include <cstdint>

#include "hart/response_text.h"
#include "session/texts/translation.h"

namespace tsl::session {

namespace {

// Command 0 counts as a number, so only a negative one leaves the text bare: "completed" with 3
// would give "completed (command 3)", with -1 just "completed". The text enters as an argument of
// %s, so a percent sign inside a cause is printed as it stands.
std::string withCommand(const char* text, const hart::Outcome& outcome) {
    return outcome.command >= 0 ? Say(Tr("Session", "%s (command %d)"), text, outcome.command)
                                : std::string(text);
}

// The response code's name is HART's own and stays as the tables hold it.
std::string responseText(const hart::Outcome& outcome) {
    // A negative command is raised to 0 before the cast, because -1 would otherwise become 65535.
    return hart::ResponseText(static_cast<std::uint16_t>(std::max(outcome.command, 0)),
                              outcome.detail);
}

}  // namespace

std::string DescribeOutcome(const hart::Outcome& outcome) {
    using hart::OutcomeKind;
    // Other kinds that carry a cause fall through to the switch, and the cause is not shown.
    if (!outcome.cause.empty()) {
        // The line's own words (the system's) say more than a guess at the cause.
        if (outcome.kind == OutcomeKind::PortGone) {
            // The string Say returns lives until the end of this full expression, long enough for
            // withCommand to copy it.
            return withCommand(
                Say(Tr("Session", "the port failed during the exchange: %s"), outcome.cause.c_str())
                    .c_str(),
                outcome);
        }
        if (outcome.kind == OutcomeKind::NoResponse) {
            return withCommand(
                Say(Tr("Session", "no answer from the device: %s"), outcome.cause.c_str()).c_str(),
                outcome);
        }
    }
    // With no default case, a compiler that checks enum switches can point out a kind added
    // without a text.
    switch (outcome.kind) {
        case OutcomeKind::Completed:
            return Tr("Session", "completed");
        case OutcomeKind::NoResponse:
            return withCommand(Tr("Session", "no response from the device"), outcome);
        case OutcomeKind::BadFrame:
            return withCommand(Tr("Session", "the reply was damaged (bad checksum or framing)"),
                               outcome);
        case OutcomeKind::WrongReply:
            return withCommand(
                Tr("Session", "the reply answered another command or came from another device"),
                outcome);
        // The status is shown in hexadecimal, so a detail of 136 reads 0x88; the response code
        // below is shown in decimal.
        case OutcomeKind::CommunicationError:
            return withCommand(
                Say(Tr("Session", "the device reported a communication error, status 0x%02X: %s"),
                    static_cast<unsigned>(outcome.detail), responseText(outcome).c_str())
                    .c_str(),
                outcome);
        case OutcomeKind::ResponseCode:
            return withCommand(Say(Tr("Session", "response code %d: %s"),
                                   static_cast<int>(outcome.detail), responseText(outcome).c_str())
                                   .c_str(),
                               outcome);
        case OutcomeKind::Busy:
            return withCommand(Tr("Session", "the device is busy (response code 32)"), outcome);
        case OutcomeKind::WrongDevice:
            return Tr("Session", "the device is not a Tessaline QTX");
        case OutcomeKind::InvalidReply:
            return withCommand(Tr("Session", "a value is out of range"), outcome);
        case OutcomeKind::DeviceMalfunction:
            return Tr("Session", "the device reports a malfunction");
        case OutcomeKind::Stopped:
            return Tr("Session", "stopped by the user");
        case OutcomeKind::PortGone:
            return Tr("Session", "the port failed during the exchange (cable unplugged?)");
        case OutcomeKind::PortUnavailable:
            return Tr("Session", "the port could not be opened");
        case OutcomeKind::LineBusy:
            return Tr("Session", "the previous command is still finishing on the line; try again");
        case OutcomeKind::ReplyTooLong:
            return withCommand(Tr("Session", "the reply was too long"), outcome);
        case OutcomeKind::AnotherPrimary:
            // hart's own text, written out for lupdate (a test keeps the two alike).
            return Tr("Session",
                      "Another primary master is talking on this loop. Choose Secondary (Comms "
                      "\u203a Master Role, or --master secondary).");
    }
    // Reached only when the kind matches none of the cases.
    return Tr("Session", "unknown outcome");
}

}  // namespace tsl::session
