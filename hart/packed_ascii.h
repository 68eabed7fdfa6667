#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tsl::hart {

// HART packed ASCII: 4 characters in 3 bytes, 6 bits each. A trailing partial
// group is dropped, as the field lengths are always multiples of the group.
void PackAscii(const std::string& characters, std::vector<std::uint8_t>& bytes);
void UnpackAscii(const std::vector<std::uint8_t>& bytes, std::string& characters);
// Whether every character is one packed ASCII holds: space to underscore.
bool IsPackable(const std::string& characters);

}  // namespace tsl::hart
