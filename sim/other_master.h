#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tsl::sim {

// A scripted master beside the program on the simulated loop: a control
// system's HART card asking the device for one command once a period.
struct OtherMasterScript {
    bool primary = true;
    std::chrono::milliseconds period{500};
    std::uint8_t command = 3;
};

// "primary|secondary:PERIOD:CMD", e.g. "primary:0.5:3"; the period in
// seconds with a point whatever the locale. Empty with `error` set when the
// text is not one.
std::optional<OtherMasterScript> ParseOtherMaster(std::string_view text, std::string& error);

// Its request on the wire: preambles, a long frame to the device's address
// (as command 0 told it) with its master bit, no data.
std::vector<std::uint8_t> OtherMasterRequest(const OtherMasterScript& script,
                                             const std::array<std::uint8_t, 5>& deviceAddress);

}  // namespace tsl::sim
