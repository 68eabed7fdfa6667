#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tsl::session {

// A name for a command number: the universal and common-practice commands and
// the QTX's own; "" for a number nobody named.
std::string CommandName(int command);

// One trace line for a frame on the wire: milliseconds since the trace began,
// the direction, the bytes in hex and what they say (delimiter, address,
// command, byte count, response code and its text for replies, checksum).
std::string TraceLine(std::chrono::milliseconds sinceStart, bool sent,
                      const std::vector<std::uint8_t>& bytes);

// The decode alone, e.g. "STX long 9F04A1B2C3 cmd 0 (read unique identifier)
// bc 0 checksum ok"; a frame cut short says where it ends.
std::string DecodeFrame(const std::vector<std::uint8_t>& bytes);

}  // namespace tsl::session
