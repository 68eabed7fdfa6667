/*
 * Parses the text form of a server address and writes it back. ParseEndpoint splits host from
 * port, then has IsHostText and PortNumber check the two parts; a missing port keeps the default.
 * EndpointAddress restores the brackets that parsing removed, and EndpointText wraps the result
 * for messages.
 */
#include "hartip/endpoint.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tsl::hartip {

namespace {

std::optional<std::uint16_t> PortNumber(std::string_view text) {
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "80x". Empty text, a sign or a leading space
    // already fails in from_chars, and 70000 parses but is out of range.
    if (error != std::errc{} || end != text.data() + text.size() || value == 0 || value > 65535) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(value);
}

// A name, an IPv4 or an IPv6 address (with a zone after %): nothing else
// reaches the resolver.
bool IsHostText(std::string_view host) {
    return !host.empty() && std::all_of(host.begin(), host.end(), [](char c) {
        // isalnum is undefined for negative values, which a plain char above 127 can be.
        const auto u = static_cast<unsigned char>(c);
        return std::isalnum(u) != 0 || c == '-' || c == '.' || c == '_' || c == ':' || c == '%';
    });
}

}  // namespace

std::optional<Endpoint> ParseEndpoint(std::string_view text, bool tcp) {
    Endpoint endpoint;
    endpoint.tcp = tcp;
    std::string_view rest;
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        // For "[::1]:80" the bracket closes at 4, so three characters from 1 give "::1" and rest
        // is ":80".
        endpoint.host = std::string(text.substr(1, close - 1));
        rest = text.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') {
            return std::nullopt;
        }
    } else if (text.find(':') != text.rfind(':')) {
        // No port can be told apart from the last group here, so the default port stays; brackets
        // are needed to give one.
        endpoint.host = std::string(text);  // a bare IPv6 address
    } else {
        const auto colon = text.find(':');
        endpoint.host = std::string(text.substr(0, colon));
        // rest keeps its colon, so "host:" is not mistaken for a missing port: its empty number is
        // refused below.
        rest = colon == std::string_view::npos ? std::string_view{} : text.substr(colon);
    }
    if (!IsHostText(endpoint.host)) {
        return std::nullopt;
    }
    if (!rest.empty()) {
        const auto port = PortNumber(rest.substr(1));
        if (!port) {
            return std::nullopt;
        }
        endpoint.port = *port;
    }
    return endpoint;
}

std::string EndpointAddress(const Endpoint& endpoint) {
    // Once the host has passed ParseEndpoint, a colon in it marks IPv6; "::1" with port 5094
    // becomes "[::1]:5094". The transport is not part of this text.
    const bool v6 = endpoint.host.find(':') != std::string::npos;
    return (v6 ? "[" + endpoint.host + "]" : endpoint.host) + ":" + std::to_string(endpoint.port);
}

std::string EndpointText(const Endpoint& endpoint) {
    return "HART-IP server " + EndpointAddress(endpoint) + (endpoint.tcp ? " (TCP)" : " (UDP)");
}

}  // namespace tsl::hartip
