/*
 * Looks up display text for codes in constant tables, with a fallback for codes they lack.
 */
#include "hart/reference_tables.h"

#include <cstdio>
#include <iterator>

#include "hart/reference_tables_data.h"

namespace tsl::hart {

// Scans in table order, so the first row with the code wins.
std::string ManufacturerName(std::uint16_t code) {
    for (const auto& row : detail::kManufacturers) {
        if (row.code == code) {
            return row.name;
        }
    }
    char text[32];
    std::snprintf(text, sizeof text, "Manufacturer: 0x%X", static_cast<unsigned>(code));
    return text;
}

std::string UnitsLabel(std::uint8_t code) {
    // The bound follows the table's size.
    if (code >= std::size(detail::kUnitsLabels)) {
        return "     ";
    }
    return detail::kUnitsLabels[code];
}

}  // namespace tsl::hart
