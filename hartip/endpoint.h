#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tsl::hartip {

inline constexpr std::uint16_t kDefaultPort = 5094;

// Where a HART-IP server listens.
struct Endpoint {
    std::string host;  // a name, an IPv4 address or an IPv6 address (without brackets)
    std::uint16_t port = kDefaultPort;
    bool tcp = false;

    bool operator==(const Endpoint&) const = default;
};

// "host", "host:port", "[v6]" or "[v6]:port"; nothing for an empty host, a
// port outside 1 to 65535 or text after it.
std::optional<Endpoint> ParseEndpoint(std::string_view text, bool tcp = false);
// "host:port" ("[v6]:port"), as ParseEndpoint reads it.
std::string EndpointAddress(const Endpoint& endpoint);
// "HART-IP server host:port (UDP)", for messages.
std::string EndpointText(const Endpoint& endpoint);

}  // namespace tsl::hartip
