#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "device/command_table.h"
#include "hart/command_runner.h"
#include "session/texts.h"

namespace tsl::cli {

int RunIdentify(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    const InterruptWatch interrupts;
    device::QTXHartHelper model;
    bool done = false;
    hart::Outcome outcome = hart::Outcome::of(hart::OutcomeKind::NoResponse, 0, 0);
    auto loop = std::make_shared<hart::EventLoop>([&](bool result, hart::HARTCommand* command) {
        done = true;
        if (command != nullptr) {
            outcome = command->outcome;
        }
        if (result && command && command->commError == 0) {
            model.ApplyReply(*command);
        } else if (outcome.ok()) {
            outcome = hart::Outcome::of(hart::OutcomeKind::NoResponse, 0, 0);
        }
    });
    model.notifyWindow = loop;
    model.SendCommand(device::cmd::ReadUniqueIdentifier);
    loop->RunUntil(
        [&] {
            if (interrupts.happened() && !done) {
                hart::StopActiveCommand();
                outcome = hart::Outcome::of(hart::OutcomeKind::Stopped);
                done = true;
            }
            return done;
        },
        std::chrono::minutes(1));
    loop->Close();
    if (!outcome.ok()) {
        return Failure(o, out, err, hart::OutcomeName(outcome.kind),
                       "identify failed: " + hart::Describe(outcome), ExitStatusFor(outcome));
    }
    const std::string identity = ConsoleUi::TerminalText(session::IdentityText(model));
    const bool qtx = model.manufacturerCode == 0x5F && model.deviceType == 4;
    if (o.json) {
        out << JsonLine(IdentityDocument(model, identity));
    } else {
        out << identity << "\n";
    }
    if (!qtx) {
        err << "Error - device type: Device is not a Tessaline QTX\n\nDetected device:  "
            << session::DeviceTypeName(model.deviceType) << "\n";
        return kExitNotQtx;
    }
    return kExitOk;
}

}  // namespace tsl::cli
