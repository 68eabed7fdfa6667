/*
 * Opens the line that the options name and closes it with its files. Connection::open first
 * settles on one link, tries the port, and opens the trace or capture file, returning a failure
 * status at the first step that fails. It then builds the transport, hangs the frame watchers on
 * it and activates it, in that order. The watchers hold pointers into the Connection and a
 * reference to the error stream, so the stream must outlive the Connection, and the destructor
 * ends the transport before it closes the files.
 */
#include <iostream>

#include "cli/qtx_session.h"
#include "cli/stored_settings.h"
#include "hart/pcapng_writer.h"
#include "link/link_factory.h"
#include "link/link_traits.h"
#include "qtx_version.h"
#include "session/monitor/frame_trace.h"
#include "sim/in_process.h"

// The line of qtx: which one the options name, its trace or capture, the
// frames' watchers, and their files closed at the end.
namespace tsl::cli {

namespace {

constexpr const char* kDemoPeer = "qtx-demo";

// May be called for every failed frame and again at closing: exchange gives the old value and sets
// the flag in one step, so just the first call prints.
void TellTraceLost(std::ostream& err, const std::string& path, const char* what) {
    // Once: the first lost frame is what the user needs to know.
    if (!TraceLost().exchange(true)) {
        err << "qtx: cannot write the " << what << " to " << path
            << ": the rest of the frames are not in it\n";
    }
}

}  // namespace

Connection::Connection() = default;

Connection::~Connection() {
    // The watchers write to m_capture and m_traceFile, so the transport must go first; otherwise a
    // late frame could be written to a closed file.
    m_transport.reset();
    // Buffered frames reach the disk only now; a full disk shows here.
    if (m_capture && !m_capture->close()) {
        TellTraceLost(*m_err, m_tracePath, "capture");
    }
    if (m_traceFile.is_open()) {
        // close flushes what is still buffered and sets the stream's fail bit if that does not
        // work, so the test has to come after it.
        m_traceFile.close();
        if (m_traceFile.fail()) {
            TellTraceLost(*m_err, m_tracePath, "trace");
        }
    }
}

// The transport is made after the last check that can fail, so a status other than kExitOk from
// here leaves no transport behind.
int Connection::open(const Options& o, std::ostream& out, std::ostream& err) {
    links::LinkDescription link;
    if (o.demo) {
        m_demo = sim::MakeDemoLine(kDemoPeer);
        if (o.command == "loopcheck" || (o.command == "batch" && o.loopCheckMeter)) {
            // The demonstration's loop has its meter on loopback, at the SCPI port.
            std::string error;
            // A failure here is told but does not end open: the simulated line is still set up,
            // without its meter.
            if (!m_demo->serveMeter(sim::kDemoMeterPort, error)) {
                err << "qtx: the demonstration's meter is not there: " << error << "\n";
            }
        }
        link.kind = links::LinkDescription::Kind::Sim;
        link.path = kDemoPeer;
    } else if (o.hartip) {
        const auto server = hartip::ParseEndpoint(*o.hartip, o.tcp);
        if (!server) {
            return Failure(o, out, err, "usage",
                           "--hartip " + *o.hartip + ": not HOST or HOST:PORT (port 1 to 65535)",
                           kExitUsage);
        }
        link.kind = links::LinkDescription::Kind::HartIp;
        link.server = *server;
    } else if (o.device) {
        link.kind = links::LinkDescription::Kind::Serial;
        link.path = *o.device;
    } else {
        // An explicit --port wins over the stored number, and a stored 0 means that none was
        // chosen.
        const int port = o.port ? *o.port : StoredCommPort();
        if (port == 0) {
            return Failure(o, out, err, "usage",
                           "no port chosen: use --port N, --device PATH, --hartip HOST or --demo",
                           kExitUsage);
        }
        // The command line admits 1 to 255, so --port 120 passes the parse and is stopped here, as
        // is a stored number above 99.
        if (port > 99) {
            return Failure(o, out, err, "usage",
                           "COM" + std::to_string(port) + " cannot be used: only COM1 to COM99",
                           kExitUsage);
        }
        link.port = port;
    }
    // A port that is missing or busy is told before anything else happens.
    const auto traits = links::TraitsOf(link);
    if (link.kind != links::LinkDescription::Kind::Sim && !traits.network) {
        // A device path sets no port number, so 1 stands in to form the name; the opener is made
        // from the link itself. COM numbers are at most 99 by now, so the cast to one byte loses
        // nothing.
        const auto number = static_cast<std::uint8_t>(link.port == 0 ? 1 : link.port);
        auto probe = links::OpenerFor(link)(hart::HartOverSerialComms::DevicePathFor(number));
        if (!probe.ok()) {
            return Failure(o, out, err, hart::OutcomeName(hart::OutcomeKind::PortUnavailable),
                           "cannot open the port: " + probe.error.text(), kExitNoResponse);
        }
        // Released at once, because the transport opens the same port itself later and would find
        // it busy.
        probe.port->close();
    }
    std::ostream* trace = nullptr;
    m_tracePath = o.traceFile.value_or("");
    // Set before either file is opened: the destructor dereferences m_err when it finds a capture
    // or an open trace file.
    m_err = &err;
    // The file's name picks the format: a capture name makes packets, any other name gets text
    // lines. --trace-file also wins over --trace, so the frames are not logged on standard error
    // as well.
    if (o.traceFile && hart::IsCaptureFileName(*o.traceFile)) {
        m_capture = std::make_unique<hart::PcapngWriter>();
        std::string cause;
        const std::string comment = links::CaptureComment(link, QtxVersionText("qtx"));
        if (!m_capture->open(*o.traceFile, comment, cause)) {
            return Failure(o, out, err, "file",
                           "cannot write the capture to " + *o.traceFile + ": " + cause, kExitFile);
        }
    } else if (o.traceFile) {
        m_traceFile.open(*o.traceFile, std::ios::out | std::ios::trunc);
        if (!m_traceFile) {
            return Failure(o, out, err, "file", "cannot write the trace to " + *o.traceFile,
                           kExitFile);
        }
        trace = &m_traceFile;
    } else if (o.trace) {
        trace = &err;
    }
    links::LinkSettings settings;
    settings.timing = LinkTiming(o);
    settings.openFailures = [&err, network = traits.network](const hart::PortOpenFailure& failed) {
        // The com port's texts do not fit a server; its own words do.
        if (network) {
            err << "Error: no HART-IP session: " << failed.cause.text() << "\n";
            return;
        }
        err << "Error: " << failed.message;
        if (failed.cause) {
            err << " (" << failed.cause.text() << ")";
        }
        err << "\n";
    };
    // Reports the change from good to failed. The caller reads ok() before the write, because
    // afterwards the earlier state is gone; if the capture was already failing, nothing is said.
    const auto captureFailed = [&err, path = o.traceFile.value_or("")](bool written, bool wasOk) {
        if (!written && wasOk) {
            TellTraceLost(err, path, "capture");
        }
    };
    // Must be set before MakeLink, which takes the settings by move. The frame watcher for
    // captures further down is left out for a network link, so an exchange is not recorded twice.
    if (m_capture && traits.network) {
        // Over the network the capture holds the messages themselves.
        settings.session.observer = [this, captureFailed](bool sent,
                                                          const std::vector<std::uint8_t>& bytes) {
            const bool wasOk = m_capture->ok();
            captureFailed(m_capture->writeMessage(
                              sent ? hart::FrameDirection::Sent : hart::FrameDirection::Received,
                              std::chrono::system_clock::now(), bytes),
                          wasOk);
        };
    }
    m_transport = links::MakeLink(link, std::move(settings));
    // Everything that watches the frames: the trace or the capture, and the
    // notice that the device is in burst mode.
    std::vector<hart::FrameObserver> observers;
    // Sent frames are passed over. With --quiet the watch still hears every received frame; just
    // the printing is dropped.
    observers.push_back(
        [&err, quiet = o.quiet, watch = m_burstWatch](hart::FrameDirection direction,
                                                      const std::vector<std::uint8_t>& bytes) {
            if (direction != hart::FrameDirection::Received) {
                return;
            }
            const auto notice = watch->Heard(bytes, std::chrono::steady_clock::now());
            if (notice && !quiet) {
                err << "qtx: " << *notice << std::endl;
            }
        });
    if (trace != nullptr) {
        // Trace lines carry the time since this moment from the steady clock, so a change of the
        // system time cannot make them jump. The captures use the system clock instead, as their
        // packets need a date.
        const auto start = std::chrono::steady_clock::now();
        observers.push_back(
            [trace, start, &err, toFile = trace == &m_traceFile, path = m_tracePath](
                hart::FrameDirection direction, const std::vector<std::uint8_t>& bytes) {
                const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - start);
                *trace << session::TraceLine(since, direction == hart::FrameDirection::Sent, bytes)
                       << std::endl;
                // std::endl has just flushed, so a full disk shows on this very frame. Failures of
                // standard error are not reported, since the notice would go to the same stream.
                if (toFile && !*trace) {
                    TellTraceLost(err, path, "trace");
                }
            });
    }
    if (m_capture && !traits.network) {
        observers.push_back([this, captureFailed](hart::FrameDirection direction,
                                                  const std::vector<std::uint8_t>& bytes) {
            const bool wasOk = m_capture->ok();
            captureFailed(m_capture->write(direction, std::chrono::system_clock::now(), bytes),
                          wasOk);
        });
    }
    if (!observers.empty()) {
        // One observer is set on the transport and passes each frame on in the order of the list:
        // the burst notice first, then the trace or the capture.
        m_transport->SetFrameObserver(
            [observers = std::move(observers)](hart::FrameDirection direction,
                                               const std::vector<std::uint8_t>& bytes) {
                for (const auto& observe : observers) {
                    observe(direction, bytes);
                }
            });
    }
    // Comes after the observer is set, so that frames exchanged from the start on are seen by it.
    m_transport->Activate();
    if (o.verbose) {
        err << "qtx: line: " << traits.lineName << "\n";
    }
    return kExitOk;
}

}  // namespace tsl::cli
