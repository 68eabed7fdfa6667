/*
 * Checks a configuration and prints the findings, for a file or for the device. RunLint gets a
 * model and, where there is one, the points of the custom curve: from FILE and --table, or from an
 * upload followed by a table transfer. Both ways hand the two to LintConfiguration and end in
 * Tell, which prints the findings and chooses the exit status.
 */
#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "device/configuration_file.h"
#include "session/files/custom_table_file.h"
#include "session/operations/custom_table_transfer.h"
#include "session/plans/configuration_lint.h"

namespace tsl::cli {

namespace {

session::CurvePoints PointsOf(const session::TableDialogData& table) {
    session::CurvePoints points;
    // Takes only the first count entries of x and y, so what the arrays hold beyond them does not
    // reach the check; a count of 0 gives an empty curve.
    for (int i = 0; i < table.count; ++i) {
        points.x.push_back(table.x[static_cast<std::size_t>(i)]);
        points.y.push_back(table.y[static_cast<std::size_t>(i)]);
    }
    return points;
}

int Tell(const Options& o, std::ostream& out, const std::vector<session::LintFinding>& findings) {
    if (o.json) {
        auto doc = Document("lint");
        doc["findings"] = session::LintFindingsJson(findings);
        out << JsonLine(doc) << std::flush;
    } else if (findings.empty()) {
        out << "No findings.\n";
    } else {
        for (const auto& f : findings) {
            out << session::LintLevelName(f.level) << "  " << f.field << "  " << f.text << "\n";
        }
    }
    // The status follows LintFindsTrouble, not whether the list is empty, so the levels of the
    // findings can matter and not just their number.
    return session::LintFindsTrouble(findings) ? kExitLintFindings : kExitOk;
}

}  // namespace

void LintOptions(CLI::App& command, Options& o) {
    command.add_option("FILE", o.input,
                       "the .qtx file to check; without it, the device's configuration is read");
    command.add_option("--table", o.secondInput,
                       "the custom curve's table (CSV) to check with FILE");
}

int RunLint(const Options& o, std::ostream& out, std::ostream& err) {
    // Stays empty when FILE comes without --table, or when the device's custom curve is off; the
    // check then runs without points.
    std::optional<session::CurvePoints> curve;
    if (o.input) {
        device::QTXHartHelper model;
        const auto loaded = device::LoadConfigurationFile(InputPath(*o.input), model);
        if (!loaded.ok) {
            return Failure(o, out, err, "file", "cannot use " + *o.input + ": " + loaded.cause,
                           kExitFile);
        }
        if (o.secondInput) {
            session::TableDialogData table;
            std::vector<session::Message> messages;
            const auto read = session::ReadTableCsv(InputPath(*o.secondInput), table, messages);
            // A table marked as defaulted is refused like one that did not open, so the findings
            // are about points the user's file gave.
            if (!read.opened || read.defaulted) {
                return Failure(o, out, err, "file",
                               "cannot use " + *o.secondInput + " as the custom curve's table",
                               kExitFile);
            }
            curve = PointsOf(table);
        }
        return Tell(o, out, session::LintConfiguration(model, curve));
    }
    // Tested before the connection is opened, so a wrong call ends without touching the device.
    if (o.secondInput) {
        return Failure(o, out, err, "usage", "--table goes with FILE; the device's table is read",
                       kExitUsage);
    }
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    ConsoleSession s(o, err);
    if (const int status = UploadConfiguration(o, out, err, s, "the configuration was not read");
        status != kExitOk) {
        return status;
    }
    const auto model = s.controller.model();
    // Only bit 0 counts: 0x05 leads to the table being read, 0x04 does not.
    if ((model.config3 & 0x01) != 0) {
        // The custom curve is on: its points are read too.
        s.ui.answerYesTo("Upload configuration");
        s.runOperation(std::make_shared<session::CustomTableTransfer>(
            s.controller, session::CustomTableTransfer::Direction::Read));
        if (const int status = s.outcome(o, out); status != kExitOk) {
            return status;
        }
        curve = session::CurveOf(model, s.controller.tableDialog());
    }
    return Tell(o, out, session::LintConfiguration(model, curve));
}

}  // namespace tsl::cli
