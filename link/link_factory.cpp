/*
 * Turns the text of a link into a LinkDescription, writes it back as text, and builds a hart::Link
 * from it. ParseLink fills only the fields its kind uses, so code that reads a description looks
 * at kind before port, path or server. MakeLink joins the rest: OpenerFor supplies the way to open
 * the port, and NetworkTiming adjusts the waits for a HART-IP link.
 */
#include "link/link_factory.h"

#include <charconv>

#include "serial/peer_registry.h"
#include "serial/termios_port.h"

namespace tsl::links {

std::optional<LinkDescription> ParseLink(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view kind = text.substr(0, colon);
    const std::string_view rest = text.substr(colon + 1);
    LinkDescription link;
    if (kind == "com") {
        link.kind = LinkDescription::Kind::Com;
        if (rest.empty()) {
            return link;
        }
        int port = -1;
        const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), port);
        // from_chars stops at the first character it can't use, so the end test is what refuses
        // "7x"; "256" parses and fails the range. That range also keeps MakeLink's cast to
        // std::uint8_t exact.
        if (error != std::errc{} || end != rest.data() + rest.size() || port < 0 || port > 255) {
            return std::nullopt;
        }
        link.port = port;
        return link;
    }
    if (kind == "serial") {
        if (rest.empty()) {
            return std::nullopt;
        }
        link.kind = LinkDescription::Kind::Serial;
        link.path = std::string(rest);
        return link;
    }
    if (kind == "hartip" || kind == "hartip+tcp") {
        // substr(0, 2) accepts a shorter text, and this test ensures the two characters that
        // substr(2) skips below.
        if (rest.substr(0, 2) != "//") {
            return std::nullopt;
        }
        auto server = hartip::ParseEndpoint(rest.substr(2), kind == "hartip+tcp");
        if (!server) {
            return std::nullopt;
        }
        link.kind = LinkDescription::Kind::HartIp;
        link.server = *server;
        return link;
    }
    if (kind == "sim") {
        link.kind = LinkDescription::Kind::Sim;
        link.path = rest.empty() ? kBuiltInSimulator : std::string(rest);
        return link;
    }
    return std::nullopt;
}

// Gives the short form where there is one: port 0 becomes "com:" and "sim:demo" comes back as
// "sim:".
std::string LinkText(const LinkDescription& link) {
    switch (link.kind) {
        case LinkDescription::Kind::Com:
            return link.port == 0 ? "com:" : "com:" + std::to_string(link.port);
        case LinkDescription::Kind::Serial:
            return "serial:" + link.path;
        case LinkDescription::Kind::Sim:
            return link.path == kBuiltInSimulator ? "sim:" : "sim:" + link.path;
        case LinkDescription::Kind::HartIp:
            return (link.server.tcp ? "hartip+tcp://" : "hartip://") +
                   hartip::EndpointAddress(link.server);
    }
    return {};
}

hart::Timing NetworkTiming(hart::Timing timing) {
    timing.readTimeoutPerByte =
        std::chrono::milliseconds{100};  // a wait for the answer, 20 of them in all
    timing.preamblePoll = std::chrono::milliseconds{0};
    timing.headerByteDelay = std::chrono::milliseconds{0};
    timing.identifySettle = std::chrono::milliseconds{0};
    timing.line = hart::LineKind::Network;
    return timing;
}

serial::PortOpener OpenerFor(const LinkDescription& link, const std::filesystem::path& portDatabase,
                             const hartip::SessionOptions& session) {
    switch (link.kind) {
        case LinkDescription::Kind::HartIp:
            // Captures copies, so the opener stays usable after link and session are gone. The
            // port name it is called with is ignored, since the description already says where to
            // go.
            return [server = link.server, session](const std::string&) {
                return hartip::SessionPort::Open(server, session);
            };
        case LinkDescription::Kind::Serial:
            return [path = link.path](const std::string&) { return serial::openTermiosPort(path); };
        case LinkDescription::Kind::Sim:
            return [name = link.path](const std::string&) { return serial::openPeer(name); };
        case LinkDescription::Kind::Com:
            // Only a COM link goes on to the database opener, and only there does portDatabase
            // matter.
            break;
    }
    return portDatabase.empty() ? serial::databasePortOpener()
                                : serial::databasePortOpener(portDatabase);
}

std::unique_ptr<hart::Link> MakeLink(const LinkDescription& link, LinkSettings settings) {
    const bool network = link.kind == LinkDescription::Kind::HartIp;
    auto made = std::make_unique<hart::HartOverSerialComms>(
        OpenerFor(link, settings.portDatabase, settings.session),
        network ? NetworkTiming(settings.timing) : settings.timing,
        std::move(settings.openFailures));
    // A path or a simulator answers whatever number the line asks for.
    made->SetPort(
        static_cast<std::uint8_t>(link.kind == LinkDescription::Kind::Com ? link.port : 1));
    return made;
}

}  // namespace tsl::links
