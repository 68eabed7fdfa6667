#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "hart/command_runner.h"
#include "session/devices/burst_control.h"

namespace tsl::cli {

void BurstOptions(CLI::App& command, Options& o) {
    command.require_subcommand(1, 1);
    command.add_subcommand("status", "read whether the device bursts, and which command")
        ->callback([&o] { o.action = "status"; });
    command.add_subcommand("off", "stop the device's burst mode (command 109)")->callback([&o] {
        o.action = "off";
    });
    auto* on = command.add_subcommand("on", "start burst mode (command 109; 108 with --command)");
    on->fallthrough();
    on->add_option("--command", o.burstCommand, "the command the device bursts (e.g. 3)")
        ->check(CLI::Range(0, 65535));
    on->callback([&o] { o.action = "on"; });
}

// Reads or sets burst mode; a device that cannot report it (no command 105)
// is told by what the line showed while the commands ran.
int RunBurst(const Options& o, std::ostream& out, std::ostream& err) {
    const auto action = o.action == "off"  ? session::BurstAction::Off
                        : o.action == "on" ? session::BurstAction::On
                                           : session::BurstAction::Status;
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    auto loop = std::make_shared<hart::EventLoop>();
    const auto operation = std::make_shared<session::BurstControl>(
        static_cast<std::uint8_t>(o.address), action, o.burstCommand);
    auto& control = *operation;
    const auto ended = RunOperation(operation, o, loop, err);
    loop->Close();
    const auto failure = ended.ok() ? control.Failure() : ended;
    if (failure) {
        return Failure(o, out, err, hart::OutcomeName(failure->kind),
                       FailedText("burst " + o.action, *failure), ExitStatusFor(*failure));
    }
    control.HeardOnTheLine(connection.burstWatch().HeardCommand());
    const auto& state = control.State();
    if (o.json) {
        auto doc = Document("burst");
        doc["on"] = state.on ? nlohmann::ordered_json(*state.on) : nlohmann::ordered_json();
        doc["command"] =
            state.command ? nlohmann::ordered_json(*state.command) : nlohmann::ordered_json();
        doc["source"] = state.fromDevice ? "device" : "line";
        out << JsonLine(doc);
    } else {
        out << session::BurstStateText(state) << "\n";
    }
    return kExitOk;
}

}  // namespace tsl::cli
