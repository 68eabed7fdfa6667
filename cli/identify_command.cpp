/*
 * Reads the identity of the device at the poll address and prints it as text or JSON. The event
 * loop is handed to the model before ReadIdentity runs on it, and is closed before the outcome is
 * judged, so success and failure leave it alike.
 */
#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "device/command_table.h"
#include "hart/command_runner.h"
#include "session/pages/texts.h"

namespace tsl::cli {

int RunIdentify(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    device::QTXHartHelper model;
    model.searchAddress = static_cast<std::uint8_t>(o.address);
    model.timing = LinkTiming(o);
    auto loop = std::make_shared<hart::EventLoop>();
    model.notifyWindow = loop;
    const hart::Outcome outcome = ReadIdentity(model, *loop);
    loop->Close();
    if (!outcome.ok()) {
        return Failure(o, out, err, hart::OutcomeName(outcome.kind),
                       FailedText("identify", outcome), ExitStatusFor(outcome));
    }
    const std::string identity = ConsoleUi::TerminalText(session::IdentityText(model));
    const bool qtx = session::IsQtx(model);
    if (o.json) {
        out << JsonLine(IdentityDocument(model, identity));
    } else {
        out << identity << "\n";
    }
    // A device of another type is still a successful read: its identity is already on out, and
    // only the message and the status differ.
    if (!qtx) {
        err << "Error - device type: Device is not a Tessaline QTX\n\nDetected device:  "
            << session::DeviceTypeName(model.deviceType) << "\n";
        return kExitNotQtx;
    }
    return kExitOk;
}

}  // namespace tsl::cli
