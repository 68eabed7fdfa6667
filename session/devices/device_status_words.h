#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A HART 6 or 7 device's status in plain words: the extended device status as
// its NAMUR NE 107 class, and the standardized status bytes of command 48 as
// sentences.
namespace tsl::session {

enum class Ne107 { Good, MaintenanceRequired, OutOfSpec, FunctionCheck, Failure };

// The most severe class the extended device status sets: failure (and a
// critical power failure), function check, out of spec (and a device
// variable alert), maintenance required; good when none.
Ne107 Ne107Class(std::uint8_t extendedDeviceStatus);
// "failure", "function check", "out of spec", "maintenance required", "good".
const char* Ne107Name(Ne107 status);
// NE 107's colours: red, orange, yellow, blue; green when good.
struct StatusColour {
    int red;
    int green;
    int blue;
};
StatusColour Ne107Colour(Ne107 status);

// One sentence for each bit set.
std::vector<std::string> ExtendedStatusSentences(std::uint8_t extendedDeviceStatus);
// Command 48's standardized status 0 to 3 (image bytes 8, 9, 11 and 12), from
// its reply; bytes the reply does not hold say nothing.
std::vector<std::string> StandardizedStatusSentences(const std::vector<std::uint8_t>& reply);

}  // namespace tsl::session
