#include "cli/qtx_app.h"

#include <signal.h>
#include <unistd.h>

#include <QGuiApplication>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include "cabledock/cabledock.h"
#include "cli/command_line.h"
#include "cli/console_ui.h"
#include "cli/frame_trace.h"
#include "cli/json_documents.h"
#include "cli/stored_settings.h"
#include "device/configuration_file.h"
#include "hart/command_runner.h"
#include "hart/completion.h"
#include "hart/link_factory.h"
#include "serial/port_database.h"
#include "serial/port_opener.h"
#include "session/custom_table_file.h"
#include "session/report.h"
#include "session/session_controller.h"
#include "session/texts.h"
#include "sim/in_process.h"
#include "ui/report_drawing.h"

namespace tsl::cli {

int ExitStatusFor(const hart::Outcome& outcome) {
    switch (outcome.kind) {
        case hart::OutcomeKind::Completed:
            return kExitOk;
        case hart::OutcomeKind::Stopped:
            return kExitRefused;
        case hart::OutcomeKind::WrongDevice:
            return kExitNotQtx;
        default:
            return kExitNoResponse;
    }
}

namespace {

using namespace std::chrono_literals;

constexpr const char* kDemoPeer = "qtx-demo";

std::atomic<bool> g_interrupted{false};

void onInterrupt(int) {
    g_interrupted = true;
}

// The line to the terminal for progress: only the real standard error, and
// only when it is one.
bool progressTerminal(const std::ostream& err) {
    return &err == &std::cerr && ::isatty(STDERR_FILENO) == 1;
}

// A failure: one line on standard error, and in --json mode a document on
// standard output too; the status goes back to the caller.
int failure(const Options& o, std::ostream& out, std::ostream& err, const std::string& outcome,
            const std::string& text, int status) {
    err << "qtx: " << text << "\n";
    if (o.json) {
        out << JsonLine(ErrorDocument(outcome, text)) << std::flush;
    }
    return status;
}

std::string printable(const std::string& text) {
    std::string spaced = text;
    for (char& c : spaced) {
        c = c == '\0' ? ' ' : c;
    }
    std::string out;
    for (char c : ConsoleUi::TerminalText(spaced)) {
        out.push_back(c == '\n' || c == '\t' ? ' ' : c);
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

// The line to the transmitter: a COM number, a device path or the built-in simulator.
class Connection {
  public:
    int open(const Options& o, std::ostream& out, std::ostream& err) {
        hart::LinkDescription link;
        if (o.demo) {
            m_demo = std::make_unique<sim::InProcessTransmitter>(
                kDemoPeer, std::make_shared<sim::Transmitter>());
            link.kind = hart::LinkDescription::Kind::Sim;
            link.path = kDemoPeer;
        } else if (o.device) {
            link.kind = hart::LinkDescription::Kind::Serial;
            link.path = *o.device;
        } else {
            const int port = o.port.value_or(StoredCommPort());
            if (port == 0) {
                return failure(o, out, err, "usage",
                               "no port chosen: use --port N, --device PATH or --demo", kExitUsage);
            }
            if (port > 99) {
                return failure(o, out, err, "usage",
                               "COM" + std::to_string(port) + " cannot be used: only COM1 to COM99",
                               kExitUsage);
            }
            link.port = port;
        }
        // A port that is missing or busy is told before anything else happens.
        if (!o.demo) {
            const auto number = static_cast<std::uint8_t>(link.port == 0 ? 1 : link.port);
            auto probe = hart::OpenerFor(link)(hart::HartOverSerialComms::DevicePathFor(number));
            if (!probe.ok()) {
                return failure(o, out, err, hart::OutcomeName(hart::OutcomeKind::PortUnavailable),
                               "cannot open the port: " + probe.error.text(), kExitNoResponse);
            }
            probe.port->close();
        }
        std::ostream* trace = nullptr;
        if (o.traceFile) {
            m_traceFile.open(*o.traceFile, std::ios::out | std::ios::trunc);
            if (!m_traceFile) {
                return failure(o, out, err, "file", "cannot write the trace to " + *o.traceFile,
                               kExitFile);
            }
            trace = &m_traceFile;
        } else if (o.trace) {
            trace = &err;
        }
        hart::LinkSettings settings;
        settings.openFailures = [&err](const hart::PortOpenFailure& failed) {
            err << "Error: " << failed.message;
            if (failed.cause) {
                err << " (" << failed.cause.text() << ")";
            }
            err << "\n";
        };
        m_transport = hart::MakeLink(link, std::move(settings));
        if (trace != nullptr) {
            const auto start = std::chrono::steady_clock::now();
            m_transport->SetFrameObserver([trace, start](hart::FrameDirection direction,
                                                         const std::vector<std::uint8_t>& bytes) {
                const auto since = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now() - start);
                *trace << TraceLine(since, direction == hart::FrameDirection::Sent, bytes)
                       << std::endl;
            });
        }
        m_transport->Activate();
        return kExitOk;
    }

    // Joins the line's worker before the line and the trace file go.
    ~Connection() { m_transport.reset(); }

  private:
    std::unique_ptr<sim::InProcessTransmitter> m_demo;
    std::ofstream m_traceFile;
    std::unique_ptr<hart::Link> m_transport;
};

// The session controller with the console interface and an event loop.
class ConsoleSession {
  public:
    ConsoleSession(const Options& o, std::ostream& err)
        : ui(err, o.yes, progressTerminal(err)), controller(ui) {
        loop = std::make_shared<hart::EventLoop>([this](bool result, hart::HARTCommand* command) {
            controller.OnCommandComplete(result, command);
            if (command && result && onReply) {
                onReply(*command);
            }
        });
        controller.model().notifyWindow = loop;
        controller.InitialUpdate(false);
        ui.setPointsSource([this] { return controller.tablePoints(); });
    }
    ~ConsoleSession() { loop->Close(); }

    // Runs until the activity ends. Ctrl-C stops it; so does an activity that
    // would wait for a user at a window (after a communication error), since
    // nobody here can answer it.
    void run() {
        loop->RunUntil(
            [&] {
                if (controller.activity() != session::kIdle &&
                    (g_interrupted || !controller.awaitingReply())) {
                    g_interrupted = false;
                    controller.Stop();
                }
                return controller.activity() == session::kIdle;
            },
            std::chrono::hours(24));
    }

    // The exit status of how the activity ended; a failure also becomes a
    // JSON document in --json mode (its line on standard error is out already).
    int outcome(const Options& o, std::ostream& out) const {
        const auto& end = controller.lastEnd();
        const int status = ExitStatusFor(end.outcome);
        if (status != kExitOk && o.json) {
            out << JsonLine(ErrorDocument(hart::OutcomeName(end.outcome.kind),
                                          ConsoleUi::TerminalText(end.text)))
                << std::flush;
        }
        return status;
    }

    ConsoleUi ui;
    session::SessionController controller;
    std::shared_ptr<hart::EventLoop> loop;
    std::function<void(const hart::HARTCommand&)> onReply;
};

// Said when the user answered a question no, so no activity started.
int refused(const Options& o, std::ostream& out, std::ostream& err, const std::string& what) {
    return failure(o, out, err, "refused", what + " cancelled: nothing was changed", kExitRefused);
}

// --- commands ---

std::string portState(int number, bool check) {
    if (!check) {
        return "not checked";
    }
    auto opened = serial::databasePortOpener()(
        hart::HartOverSerialComms::DevicePathFor(static_cast<std::uint8_t>(number)));
    if (opened.ok()) {
        opened.port->close();
        return "free";
    }
    switch (opened.error.kind) {
        case serial::ErrorKind::Busy:
            return "in use";
        case serial::ErrorKind::PermissionDenied:
            return "no permission";
        case serial::ErrorKind::Missing:
            return "missing";
        default:
            return opened.error.text();
    }
}

// Listing opens no port (that would raise other devices' modem lines);
// --check opens each one.
int ports(const Options& o, std::ostream& out) {
    std::vector<tsl_cabledock::details_t> list;
    tsl_cabledock::GetAllDetails(list, false);
    serial::PortDatabase database(serial::PortDatabase::defaultPath());
    (void)database.load();
    static const char* const kKinds[] = {"serial", "usb", "cable"};
    struct Row {
        int port;
        std::string name, kind, device, state;
        int kindCode;
    };
    std::vector<Row> rows;
    for (const auto& d : list) {
        const auto entry = database.find(d.port);
        std::string device = entry ? entry->target : std::string{};
        if (entry && entry->kind == serial::PortTargetKind::Peer) {
            device = "peer " + device;
        }
        rows.push_back({d.port, ConsoleUi::TerminalText(d.displayName), kKinds[d.kind % 3],
                        ConsoleUi::TerminalText(device), portState(d.port, o.check), d.kind});
    }
    if (o.json) {
        auto doc = Document("ports");
        doc["ports"] = nlohmann::ordered_json::array();
        for (const auto& r : rows) {
            doc["ports"].push_back({{"port", r.port},
                                    {"name", "COM" + std::to_string(r.port)},
                                    {"displayName", r.name},
                                    {"kind", Enumeration(r.kindCode, r.kind)},
                                    {"device", r.device},
                                    {"state", r.state}});
        }
        out << JsonLine(doc);
        return kExitOk;
    }
    std::size_t nameWidth = 12;
    std::size_t deviceWidth = 6;
    for (const auto& r : rows) {
        nameWidth = std::max(nameWidth, r.name.size());
        deviceWidth = std::max(deviceWidth, r.device.size());
    }
    auto line = [&](const std::string& com, const std::string& name, const std::string& kind,
                    const std::string& device, const std::string& state) {
        out << session::Format("%-6s %-*s %-6s %-*s %s\n", com.c_str(), static_cast<int>(nameWidth),
                               name.c_str(), kind.c_str(), static_cast<int>(deviceWidth),
                               device.c_str(), state.c_str());
    };
    line("PORT", "DISPLAY NAME", "KIND", "DEVICE", "STATE");
    for (const auto& r : rows) {
        line("COM" + std::to_string(r.port), r.name, r.kind, r.device, r.state);
    }
    return kExitOk;
}

int identify(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    device::QTXHartHelper model;
    bool done = false;
    hart::Outcome outcome = hart::Outcome::of(hart::OutcomeKind::NoResponse, 0, 0);
    auto loop = std::make_shared<hart::EventLoop>([&](bool result, hart::HARTCommand* command) {
        done = true;
        if (command != nullptr) {
            outcome = command->outcome;
        }
        if (result && command && command->commError == 0) {
            model.ApplyReply(*command);
        } else if (outcome.ok()) {
            outcome = hart::Outcome::of(hart::OutcomeKind::NoResponse, 0, 0);
        }
    });
    model.notifyWindow = loop;
    model.SendCommand(0);
    loop->RunUntil(
        [&] {
            if (g_interrupted && !done) {
                hart::StopActiveCommand();
                outcome = hart::Outcome::of(hart::OutcomeKind::Stopped);
                done = true;
            }
            return done;
        },
        std::chrono::minutes(1));
    loop->Close();
    if (!outcome.ok()) {
        return failure(o, out, err, hart::OutcomeName(outcome.kind),
                       "identify failed: " + hart::Describe(outcome), ExitStatusFor(outcome));
    }
    const std::string identity = ConsoleUi::TerminalText(session::IdentityText(model));
    const bool qtx = model.manufacturerCode == 0x5F && model.deviceType == 4;
    if (o.json) {
        out << JsonLine(IdentityDocument(model, identity));
    } else {
        out << identity << "\n";
    }
    if (!qtx) {
        err << "Error - device type: Device is not a Tessaline QTX\n\nDetected device:  "
            << session::DeviceTypeName(model.deviceType) << "\n";
        return kExitNotQtx;
    }
    return kExitOk;
}

void printConfiguration(const Options& o, session::SessionController& c, std::ostream& out) {
    const auto& m = c.model();
    const std::string summary = ConsoleUi::TerminalText(c.view().summary);
    const std::string identity = ConsoleUi::TerminalText(c.view().identity);
    if (o.json) {
        out << JsonLine(ConfigurationDocument(m, identity, summary));
    } else {
        out << identity << "\n";
        out << "Tag: " << printable(m.tag) << "\n";
        out << "Descriptor: " << printable(m.descriptor) << "\n";
        out << "Message: " << printable(m.message) << "\n";
        out << summary;
    }
}

int upload(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    ConsoleSession s(o, err);
    s.controller.Upload();
    s.run();
    if (const int status = s.outcome(o, out); status != kExitOk) {
        return status;
    }
    if (!s.controller.configurationUploaded()) {
        return failure(o, out, err, hart::OutcomeName(hart::OutcomeKind::NoResponse),
                       "upload failed: the configuration was not read completely", kExitNoResponse);
    }
    printConfiguration(o, s.controller, out);
    if (o.output) {
        // As File Save does: the form's texts are blank-padded into the model first.
        s.controller.GatherForm();
        const auto saved = device::SaveConfigurationFile(*o.output, s.controller.model());
        if (!saved.ok) {
            err << "ERROR: Unable to open file (" << *o.output << ": " << saved.cause << ")\n";
            if (o.json) {
                out << JsonLine(ErrorDocument(
                    "file", "Unable to open file (" + *o.output + ": " + saved.cause + ")"));
            }
            return kExitFile;
        }
    }
    return kExitOk;
}

int download(const Options& o, std::ostream& out, std::ostream& err) {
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
        return refused(o, out, err, "download");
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

int monitor(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    if (int status = connection.open(o, out, err)) {
        return status;
    }
    ConsoleSession s(o, err);
    int polls = 0;
    bool countReached = false;
    s.onReply = [&](const hart::HARTCommand& reply) {
        if (reply.commandNumber != 2 || s.controller.activity() != session::kMonitor) {
            return;
        }
        const auto& v = s.controller.view();
        if (o.json) {
            out << JsonLine(SampleDocument(s.controller.model())) << std::flush;
        } else {
            out << ConsoleUi::TerminalText(v.pvText) << "\t" << v.currentText << "\t"
                << v.percentText << std::endl;
        }
        if (o.count > 0 && ++polls >= o.count) {
            countReached = true;
            s.ui.expectStop();
            s.controller.Stop();
        }
    };
    s.controller.Monitor();
    s.run();
    // The count is the normal end; Ctrl-C or a failure tell their own.
    return countReached ? kExitOk : s.outcome(o, out);
}

int status(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    if (int st = connection.open(o, out, err)) {
        return st;
    }
    ConsoleSession s(o, err);
    s.controller.ReadAdditionalStatus();
    s.run();
    if (const int st = s.outcome(o, out); st != kExitOk) {
        return st;
    }
    const auto& d = s.controller.statusDialog();
    if (o.json) {
        auto doc = Document("status");
        doc["hex"] = d.hexLine;
        doc["text"] = ConsoleUi::TerminalText(d.text);
        out << JsonLine(doc);
    } else {
        out << d.hexLine << "\n" << ConsoleUi::TerminalText(d.text);
    }
    return kExitOk;
}

void printPoints(const Options& o, std::ostream& out, const char* done, int points,
                 const std::string& file) {
    if (o.json) {
        auto doc = Document("table");
        doc["file"] = file;
        doc["points"] = points;
        out << JsonLine(doc);
    } else {
        out << session::Format("%s complete. %d points\n", done, points);
    }
}

int table(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    ConsoleSession s(o, err);
    if (o.action == "download") {
        std::vector<session::Message> messages;
        auto& t = s.controller.tableDialog();
        const auto read = session::ReadTableCsv(*o.input, t, messages);
        for (const auto& m : messages) {
            err << m.title << ": " << m.text << "\n";
        }
        if (!read.opened || read.defaulted) {
            return failure(o, out, err, "file", "nothing was written to the device", kExitFile);
        }
        if (auto invalid = session::ValidateTable(t)) {
            return failure(o, out, err, "file", invalid->title + ": " + invalid->text, kExitFile);
        }
        if (int st = connection.open(o, out, err)) {
            return st;
        }
        s.controller.TableDownload();
        if (s.controller.activity() == session::kIdle && s.ui.refusedByUser()) {
            return refused(o, out, err, "table download");
        }
        s.run();
        const int st = s.outcome(o, out);
        if (st == kExitOk) {
            printPoints(o, out, "Download", t.count, *o.input);
        }
        return st;
    }
    if (int st = connection.open(o, out, err)) {
        return st;
    }
    // Reading the table changes nothing on the device: nothing to confirm.
    s.ui.answerYesTo("Upload configuration");
    s.controller.TableUpload();
    s.run();
    if (const int st = s.outcome(o, out); st != kExitOk) {
        return st;
    }
    std::vector<session::Message> messages;
    if (!session::WriteTableCsv(*o.output, s.controller.tableDialog(), messages)) {
        return failure(o, out, err, "file", "ERROR: Unable to open file (" + *o.output + ")",
                       kExitFile);
    }
    printPoints(o, out, "Upload", s.controller.tableDialog().count, *o.output);
    return kExitOk;
}

// The configuration report as a PDF: from the device, or from a saved file
// without one.
int report(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    ConsoleSession s(o, err);
    std::string documentName = "untitled.qtx";
    if (o.input) {
        if (!s.controller.LoadDocument(*o.input)) {
            if (o.json) {
                out << JsonLine(ErrorDocument("file", "cannot use " + *o.input));
            }
            return kExitFile;
        }
        s.controller.RefreshForm();
        documentName = *o.input;
    } else {
        if (int status = connection.open(o, out, err)) {
            return status;
        }
        s.controller.Upload();
        s.run();
        if (const int status = s.outcome(o, out); status != kExitOk) {
            return status;
        }
    }
    s.controller.GatherForm();
    const auto runs = session::BuildReport(s.controller.model(), s.controller.pages(),
                                           s.controller.view(), documentName);
    // Fonts and the PDF writer need a GUI application, never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    static int argc = 1;
    static char name[] = "qtx";
    static char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    std::string cause;
    if (!ui::WriteReportPdf(*o.output, runs, cause)) {
        return failure(o, out, err, "file", "cannot write " + *o.output + ": " + cause, kExitFile);
    }
    if (o.json) {
        auto doc = Document("report");
        doc["file"] = *o.output;
        out << JsonLine(doc);
    } else {
        out << "Report written to " << *o.output << "\n";
    }
    return kExitOk;
}

nlohmann::ordered_json cableSettings(const tsl_cabledock::configuration_t& c) {
    const char* mode = c.interfaceMode == 2 ? "r" : c.interfaceMode == 3 ? "t" : "a";
    const char* parity = c.parity == 101   ? "even"
                         : c.parity == 110 ? "none"
                         : c.parity == 111 ? "odd"
                                           : "unset";
    return {{"interfaceMode", Enumeration(c.interfaceMode, mode)},
            {"baudRate", c.baudRate == -1 ? nlohmann::ordered_json("default")
                                          : nlohmann::ordered_json(c.baudRate)},
            {"parity", Enumeration(c.parity, parity)}};
}

int cable(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.device || o.demo) {
        return failure(o, out, err, "usage", "the cable is reached by its COM number: use --port N",
                       kExitUsage);
    }
    const int port = o.port.value_or(StoredCommPort());
    if (port == 0) {
        return failure(o, out, err, "usage", "no port chosen: use --port N", kExitUsage);
    }
    const auto number = static_cast<std::uint8_t>(port);
    tsl_cabledock::SetMessageNotifier([&](const std::string& text, tsl_cabledock::MessageIcon) {
        err << ConsoleUi::TerminalText(text) << "\n";
        if (!o.yes && ::isatty(STDIN_FILENO)) {
            std::string line;
            std::getline(std::cin, line);
        }
    });
    const std::string silent = "no cable answers on COM" + std::to_string(port);
    const std::string noResponse = hart::OutcomeName(hart::OutcomeKind::NoResponse);
    if (o.action == "get") {
        tsl_cabledock::full_configuration_t full{};
        if (!tsl_cabledock::GetConfiguration(number, full)) {
            return failure(o, out, err, noResponse, silent, kExitNoResponse);
        }
        auto line = [](const tsl_cabledock::configuration_t& c) {
            return session::Format("interface mode %d, baud rate %d, parity %d", c.interfaceMode,
                                   c.baudRate, c.parity);
        };
        if (o.json) {
            auto doc = Document("cable");
            doc["port"] = port;
            doc["current"] = cableSettings(full.volatileConfiguration);
            doc["stored"] = cableSettings(full.nonVolatileConfiguration);
            out << JsonLine(doc);
        } else {
            out << "Current: " << line(full.volatileConfiguration) << "\n";
            out << "Stored: " << line(full.nonVolatileConfiguration) << "\n";
        }
        return kExitOk;
    }
    if (o.action == "hart" || o.action == "default") {
        const bool ok = o.action == "hart"
                            ? tsl_cabledock::SetVolatileConfiguration(number, {3, -1, 111})
                            : tsl_cabledock::DefaultConfiguration(number);
        if (!ok) {
            return failure(o, out, err, noResponse, silent, kExitNoResponse);
        }
        return kExitOk;
    }
    // Asking the user to watch a light is pointless when no cable answers.
    tsl_cabledock::full_configuration_t probe{};
    if (!tsl_cabledock::GetConfiguration(number, probe)) {
        return failure(o, out, err, noResponse, silent + ": there is no light to watch",
                       kExitNoResponse);
    }
    tsl_cabledock::IdentifyCable(number);
    return kExitOk;
}

}  // namespace

int RunQtx(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    if (const auto status = ParseCommandLine(args, o, out, err)) {
        return *status;
    }
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigaction(SIGINT, &action, nullptr);

    if (o.command == "ports")
        return ports(o, out);
    if (o.command == "identify")
        return identify(o, out, err);
    if (o.command == "upload")
        return upload(o, out, err);
    if (o.command == "download")
        return download(o, out, err);
    if (o.command == "monitor")
        return monitor(o, out, err);
    if (o.command == "status")
        return status(o, out, err);
    if (o.command == "table")
        return table(o, out, err);
    if (o.command == "cable")
        return cable(o, out, err);
    return report(o, out, err);
}

}  // namespace tsl::cli
