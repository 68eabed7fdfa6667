#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "device/command_table.h"

namespace tsl::cli {

void MonitorOptions(CLI::App& command, Options& o) {
    command.add_option("--count,-n", o.count, "stop after N polls")->check(CLI::Range(1, 1000000));
}

int RunMonitor(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    ConsoleSession s(o, err);
    int polls = 0;
    bool countReached = false;
    s.onReply = [&](const hart::HARTCommand& reply) {
        if (reply.commandNumber != device::cmd::ReadLoopCurrentAndPercent ||
            s.controller.activity() != session::kMonitor) {
            return;
        }
        const auto& v = s.controller.view();
        if (o.json) {
            out << JsonLine(SampleDocument(s.controller.model())) << std::flush;
        } else {
            out << ConsoleUi::TerminalText(v.pvText) << "\t" << v.currentText << "\t"
                << v.percentText << std::endl;
        }
        if (o.count > 0 && ++polls >= o.count) {
            countReached = true;
            s.ui.expectStop();
            s.controller.Stop();
        }
    };
    s.controller.Monitor();
    s.run();
    // The count is the normal end; Ctrl-C or a failure tell their own.
    return countReached ? kExitOk : s.outcome(o, out);
}

}  // namespace tsl::cli
