/*
 * Draws the transfer described by a configuration file as SVG or CSV, without connecting to a
 * device. RunPreview settles the output's form from its name, loads the file into a model, reads
 * the custom curve's table if one is given, and passes both to PreviewTransfer. The finished text
 * is held in memory, so no output file is made or emptied when an input cannot be used.
 */
#include <CLI/CLI.hpp>

#include <fstream>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "device/configuration_file.h"
#include "session/files/custom_table_file.h"
#include "session/plans/transfer_preview.h"

namespace tsl::cli {

void PreviewOptions(CLI::App& command, Options& o) {
    command.add_option("FILE", o.input, "the .qtx file whose transfer is drawn")->required();
    command
        .add_option("-o,--output", o.output, "curve.svg or curve.csv, - for standard output (CSV)")
        ->required();
    command.add_option("--table", o.secondInput, "the custom curve's table (CSV)");
}

int RunPreview(const Options& o, std::ostream& out, std::ostream& err) {
    const std::string target = *o.output;
    const auto ends = [&target](const char* suffix) {
        const std::string s = suffix;
        // The sizes are compared first because the subtraction would wrap on a target shorter than
        // the suffix, such as "-". Case counts: "curve.SVG" is no match.
        return target.size() >= s.size() &&
               target.compare(target.size() - s.size(), s.size(), s) == 0;
    };
    const bool svg = ends(".svg");
    if (!svg && !ends(".csv") && target != "-") {
        return Failure(o, out, err, "usage",
                       "-o " + target +
                           ": write the preview as .svg or .csv (- for CSV on "
                           "standard output)",
                       kExitUsage);
    }
    device::QTXHartHelper model;
    const auto loaded = device::LoadConfigurationFile(InputPath(*o.input), model);
    if (!loaded.ok) {
        return Failure(o, out, err, "file", "cannot use " + *o.input + ": " + loaded.cause,
                       kExitFile);
    }
    // Stays empty without a table, which is how PreviewTransfer is told that no custom curve was
    // given.
    std::optional<session::CurvePoints> curve;
    if (o.secondInput) {
        session::TableDialogData table;
        std::vector<session::Message> messages;
        const auto read = session::ReadTableCsv(InputPath(*o.secondInput), table, messages);
        // A table filled with defaults is refused like one that did not open, so the preview does
        // not show default points as the user's own.
        if (!read.opened || read.defaulted) {
            return Failure(o, out, err, "file",
                           "cannot use " + *o.secondInput + " as the custom curve's table",
                           kExitFile);
        }
        curve.emplace();
        // Only the first count entries are taken, and x and y grow together, so the two lists keep
        // the same length.
        for (int i = 0; i < table.count; ++i) {
            curve->x.push_back(table.x[static_cast<std::size_t>(i)]);
            curve->y.push_back(table.y[static_cast<std::size_t>(i)]);
        }
    }
    const auto preview = session::PreviewTransfer(model, curve);
    const std::string text = svg ? session::PreviewSvg(preview, "Transfer of " + *o.input)
                                 : session::PreviewCsv(preview);
    // The text itself is the output here, so no line about the writing is added, and an error goes
    // to standard error only.
    if (target == "-") {
        if (!WriteToStandardOutput(out, text.data(), text.size())) {
            err << "qtx: cannot write the preview to standard output\n";
            return kExitFile;
        }
        return kExitOk;
    }
    std::ofstream file(target, std::ios::trunc);
    file << text;
    // Closing pushes out the last buffered bytes. One test afterwards covers the opening, the
    // writing and the closing, since a stream that has failed stays failed.
    file.close();
    if (!file) {
        return Failure(o, out, err, "file", "cannot write " + target, kExitFile);
    }
    if (o.json) {
        auto doc = Document("preview");
        doc["file"] = target;
        out << JsonLine(doc);
    } else {
        out << "Preview written to " << target << "\n";
    }
    return kExitOk;
}

}  // namespace tsl::cli
