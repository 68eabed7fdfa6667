/*
 * Converts HART-IP messages between bytes and structures and words the server's codes for the
 * user. Encode writes the eight header bytes and the body; DecodeHeader reads the header back and
 * is the common first step for both transports. TakeMessage cuts messages from a TCP stream that
 * may hold part of one or several, while DatagramMessage expects a whole one in a single datagram.
 * Neither judges version, type or id, which is left to the caller.
 */
#include "hartip/header.h"

#include <algorithm>

namespace tsl::hartip {

// The length field is computed from the body, and header.length is ignored. As it has 16 bits and
// counts the header, the body may have at most 65527 bytes. A body of 5 bytes gives length 13,
// sent as 0x00 0x0D.
std::vector<std::uint8_t> Encode(const Header& header, std::span<const std::uint8_t> body) {
    const auto length = static_cast<std::uint16_t>(kHeaderSize + body.size());
    std::vector<std::uint8_t> bytes(length);
    bytes[0] = header.version;
    bytes[1] = static_cast<std::uint8_t>(header.type);
    bytes[2] = static_cast<std::uint8_t>(header.id);
    bytes[3] = header.status;
    bytes[4] = static_cast<std::uint8_t>(header.sequence >> 8);
    bytes[5] = static_cast<std::uint8_t>(header.sequence);
    bytes[6] = static_cast<std::uint8_t>(length >> 8);
    bytes[7] = static_cast<std::uint8_t>(length);
    std::copy(body.begin(), body.end(), bytes.begin() + kHeaderSize);
    return bytes;
}

std::optional<Header> DecodeHeader(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < kHeaderSize) {
        return std::nullopt;
    }
    Header header;
    header.version = bytes[0];
    // Types and ids outside the named ones are kept as they came, so callers must expect values
    // that match no enumerator.
    header.type = static_cast<MessageType>(bytes[1]);
    header.id = static_cast<MessageId>(bytes[2]);
    header.status = bytes[3];
    header.sequence = static_cast<std::uint16_t>((bytes[4] << 8) | bytes[5]);
    header.length = static_cast<std::uint16_t>((bytes[6] << 8) | bytes[7]);
    // The length includes the header; a smaller one would put the body's end before its beginning
    // in the callers.
    if (header.length < kHeaderSize) {
        return std::nullopt;
    }
    return header;
}

std::optional<Message> TakeMessage(std::vector<std::uint8_t>& stream, bool& broken) {
    broken = false;
    if (stream.size() < kHeaderSize) {
        return std::nullopt;
    }
    const auto header = DecodeHeader(stream);
    // Checked before waiting for the body: a length such as 0xFFFF is reported at once instead of
    // leaving the stream incomplete for bytes that may never come.
    if (!header || header->length > kLargestMessage) {
        broken = true;
        return std::nullopt;
    }
    if (stream.size() < header->length) {
        return std::nullopt;
    }
    // The body is copied out before the erase, which shifts any following message to the front for
    // the next call.
    Message message{*header, {stream.begin() + kHeaderSize, stream.begin() + header->length}};
    stream.erase(stream.begin(), stream.begin() + header->length);
    return message;
}

// Bytes after the stated length are ignored; a length beyond the datagram means it was cut short,
// as the rest cannot follow later.
std::optional<Message> DatagramMessage(std::span<const std::uint8_t> datagram) {
    const auto header = DecodeHeader(datagram);
    // The same largest message as over TCP.
    if (!header || header->length > datagram.size() || header->length > kLargestMessage) {
        return std::nullopt;
    }
    return Message{*header, {datagram.begin() + kHeaderSize, datagram.begin() + header->length}};
}

bool IsAccepted(std::uint8_t code) {
    return code == status::kSuccess || code == status::kSetToNearest;
}

std::string StatusText(MessageId id, std::uint8_t code) {
    switch (code) {
        case status::kSuccess:
            return "success";
        case status::kInvalidSelection:
            // The same code reads differently by request, as the selection made in a session
            // initiate is the host type.
            return id == MessageId::SessionInitiate ? "the server refused the host type"
                                                    : "invalid selection";
        case status::kTooFewDataBytes:
            return "the server received too few data bytes";
        case status::kSetToNearest:
            return "the server set the inactivity timer to the nearest value it allows";
        case status::kVersionNotSupported:
            return "the server does not speak HART-IP version 1";
        case status::kAllSessionsInUse:
            return "all of the server's sessions are in use";
        case status::kSessionAlreadyOpen:
            return "a session with this host is already open";
        default:
            return "the server answered with status " + std::to_string(code);
    }
}

std::string ErrorCodeText(std::uint8_t code) {
    switch (code) {
        case error_code::kSessionClosed:
            return "the server closed the session";
        case error_code::kPrimarySessionUnavailable:
            return "the server has no primary master session free";
        case error_code::kServiceUnavailable:
            return "the server's service is unavailable";
        default:
            return "the server reported error " + std::to_string(code);
    }
}

}  // namespace tsl::hartip
