/*
 * Packs text into six-bit characters and unpacks it again. Both directions shift bits through an
 * accumulator, highest bits first, and four characters fill exactly three bytes.
 */
#include "sim/wire_codec.h"

namespace tsl::sim::wire {

Bytes packText(const std::string& text, std::size_t length) {
    Bytes out;
    std::uint32_t accumulator = 0;
    int bits = 0;
    for (std::size_t i = 0; i < length; ++i) {
        // Text that has run out and a NUL inside it both give a blank.
        char c = i < text.size() && text[i] != '\0' ? text[i] : ' ';
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
        accumulator = (accumulator << 6) | (static_cast<std::uint8_t>(c) & 0x3F);
        bits += 6;
        // Bits short of a whole byte at the end are not written, so length should be a multiple of
        // 4.
        while (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>((accumulator >> bits) & 0xFF));
        }
    }
    return out;
}

std::string unpackText(const Bytes& bytes, std::size_t at, std::size_t count) {
    std::string text;
    std::uint32_t accumulator = 0;
    int bits = 0;
    // count is in bytes, not characters: 6 bytes give 8 characters.
    for (std::size_t i = at; i < at + count && i < bytes.size(); ++i) {
        accumulator = (accumulator << 8) | bytes[i];
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            const auto six = static_cast<std::uint8_t>((accumulator >> bits) & 0x3F);
            // Restores the bit dropped in packing: 0x01 becomes 0x41 'A', while 0x31 stays '1'.
            text.push_back(static_cast<char>(six < 0x20 ? six + 0x40 : six));
        }
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

}  // namespace tsl::sim::wire
