/*
 * Reads the configuration from the device, prints it as text or JSON and, if asked, saves it as an
 * image to a file or to standard output. The connection is opened before the session is built, and
 * UploadConfiguration has to succeed before the controller's model is printed or saved. A failing
 * step returns its status at once.
 */
#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "device/configuration_file.h"

namespace tsl::cli {

namespace {

void printConfiguration(const Options& o, session::SessionController& c, std::ostream& out) {
    const auto& m = c.model();
    // The summary and identity can carry text from the device, so control characters are replaced
    // before either output form uses them.
    const std::string summary = ConsoleUi::TerminalText(c.view().summary);
    const std::string identity = ConsoleUi::TerminalText(c.view().identity);
    if (o.json) {
        out << JsonLine(ConfigurationDocument(m, identity, summary));
    } else {
        out << identity << "\n";
        out << "Tag: " << Printable(m.tag) << "\n";
        out << "Descriptor: " << Printable(m.descriptor) << "\n";
        out << "Message: " << Printable(m.message) << "\n";
        out << summary;
    }
}

}  // namespace

void UploadOptions(CLI::App& command, Options& o) {
    command.add_option("-o,--output", o.output, "also save it as a .qtx file (- standard output)");
}

int RunUpload(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    ConsoleSession s(o, err);
    if (const int status = UploadConfiguration(
            o, out, err, s, "upload failed: the configuration was not read completely")) {
        return status;
    }
    // With -o - the configuration's bytes are the output; the text goes to standard error.
    printConfiguration(o, s.controller, IsStandardStream(o.output) ? err : out);
    if (IsStandardStream(o.output)) {
        // Same step as for a file below, so piped bytes and a saved image are built from the same
        // padded texts.
        s.controller.GatherForm();
        const auto image = device::WriteConfigurationImage(s.controller.model());
        if (!WriteToStandardOutput(out, image.data(), image.size())) {
            err << "ERROR: Unable to write to standard output\n";
            return kExitFile;
        }
    } else if (o.output) {
        // As File Save does: the form's texts are blank-padded into the model first.
        s.controller.GatherForm();
        const auto saved = device::SaveConfigurationFile(*o.output, s.controller.model());
        if (!saved.ok) {
            err << "ERROR: Unable to open file (" << *o.output << ": " << saved.cause << ")\n";
            // The configuration document is already on standard output by now, so a failed save
            // adds the error as a second JSON line.
            if (o.json) {
                out << JsonLine(ErrorDocument(
                    "file", "Unable to open file (" + *o.output + ": " + saved.cause + ")"));
            }
            return kExitFile;
        }
    }
    return kExitOk;
}

}  // namespace tsl::cli
