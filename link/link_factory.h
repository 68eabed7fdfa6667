#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "hart/hart_over_serial_comms.h"
#include "hart/link.h"
#include "hartip/endpoint.h"
#include "hartip/session_port.h"

namespace tsl::links {

// Where a link goes, as both programs and the tests write it:
//   com:7               COM7 of the port database ("com:" leaves the number for later)
//   serial:/dev/ttyUSB0 a serial device by its path
//   sim:                the built-in simulated transmitter ("sim:NAME" another
//                       in-process one); whoever asks for it runs the simulator
//   hartip://HOST[:PORT]      a HART-IP server over UDP (port 5094 by default)
//   hartip+tcp://HOST[:PORT]  the same over TCP
struct LinkDescription {
    enum class Kind { Com, Serial, Sim, HartIp };
    Kind kind = Kind::Com;
    int port = 0;             // Com: 0 to 255, 0 while none is chosen
    std::string path;         // Serial: the device; Sim: the simulator's name
    hartip::Endpoint server;  // HartIp
};

inline constexpr const char* kBuiltInSimulator = "demo";

// Nothing when the text is no description of a link.
std::optional<LinkDescription> ParseLink(std::string_view text);
std::string LinkText(const LinkDescription& link);

// Where a link's port database is; empty for the user's own.
struct LinkSettings {
    hart::Timing timing;
    hart::PortOpenFailureSink openFailures;
    std::filesystem::path portDatabase;
    hartip::SessionOptions session;  // HART-IP only
};

// The waits of a link over the network: the answer comes whole or not at all,
// so there are no byte gaps to wait out and no modem to settle; the settles
// between commands stay.
hart::Timing NetworkTiming(hart::Timing timing);

// Opens the described port; for a check before the link is made.
serial::PortOpener OpenerFor(const LinkDescription& link,
                             const std::filesystem::path& portDatabase = {},
                             const hartip::SessionOptions& session = {});
// The link, its port chosen, not yet active.
std::unique_ptr<hart::Link> MakeLink(const LinkDescription& link, LinkSettings settings);

}  // namespace tsl::links
