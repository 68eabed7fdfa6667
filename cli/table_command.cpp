/*
 * Moves a device's custom table to or from a CSV file. Both directions go through the table in the
 * session's controller: a download fills it from the file and then writes it to the device, while
 * an upload fills it from the device and then writes the file. A download reads and validates the
 * file before it opens the connection, so a bad file ends the command with the line untouched.
 */
#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "session/files/custom_table_file.h"
#include "session/operations/custom_table_transfer.h"
#include "session/pages/texts.h"

namespace tsl::cli {

namespace {

// The caller picks the stream: it passes the error stream when the table itself has taken standard
// output.
void printPoints(const Options& o, std::ostream& out, const char* done, int points,
                 const std::string& file) {
    if (o.json) {
        auto doc = Document("table");
        doc["file"] = file;
        doc["points"] = points;
        out << JsonLine(doc);
    } else {
        out << session::Format("%s complete. %d points\n", done, points);
    }
}

}  // namespace

void TableOptions(CLI::App& command, Options& o) {
    // Exactly one subcommand must be given, so the action is set by the time RunTable tests it.
    command.require_subcommand(1, 1);
    auto* upload = command.add_subcommand("upload", "read the table into a CSV file");
    // Lets options of the parent command also be given after the subcommand's name.
    upload->fallthrough();
    upload->add_option("-o,--output", o.output, "the CSV file (- standard output)")->required();
    upload->callback([&o] { o.action = "upload"; });
    auto* download = command.add_subcommand("download", "write the table from a CSV file");
    download->fallthrough();
    download->add_option("FILE", o.input, "the CSV file (- standard input; needs --yes)")
        ->required();
    download->callback([&o] { o.action = "download"; });
}

int RunTable(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    ConsoleSession s(o, err);
    if (o.action == "download") {
        std::vector<session::Message> messages;
        // A reference to the controller's own table, so what the CSV reader stores here is what
        // the transfer finds through the controller.
        auto& t = s.controller.tableDialog();
        const auto read = session::ReadTableCsv(InputPath(*o.input), t, messages);
        for (const auto& m : messages) {
            err << m.title << ": " << m.text << "\n";
        }
        // A file that opened but left the table defaulted is refused as well, so defaults do not
        // reach the device in place of the user's points.
        if (!read.opened || read.defaulted) {
            return Failure(o, out, err, "file", "nothing was written to the device", kExitFile);
        }
        if (auto invalid = session::ValidateTable(t)) {
            return Failure(o, out, err, "file", invalid->title + ": " + invalid->text, kExitFile);
        }
        if (int st = connection.open(o, out, err)) {
            return st;
        }
        const auto transfer = std::make_shared<session::CustomTableTransfer>(
            s.controller, session::CustomTableTransfer::Direction::Write);
        s.runOperation(transfer);
        // Only a refusal that came from the user is reported as one; other refusals go on to the
        // session's outcome.
        if (transfer->refused() && s.ui.refusedByUser()) {
            return Refused(o, out, err, "table download");
        }
        const int st = s.outcome(o, out);
        if (st == kExitOk) {
            printPoints(o, out, "Download", t.count, *o.input);
        }
        return st;
    }
    if (int st = connection.open(o, out, err)) {
        return st;
    }
    // Reading the table changes nothing on the device: nothing to confirm.
    s.ui.answerYesTo("Upload configuration");
    s.runOperation(std::make_shared<session::CustomTableTransfer>(
        s.controller, session::CustomTableTransfer::Direction::Read));
    if (const int st = s.outcome(o, out); st != kExitOk) {
        return st;
    }
    // The CSV text must stay alone on standard output, so the closing summary goes to the error
    // stream in this branch.
    if (IsStandardStream(o.output)) {
        const std::string text = session::TableCsvText(s.controller.tableDialog());
        if (!WriteToStandardOutput(out, text.data(), text.size())) {
            err << "ERROR: Unable to write to standard output\n";
            return kExitFile;
        }
        printPoints(o, err, "Upload", s.controller.tableDialog().count, *o.output);
        return kExitOk;
    }
    std::vector<session::Message> messages;
    if (!session::WriteTableCsv(*o.output, s.controller.tableDialog(), messages)) {
        return Failure(o, out, err, "file", "ERROR: Unable to open file (" + *o.output + ")",
                       kExitFile);
    }
    printPoints(o, out, "Upload", s.controller.tableDialog().count, *o.output);
    return kExitOk;
}

}  // namespace tsl::cli
