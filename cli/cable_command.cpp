#include <unistd.h>
#include <CLI/CLI.hpp>

#include <iostream>

#include "cabledock/cabledock.h"
#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "cli/stored_settings.h"
#include "session/pages/texts.h"

namespace tsl::cli {

namespace {

nlohmann::ordered_json cableSettings(const tsl_cabledock::configuration_t& c) {
    // The same mapping as the command builder uses: modes other than 2 and 3 count as "a".
    const char* mode = c.interfaceMode == 2 ? "r" : c.interfaceMode == 3 ? "t" : "a";
    const char* parity = c.parity == 101   ? "even"
                         : c.parity == 110 ? "none"
                         : c.parity == 111 ? "odd"
                                           : "unset";
    return {{"interfaceMode", Enumeration(c.interfaceMode, mode)},
            {"baudRate", c.baudRate == -1 ? nlohmann::ordered_json("default")
                                          : nlohmann::ordered_json(c.baudRate)},
            {"parity", Enumeration(c.parity, parity)}};
}

}  // namespace

void CableOptions(CLI::App& command, Options& o) {
    command.add_option("ACTION", o.action, "get, hart, default or identify")
        ->required()
        ->check(CLI::IsMember({"get", "hart", "default", "identify"}));
}

int RunCable(const Options& o, std::ostream& out, std::ostream& err) {
    // Cable calls take a COM number, which neither a device path nor the simulator provides.
    if (o.device || o.demo) {
        return Failure(o, out, err, "usage", "the cable is reached by its COM number: use --port N",
                       kExitUsage);
    }
    const int port = o.port ? *o.port : StoredCommPort();
    // 0 means that no port is stored; --port itself cannot be 0.
    if (port == 0) {
        return Failure(o, out, err, "usage", "no port chosen: use --port N", kExitUsage);
    }
    // The parser holds --port to 1 to 255, which fits the byte.
    const auto number = static_cast<std::uint8_t>(port);
    tsl_cabledock::SetMessageNotifier([&](const std::string& text, tsl_cabledock::MessageIcon) {
        err << ConsoleUi::TerminalText(text) << "\n";
        // Enter takes the place of the message box's OK button. With --yes, or when input is not a
        // terminal, the notifier returns at once so that a script does not hang.
        if (!o.yes && ::isatty(STDIN_FILENO)) {
            std::string line;
            std::getline(std::cin, line);
        }
    });
    const std::string silent = "no cable answers on COM" + std::to_string(port);
    const std::string noResponse = hart::OutcomeName(hart::OutcomeKind::NoResponse);
    if (o.action == "get") {
        tsl_cabledock::full_configuration_t full{};
        if (!tsl_cabledock::GetConfiguration(number, full)) {
            return Failure(o, out, err, noResponse, silent, kExitNoResponse);
        }
        // Plain output shows the bare codes, such as "interface mode 3, baud rate -1, parity 111";
        // the JSON form adds their names.
        auto line = [](const tsl_cabledock::configuration_t& c) {
            return session::Format("interface mode %d, baud rate %d, parity %d", c.interfaceMode,
                                   c.baudRate, c.parity);
        };
        if (o.json) {
            auto doc = Document("cable");
            doc["port"] = port;
            doc["current"] = cableSettings(full.volatileConfiguration);
            doc["stored"] = cableSettings(full.nonVolatileConfiguration);
            out << JsonLine(doc);
        } else {
            out << "Current: " << line(full.volatileConfiguration) << "\n";
            out << "Stored: " << line(full.nonVolatileConfiguration) << "\n";
        }
        return kExitOk;
    }
    if (o.action == "hart" || o.action == "default") {
        const bool ok = o.action == "hart"
                            ? tsl_cabledock::SetVolatileConfiguration(number, {3, -1, 111})
                            : tsl_cabledock::DefaultConfiguration(number);
        if (!ok) {
            return Failure(o, out, err, noResponse, silent, kExitNoResponse);
        }
        return kExitOk;
    }
    // Asking the user to watch a light is pointless when no cable answers.
    tsl_cabledock::full_configuration_t probe{};
    // Only the success of this read matters; the settings it returns are not used.
    if (!tsl_cabledock::GetConfiguration(number, probe)) {
        return Failure(o, out, err, noResponse, silent + ": there is no light to watch",
                       kExitNoResponse);
    }
    tsl_cabledock::IdentifyCable(number);
    return kExitOk;
}

}  // namespace tsl::cli
