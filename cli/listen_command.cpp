/*
 * Listens on a serial line and reports each frame it can decode, as text, JSON or CSV rows.
 * RunListen refuses HART-IP, prepares the CSV target, opens the connection and hands Listen a
 * callback that counts, times and prints every frame. The callback and the stop condition share
 * csvFailed, so a failed write ends the listening. After that, a lost port is reported first, then
 * a failed CSV, and otherwise the summary goes to err.
 */
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>

#include <CLI/CLI.hpp>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "session/devices/heard_frame.h"
#include "session/monitor/frame_trace.h"
#include "session/monitor/monitor_log.h"
#include "session/pages/texts.h"

namespace tsl::cli {

namespace {

using std::chrono::milliseconds;

std::string ValuesText(const session::MonitorSample& values) {
    std::string text;
    // Puts the comma only between parts, so any of the three values may be missing; with none the
    // result is an empty string.
    const auto add = [&text](const std::string& part) {
        text += (text.empty() ? "" : ", ") + part;
    };
    if (values.pv) {
        add("PV " + session::PlainNumber(*values.pv) +
            (values.pvUnit.empty() ? "" : " " + values.pvUnit));
    }
    if (values.loopCurrent) {
        add(session::PlainNumber(*values.loopCurrent) + " mA");
    }
    if (values.percentRange) {
        add(session::PlainNumber(*values.percentRange) + " %");
    }
    return text;
}

nlohmann::ordered_json FrameDocument(milliseconds since, const session::HeardFrame& frame,
                                     const std::vector<std::uint8_t>& bytes,
                                     const std::optional<session::MonitorSample>& values) {
    auto doc = Document("frame");
    doc["ms"] = since.count();
    doc["sender"] = session::HeardSender(frame);
    // Any kind other than Request and Reply is written as BACK.
    doc["type"] = frame.kind == session::HeardFrame::Kind::Request ? "STX"
                  : frame.kind == session::HeardFrame::Kind::Reply ? "ACK"
                                                                   : "BACK";
    doc["command"] = frame.command;
    doc["hex"] = session::HexText(bytes);
    // Values the frame does not carry leave their keys out instead of giving null.
    if (values) {
        if (values->pv) {
            doc["pv"] = *values->pv;
            doc["pvUnit"] = values->pvUnit;
        }
        if (values->loopCurrent) {
            doc["loopCurrent"] = *values->loopCurrent;
        }
        if (values->percentRange) {
            doc["percentRange"] = *values->percentRange;
        }
    }
    return doc;
}

}  // namespace

void ListenOptions(CLI::App& command, Options& o) {
    // Both limits matter to RunListen: 0.001 s is one whole millisecond, so the time never rounds
    // to zero, and 1.0e9 s is 1e18 ns, which fits a signed 64-bit count (about 9.2e18).
    command.add_option("--duration", o.duration, "stop after SECONDS (default: at Ctrl-C)")
        ->check(CLI::Range(0.001, 1.0e9));
    command.add_option("--csv", o.csv,
                       "write the values of the devices' frames (commands 1, 2, 3, 9) as the "
                       "monitor's CSV to FILE (- for standard output)");
}

// Follows the loop without sending a byte: every frame of every party, who
// sent it, and the values a device's frames carry.
int RunListen(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.hartip) {  // --link hartip:// sets it too
        return Failure(o, out, err, "usage",
                       "listening needs a serial line: a HART-IP gateway answers only what it "
                       "is asked",
                       kExitUsage);
    }
    std::ofstream csvFile;
    // Null means no CSV was asked for. Otherwise it points to out or to csvFile, which is declared
    // out here so that it stays open for the callback. The target is opened before the connection,
    // so a path that cannot be written ends the command early.
    std::ostream* csv = nullptr;
    if (o.csv) {
        if (*o.csv == "-") {
            csv = &out;
        } else {
            csvFile.open(*o.csv, std::ios::out | std::ios::trunc);
            if (!csvFile) {
                return Failure(o, out, err, "file",
                               "cannot write " + *o.csv + ": " + std::strerror(errno), kExitFile);
            }
            csv = &csvFile;
        }
        *csv << session::MonitorCsvHeader() << '\n' << std::flush;
    }
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    const auto start = std::chrono::steady_clock::now();
    // Seconds become whole milliseconds, 2.5 giving 2500. Without --duration the latest possible
    // time point stands for no limit.
    const auto until = o.duration ? start + milliseconds(std::llround(*o.duration * 1000.0))
                                  : std::chrono::steady_clock::time_point::max();
    const InterruptWatch interrupts;
    session::HeardTally heardFrom;
    bool csvFailed = false;
    const auto heard = [&](const std::vector<std::uint8_t>& bytes) {
        const auto frame = session::DecodeHeardFrame(bytes);
        // Bytes that do not decode are dropped here, before the tally, so the summary counts
        // decoded frames only.
        if (!frame) {
            return;
        }
        const auto since =
            std::chrono::duration_cast<milliseconds>(std::chrono::steady_clock::now() - start);
        heardFrom.add(*frame);
        auto values = session::HeardValues(*frame);
        // The sample gets its times here: time from the wall clock, for a reader to match with
        // other records, and elapsed from the steady clock, which a change of the system time does
        // not move.
        if (values) {
            values->time = std::chrono::system_clock::now();
            values->elapsed = since;
        }
        if (csv != nullptr && values && !csvFailed) {
            *csv << session::MonitorCsvRow(*values) << '\n' << std::flush;
            // The flush after each row makes a failed write show at once in the stream's state. No
            // further row is tried, and the stop condition given to Listen sees the flag.
            csvFailed = !*csv;
        }
        // When the CSV goes to standard output, nothing else may go there, or the rows would be
        // mixed with text or JSON. With a CSV file, both outputs are written.
        if (csv == &out) {
            return;
        }
        if (o.json) {
            out << JsonLine(FrameDocument(since, *frame, bytes, values)) << std::flush;
            return;
        }
        std::string line = session::Format("%8lld ms %-17s ", static_cast<long long>(since.count()),
                                           session::HeardSender(*frame).c_str()) +
                           session::DecodeFrame(bytes);
        if (values) {
            line += " | " + ValuesText(*values);
        }
        out << line << std::endl;
    };
    // Ends at the time limit, at an interrupt or after a failed CSV write, whichever comes first.
    const auto ended =
        connection.link().Listen(until, heard, [&] { return interrupts.happened() || csvFailed; });
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Only these two endings are failures of the line; any other goes on to the checks below.
    if (ended.kind == hart::OutcomeKind::PortUnavailable ||
        ended.kind == hart::OutcomeKind::PortGone) {
        return Failure(o, out, err, hart::OutcomeName(ended.kind), FailedText("listen", ended),
                       kExitNoResponse);
    }
    if (csvFailed) {
        return Failure(o, out, err, "file", "cannot write " + *o.csv + ": the disk is full?",
                       kExitFile);
    }
    if (!o.quiet) {
        err << session::Format(
                   "qtx: listened %.1f s: %d frames (primary %d, secondary %d, "
                   "device %d); nothing was sent.",
                   seconds, heardFrom.total(), heardFrom.primary.load(), heardFrom.secondary.load(),
                   heardFrom.device.load())
            << std::endl;
    }
    return kExitOk;
}

}  // namespace tsl::cli
