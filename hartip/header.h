#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The HART-IP version 1 message header: what every UDP datagram or TCP
// message starts with, big-endian.
namespace tsl::hartip {

inline constexpr std::uint8_t kVersion = 1;
inline constexpr std::size_t kHeaderSize = 8;

enum class MessageType : std::uint8_t {
    Request = 0,
    Response = 1,
    Publish = 2,
    Error = 3,
    Nak = 15,
};

enum class MessageId : std::uint8_t {
    SessionInitiate = 0,
    SessionClose = 1,
    KeepAlive = 2,
    TokenPassing = 3,
};

// Session initiate's host type: the primary master may change a device.
inline constexpr std::uint8_t kPrimaryMaster = 1;

// Header status codes a server gives.
namespace status {
inline constexpr std::uint8_t kSuccess = 0;
inline constexpr std::uint8_t kInvalidSelection = 2;
inline constexpr std::uint8_t kTooFewDataBytes = 5;
inline constexpr std::uint8_t kSetToNearest = 8;  // a warning: the timer was changed
inline constexpr std::uint8_t kVersionNotSupported = 14;
inline constexpr std::uint8_t kAllSessionsInUse = 15;
inline constexpr std::uint8_t kSessionAlreadyOpen = 16;
}  // namespace status

// The error code in an error message's body.
namespace error_code {
inline constexpr std::uint8_t kSessionClosed = 0;
inline constexpr std::uint8_t kPrimarySessionUnavailable = 1;
inline constexpr std::uint8_t kServiceUnavailable = 2;
}  // namespace error_code

struct Header {
    std::uint8_t version = kVersion;
    MessageType type = MessageType::Request;
    MessageId id = MessageId::TokenPassing;
    std::uint8_t status = 0;
    std::uint16_t sequence = 0;
    std::uint16_t length = kHeaderSize;  // the whole message, header included
};

struct Message {
    Header header;
    std::vector<std::uint8_t> body;
};

std::vector<std::uint8_t> Encode(const Header& header, std::span<const std::uint8_t> body);
// The header at the start of bytes; nothing when fewer than eight bytes or a
// length shorter than the header.
std::optional<Header> DecodeHeader(std::span<const std::uint8_t> bytes);

// Messages larger than this are no HART-IP a server sends.
inline constexpr std::size_t kLargestMessage = 8192;

// The first whole message of a TCP byte stream, taken off its front; nothing
// while it is still incomplete. Bytes that cannot start a message set `broken`.
std::optional<Message> TakeMessage(std::vector<std::uint8_t>& stream, bool& broken);
// The message a UDP datagram holds; nothing when it is not HART-IP or cut short.
std::optional<Message> DatagramMessage(std::span<const std::uint8_t> datagram);

// What a header's status means for the message it answers, for the user.
std::string StatusText(MessageId id, std::uint8_t status);
// What an error message's code means.
std::string ErrorCodeText(std::uint8_t code);
// Success, or the warning that the server chose the timer: the session stands.
bool IsAccepted(std::uint8_t status);

}  // namespace tsl::hartip
