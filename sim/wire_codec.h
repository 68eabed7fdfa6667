#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

// The device side's own encoders: written apart from the master's on purpose,
// so one shared mistake cannot make both sides agree on wrong bytes.
namespace tsl::sim::wire {

using Bytes = std::vector<std::uint8_t>;

inline void appendU16(Bytes& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v >> 8));
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

inline void appendU24(Bytes& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>((v >> 16) & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

inline void appendFloat(Bytes& out, float f) {
    const auto bits = std::bit_cast<std::uint32_t>(f);
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<std::uint8_t>((bits >> shift) & 0xFF));
    }
}

inline std::uint16_t u16At(const Bytes& in, std::size_t at) {
    return static_cast<std::uint16_t>((in[at] << 8) | in[at + 1]);
}

inline std::uint32_t u24At(const Bytes& in, std::size_t at) {
    return (static_cast<std::uint32_t>(in[at]) << 16) |
           (static_cast<std::uint32_t>(in[at + 1]) << 8) | in[at + 2];
}

inline float floatAt(const Bytes& in, std::size_t at) {
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        bits = (bits << 8) | in[at + i];
    }
    return std::bit_cast<float>(bits);
}

// HART packed ASCII, 6 bits a character, `length` characters from text
// (blank-filled); lower case folded to upper as a device stores it.
Bytes packText(const std::string& text, std::size_t length);
// Unpacks `bytes` (a multiple of 3) to text, trailing blanks removed.
std::string unpackText(const Bytes& bytes, std::size_t at, std::size_t count);

}  // namespace tsl::sim::wire
