/*
 * Reads the text form of a scripted second master and builds the bytes of the request it puts on
 * the line.
 */
#include "sim/other_master.h"

#include <charconv>

namespace tsl::sim {

std::optional<OtherMasterScript> ParseOtherMaster(std::string_view text, std::string& error) {
    // The message is set first, so the early returns need not set it; success clears it.
    error =
        "expected primary|secondary:PERIOD:CMD, a period of 0.05 to 3600 seconds and a "
        "command 0 to 255, e.g. primary:0.5:3";
    const auto first = text.find(':');
    const auto second = first == std::string_view::npos ? first : text.find(':', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    OtherMasterScript script;
    const auto role = text.substr(0, first);
    if (role != "primary" && role != "secondary") {
        return std::nullopt;
    }
    script.primary = role == "primary";
    double seconds = 0.0;
    const char* periodEnd = text.data() + second;
    // An empty field passes the pointer test but leaves seconds at 0, which the range refuses. The
    // negated range also refuses NaN.
    if (std::from_chars(text.data() + first + 1, periodEnd, seconds).ptr != periodEnd ||
        !(seconds >= 0.05 && seconds <= 3600.0)) {
        return std::nullopt;
    }
    // "primary:0.5:3" gives 500 ms; a fraction of a millisecond is cut off.
    script.period = std::chrono::milliseconds(static_cast<long>(seconds * 1000.0));
    int command = -1;
    const char* end = text.data() + text.size();
    if (std::from_chars(periodEnd + 1, end, command).ptr != end || command < 0 || command > 255) {
        return std::nullopt;
    }
    script.command = static_cast<std::uint8_t>(command);
    error.clear();
    return script;
}

std::vector<std::uint8_t> OtherMasterRequest(const OtherMasterScript& script,
                                             const std::array<std::uint8_t, 5>& deviceAddress) {
    std::vector<std::uint8_t> bytes(5, 0xFF);
    // The top two bits of the address byte are cleared before the master bit goes in: 0x5F becomes
    // 0x9F for a primary and 0x1F for a secondary.
    const std::uint8_t first =
        static_cast<std::uint8_t>((deviceAddress[0] & 0x3F) | (script.primary ? 0x80 : 0x00));
    const std::uint8_t frame[] = {0x82,
                                  first,
                                  deviceAddress[1],
                                  deviceAddress[2],
                                  deviceAddress[3],
                                  deviceAddress[4],
                                  script.command,
                                  0x00};
    // The checksum is the XOR from the delimiter to the byte count, without the preambles: 82 9F
    // 04 00 A1 B2 03 00 gives 09.
    std::uint8_t parity = 0;
    for (const auto byte : frame) {
        bytes.push_back(byte);
        parity ^= byte;
    }
    bytes.push_back(parity);
    return bytes;
}

}  // namespace tsl::sim
