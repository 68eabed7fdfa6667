/*
 * Checks a device's output current against a reference meter and tells the result as text, JSON,
 * CSV rows or a PDF certificate. RunLoopCheck first settles what needs no device (meter text,
 * points, CSV file), then opens the connection, asks for consent and hands a LoopCheck to
 * RunOperation, which reports back through a callback. When that returns, the results go out in a
 * fixed order: the record, the CSV rows, the certificate, then the failure or the summary. That
 * order lets a stopped or failed check keep the points it measured. ExitFor and OutcomeNameOf turn
 * the check's end into the exit status and the word that names a failure.
 */
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <locale>
#include <sstream>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/pdf_output.h"
#include "cli/qtx_session.h"
#include "meter/meter.h"
#include "session/monitor/monitor_log.h"
#include "session/operations/loop_check.h"
#include "session/operations/loop_check_certificate.h"
#include "session/operations/loop_check_report.h"

namespace tsl::cli {

namespace {

// A reading typed on the terminal, in mA; a decimal comma is read as a point.
std::optional<double> AskOnTerminal(const std::string& prompt, std::ostream& err) {
    if (!::isatty(STDIN_FILENO)) {
        return std::nullopt;  // nobody to type it
    }
    // A line that is no number is told and asked again; the end of the input leaves without a
    // value.
    for (;;) {
        err << "qtx: " << prompt << ": " << std::flush;
        std::string line;
        if (!std::getline(std::cin, line)) {
            return std::nullopt;
        }
        // from_chars takes a point only, whatever the locale, so "4,002" is read as 4.002. A text
        // such as "1,234.5" becomes "1.234.5" and is refused below, because parsing stops at the
        // second point.
        std::replace(line.begin(), line.end(), ',', '.');
        // from_chars skips no leading blanks, so they must go first. On a line of blanks only,
        // this erase empties it, and the next one gets npos + 1, which is 0, and erases nothing
        // more.
        line.erase(0, line.find_first_not_of(' '));
        line.erase(line.find_last_not_of(" \r") + 1);
        double value = 0.0;
        const auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), value);
        // The whole line has to be used up: "4.0 mA" parses as 4.0 but leaves " mA" behind, so it
        // is asked for again.
        if (!line.empty() && ec == std::errc() && end == line.data() + line.size()) {
            return value;
        }
        err << "qtx: \"" << line << "\" is not a current in mA\n";
    }
}

// The outcome matters only for a stopped or refused check, where a wrong device gets its own
// status; null there means a plain refusal. Communication and meter failures share the status
// after the switch. With no default, a compiler can warn when a new end is not handled.
int ExitFor(session::LoopCheckEnd end, const hart::Outcome* outcome) {
    switch (end) {
        case session::LoopCheckEnd::Passed:
            return kExitOk;
        case session::LoopCheckEnd::OutOfTolerance:
            return kExitOutOfTolerance;
        case session::LoopCheckEnd::Stopped:
        case session::LoopCheckEnd::Refused:
            return outcome != nullptr && outcome->kind == hart::OutcomeKind::WrongDevice
                       ? kExitNotQtx
                       : kExitRefused;
        case session::LoopCheckEnd::Communication:
        case session::LoopCheckEnd::Meter:
            break;
    }
    return kExitNoResponse;
}

// The word Failure is given for the check's end. A meter failure is told apart from a silent
// device here, though ExitFor gives both the same status.
const char* OutcomeNameOf(session::LoopCheckEnd end) {
    switch (end) {
        case session::LoopCheckEnd::Passed:
            return "completed";
        case session::LoopCheckEnd::OutOfTolerance:
            return "out-of-tolerance";
        case session::LoopCheckEnd::Stopped:
            return "stopped";
        case session::LoopCheckEnd::Refused:
            return "refused";
        case session::LoopCheckEnd::Meter:
            return "meter";
        case session::LoopCheckEnd::Communication:
            break;
    }
    return "no-response";
}

}  // namespace

void LoopCheckOptions(CLI::App& command, Options& o) {
    // Only the meter is required here. Its text is taken as it stands and parsed in RunLoopCheck,
    // which can tell the cause.
    command
        .add_option("--meter", o.meter,
                    "the reference meter: scpi:tcp://HOST[:PORT], usbtmc:/dev/usbtmcN, "
                    "sigrok:DRIVER:CONN or typed")
        ->required();
    command.add_option("--points", o.points,
                       "the points in % of the output span (default 0,25,50,75,100)");
    // CLI11 refuses a number outside its range while parsing, so the settle time turned into
    // milliseconds later is at most 600000.
    command.add_option("--tolerance", o.tolerance, "the tolerance in % of span (default 0.1)")
        ->check(CLI::Range(0.001, 10.0));
    command.add_option("--settle", o.settle, "seconds to wait at each point (default 3)")
        ->check(CLI::Range(0.0, 600.0));
    command.add_option("--readings", o.readings, "meter readings a point (default 3)")
        ->check(CLI::Range(1, 100));
    command.add_flag("--trim", o.trim,
                     "when the as-found check fails, trim the output with the meter's readings "
                     "and check again as left");
    command.add_option("--certificate", o.certificate, "write a calibration certificate (PDF)");
    command.add_option("--csv", o.csv, "one row per point to FILE, - for standard output");
}

// Steps that can fail without a device come before the connection, and the connection before the
// question, so a mistyped option ends the command before any current is driven. The status
// returned is the check's own unless writing one of the outputs fails.
int RunLoopCheck(const Options& o, std::ostream& out, std::ostream& err) {
    std::string why;
    const auto reference = meter::ParseMeterText(o.meter.value_or(""), why);
    if (!reference) {
        return Failure(o, out, err, "usage", "--meter: " + why, kExitUsage);
    }
    session::LoopCheckPlan plan;
    if (!session::ParsePoints(o.points, plan.points, why)) {
        return Failure(o, out, err, "usage", "--points: " + why, kExitUsage);
    }
    plan.tolerancePercent = o.tolerance;
    // Rounded to the nearest millisecond, not cut off: 2.5 s gives 2500 ms.
    plan.settle = std::chrono::milliseconds(std::llround(o.settle * 1000.0));
    plan.readings = o.readings;
    plan.trim = o.trim;
    // The stream lives at function level because csv may point to it until the rows are written
    // after the check. A null csv means that no rows were asked for.
    std::ofstream csvFile;
    std::ostream* csv = nullptr;
    if (o.csv) {
        if (*o.csv == "-") {
            csv = &out;
        } else {
            // Opened before the check, so a path that cannot be written is told before the loop is
            // touched. An existing file is emptied at this point, not when the rows are ready.
            csvFile.open(*o.csv, std::ios::trunc);
            if (!csvFile) {
                return Failure(o, out, err, "file",
                               "cannot write the points to " + *o.csv + ": " + std::strerror(errno),
                               kExitFile);
            }
            csv = &csvFile;
        }
    }

    // Declared before the session, so it is destroyed after it.
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    ConsoleSession s(o, err);
    // Before anything drives the current: the control room must know.
    if (s.ui.showMessage({"Loop Check", session::kLoopCheckWarning, session::Icon::Exclamation,
                          session::Buttons::YesNo}) != session::Answer::Yes) {
        return Refused(o, out, err, "loop check");
    }
    meter::Options meterOptions;
    meterOptions.ask = [&err](const std::string& prompt) { return AskOnTerminal(prompt, err); };
    // The meter's tasks are posted to the session's event loop. The loop is held weakly, so the
    // readings do not keep it alive; a task that comes after the loop is gone is dropped. The
    // locked pointer keeps the loop in being during Post.
    auto readings = std::make_shared<session::MeterReadings>(
        meter::MakeMeter(*reference, meterOptions),
        [loop = std::weak_ptr(s.loop)](std::function<void()> task) {
            if (const auto alive = loop.lock()) {
                alive->Post(std::move(task));
            }
        });
    auto check = std::make_shared<session::LoopCheck>(s.controller.model(), plan, readings);
    // Point lines go to standard error and are left out for quiet runs, JSON, and CSV on standard
    // output.
    const bool live = !o.quiet && !o.json && csv != &out;
    const auto ran = RunOperation(check, o, s.loop, err, [&] {
        // This test has to come before back() below, which needs a list that is not empty.
        if (!live || !check->pointAdded()) {
            return;
        }
        // Once there is an as-left result, the newest point is taken from it; until then from the
        // as-found one.
        const auto& result = check->asLeft() ? *check->asLeft() : check->asFound();
        const auto& p = result.points.back();
        err << "qtx: " << (check->asLeft() ? "as left" : "as found") << " at " << p.percent
            << " %: meter " << session::FixedNumber(p.measuredMa, 4) << " mA, device "
            << session::FixedNumber(p.deviceMa, 4) << " mA, " << (p.pass ? "pass" : "FAIL") << "\n";
    });
    // Done whichever way the operation ended, before its results are read.
    readings->cancel();
    // Stopped between steps: the runner let the current go with the stop request.
    const auto end =
        ran.kind == hart::OutcomeKind::Stopped ? session::LoopCheckEnd::Stopped : check->end();

    // Built once and used twice, for the record and for the JSON output, so both carry the same
    // fields.
    auto document =
        session::LoopCheckJson(*check, meter::KindName(reference->kind), reference->text);
    // A check that ended before its first point has measured nothing and leaves no calibration in
    // the record.
    if (!check->asFound().points.empty()) {
        s.controller.record().calibrated(check->device(), document);
    }
    // Flushed ahead of the outputs below, since several of them return early; a failure of the
    // record is told on each of those ways.
    s.controller.record().flush();
    s.controller.TellRecordFailure();

    // Written whatever the end was, so a stopped check keeps its rows. The header goes out even
    // when no row follows.
    if (csv != nullptr) {
        *csv << session::LoopCheckCsvHeader() << "\n";
        for (const auto& row : session::LoopCheckCsvRows(*check)) {
            *csv << row << "\n";
        }
        // Buffered rows may fail only when they are pushed out, for example on a full disk, so the
        // stream is tested after the flush.
        csv->flush();
        if (!*csv) {
            return Failure(o, out, err, "file", "cannot write the points to " + *o.csv, kExitFile);
        }
    }
    // Kept in a local variable because ExitFor gets a pointer into it; no failure becomes a null
    // pointer.
    const auto failure = check->Failure();
    const int status = ExitFor(end, failure ? &*failure : nullptr);
    // A certificate of what was measured; none when no point was.
    if (o.certificate && !check->asFound().points.empty()) {
        session::CertificateContext context;
        context.meterKind = meter::KindName(reference->kind);
        context.connection = reference->text;
        context.time = session::IsoUtcMillis(session::WallClock::now());
        context.simulated = o.demo;
        // WritePdf takes its target from the output option, so a copy of the options carries the
        // certificate's path there and the caller's options stay as they are.
        Options pdf = o;
        pdf.output = o.certificate;
        pdf.json = false;
        // Beside a JSON document the PDF's own line goes to standard error.
        if (int written =
                WritePdf(pdf, o.json ? err : out, err,
                         {session::LoopCheckCertificatePages(*check, context),
                          "Loop Calibration Certificate", "certificate", "Certificate written to"});
            written != kExitOk) {
            // A certificate that could not be written decides the exit status, even if the check
            // itself passed.
            return written;
        }
    }
    if (end == session::LoopCheckEnd::Stopped) {
        return Failure(o, out, err, "stopped",
                       "The loop check was stopped; the current was let go.", status);
    }
    // Being out of tolerance is a measured result, not a broken run, so it goes on to the JSON or
    // the tables and keeps its own status.
    if (!check->failureText().empty() && end != session::LoopCheckEnd::OutOfTolerance) {
        return Failure(o, out, err, OutcomeNameOf(end),
                       ConsoleUi::TerminalText(check->failureText()), status);
    }
    if (o.json) {
        // An ordered document keeps the order of insertion, so schema and kind stand ahead of the
        // check's own fields.
        nlohmann::ordered_json full{{"schema", 1}, {"kind", "loopcheck"}};
        for (auto& [key, value] : document.items()) {
            full[key] = value;
        }
        out << JsonLine(full) << std::flush;
        return status;
    }
    // With the CSV on standard output no table is mixed into the rows; the exit status alone then
    // tells pass from fail.
    if (csv != &out) {
        out << "Meter: " << check->meter().identity().text() << " (" << reference->text << ")\n";
        out << session::LoopCheckTable("As found", check->asFound());
        if (const auto& trim = check->trim()) {
            out << "Trim: zero read " << session::FixedNumber(trim->zeroReadingMa, 4)
                << " mA, gain read " << session::FixedNumber(trim->gainReadingMa, 4) << " mA\n";
        }
        if (const auto& left = check->asLeft()) {
            out << session::LoopCheckTable("As left", *left);
        }
        if (!check->failureText().empty()) {
            out << ConsoleUi::TerminalText(check->failureText()) << "\n";
        }
        // ExitFor gives kExitOk for a passed check only, so the status is enough to choose the
        // sentence.
        out << (status == kExitOk ? "Loop check passed." : "Loop check failed its tolerance.")
            << "\n";
    }
    return status;
}

}  // namespace tsl::cli
