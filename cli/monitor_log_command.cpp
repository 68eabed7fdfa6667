/*
 * Logs samples at a fixed interval as CSV rows, text or JSON until a number of slots is used up,
 * the user stops it or something fails. RunMonitorLog turns the options into an interval and a
 * slot limit, opens the output, then the connection, and runs an IntervalLog on an event loop.
 * Each sample goes through a callback to LogOutput, whose false return ends the log. Afterwards
 * the causes are told in order: a device failure, a failed write, then a stop.
 */
#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iomanip>
#include <sstream>

#include "cli/cli_commands.h"
#include "cli/json_documents.h"
#include "cli/qtx_session.h"
#include "device/qtx_hart_helper.h"
#include "hart/command_runner.h"
#include "session/monitor/interval_log.h"
#include "session/pages/texts.h"

namespace tsl::cli {

namespace {

using std::chrono::milliseconds;

// The classic locale keeps the decimal point whatever the program's locale is: 1500 ms gives
// "1.5".
std::string Seconds(milliseconds span) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::fixed << std::setprecision(1) << static_cast<double>(span.count()) / 1000.0;
    return text.str();
}

// Rounded to the nearest millisecond, so 0.25 s gives 250 ms.
milliseconds FromSeconds(double seconds) {
    return milliseconds(static_cast<milliseconds::rep>(std::llround(seconds * 1000.0)));
}

// Where the rows go; a row that could not be written ends the log.
class LogOutput {
  public:
    // False with the cause when the file cannot be made.
    bool open(const Options& o, std::ostream& out, std::string& cause) {
        m_out = &out;
        m_json = o.json;
        // Without a CSV target m_csv stays null and the samples go to standard output alone, as
        // text or JSON.
        if (!o.csv) {
            return true;
        }
        if (*o.csv == "-") {
            m_csv = &out;
            return true;
        }
        m_file.open(*o.csv, std::ios::out | std::ios::trunc);
        if (!m_file) {
            cause = std::strerror(errno);
            return false;
        }
        m_csv = &m_file;
        return true;
    }

    // With no CSV there is nothing to head, and that counts as success.
    bool writeHeader() { return m_csv == nullptr || line(*m_csv, session::MonitorCsvHeader()); }

    bool write(const session::MonitorSample& sample) {
        if (m_csv != nullptr && !line(*m_csv, session::MonitorCsvRow(sample))) {
            return false;
        }
        // The CSV has taken standard output, so the text or JSON form is left out. With a CSV file
        // both are written, the file first.
        if (m_csv == m_out) {
            return true;
        }
        if (m_json) {
            *m_out << JsonLine(LogSampleDocument(sample)) << std::flush;
        } else {
            *m_out << session::MonitorTextLine(sample) << std::endl;
        }
        return true;
    }

  private:
    // Each row reaches the file at once: `tail -f` sees it, a kill loses at most one.
    static bool line(std::ostream& stream, const std::string& text) {
        // Cleared first, so an old error is not taken for the cause of this write.
        errno = 0;
        stream << text << '\n' << std::flush;
        return static_cast<bool>(stream);
    }

    std::ostream* m_out = nullptr;
    std::ostream* m_csv = nullptr;
    std::ofstream m_file;
    bool m_json = false;
};

}  // namespace

int RunMonitorLog(const Options& o, std::ostream& out, std::ostream& err) {
    device::QTXHartHelper model;
    model.searchAddress = static_cast<std::uint8_t>(o.address);
    // Has to be set before the shortest interval is worked out from it.
    model.timing = LinkTiming(o);
    const milliseconds interval = FromSeconds(o.interval.value_or(1.0));
    const milliseconds shortest = session::MinimumPollInterval(model.timing);
    // The option's range lets 0 through; what the wire allows depends on the timing, so it is
    // tested here.
    if (interval < shortest) {
        return Failure(o, out, err, "usage",
                       "an interval of " + Seconds(interval) +
                           " s is shorter than the wire allows: the shortest is " +
                           Seconds(shortest) + " s",
                       kExitUsage);
    }
    // Left empty, the log has no limit of its own.
    std::optional<std::uint64_t> slots;
    if (o.count > 0) {
        slots = static_cast<std::uint64_t>(o.count);
    }
    // A duration is counted in slots of the schedule, at least one, so a very short one still
    // polls. When a count is given too, the smaller wins: a count of 10 with 5 slots in the
    // duration gives 5.
    if (o.duration) {
        const session::PollSchedule schedule({}, interval);
        const auto within =
            std::max<std::uint64_t>(1, schedule.slotsWithin(FromSeconds(*o.duration)));
        slots = slots ? std::min(*slots, within) : within;
    }
    // A log that cannot be written is told before the line is touched.
    LogOutput output;
    std::string cause;
    if (!output.open(o, out, cause)) {
        return Failure(o, out, err, "file", "cannot write the log to " + *o.csv + ": " + cause,
                       kExitFile);
    }

    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    auto loop = std::make_shared<hart::EventLoop>();
    model.notifyWindow = loop;
    int writeErrno = 0;
    bool headerWritten = false;
    // Who answers is asked first; the header goes out with the first row.
    const auto log = std::make_shared<session::IntervalLog>(
        model, session::IntervalLog::Plan{interval, slots, true},
        [&](const session::MonitorSample& sample) {
            // The header is tried until it is written once, and a row follows only then. On a
            // failure errno is read at once, before another call can change it.
            if ((headerWritten || (headerWritten = output.writeHeader())) && output.write(sample)) {
                return true;
            }
            writeErrno = errno;
            return false;
        });
    const hart::Outcome ran = RunOperation(log, o, loop, err, {});
    loop->Close();
    const bool writeFailed = log->sinkRefused();
    const bool interrupted = ran.kind == hart::OutcomeKind::Stopped;
    // After a stop by the user, a failure in the log is not told as one; the message on the stop
    // below takes its place.
    if (const auto failure = log->Failure(); failure && !interrupted) {
        if (failure->kind == hart::OutcomeKind::WrongDevice) {
            return Failure(o, out, err, hart::OutcomeName(hart::OutcomeKind::WrongDevice),
                           "Error - device type: Device is not a Tessaline QTX (detected device: " +
                               session::DeviceTypeName(log->Device().deviceType) + ")",
                           kExitNotQtx);
        }
        return Failure(o, out, err, hart::OutcomeName(failure->kind),
                       FailedText("Monitoring", *failure), ExitStatusFor(*failure));
    }
    // A write is refused only by a CSV stream, so the CSV option is set whenever this is reached.
    // EIO stands in when the stream failed without setting errno.
    if (writeFailed) {
        return Failure(o, out, err, "file",
                       "cannot write the log to " + *o.csv + ": " +
                           std::strerror(writeErrno != 0 ? writeErrno : EIO),
                       kExitFile);
    }
    // Using up all slots is the normal end and gives kExitOk; only a stop from outside comes here.
    if (interrupted) {
        return Failure(o, out, err, hart::OutcomeName(hart::OutcomeKind::Stopped),
                       "Monitoring stopped after " + std::to_string(log->samples()) + " rows",
                       kExitRefused);
    }
    return kExitOk;
}

}  // namespace tsl::cli
