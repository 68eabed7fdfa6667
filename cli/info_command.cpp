#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "hart/command_runner.h"
#include "session/devices/universal_device.h"

namespace tsl::cli {

// Reads the universal data of the device at the poll address; a step the
// device does not answer leaves its fields out, only the identity must come.
int RunInfo(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    auto loop = std::make_shared<hart::EventLoop>();
    const auto operation =
        std::make_shared<session::UniversalRead>(static_cast<std::uint8_t>(o.address));
    const auto& read = *operation;
    const auto ended = RunOperation(operation, o, loop, err);
    loop->Close();
    const auto failure = ended.ok() ? read.Failure() : ended;
    if (failure) {
        return Failure(o, out, err, hart::OutcomeName(failure->kind), FailedText("info", *failure),
                       ExitStatusFor(*failure));
    }
    if (o.json) {
        out << JsonLine(UniversalDeviceDocument(read.Device()));
    } else {
        out << ConsoleUi::TerminalText(session::UniversalDeviceText(read.Device()));
    }
    return kExitOk;
}

}  // namespace tsl::cli
