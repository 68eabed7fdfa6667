/*
 * Compares a .qtx file with a second file, or with the configuration read from the device, and
 * reports the fields that differ. RunDiff loads FILE first, then either loads FILE2 into a model
 * of its own or opens the connection and uploads into a session's model. Both ways end in Tell,
 * which prints the result and picks the exit status. A step that fails returns its status at once,
 * so Tell runs only when both sides were read. The differences go to out, as text or as one JSON
 * line, and the remarks of the text form go to err.
 */
#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "device/configuration_file.h"
#include "session/pages/rules.h"
#include "session/record/configuration_fields.h"

namespace tsl::cli {

namespace {

// A file read into a fresh model, as File Open reads it; a failure is told.
std::optional<int> Load(const Options& o, std::ostream& out, std::ostream& err,
                        const std::string& path, device::QTXHartHelper& model) {
    const auto loaded = device::LoadConfigurationFile(InputPath(path), model);
    if (!loaded.ok) {
        return Failure(o, out, err, "file", "cannot use " + path + ": " + loaded.cause, kExitFile);
    }
    // An empty optional means success, so the callers' if asks whether a status is held, not
    // whether it is nonzero.
    return std::nullopt;
}

int Tell(const Options& o, std::ostream& out, std::ostream& err, const std::string& left,
         const std::string& right, std::vector<session::FieldDifference> differences,
         const std::vector<session::FieldDifference>& rounded = {}) {
    // Ignored fields leave before the printing and before the exit status is chosen: with date as
    // the only difference and --ignore date given, the list is empty and the result is kExitOk.
    // The list is taken by value, so the caller's is untouched; rounded is not filtered.
    std::erase_if(differences, [&o](const session::FieldDifference& d) {
        return std::find(o.ignore.begin(), o.ignore.end(), d.key) != o.ignore.end();
    });
    if (o.json) {
        auto doc = Document("diff");
        doc["left"] = left;
        doc["right"] = right;
        doc["differences"] = DifferencesJson(differences, "left", "right");
        doc["ignored"] = o.ignore;
        doc["rounded"] = DifferencesJson(rounded, "file", "sent");
        out << JsonLine(doc);
    } else {
        for (const auto& d : differences) {
            out << Printable(d.key + ": " + session::FieldText(d.left) + " -> " +
                             session::FieldText(d.right))
                << "\n";
            if (d.key == "date") {
                err << "qtx: a download stamps the day it writes as the date; --ignore date leaves "
                       "it out\n";
            }
        }
        for (const auto& d : rounded) {
            err << Printable("qtx: " + d.key + ": the file's " + session::FieldText(d.left) +
                             " would be sent as " + session::FieldText(d.right) +
                             ", what the device can hold")
                << "\n";
        }
    }
    // Rounded values are only told; they do not turn the status into kExitDiffer.
    return differences.empty() ? kExitOk : kExitDiffer;
}

}  // namespace

void DiffOptions(CLI::App& command, Options& o) {
    command.add_option("FILE", o.input, "the .qtx file the device (or FILE2) is compared with")
        ->required();
    command.add_option("FILE2", o.secondInput, "compare FILE with this file, no device");
    // The names --ignore accepts come from the field table itself, so a new field is accepted
    // without a change here and an unknown name is refused while the command line is parsed.
    std::vector<std::string> keys;
    for (const auto& field : session::ConfigurationFields()) {
        keys.emplace_back(field.key);
    }
    // The field names are those of the configuration document; the help
    // names the option's argument only, a line a terminal and a man page hold.
    command
        .add_option("--ignore", o.ignore,
                    "leave this field (a key of the configuration document) out; repeatable")
        ->check(CLI::IsMember(keys).description(""))
        ->type_name("FIELD");
}

int RunDiff(const Options& o, std::ostream& out, std::ostream& err) {
    device::QTXHartHelper fromFile;
    if (auto status = Load(o, out, err, *o.input, fromFile)) {
        return *status;
    }
    if (o.secondInput) {
        device::QTXHartHelper second;
        if (auto status = Load(o, out, err, *o.secondInput, second)) {
            return *status;
        }
        return Tell(o, out, err, *o.input, *o.secondInput,
                    session::CompareConfigurations(fromFile, second));
    }
    // The device through the upload chain: it reads and writes nothing.
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    ConsoleSession s(o, err);
    if (const int status = UploadConfiguration(
            o, out, err, s, "diff failed: the configuration was not read completely")) {
        return status;
    }
    // The device is the left side, so a text line reads from the device's value to the file's.
    // Rounding is worked out for the file alone, as its values are the ones a download would send.
    return Tell(o, out, err, "device", *o.input,
                session::CompareConfigurations(s.controller.model(), fromFile),
                session::SentInsteadOfPlanned(fromFile));
}

}  // namespace tsl::cli
