#pragma once

#include <cstdint>
#include <string>

namespace tsl::hart {

// What happened to one exchange, or to the activity it belonged to. It travels
// with the command from the receive path through the runner and the session
// to every front end; only Describe turns it into words.
enum class OutcomeKind : std::uint8_t {
    Completed,
    NoResponse,          // nothing came back in time
    BadFrame,            // bytes came back, but no valid frame: checksum, framing, echo
    WrongReply,          // a valid frame answering another command or another device
    CommunicationError,  // the device saw our frame damaged; detail holds its status byte
    ResponseCode,        // an error-class response code; detail holds it
    Busy,                // response code 32
    WrongDevice,         // the device is not a QTX
    InvalidReply,        // a value in the reply or table is outside what the program can hold
    DeviceMalfunction,   // the device reports a malfunction, so the operation is refused
    Stopped,             // the user stopped it
    PortGone,            // the port failed under us (unplugged, hung up)
    PortUnavailable,     // the port could not be opened or none is chosen
    LineBusy,            // another command is still in flight on this line
    ReplyTooLong,        // a reply longer than the command's reply area
    AnotherPrimary,      // as primary master: another primary is talking on the loop
};

struct Outcome {
    OutcomeKind kind = OutcomeKind::Completed;
    std::uint8_t detail = 0;  // status byte or response code
    int command = -1;         // the command it happened to; -1 when none
    // What the line itself said, kept for the user: the socket's error, a
    // HART-IP server's status. Empty when the line said nothing.
    std::string cause;

    bool ok() const { return kind == OutcomeKind::Completed; }
    bool operator==(const Outcome&) const = default;

    static Outcome completed() { return {}; }
    static Outcome of(OutcomeKind kind, std::uint8_t detail = 0, int command = -1) {
        return {kind, detail, command, {}};
    }
};

// What the user is told when another primary master talks on the loop.
inline constexpr const char* kAnotherPrimaryText =
    "Another primary master is talking on this loop. Choose Secondary (Comms \u203a Master "
    "Role, or --master secondary).";

// A short lower-case cause, e.g. "no response from the device" or
// "response code 16: Access restricted (command 35)".
std::string Describe(const Outcome& outcome);
// The enumerator's name, for JSON and logs: "completed", "no-response", ...
const char* OutcomeName(OutcomeKind kind);

}  // namespace tsl::hart
