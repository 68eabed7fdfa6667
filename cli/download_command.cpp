/*
 * Sends a .qtx file to the device and, with --verify, reads the configuration back and names the
 * fields that differ. RunDownload loads the file into the session's model, notes which values will
 * be rounded, opens the connection and runs one DownloadAndVerify operation that covers both
 * parts. The download's own end is judged first; only when that is kExitOk does TellVerification
 * look at the read-back, and its status then becomes the command's.
 */
#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "session/operations/download_and_verify.h"
#include "session/pages/rules.h"
#include "session/record/configuration_fields.h"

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

// Tells what the read-back after the download found; exit 6 when a field differs.
int TellVerification(const Options& o, std::ostream& out, std::ostream& err, ConsoleSession& s,
                     const session::DownloadAndVerify& download) {
    const auto& verification = download.verification();
    // No usable read-back is never taken for a match. The session's outcome is asked first, as it
    // may hold a more exact status; if that is kExitOk, the missing read-back is still reported as
    // NoResponse.
    if (!verification || !verification->readBack) {
        if (const int status = s.outcome(o, out); status != kExitOk) {
            return status;
        }
        return Failure(o, out, err, hart::OutcomeName(hart::OutcomeKind::NoResponse),
                       "verify failed: the configuration was not read back completely",
                       kExitNoResponse);
    }
    const auto& differences = verification->notTaken;
    if (o.json) {
        auto doc = Document("verify");
        doc["file"] = *o.input;
        doc["notTaken"] = DifferencesJson(differences, "sent", "device");
        out << JsonLine(doc);
    } else if (differences.empty()) {
        out << session::VerifiedText() << "\n";
    }
    // This loop stands outside the JSON branch, so the fields not taken are named on err in both
    // forms.
    for (const auto& d : differences) {
        err << Printable("qtx: the device did not take " + session::NotTakenText(d)) << "\n";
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
    // The pointer is kept here because the refusal, the download's end and the verification are
    // all asked of the operation after it has run.
    const auto download = std::make_shared<session::DownloadAndVerify>(s.controller, o.verify);
    s.runOperation(download);
    // Both conditions are needed: a refusal that did not come from the user goes on to the outcome
    // below.
    if (download->refused() && s.ui.refusedByUser()) {
        return Refused(o, out, err, "download");
    }
    const int status = s.outcome(o, out, download->downloadEnd());
    // In JSON form the rounded values travel in the download document instead, which is written
    // only on success.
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
        // With --json and --verify, out gets two lines: the download document, then the verify
        // document or an error.
        if (o.verify) {
            return TellVerification(o, out, err, s, *download);
        }
    }
    return status;
}

}  // namespace tsl::cli
