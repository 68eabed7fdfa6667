#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tsl::hart {

// Fixed-length text fields (tag 8, descriptor 16, message 32) hold exactly
// that many characters, NUL-padded; NULs go on the wire as blanks.
inline constexpr std::size_t kTagLength = 8;
inline constexpr std::size_t kDescriptorLength = 16;
inline constexpr std::size_t kMessageLength = 32;

// The field sized to its length with NULs, then the first characters of text.
std::string FixedText(const std::string& text, std::size_t length);

// Packs a fixed-length field; the result is always length * 3 / 4 bytes.
std::vector<std::uint8_t> PackField(const std::string& field, std::size_t length);

// Unpacks bytes [offset, offset + packedLength) of data, when all are present.
bool UnpackField(const std::vector<std::uint8_t>& data, std::size_t offset,
                 std::size_t packedLength, std::string& field);

}  // namespace tsl::hart
