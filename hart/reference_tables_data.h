/*
 * Declares the lookup tables, whose sizes must match their definitions.
 */
#pragma once

#include <cstdint>

namespace tsl::hart::detail {

struct ManufacturerRow {
    std::uint16_t code;
    const char* name;
};

extern const ManufacturerRow kManufacturers[696];
extern const char* const kUnitsLabels[170];

}  // namespace tsl::hart::detail
