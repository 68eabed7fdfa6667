/*
 * Derives from a link's kind what front ends show and how they treat it. TraitsOf holds the one
 * switch over the kinds; the other two functions branch on its result. server is set exactly when
 * network is true, so either can tell a HART-IP link.
 */
#include "link/link_traits.h"

#include "hart/pcapng_writer.h"
#include "hartip/endpoint.h"

namespace tsl::links {

LinkTraits TraitsOf(const LinkDescription& link) {
    LinkTraits traits;
    switch (link.kind) {
        case LinkDescription::Kind::HartIp:
            traits.network = true;
            traits.server = hartip::EndpointText(link.server);
            traits.lineName = *traits.server;
            break;
        case LinkDescription::Kind::Serial:
            traits.lineName = link.path;
            break;
        case LinkDescription::Kind::Sim:
            traits.lineName = "the built-in simulated transmitter";
            break;
        case LinkDescription::Kind::Com:
            traits.lineName = link.port == 0 ? "no COM port" : "COM" + std::to_string(link.port);
            break;
    }
    return traits;
}

std::string CaptureComment(const LinkDescription& link, const std::string& versionText) {
    const auto traits = TraitsOf(link);
    return traits.server ? hart::NetworkCaptureComment(versionText, *traits.server)
                         : hart::SerialCaptureComment(versionText);
}

// For a network link the failure's own message is replaced altogether; the other kinds show it
// unchanged.
std::string OpenFailureHeadline(const LinkDescription& link, const hart::PortOpenFailure& failure) {
    return TraitsOf(link).network ? "Could not start a HART-IP session with the network device."
                                  : failure.message;
}

}  // namespace tsl::links
