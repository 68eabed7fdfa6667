#include "cli/qtx_app.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>

#include <QGuiApplication>
#include "cabledock/cabledock.h"
#include "cli/console_ui.h"
#include "cli/stored_settings.h"
#include "device/configuration_file.h"
#include "hart/command_runner.h"
#include "hart/completion.h"
#include "hart/hart_over_serial_comms.h"
#include "serial/peer_registry.h"

#include "session/custom_table_file.h"
#include "session/report.h"
#include "session/session_controller.h"
#include "session/texts.h"
#include "sim/in_process.h"
#include "ui/report_drawing.h"

namespace tsl::cli {

const char* const kUsage =
    "usage: qtx [--port N | --device PATH | --demo] [--yes] [--json] [--trace] COMMAND ...\n"
    "  ports                        list the serial ports: COM number, display name, kind, "
    "availability\n"
    "  identify                     command 0; print the identity text\n"
    "  upload [-o FILE.qtx]         full upload; print the configuration summary; save the .qtx "
    "image with -o\n"
    "  download FILE.qtx            download the configuration from FILE\n"
    "  monitor [--count N]          upload, then print one line per poll: PV, loop current, "
    "percent\n"
    "  status                       read the additional status (command 48): hex line and texts\n"
    "  table upload -o FILE.csv     read the custom-curve table into a CSV file\n"
    "  table download FILE.csv      write the custom-curve table from a CSV file\n"
    "  cable get|hart|default|identify   the cable's settings through Cabledock\n"
    "  report [--file CONFIG.qtx] -o FILE.pdf   the configuration report as a PDF, from the "
    "device or a saved file\n";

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

struct Options {
    std::optional<int> port;
    std::optional<std::string> device;
    bool demo = false;
    bool yes = false;
    bool json = false;
    bool trace = false;
    std::vector<std::string> command;
};

std::string jsonString(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += session::Format("\\u%04x", c);
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    return out + "\"";
}

std::string hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    for (auto b : bytes) {
        text += session::Format("%02X ", b);
    }
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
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

bool parseInt(const std::string& text, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < 0 || parsed > 1000000) {
        return false;
    }
    value = static_cast<int>(parsed);
    return true;
}

// The line to the transmitter: a COM number, a device path or the built-in simulator.
class Connection {
  public:
    int open(const Options& o, std::ostream& err) {
        serial::PortOpener opener;
        std::uint8_t number = 1;
        if (o.demo) {
            m_demo = std::make_unique<sim::InProcessTransmitter>(
                kDemoPeer, std::make_shared<sim::Transmitter>());
            opener = [](const std::string&) { return serial::openPeer(kDemoPeer); };
        } else if (o.device) {
            const std::string path = *o.device;
            opener = [path](const std::string&) { return serial::openTermiosPort(path); };
        } else {
            int port = o.port.value_or(0);
            if (!o.port) {
                port = StoredCommPort();
            }
            if (port == 0) {
                err << "qtx: no port chosen: use --port N, --device PATH or --demo\n";
                return kExitUsage;
            }
            if (port > 99) {
                err << "qtx: COM" << port << " cannot be used: only COM1 to COM99\n";
                return kExitUsage;
            }
            number = static_cast<std::uint8_t>(port);
            opener = serial::databasePortOpener();
        }
        // A port that is missing or busy is told before anything else happens.
        if (!o.demo) {
            auto probe = opener(hart::HartOverSerialComms::DevicePathFor(number));
            if (!probe.ok()) {
                err << "qtx: cannot open the port: " << probe.error.text() << "\n";
                return kExitNoResponse;
            }
            probe.port->close();
        }
        m_transport = std::make_unique<hart::HartOverSerialComms>(
            opener, hart::Timing{}, [&err](const hart::PortOpenFailure& failure) {
                err << "Error: " << failure.message;
                if (failure.cause) {
                    err << " (" << failure.cause.text() << ")";
                }
                err << "\n";
            });
        if (o.trace) {
            m_transport->SetFrameObserver(
                [&err](hart::FrameDirection direction, const std::vector<std::uint8_t>& bytes) {
                    err << (direction == hart::FrameDirection::Sent ? "-> " : "<- ") << hex(bytes)
                        << "\n";
                });
        }
        m_transport->SetPort(number);
        m_transport->Activate();
        return kExitOk;
    }

    // Joins the line's worker before the line goes.
    ~Connection() { m_transport.reset(); }

  private:
    std::unique_ptr<sim::InProcessTransmitter> m_demo;
    std::unique_ptr<hart::HartOverSerialComms> m_transport;
};

// The session controller with the console interface and an event loop.
class ConsoleSession {
  public:
    ConsoleSession(std::ostream& err, bool yes) : ui(err, yes), controller(ui) {
        loop = std::make_shared<hart::EventLoop>([this](bool result, hart::HARTCommand* command) {
            controller.OnCommandComplete(result, command);
            if (command && result && onReply) {
                onReply(*command);
            }
        });
        controller.model().notifyWindow = loop;
        controller.InitialUpdate(false);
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

    // The exit status of how the activity ended.
    int outcome() const { return ExitStatusFor(controller.lastEnd().outcome); }

    ConsoleUi ui;
    session::SessionController controller;
    std::shared_ptr<hart::EventLoop> loop;
    std::function<void(const hart::HARTCommand&)> onReply;
};

// Said when the user answered a question no, so no activity started.
int refused(std::ostream& err, const char* what) {
    err << "qtx: " << what << " cancelled: nothing was changed\n";
    return kExitRefused;
}

int parseOptions(const std::vector<std::string>& args, Options& o, std::ostream& err) {
    std::size_t i = 0;
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (a.empty() || a[0] != '-') {
            break;
        }
        if (a == "--port" && i + 1 < args.size()) {
            int port = 0;
            if (!parseInt(args[++i], port) || port < 1 || port > 255) {
                err << "qtx: --port needs a COM number from 1 to 255\n";
                return kExitUsage;
            }
            o.port = port;
        } else if (a == "--device" && i + 1 < args.size()) {
            o.device = args[++i];
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--yes") {
            o.yes = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--trace") {
            o.trace = true;
        } else if (a == "--help" || a == "-h") {
            err << kUsage;
            return kExitUsage;
        } else {
            err << "qtx: unknown option " << a << "\n" << kUsage;
            return kExitUsage;
        }
    }
    if ((o.port ? 1 : 0) + (o.device ? 1 : 0) + (o.demo ? 1 : 0) > 1) {
        err << "qtx: choose one of --port, --device and --demo\n";
        return kExitUsage;
    }
    o.command.assign(args.begin() + static_cast<long>(i), args.end());
    if (o.command.empty()) {
        err << kUsage;
        return kExitUsage;
    }
    return kExitOk;
}

// --- commands ---

int ports(const Options& o, std::ostream& out) {
    std::vector<tsl_cabledock::details_t> list;
    tsl_cabledock::GetAllDetails(list, true);
    static const char* const kKinds[] = {"serial", "usb", "cable"};
    static const char* const kAvailability[] = {"untested", "free", "in use"};
    if (o.json) {
        out << "[";
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto& d = list[i];
            out << (i ? "," : "") << "{\"port\":" << int{d.port}
                << ",\"displayName\":" << jsonString(d.displayName)
                << ",\"kind\":" << jsonString(kKinds[d.kind % 3])
                << ",\"availability\":" << jsonString(kAvailability[d.availability % 3]) << "}";
        }
        out << "]\n";
    } else {
        for (const auto& d : list) {
            out << "COM" << int{d.port} << "\t" << d.displayName << "\t" << kKinds[d.kind % 3]
                << "\t" << kAvailability[d.availability % 3] << "\n";
        }
    }
    return kExitOk;
}

int identify(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    if (int status = connection.open(o, err)) {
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
        err << "qtx: identify failed: " << hart::Describe(outcome) << "\n";
        return ExitStatusFor(outcome);
    }
    const std::string identity = ConsoleUi::TerminalText(session::IdentityText(model));
    const bool qtx = model.manufacturerCode == 0x5F && model.deviceType == 4;
    if (o.json) {
        out << "{\"identity\":" << jsonString(identity)
            << ",\"manufacturer\":" << int{model.manufacturerCode}
            << ",\"deviceType\":" << int{model.deviceType} << ",\"deviceId\":" << model.deviceId
            << ",\"softwareRevision\":" << int{model.softwareRevision}
            << ",\"hardwareRevision\":" << int{model.hardwareRevision}
            << ",\"qtx\":" << (qtx ? "true" : "false") << "}\n";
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
    if (o.json) {
        out << "{\"identity\":" << jsonString(ConsoleUi::TerminalText(c.view().identity))
            << ",\"tag\":" << jsonString(printable(m.tag))
            << ",\"descriptor\":" << jsonString(printable(m.descriptor))
            << ",\"message\":" << jsonString(printable(m.message)) << ",\"date\":"
            << jsonString(session::Format("%d %s %d", m.dateDay,
                                          session::MonthAbbreviation(m.dateMonth).c_str(),
                                          m.dateYear + 1900))
            << ",\"measurementMode\":" << int{m.measurementMode}
            << ",\"upperRangeValue\":" << m.upperRangeValue
            << ",\"lowerRangeValue\":" << m.lowerRangeValue << ",\"damping\":" << m.damping
            << ",\"outputLower\":" << m.outputLower << ",\"outputUpper\":" << m.outputUpper
            << ",\"summary\":" << jsonString(summary) << "}\n";
    } else {
        out << ConsoleUi::TerminalText(c.view().identity) << "\n";
        out << "Tag: " << printable(m.tag) << "\n";
        out << "Descriptor: " << printable(m.descriptor) << "\n";
        out << "Message: " << printable(m.message) << "\n";
        out << summary;
    }
}

int upload(const Options& o, std::ostream& out, std::ostream& err) {
    std::optional<std::string> file;
    for (std::size_t i = 1; i < o.command.size(); ++i) {
        if (o.command[i] == "-o" && i + 1 < o.command.size()) {
            file = o.command[++i];
        } else {
            err << "qtx: upload takes only -o FILE.qtx\n";
            return kExitUsage;
        }
    }
    Connection connection;
    if (int status = connection.open(o, err)) {
        return status;
    }
    ConsoleSession s(err, o.yes);
    s.controller.Upload();
    s.run();
    if (const int status = s.outcome(); status != kExitOk) {
        return status;
    }
    if (!s.controller.configurationUploaded()) {
        err << "qtx: upload failed: the configuration was not read completely\n";
        return kExitNoResponse;
    }
    printConfiguration(o, s.controller, out);
    if (file) {
        // As File Save does: the form's texts are blank-padded into the model first.
        s.controller.GatherForm();
        const auto saved = device::SaveConfigurationFile(*file, s.controller.model());
        if (!saved.ok) {
            err << "ERROR: Unable to open file (" << *file << ": " << saved.cause << ")\n";
            return kExitFile;
        }
    }
    return kExitOk;
}

int download(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.command.size() != 2) {
        err << "qtx: download needs one FILE.qtx\n";
        return kExitUsage;
    }
    Connection connection;
    ConsoleSession s(err, o.yes);
    // The file is read before the line is touched.
    if (!s.controller.LoadDocument(o.command[1])) {
        return kExitFile;
    }
    if (int status = connection.open(o, err)) {
        return status;
    }
    s.controller.RefreshForm();
    s.controller.Download();
    if (s.controller.activity() == session::kIdle && s.ui.refusedByUser()) {
        return refused(err, "download");
    }
    s.run();
    const int status = s.outcome();
    if (status == kExitOk) {
        out << (o.json ? "{\"downloaded\":true}\n" : "Download complete.\n");
    }
    return status;
}

int monitor(const Options& o, std::ostream& out, std::ostream& err) {
    int count = 0;
    for (std::size_t i = 1; i < o.command.size(); ++i) {
        if (o.command[i] == "--count" && i + 1 < o.command.size() &&
            parseInt(o.command[i + 1], count) && count > 0) {
            ++i;
        } else {
            err << "qtx: monitor takes only --count N (N at least 1)\n";
            return kExitUsage;
        }
    }
    Connection connection;
    if (int status = connection.open(o, err)) {
        return status;
    }
    ConsoleSession s(err, o.yes);
    int polls = 0;
    bool countReached = false;
    s.onReply = [&](const hart::HARTCommand& reply) {
        if (reply.commandNumber != 2 || s.controller.activity() != session::kMonitor) {
            return;
        }
        const auto& v = s.controller.view();
        const std::string pv = ConsoleUi::TerminalText(v.pvText);
        if (o.json) {
            out << "{\"pv\":" << jsonString(pv) << ",\"current\":" << jsonString(v.currentText)
                << ",\"percent\":" << jsonString(v.percentText) << "}" << std::endl;
        } else {
            out << pv << "\t" << v.currentText << "\t" << v.percentText << std::endl;
        }
        if (count > 0 && ++polls >= count) {
            countReached = true;
            s.controller.Stop();
        }
    };
    s.controller.Monitor();
    s.run();
    // The count is the normal end; Ctrl-C or a failure tell their own.
    return countReached ? kExitOk : s.outcome();
}

int status(const Options& o, std::ostream& out, std::ostream& err) {
    Connection connection;
    if (int st = connection.open(o, err)) {
        return st;
    }
    ConsoleSession s(err, o.yes);
    s.controller.ReadAdditionalStatus();
    s.run();
    if (const int st = s.outcome(); st != kExitOk) {
        return st;
    }
    const auto& d = s.controller.statusDialog();
    if (o.json) {
        out << "{\"hex\":" << jsonString(d.hexLine)
            << ",\"text\":" << jsonString(ConsoleUi::TerminalText(d.text)) << "}\n";
    } else {
        out << d.hexLine << "\n" << ConsoleUi::TerminalText(d.text);
    }
    return kExitOk;
}

int table(const Options& o, std::ostream& out, std::ostream& err) {
    const auto& c = o.command;
    const bool isUpload = c.size() == 4 && c[1] == "upload" && c[2] == "-o";
    const bool isDownload = c.size() == 3 && c[1] == "download";
    if (!isUpload && !isDownload) {
        err << "qtx: use table upload -o FILE.csv or table download FILE.csv\n";
        return kExitUsage;
    }
    Connection connection;
    ConsoleSession s(err, o.yes);
    if (isDownload) {
        std::vector<session::Message> messages;
        auto& t = s.controller.tableDialog();
        const auto read = session::ReadTableCsv(c[2], t, messages);
        for (const auto& m : messages) {
            err << m.title << ": " << m.text << "\n";
        }
        if (!read.opened || read.defaulted) {
            err << "qtx: nothing was written to the device\n";
            return kExitFile;
        }
        if (auto invalid = session::ValidateTable(t)) {
            err << invalid->title << ": " << invalid->text << "\n";
            return kExitFile;
        }
        if (int st = connection.open(o, err)) {
            return st;
        }
        s.controller.TableDownload();
        if (s.controller.activity() == session::kIdle && s.ui.refusedByUser()) {
            return refused(err, "table download");
        }
        s.run();
        const int st = s.outcome();
        if (st == kExitOk) {
            out << (o.json ? session::Format("{\"points\":%d}\n", t.count)
                           : session::Format("Download complete. %d points\n", t.count));
        }
        return st;
    }
    if (int st = connection.open(o, err)) {
        return st;
    }
    s.controller.TableUpload();
    if (s.controller.activity() == session::kIdle && s.ui.refusedByUser()) {
        return refused(err, "table upload");
    }
    s.run();
    if (const int st = s.outcome(); st != kExitOk) {
        return st;
    }
    std::vector<session::Message> messages;
    if (!session::WriteTableCsv(c[3], s.controller.tableDialog(), messages)) {
        err << "ERROR: Unable to open file (" << c[3] << ")\n";
        return kExitFile;
    }
    const int points = s.controller.tableDialog().count;
    out << (o.json ? session::Format("{\"points\":%d}\n", points)
                   : session::Format("Upload complete. %d points\n", points));
    return kExitOk;
}

// The configuration report as a PDF: from the device, or from a saved file
// without one.
int report(const Options& o, std::ostream& out, std::ostream& err) {
    std::optional<std::string> pdf;
    std::optional<std::string> file;
    for (std::size_t i = 1; i < o.command.size(); ++i) {
        if (o.command[i] == "-o" && i + 1 < o.command.size()) {
            pdf = o.command[++i];
        } else if (o.command[i] == "--file" && i + 1 < o.command.size()) {
            file = o.command[++i];
        } else {
            pdf.reset();
            break;
        }
    }
    if (!pdf) {
        err << "qtx: use report [--file CONFIG.qtx] -o FILE.pdf\n";
        return kExitUsage;
    }
    Connection connection;
    ConsoleSession s(err, o.yes);
    std::string documentName = "untitled.qtx";
    if (file) {
        if (!s.controller.LoadDocument(*file)) {
            return kExitFile;
        }
        s.controller.RefreshForm();
        documentName = *file;
    } else {
        if (int status = connection.open(o, err)) {
            return status;
        }
        s.controller.Upload();
        s.run();
        if (const int status = s.outcome(); status != kExitOk) {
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
    if (!ui::WriteReportPdf(*pdf, runs, cause)) {
        err << "qtx: cannot write " << *pdf << ": " << cause << "\n";
        return kExitFile;
    }
    out << (o.json ? session::Format("{\"report\":%s}\n", jsonString(*pdf).c_str())
                   : "Report written to " + *pdf + "\n");
    return kExitOk;
}

int cable(const Options& o, std::ostream& out, std::ostream& err) {
    if (o.command.size() != 2) {
        err << "qtx: use cable get|hart|default|identify\n";
        return kExitUsage;
    }
    if (o.device || o.demo) {
        err << "qtx: the cable is reached by its COM number: use --port N\n";
        return kExitUsage;
    }
    const int port = o.port.value_or(StoredCommPort());
    if (port == 0) {
        err << "qtx: no port chosen: use --port N\n";
        return kExitUsage;
    }
    const auto number = static_cast<std::uint8_t>(port);
    tsl_cabledock::SetMessageNotifier([&](const std::string& text, tsl_cabledock::MessageIcon) {
        err << ConsoleUi::TerminalText(text) << "\n";
        if (!o.yes && ::isatty(STDIN_FILENO)) {
            std::string line;
            std::getline(std::cin, line);
        }
    });
    const std::string& what = o.command[1];
    if (what == "get") {
        tsl_cabledock::full_configuration_t full{};
        if (!tsl_cabledock::GetConfiguration(number, full)) {
            err << "qtx: the cable on COM" << port << " does not answer\n";
            return kExitNoResponse;
        }
        auto line = [](const tsl_cabledock::configuration_t& c) {
            return session::Format("interface mode %d, baud rate %d, parity %d", c.interfaceMode,
                                   c.baudRate, c.parity);
        };
        if (o.json) {
            auto obj = [](const tsl_cabledock::configuration_t& c) {
                return session::Format("{\"interfaceMode\":%d,\"baudRate\":%d,\"parity\":%d}",
                                       c.interfaceMode, c.baudRate, c.parity);
            };
            out << "{\"current\":" << obj(full.volatileConfiguration)
                << ",\"stored\":" << obj(full.nonVolatileConfiguration) << "}\n";
        } else {
            out << "Current: " << line(full.volatileConfiguration) << "\n";
            out << "Stored: " << line(full.nonVolatileConfiguration) << "\n";
        }
        return kExitOk;
    }
    if (what == "hart" || what == "default") {
        const bool ok = what == "hart"
                            ? tsl_cabledock::SetVolatileConfiguration(number, {3, -1, 111})
                            : tsl_cabledock::DefaultConfiguration(number);
        if (!ok) {
            err << "qtx: the cable on COM" << port << " does not answer\n";
            return kExitNoResponse;
        }
        return kExitOk;
    }
    if (what == "identify") {
        tsl_cabledock::IdentifyCable(number);
        return kExitOk;
    }
    err << "qtx: use cable get|hart|default|identify\n";
    return kExitUsage;
}

}  // namespace

int RunQtx(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options o;
    if (int status = parseOptions(args, o, err)) {
        return status;
    }
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigaction(SIGINT, &action, nullptr);

    const std::string& command = o.command[0];
    if (command == "ports" && o.command.size() == 1)
        return ports(o, out);
    if (command == "identify" && o.command.size() == 1)
        return identify(o, out, err);
    if (command == "upload")
        return upload(o, out, err);
    if (command == "download")
        return download(o, out, err);
    if (command == "monitor")
        return monitor(o, out, err);
    if (command == "status" && o.command.size() == 1)
        return status(o, out, err);
    if (command == "table")
        return table(o, out, err);
    if (command == "cable")
        return cable(o, out, err);
    if (command == "report")
        return report(o, out, err);
    err << "qtx: unknown command " << command << "\n" << kUsage;
    return kExitUsage;
}

}  // namespace tsl::cli
