#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "hart/command_runner.h"
#include "session/universal_device.h"

namespace tsl::cli {

// Reads the universal data of the device at the poll address; a step the
// device does not answer leaves its fields out, only the identity must come.
int RunInfo(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    auto loop = std::make_shared<hart::EventLoop>();
    session::UniversalDevice device;
    device.pollAddress = static_cast<std::uint8_t>(o.address);
    for (const auto& step : session::UniversalSteps()) {
        auto command = step.make(device);
        if (!command) {
            continue;
        }
        const auto outcome = RunOneCommand(*command, loop);
        if (outcome.kind == hart::OutcomeKind::Stopped || (step.needed && !outcome.ok())) {
            loop->Close();
            return Failure(o, out, err, hart::OutcomeName(outcome.kind),
                           "info failed: " + hart::Describe(outcome), ExitStatusFor(outcome));
        }
        if (outcome.ok()) {
            step.apply(*command, device);
        }
    }
    loop->Close();
    if (o.json) {
        out << JsonLine(UniversalDeviceDocument(device));
    } else {
        out << ConsoleUi::TerminalText(session::UniversalDeviceText(device));
    }
    return kExitOk;
}

}  // namespace tsl::cli
