/*
 * Fills the session's model from a saved file or by an upload from the device, then builds the
 * report pages from it and writes them as a PDF. Both ways meet at GatherForm, and a failure in
 * either returns before any PDF is written.
 */
#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/pdf_output.h"
#include "cli/qtx_session.h"
#include "session/record/report.h"

namespace tsl::cli {

void ReportOptions(CLI::App& command, Options& o) {
    command.add_option("--file", o.input, "from a saved .qtx file instead of the device");
    command.add_option("-o,--output", o.output, "the PDF file (- standard output)")->required();
}

// The configuration report as a PDF: from the device, or from a saved file
// without one.
int RunReport(const Options& o, std::ostream& out, std::ostream& err) {
    // Declared before the session so that it is destroyed after it: the session closes its event
    // loop while the line still exists.
    Connection connection;
    ConsoleSession s(o, err);
    std::string documentName = "untitled.qtx";
    if (o.input) {
        if (!s.controller.LoadDocument(InputPath(*o.input))) {
            if (o.json) {
                out << JsonLine(ErrorDocument("file", "cannot use " + *o.input));
            }
            return kExitFile;
        }
        s.controller.RefreshForm();
        documentName = IsStandardStream(o.input) ? "standard input" : *o.input;
    } else {
        // kExitOk is zero, so the branch is taken only on a failure, which open() has already
        // told.
        if (int status = connection.open(o, out, err)) {
            return status;
        }
        s.controller.Upload();
        s.run();
        if (const int status = s.outcome(o, out); status != kExitOk) {
            return status;
        }
    }
    s.controller.GatherForm();
    const auto runs = session::BuildReport(s.controller.model(), s.controller.pages(),
                                           s.controller.view(), documentName);
    return WritePdf(o, out, err, {{runs}, "QTX Configuration", "report", "Report written to"});
}

}  // namespace tsl::cli
