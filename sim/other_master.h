#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsl::sim {

// A scripted master beside the program on the simulated loop: a control
// system's HART card asking the device at poll address 0 for one command
// once a period.
struct OtherMasterScript {
    bool primary = true;
    std::chrono::milliseconds period{500};
    std::uint8_t command = 3;
};

// "primary|secondary:PERIOD:CMD", e.g. "primary:0.5:3"; the period in
// seconds with a point whatever the locale. Empty with `error` set when the
// text is not one.
std::optional<OtherMasterScript> ParseOtherMaster(std::string_view text, std::string& error);

// Its request on the wire: preambles, a short frame to poll address 0 with
// its master bit, no data.
std::vector<std::uint8_t> OtherMasterRequest(const OtherMasterScript& script);

}  // namespace tsl::sim
