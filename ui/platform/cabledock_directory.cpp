/*
 * Adapts the Cabledock library to the port choice's directory interface. Calls about a single port
 * first check its number, as the library takes it in one byte, and then convert between the
 * library's structures and the session's records. Reads answer with an empty optional on a bad
 * number or a failed call, while the setters drop the library's result. Connection news comes
 * through a registered callback that turns the library's message into an arrival flag and a port
 * number.
 */
#include "ui/platform/cabledock_directory.h"

#include "cabledock/cabledock.h"

namespace tsl::ui {

namespace {

session::PortRecord record(const tsl_cabledock::details_t& d) {
    return {d.port, d.displayName, d.kind, d.availability};
}

// The order of the members matters in this positional initialisation, here and in
// configurationOf(), its inverse.
session::CableTriple triple(const tsl_cabledock::configuration_t& c) {
    return {c.interfaceMode, c.baudRate, c.parity};
}

tsl_cabledock::configuration_t configurationOf(const session::CableTriple& t) {
    return {t.interfaceMode, t.baudRate, t.parity};
}

// Checked before each narrowing to std::uint8_t: without it 257 would wrap to 1 and address
// another port.
bool inRange(int port) {
    return port > 0 && port <= 255;
}

}  // namespace

std::vector<session::PortRecord> CabledockDirectory::list(bool testAvailability) {
    std::vector<tsl_cabledock::details_t> details;
    tsl_cabledock::GetAllDetails(details, testAvailability);
    std::vector<session::PortRecord> ports;
    for (const auto& d : details) {
        ports.push_back(record(d));
    }
    return ports;
}

std::optional<session::PortRecord> CabledockDirectory::find(int port) {
    tsl_cabledock::details_t d;
    if (!inRange(port) || !tsl_cabledock::GetDetails(static_cast<std::uint8_t>(port), d, true)) {
        return std::nullopt;
    }
    return record(d);
}

// Both halves come from a single library call; the volatile triple goes first, then the
// non-volatile one.
std::optional<session::CableConfiguration> CabledockDirectory::configuration(int port) {
    tsl_cabledock::full_configuration_t full{};
    if (!inRange(port) || !tsl_cabledock::GetConfiguration(static_cast<std::uint8_t>(port), full)) {
        return std::nullopt;
    }
    return session::CableConfiguration{triple(full.volatileConfiguration),
                                       triple(full.nonVolatileConfiguration)};
}

// Nothing tells the caller whether the setting took; reading configuration() again shows what the
// port holds.
void CabledockDirectory::setVolatile(int port, const session::CableTriple& t) {
    if (inRange(port)) {
        (void)tsl_cabledock::SetVolatileConfiguration(static_cast<std::uint8_t>(port),
                                                      configurationOf(t));
    }
}

void CabledockDirectory::setNonVolatile(int port, const session::CableTriple& t) {
    if (inRange(port)) {
        (void)tsl_cabledock::SetNonVolatileConfiguration(static_cast<std::uint8_t>(port),
                                                         configurationOf(t));
    }
}

void CabledockDirectory::setDefault(int port) {
    if (inRange(port)) {
        (void)tsl_cabledock::DefaultConfiguration(static_cast<std::uint8_t>(port));
    }
}

// The library posts a message number of ours; this one has no other meaning.
constexpr unsigned int kConnectionMessage = tsl_cabledock::kFirstUserMessage + 2;

void CabledockDirectory::watchConnections(ConnectionHandler onChange) {
    tsl_cabledock::RegisterForConnectionUpdates(
        [onChange](unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
            // Other message numbers and port values of zero or less are ignored. A wParam other
            // than kPortArrived is reported as false, with the port number still given.
            if (message == kConnectionMessage && lParam > 0) {
                onChange(wParam == tsl_cabledock::kPortArrived, static_cast<int>(lParam));
            }
        },
        kConnectionMessage);
}

void CabledockDirectory::stopWatching() {
    tsl_cabledock::UnregisterForConnectionUpdates();
}

}  // namespace tsl::ui
