/*
 * Converts text to and from the 6-bit characters of HART packed ASCII, working group by group.
 * Packing doesn't check its input, so text is to be tested with IsPackable first if no character
 * may change.
 */
#include "hart/packed_ascii.h"

namespace tsl::hart {

void PackAscii(const std::string& characters, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    // Ten characters make two groups and six bytes; the last two characters are dropped.
    const std::size_t groups = characters.size() / 4;
    bytes.reserve(groups * 3);
    for (std::size_t group = 0; group < groups; ++group) {
        std::uint8_t c[4];
        for (std::size_t i = 0; i < 4; ++i) {
            const char ch = characters[group * 4 + i];
            // A NUL must become a blank first, since the mask would leave 0, which unpacks as '@'.
            c[i] = static_cast<std::uint8_t>((ch == '\0' ? ' ' : ch) & 0x3F);
        }
        // "ABCD" has the values 1, 2, 3, 4 and packs to 04 20 C4.
        bytes.push_back(static_cast<std::uint8_t>((c[0] << 2) | (c[1] >> 4)));
        bytes.push_back(static_cast<std::uint8_t>((c[1] << 4) | (c[2] >> 2)));
        bytes.push_back(static_cast<std::uint8_t>((c[2] << 6) | c[3]));
    }
}

void UnpackAscii(const std::vector<std::uint8_t>& bytes, std::string& characters) {
    characters.clear();
    const std::size_t groups = bytes.size() / 3;
    characters.reserve(groups * 4);
    for (std::size_t group = 0; group < groups; ++group) {
        const std::uint8_t b0 = bytes[group * 3];
        const std::uint8_t b1 = bytes[group * 3 + 1];
        const std::uint8_t b2 = bytes[group * 3 + 2];
        const std::uint8_t values[4] = {
            static_cast<std::uint8_t>(b0 >> 2),
            static_cast<std::uint8_t>(((b0 & 0x03) << 4) | (b1 >> 4)),
            static_cast<std::uint8_t>(((b1 & 0x0F) << 2) | (b2 >> 6)),
            static_cast<std::uint8_t>(b2 & 0x3F),
        };
        for (auto v : values) {
            // Bit 5 tells which half a value came from: 1 becomes 0x41 'A', while 0x20 stays a
            // blank.
            characters.push_back(static_cast<char>((v & 0x20) == 0 ? (v | 0x40) : v));
        }
    }
    // Trailing blanks become NULs so the text ends where the user's text ended.
    for (auto it = characters.rbegin(); it != characters.rend() && *it == ' '; ++it) {
        *it = '\0';
    }
}

bool IsPackable(const std::string& characters) {
    for (const char c : characters) {
        // Bytes above 0x7F fail in either case: they are negative where char is signed and above
        // 0x5F where it is not.
        if (c < 0x20 || c > 0x5F) {
            return false;
        }
    }
    return true;
}

}  // namespace tsl::hart
