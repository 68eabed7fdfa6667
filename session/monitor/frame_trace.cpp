/*
 * Turns raw frame bytes into one line of readable text. DecodeFrame walks the bytes with a single
 * index and adds to the text as it goes, so a frame that ends early still shows what was read up
 * to there. TraceLine puts time, direction and hex in front of that decode.
 */
#include "session/monitor/frame_trace.h"

#include "device/command_table.h"
#include "hart/response_text.h"
#include "session/pages/texts.h"

namespace tsl::session {

std::string CommandName(int command) {
    // Checked before the cast, since 65536 would wrap to 0 and get that command's name.
    if (command < 0 || command > 0xFFFF) {
        return {};
    }
    const auto* row = device::FindCommand(static_cast<std::uint16_t>(command));
    return row == nullptr ? std::string{} : row->name;
}

std::string DecodeFrame(const std::vector<std::uint8_t>& bytes) {
    std::size_t i = 0;
    while (i < bytes.size() && bytes[i] == 0xFF) {
        ++i;
    }
    if (i >= bytes.size()) {
        return "no delimiter";
    }
    // Kept for the checksum, which starts at the delimiter and leaves the preambles out.
    const std::size_t start = i;
    const std::uint8_t delimiter = bytes[i++];
    const bool longFrame = (delimiter & 0x80) != 0;
    const int type = delimiter & 0x07;
    std::string text = type == 2 ? "STX" : type == 6 ? "ACK" : type == 1 ? "BACK" : "?";
    text += longFrame ? " long " : " short ";
    const std::size_t addressLength = longFrame ? 5 : 1;
    // The 2 stands for command and byte count: a short frame needs 3 bytes after the delimiter, a
    // long one 7. The reads up to the count rely on this check.
    if (bytes.size() < i + addressLength + 2) {
        return text + "(cut short in the header)";
    }
    for (std::size_t k = 0; k < addressLength; ++k) {
        text += session::Format("%02X", bytes[i + k]);
    }
    i += addressLength;
    const int command = bytes[i++];
    const std::size_t count = bytes[i++];
    text += session::Format(" cmd %d", command);
    if (const std::string name = CommandName(command); !name.empty()) {
        text += " (" + name + ")";
    }
    text += session::Format(" bc %zu", count);
    // The two status bytes are part of the byte count, so i stays in front of them and the length
    // check below still holds.
    if (type == 6 || type == 1) {
        if (count >= 2 && bytes.size() >= i + 2) {
            const std::uint8_t first = bytes[i];
            const std::uint8_t second = bytes[i + 1];
            // With bit 7 set the byte holds communication error flags, not a response code to look
            // up.
            if ((first & 0x80) != 0) {
                text += session::Format(" communication error %02X", first);
            } else {
                text += session::Format(" rc %d", first);
                if (first != 0) {
                    text +=
                        " (" + hart::ResponseText(static_cast<std::uint16_t>(command), first) + ")";
                }
            }
            text += session::Format(" status %02X", second);
        }
    }
    if (bytes.size() < i + count + 1) {
        return text + " (cut short in the data)";
    }
    std::uint8_t checksum = 0;
    // For 02 80 00 00 the XOR is 82, so a fifth byte of 82 gives "checksum ok". Bytes after the
    // checksum are not looked at.
    for (std::size_t k = start; k < i + count; ++k) {
        checksum = static_cast<std::uint8_t>(checksum ^ bytes[k]);
    }
    text += checksum == bytes[i + count] ? " checksum ok" : " checksum BAD";
    return text;
}

std::string TraceLine(std::chrono::milliseconds sinceStart, bool sent,
                      const std::vector<std::uint8_t>& bytes) {
    std::string hex;
    for (auto b : bytes) {
        hex += session::Format("%02X ", b);
    }
    if (!hex.empty()) {
        hex.pop_back();
    }
    return session::Format("%8lld ms %s ", static_cast<long long>(sinceStart.count()),
                           sent ? "->" : "<-") +
           hex + " | " + DecodeFrame(bytes);
}

}  // namespace tsl::session
