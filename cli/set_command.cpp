/*
 * Writes the fields named on the command line to one device, reads them back and reports any
 * difference. RunSet parses the settings, opens the connection, asks for confirmation and runs a
 * UniversalWrite, whose results then feed the commissioning record, the printed report and the
 * exit status. The record is made before any of the failure returns that follow the run, so that a
 * write cut short is recorded too. The report also comes before the status is decided, so a failed
 * write still shows what was sent.
 */
#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "hart/command_runner.h"
#include "qtx_version.h"
#include "session/devices/universal_write.h"
#include "session/record/record_keeper.h"

namespace tsl::cli {

void SetOptions(CLI::App& command, Options& o) {
    command
        .add_option("FIELD=VALUE", o.settings,
                    "the fields to write, by the names of info's document: tag, longTag, "
                    "descriptor, message, date, pollAddress, loopCurrentMode, pvUnits, rangeUnits, "
                    "upperRangeValue, lowerRangeValue, damping, transferFunction, "
                    "finalAssemblyNumber")
        ->required();
}

// Writes the fields to the device at the poll address with the universal and
// common-practice commands, reads them back and says what the device holds.
int RunSet(const Options& o, std::ostream& out, std::ostream& err) {
    session::UniversalSettings settings;
    std::string why;
    // Every value is checked before the line is touched: all go, or none.
    if (!session::ParseUniversalSettings(o.settings, settings, why)) {
        return Failure(o, out, err, "usage", "set: " + why, kExitUsage);
    }
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    ConsoleUi ui(err, o.yes, false);
    ui.setQuiet(o.quiet);
    // Any answer but Yes ends the command before the operation is created, so no write has been
    // sent at that point.
    if (ui.showMessage({"Set",
                        "Write " + std::to_string(o.settings.size()) +
                            (o.settings.size() == 1 ? " field" : " fields") +
                            " to the device at poll address " + std::to_string(o.address) + "?",
                        session::Icon::Exclamation, session::Buttons::YesNo}) !=
        session::Answer::Yes) {
        return Refused(o, out, err, "set");
    }
    auto loop = std::make_shared<hart::EventLoop>();
    const auto operation =
        std::make_shared<session::UniversalWrite>(static_cast<std::uint8_t>(o.address), settings);
    const auto ended = RunOperation(operation, o, loop, err);
    loop->Close();
    const auto& write = *operation;
    // What went out is recorded, whatever became of it afterwards.
    if (!write.writes().empty()) {
        session::RecordKeeper record;
        auto context = session::LocalRecordContext("qtx", QTX_VERSION);
        context.simulated = o.demo;
        record.enable(std::move(context));
        record.universalWritten(write.before(), session::UniversalWriteEntries(write, settings),
                                session::UniversalWriteOutcomeEntry(write));
        record.flush();
        // A record that cannot be written gives a warning and leaves the exit status alone,
        // because the device has been written to by then.
        if (const auto failure = record.takeFailure()) {
            err << "qtx: the commissioning record could not be written: " << *failure << "\n";
        }
    }
    if (!ended.ok()) {
        return Failure(o, out, err, hart::OutcomeName(ended.kind), FailedText("set", ended),
                       ExitStatusFor(ended));
    }
    // A refusal may have an outcome behind it, which then supplies the name and the status;
    // without one they are "refused" and kExitRefused.
    if (!write.refusal().empty()) {
        const auto failure = write.Failure();
        return Failure(o, out, err, failure ? hart::OutcomeName(failure->kind) : "refused",
                       write.refusal(), failure ? ExitStatusFor(*failure) : kExitRefused);
    }
    if (o.json) {
        auto doc = Document("set");
        doc["pollAddress"] = o.address;
        auto writes = nlohmann::ordered_json::array();
        for (const auto& w : write.writes()) {
            writes.push_back({{"command", w.command}, {"taken", w.outcome.ok()}, {"text", w.text}});
        }
        doc["writes"] = std::move(writes);
        auto held = nlohmann::ordered_json::array();
        for (const auto& h : write.heldOtherwise()) {
            held.push_back({{"field", h.key}, {"sent", h.sent}, {"held", h.held}});
        }
        doc["heldOtherwise"] = std::move(held);
        // Without a read-back the device is null in the document, and the check further down turns
        // that into a failure status.
        doc["device"] = write.after() ? UniversalDeviceDocument(*write.after()) : nullptr;
        doc["complete"] = write.complete();
        // No change elsewhere is given as null, not as an empty string, so a reader can test for
        // it directly.
        doc["changedElsewhere"] = write.changedElsewhere().empty()
                                      ? nlohmann::ordered_json(nullptr)
                                      : nlohmann::ordered_json(write.changedElsewhere());
        out << JsonLine(doc);
    } else {
        for (const auto& w : write.writes()) {
            // Text for the terminal goes through TerminalText first; the JSON document above takes
            // the same text unaltered.
            out << "command " << w.command << ": " << ConsoleUi::TerminalText(w.text) << "\n";
        }
        for (const auto& h : write.heldOtherwise()) {
            out << ConsoleUi::TerminalText(h.text()) << "\n";
        }
        if (write.complete()) {
            out << "Read back: the device holds every field sent.\n";
        }
    }
    // This is a warning on the error stream in both output forms and has no effect on the exit
    // status.
    if (!write.changedElsewhere().empty()) {
        err << "qtx: set: " << write.changedElsewhere() << "\n";
    }
    // The first write that was not taken decides the status, ahead of a missing read-back or a
    // difference in what the device holds.
    for (const auto& w : write.writes()) {
        if (!w.outcome.ok()) {
            err << "qtx: set: command " << w.command << ": " << ConsoleUi::TerminalText(w.text)
                << (write.unsent() > 0 ? "; the writes after it were not sent" : "") << "\n";
            return ExitStatusFor(w.outcome);
        }
    }
    if (!write.after()) {
        // If the operation names no failure of its own, the missing read-back is reported as
        // NoResponse.
        const auto failure =
            write.Failure().value_or(hart::Outcome::of(hart::OutcomeKind::NoResponse));
        return Failure(o, out, err, hart::OutcomeName(failure.kind),
                       "set: the device could not be read back: " + hart::Describe(failure),
                       ExitStatusFor(failure));
    }
    // Here every write was taken and the read-back succeeded, yet a single field held with another
    // value is enough for kExitDiffer.
    return write.heldOtherwise().empty() ? kExitOk : kExitDiffer;
}

}  // namespace tsl::cli
