#pragma once

#include <optional>
#include <string>

#include "hart/hart_over_serial_comms.h"
#include "link/link_factory.h"

namespace tsl::links {

// What a kind of link is, so that no front end asks which option made it.
struct LinkTraits {
    // A gateway paces the line: no settles between commands, nothing to listen to.
    bool network = false;
    // The server as the user names it; only for a network link.
    std::optional<std::string> server;
    // The line in a person's words ("COM3", "/dev/ttyUSB0", "plant-gw:5094").
    std::string lineName;
};

LinkTraits TraitsOf(const LinkDescription& link);

// The comment a capture of this link's frames opens with.
std::string CaptureComment(const LinkDescription& link, const std::string& versionText);

// The first words of a failed open: a server has no com port to blame.
std::string OpenFailureHeadline(const LinkDescription& link, const hart::PortOpenFailure& failure);

}  // namespace tsl::links
