#pragma once

#include <cstdint>
#include <string>

namespace tsl::hart {

// The English text of a reply's first status byte for a given command.
std::string ResponseText(std::uint16_t commandNumber, std::uint8_t responseCode);

}  // namespace tsl::hart
