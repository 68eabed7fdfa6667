#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "session/configuration_fields.h"
#include "session/rules.h"

namespace tsl::cli {

void DownloadOptions(CLI::App& command, Options& o) {
    command.add_option("FILE", o.input, "the .qtx file (- standard input; needs --yes)")
        ->required();
    command.add_flag("--verify", o.verify,
                     "read the configuration back and name each field the device did not take");
}

namespace {

void TellRounded(std::ostream& err, const std::vector<session::FieldDifference>& rounded) {
    for (const auto& d : rounded) {
        err << Printable("qtx: " + d.key + ": the file's " + session::FieldText(d.left) +
                         " was sent as " + session::FieldText(d.right) +
                         ", what the device can hold")
            << "\n";
    }
}

// Reads the configuration back and names each field that differs from what
// was sent; exit 6 when one does.
int Verify(const Options& o, std::ostream& out, std::ostream& err, ConsoleSession& s) {
    const device::QTXHartHelper sent = s.controller.model();
    if (const int status = UploadConfiguration(
            o, out, err, s, "verify failed: the configuration was not read back completely")) {
        s.controller.record().notVerified(s.controller.lastEnd().text);
        return status;
    }
    const auto differences = session::CompareConfigurations(sent, s.controller.model());
    s.controller.record().verified(differences);
    if (o.json) {
        auto doc = Document("verify");
        doc["file"] = *o.input;
        doc["notTaken"] = DifferencesJson(differences, "sent", "device");
        out << JsonLine(doc);
    } else if (differences.empty()) {
        out << "Verified: the device holds every field sent.\n";
    }
    for (const auto& d : differences) {
        err << Printable("qtx: the device did not take " + d.key + ": sent " +
                         session::FieldText(d.left) + ", it holds " + session::FieldText(d.right))
            << "\n";
    }
    return differences.empty() ? kExitOk : kExitDiffer;
}

}  // namespace

int RunDownload(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    ConsoleSession s(o, err);
    // The file is read before the line is touched.
    if (!s.controller.LoadDocument(InputPath(*o.input))) {
        if (o.json) {
            out << JsonLine(ErrorDocument("file", "cannot use " + *o.input));
        }
        return kExitFile;
    }
    // A value the device cannot hold is sent as it can; the user hears of it.
    const auto rounded = session::SentInsteadOfPlanned(s.controller.model());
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
    if (!o.json) {
        TellRounded(err, rounded);
    }
    if (status == kExitOk) {
        if (o.json) {
            auto doc = Document("download");
            doc["file"] = *o.input;
            doc["complete"] = true;
            doc["rounded"] = DifferencesJson(rounded, "file", "sent");
            out << JsonLine(doc);
        } else {
            out << "Download complete.\n";
        }
        if (o.verify) {
            return Verify(o, out, err, s);
        }
    }
    return status;
}

}  // namespace tsl::cli
