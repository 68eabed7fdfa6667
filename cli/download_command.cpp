#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"

namespace tsl::cli {

void DownloadOptions(CLI::App& command, Options& o) {
    command.add_option("FILE", o.input, "the .qtx file")->required();
}

int RunDownload(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    ConsoleSession s(o, err);
    // The file is read before the line is touched.
    if (!s.controller.LoadDocument(*o.input)) {
        if (o.json) {
            out << JsonLine(ErrorDocument("file", "cannot use " + *o.input));
        }
        return kExitFile;
    }
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    s.controller.RefreshForm();
    s.controller.Download();
    if (s.controller.activity() == session::kIdle && s.ui.refusedByUser()) {
        return Refused(o, out, err, "download");
    }
    s.run();
    const int status = s.outcome(o, out);
    if (status == kExitOk) {
        if (o.json) {
            auto doc = Document("download");
            doc["file"] = *o.input;
            doc["complete"] = true;
            out << JsonLine(doc);
        } else {
            out << "Download complete.\n";
        }
    }
    return status;
}

}  // namespace tsl::cli
