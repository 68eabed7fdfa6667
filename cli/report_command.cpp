#include <CLI/CLI.hpp>
#include <QGuiApplication>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "session/report.h"
#include "ui/report_drawing.h"

namespace tsl::cli {

void ReportOptions(CLI::App& command, Options& o) {
    command.add_option("--file", o.input, "from a saved .qtx file instead of the device");
    command.add_option("-o,--output", o.output, "the PDF file (- standard output)")->required();
}

// The configuration report as a PDF: from the device, or from a saved file
// without one.
int RunReport(const Options& o, std::ostream& out, std::ostream& err) {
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
    // Fonts and the PDF writer need a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "qtx";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    std::string cause;
    if (IsStandardStream(o.output)) {
        std::string bytes;
        if (!ui::RenderReportPdf({runs}, "QTX Configuration", bytes, cause) ||
            !WriteToStandardOutput(out, bytes.data(), bytes.size())) {
            err << "qtx: cannot write the report to standard output " << cause << "\n";
            return kExitFile;
        }
        return kExitOk;
    }
    if (!ui::WriteReportPdf(*o.output, runs, cause)) {
        return Failure(o, out, err, "file", "cannot write " + *o.output + ": " + cause, kExitFile);
    }
    if (o.json) {
        auto doc = Document("report");
        doc["file"] = *o.output;
        out << JsonLine(doc);
    } else {
        out << "Report written to " << *o.output << "\n";
    }
    return kExitOk;
}

}  // namespace tsl::cli
