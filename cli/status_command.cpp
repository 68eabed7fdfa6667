/*
 * Has the controller read the additional status over the open line, runs the session until that
 * ends, and prints the hex line and text left in the status dialog. The dialog is read only after
 * outcome() gives kExitOk.
 */
#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"

namespace tsl::cli {

int RunStatus(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    if (int st = connection.open(o, out, err)) {
        return st;
    }
    ConsoleSession s(o, err);
    s.controller.ReadAdditionalStatus();
    s.run();
    if (const int st = s.outcome(o, out); st != kExitOk) {
        return st;
    }
    const auto& d = s.controller.statusDialog();
    if (o.json) {
        auto doc = Document("status");
        doc["hex"] = d.hexLine;
        doc["text"] = ConsoleUi::TerminalText(d.text);
        out << JsonLine(doc);
    } else {
        out << d.hexLine << "\n" << ConsoleUi::TerminalText(d.text);
    }
    return kExitOk;
}

}  // namespace tsl::cli
