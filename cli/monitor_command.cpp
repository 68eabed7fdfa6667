/*
 * Polls a device and prints its readings as they come, one line or JSON document each. RunMonitor
 * is also the switch between three ways of monitoring: listening and scheduled logging are handed
 * on at once, and plain polling runs here on a ConsoleSession whose reply callback prints and
 * counts.
 */
#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "device/command_table.h"
#include "session/monitor/monitor_log.h"

namespace tsl::cli {

void MonitorOptions(CLI::App& command, Options& o) {
    command.add_option("--count,-n", o.count, "stop after N polls")->check(CLI::Range(1, 1000000));
    command
        .add_option("--interval", o.interval,
                    "poll every SECONDS, on a fixed schedule (default 1 with --csv or --duration)")
        ->check(CLI::Range(0.0, 86400.0));
    command.add_option("--duration", o.duration, "stop after SECONDS")
        ->check(CLI::Range(0.001, 1.0e9));
    command.add_option("--csv", o.csv, "write one CSV row a poll to FILE (- for standard output)");
    command.add_flag("--listen", o.listen,
                     "poll nothing: take the values from the frames on the loop (a device in "
                     "burst mode, another master's polls)");
}

int RunMonitor(const Options& o, std::ostream& out, std::ostream& err) {
    // Listening is tested first, so it wins when an interval, a duration or a CSV file is given
    // too.
    if (o.listen) {
        return RunListen(o, out, err);
    }
    if (o.interval || o.duration || o.csv) {
        return RunMonitorLog(o, out, err);
    }
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    ConsoleSession s(o, err);
    int polls = 0;
    bool countReached = false;
    s.onReply = [&](const hart::HARTCommand& reply) {
        // Other replies are passed over, so this one command's reply sets the pace of the lines
        // and of the count.
        if (reply.commandNumber != device::cmd::ReadLoopCurrentAndPercent ||
            s.controller.activity() != session::kMonitor) {
            return;
        }
        const auto& v = s.controller.view();
        if (o.json) {
            out << JsonLine(SampleDocument(s.controller.model())) << std::flush;
        } else {
            out << session::IsoUtcMillis(std::chrono::system_clock::now()) << "\t"
                << ConsoleUi::TerminalText(v.pvText) << "\t" << v.currentText << "\t"
                << v.percentText << std::endl;
        }
        // A count of 0 sets no limit. With 3, the third printed reply makes polls 3 and stops the
        // session; expectStop goes first, so the stop is already announced when it happens.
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
