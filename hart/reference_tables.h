#pragma once

#include <cstdint>
#include <string>

namespace tsl::hart {

// Display text of a manufacturer identification code; "Manufacturer: 0x%X"
// for a code no row carries.
std::string ManufacturerName(std::uint16_t code);

// Display label of an engineering-units code; five blanks from 170 up.
std::string UnitsLabel(std::uint8_t code);

}  // namespace tsl::hart
