// qtx-sim: a simulated QTX transmitter on a pseudo-terminal, or behind a HART-IP server.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include <CLI/CLI.hpp>
#include <optional>

#include "packaging/command_line_docs/bash_completion.h"
#include "packaging/command_line_docs/man_date.h"
#include "packaging/command_line_docs/man_page.h"
#include "qtx_version.h"
#include "serial/port_database.h"
#include "sim/foreign_device.h"
#include "sim/hartip_server.h"
#include "sim/meter_server.h"
#include "sim/other_master.h"
#include "sim/pseudo_terminal.h"
#include "sim/transmitter_server.h"

namespace {

using namespace tsl;

// The buffer holds two digits, a space and the terminator. The last space is taken off again, and
// an empty frame gives an empty string.
std::string hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char two[4];
    for (auto b : bytes) {
        std::snprintf(two, sizeof two, "%02X ", b);
        text += two;
    }
    if (!text.empty()) {
        text.pop_back();
    }
    return text;
}

// A hexadecimal option value, checked by HexNumber before it is read here.
std::optional<std::uint8_t> hexByte(const std::optional<std::string>& text) {
    // An option that was not given stays empty, so callers can tell it from a given 0.
    if (!text) {
        return std::nullopt;
    }
    return static_cast<std::uint8_t>(std::strtoul(text->c_str(), nullptr, 16));
}

// A CLI11 validator returns an empty string to accept the value and a message to refuse it. The
// limit is captured by value because the validator runs later, during the parse.
CLI::Validator HexNumber(unsigned long highest) {
    return CLI::Validator(
        [highest](std::string& text) -> std::string {
            char* end = nullptr;
            // strtoul sets errno on overflow but does not clear it on success, so an earlier error
            // would otherwise refuse a good number.
            errno = 0;
            const unsigned long value = std::strtoul(text.c_str(), &end, 16);
            // An end pointer still at the start means that no digits were read; one before the
            // terminator means trailing text, as in "5Fx".
            if (errno != 0 || end == text.c_str() || *end != '\0') {
                return "not a hexadecimal number: " + text;
            }
            if (value > highest) {
                return "out of range: " + text;
            }
            return {};
        },
        "HEX");
}

// Arrows are seen from the device: "<-" is a frame it received. The trace goes to standard error
// because standard output carries the path or address that a calling script reads.
void LogFrames(sim::FrameDirection direction, const std::vector<std::uint8_t>& bytes) {
    std::cerr << (direction == sim::FrameDirection::Received ? "<- " : "-> ") << hex(bytes)
              << std::endl;
}

// Waits for SIGINT, SIGTERM or SIGHUP; they are blocked before any thread starts.
sigset_t BlockStopSignals() {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    // Threads inherit the mask of the thread that creates them. Were a server thread started
    // before this, a stop signal could reach it with its default action and end the process before
    // the clean-up after sigwait.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    return stopSignals;
}

// A meter on the loop: `--meter [ADDR:]PORT`.
struct MeterWish {
    // Empty when no meter is wanted; StartMeter then succeeds without creating one.
    std::optional<std::string> where;
    double noiseMicroamps = 0.0;
    // Empty for a meter without a fault; the option's check admits just the three names that
    // StartMeter compares with.
    std::string fault;
};

// Starts the meter when one is asked for; false (told) when it cannot be.
bool StartMeter(const MeterWish& wish, const std::shared_ptr<sim::Transmitter>& transmitter,
                std::unique_ptr<sim::MeterServer>& meter) {
    if (!wish.where) {
        return true;
    }
    sim::MeterServerOptions options;
    const auto colon = wish.where->rfind(':');
    const std::string portText =
        colon == std::string::npos ? *wish.where : wish.where->substr(colon + 1);
    if (colon != std::string::npos) {
        options.address = wish.where->substr(0, colon);
    }
    char* end = nullptr;
    const unsigned long port = std::strtoul(portText.c_str(), &end, 10);
    // An empty text is refused on its own, since strtoul would read it as 0 without complaint.
    // Port 0 passes and lets the system choose; 70000 is refused.
    if (portText.empty() || *end != '\0' || port > 65535) {
        std::cerr << "qtx-sim: --meter: not a port: " << portText << "\n";
        return false;
    }
    options.port = static_cast<std::uint16_t>(port);
    options.noiseMicroamps = wish.noiseMicroamps;
    options.fault = wish.fault == "volts"      ? sim::MeterFault::Volts
                    : wish.fault == "overload" ? sim::MeterFault::Overload
                    : wish.fault == "silent"   ? sim::MeterFault::Silent
                                               : sim::MeterFault::None;
    // The callback holds its own shared pointer, so the transmitter lives at least as long as the
    // meter. It is called on the meter's thread, and its result is in milliamps, as MeterServer
    // expects.
    meter = std::make_unique<sim::MeterServer>(
        [transmitter] { return static_cast<double>(transmitter->trueLoopCurrent()); }, options);
    std::string error;
    if (!meter->start(error)) {
        std::cerr << "qtx-sim: " << error << "\n";
        return false;
    }
    // The port comes from the meter and not from the options, which may hold 0. endl flushes, so a
    // script reading through a pipe sees the line at once.
    std::cout << "meter " << options.address << ":" << meter->port() << std::endl;
    return true;
}

// Runs the HART-IP variant from start to stop signal, and its result is the exit code: 1 for a bad
// port text, 2 when a server cannot start, 0 after a stop signal.
int ServeHartIp(const std::string& where, const MeterWish& meterWish,
                const sim::TransmitterState& state, const sim::PvScript& script,
                const std::vector<std::shared_ptr<sim::Transmitter>>& others,
                const sim::Faults& faults, std::size_t preambles, bool trace) {
    sim::HartIpServerOptions options;
    // The last colon separates the port because an IPv6 address has colons of its own:
    // "[::1]:5094" splits into "[::1]" and "5094".
    const auto colon = where.rfind(':');
    const std::string portText = colon == std::string::npos ? where : where.substr(colon + 1);
    if (colon != std::string::npos) {
        options.address = where.substr(0, colon);
        // The brackets belong to the notation and not to the address, so "[::1]" is passed on as
        // "::1".
        if (options.address.size() > 2 && options.address.front() == '[') {
            options.address = options.address.substr(1, options.address.size() - 2);
        }
    }
    char* end = nullptr;
    const unsigned long port = std::strtoul(portText.c_str(), &end, 10);
    if (portText.empty() || *end != '\0' || port > 65535) {
        std::cerr << "qtx-sim: --hartip: not a port: " << portText << "\n";
        return 1;
    }
    options.port = static_cast<std::uint16_t>(port);

    // This must come before server.start() and StartMeter(), so that the threads they create
    // inherit the blocked signals.
    const sigset_t stopSignals = BlockStopSignals();
    auto transmitter = std::make_shared<sim::Transmitter>(state);
    transmitter->setScript(script);
    // The line is set up completely, with its devices, faults, preambles and log, before the
    // server gets it and starts.
    auto line = std::make_shared<sim::DeviceLine>(transmitter);
    for (const auto& other : others) {
        line->addDevice(other);
    }
    line->setFaults(faults);
    line->setPreambles(preambles);
    if (trace) {
        line->setFrameLog(LogFrames);
    }
    sim::HartIpServer server(line, options);
    std::string error;
    if (!server.start(error)) {
        std::cerr << "qtx-sim: " << error << "\n";
        return 2;
    }
    // A colon in the bare address marks IPv6, and the brackets go back on so that the printed port
    // stays distinguishable.
    const bool v6 = options.address.find(':') != std::string::npos;
    std::cout << (v6 ? "[" + options.address + "]" : options.address) << ":" << server.port()
              << std::endl;
    std::unique_ptr<sim::MeterServer> meter;
    if (!StartMeter(meterWish, transmitter, meter)) {
        return 2;
    }
    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
    return 0;
}

}  // namespace

// Options are bound directly to state, faults and script where the types match, and the others go
// through temporaries that are converted after the parse. Once the values are checked, control
// goes either to ServeHartIp or on to the pseudo-terminal, its link and port entry, the servers,
// the wait for a signal and the clean-up. Exit code 1 means a bad command line, 2 a resource that
// could not be had.
int main(int argc, char** argv) {
    sim::TransmitterState state;
    sim::Faults faults;
    std::string link;
    int registerAs = 0;
    bool trace = false;
    std::size_t preambles = 5;
    std::size_t extraPreambles = 0;
    // -1 stands for not given, because 0 is a count the user may ask for.
    int points = -1;
    unsigned int delay = 0;
    // Kept optional so that an option left out does not overwrite the default in TransmitterState
    // or Faults.
    std::optional<std::string> deviceId, manufacturer, commError, statusBits, foreignManufacturer;
    std::optional<int> deviceType, softwareRevision, foreignDeviceType;

    CLI::App app{
        "Serves a simulated QTX transmitter on a new pseudo-terminal and prints its path "
        "(with --hartip: its HART-IP address and port).",
        "qtx-sim"};
    app.set_version_flag("--version,-V", QtxVersionText("qtx-sim"));
    app.add_option("--link", link, "also make PATH a symbolic link to the pseudo-terminal");
    app.add_option("--register", registerAs,
                   "enter the pseudo-terminal as COM N in the port database")
        ->check(CLI::Range(1, 255));
    app.add_option("--device-id", deviceId, "24-bit device ID in hex (default A1B2)")
        ->check(HexNumber(0xFFFFFF));
    app.add_option("--manufacturer", manufacturer, "manufacturer code in hex (default 5F)")
        ->check(HexNumber(0xFF));
    app.add_option("--device-type", deviceType, "device type (default 4)")
        ->check(CLI::Range(0, 255));
    app.add_option("--software-revision", softwareRevision, "software revision (default 6)")
        ->check(CLI::Range(0, 255));
    app.add_option("--tag", state.tag, "tag (default QTX)");
    std::optional<int> pollAddress;
    app.add_option("--poll-address", pollAddress, "the poll address it answers at (default 0)")
        ->check(CLI::Range(0, 63));
    std::vector<int> multidrop;
    app.add_option("--multidrop", multidrop,
                   "put another device on the line at ADDR: the first another maker's HART 7 "
                   "device (universal commands only), the next ones QTX transmitters")
        ->check(CLI::Range(0, 63));
    std::optional<std::string> hartip;
    // The link and the port entry both point at a pseudo-terminal's path, which does not exist in
    // this mode.
    app.add_option("--hartip", hartip,
                   "serve over HART-IP (UDP and TCP) at [ADDR:]PORT instead of a pseudo-terminal; "
                   "ADDR is 127.0.0.1 unless told, PORT 0 picks a free one")
        ->excludes("--link")
        ->excludes("--register");
    app.add_option("--input", state.inputValue, "input value, Hz (default 500)");
    app.add_option("--noise", state.noiseAmplitude, "random noise amplitude on the input");
    app.add_option("--clamp-damping", state.dampingClamp,
                   "store at most SECONDS of damping but answer as if the value was taken")
        ->check(CLI::Range(0.0, 1.0e6));
    bool writeProtect = false;
    app.add_flag("--write-protect", writeProtect,
                 "every device on the line is write-protected: writes get response code 7");
    bool lock = false;
    app.add_flag("--lock", lock,
                 "the HART 7 devices on the line are locked by another master: writes get "
                 "response code 16");
    sim::PvScript script;
    std::optional<double> ramp, sine;
    std::vector<double> mute;
    app.add_option("--ramp", ramp, "raise the input by RATE Hz a second from the start")
        ->check(CLI::Range(-1.0e6, 1.0e6));
    // PvScript holds a single shape, so a ramp and a sine cannot be combined.
    app.add_option("--sine", sine, "swing the input by AMPLITUDE Hz around --input")
        ->check(CLI::Range(0.0, 1.0e6))
        ->excludes("--ramp");
    app.add_option("--period", script.period,
                   "seconds of one sine, or before a ramp starts again (default 60)")
        ->check(CLI::Range(0.001, 1.0e9));
    // The parse guarantees two values or none; their order is checked afterwards.
    app.add_option("--mute", mute, "answer nothing from FROM to UNTIL seconds after the start")
        ->expected(2)
        ->check(CLI::Range(0.0, 1.0e9));
    app.add_flag("--real-timing", faults.realTiming,
                 "send at the real 1200-baud pace with a modem turnaround");
    app.add_flag("--paced-master", faults.pacedMaster,
                 "take the master's frames at the 1200-baud pace too, after its turnaround");
    std::string burst;
    app.add_option("--burst", burst,
                   "burst mode on the serial line: send command CMD's answer unasked every "
                   "PERIOD seconds, as CMD:PERIOD (e.g. 3:0.33); commands 108 and 109 change it");
    std::string otherMaster;
    app.add_option("--other-master", otherMaster,
                   "another master on the serial line: as ROLE:PERIOD:CMD it asks the device for "
                   "command CMD every PERIOD seconds (e.g. primary:0.5:3)");
    std::string busLogPath;
    app.add_option("--bus-log", busLogPath,
                   "the line is a shared bus paced at 1200 baud both ways: write its collisions, "
                   "the other master's transactions and burst frames to FILE as JSON lines");
    app.add_option("--dac-offset", state.dacOffset,
                   "the output's zero error in mA: the loop carries this much more than the device "
                   "reports until its output is trimmed");
    app.add_option("--dac-gain", state.dacGain, "the output's gain error as a factor (default 1)");
    MeterWish meterWish;
    app.add_option("--meter", meterWish.where,
                   "serve a SCPI multimeter that reads the loop's true current at [ADDR:]PORT "
                   "(loopback unless ADDR; 0: a free port), printed as \"meter ADDR:PORT\"");
    app.add_option("--meter-noise", meterWish.noiseMicroamps,
                   "± this many µA of noise on each meter reading");
    app.add_option("--meter-fault", meterWish.fault,
                   "the meter reads volts, overloads or is silent")
        ->check(CLI::IsMember({"volts", "overload", "silent"}));
    app.add_flag("--no-reply", faults.noReply, "never answer");
    app.add_option("--comm-error", commError,
                   "answer with this communication-error status in hex (e.g. 88)")
        ->check(HexNumber(0xFF));
    app.add_flag("--busy", faults.busy, "answer every command with response code 32");
    app.add_option("--status-bits", statusBits,
                   "add these device status bits in hex (80 malfunction, 40 changed, 20 cold "
                   "start, 10 more status)")
        ->check(HexNumber(0xFF));
    app.add_option("--foreign-manufacturer", foreignManufacturer,
                   "report another manufacturer (hex)")
        ->check(HexNumber(0xFF));
    app.add_option("--foreign-device-type", foreignDeviceType, "report another device type")
        ->check(CLI::Range(0, 255));
    app.add_flag("--wrong-checksum", faults.wrongChecksum, "corrupt every reply's checksum");
    app.add_option("--extra-preambles", extraPreambles, "add N preambles to every reply")
        ->check(CLI::Range(std::size_t{0}, sim::kMaxPreambles));
    app.add_flag("--echo", faults.echoRequest,
                 "let the master hear its own frame before the reply");
    app.add_option("--delay", delay, "wait MS milliseconds before every reply")
        ->check(CLI::Range(0u, 600000u));
    app.add_flag("--wrong-command", faults.wrongCommand, "answer with the next command number");
    app.add_option("--points", points, "custom curve point count the device reports (0 to 255)")
        ->check(CLI::Range(0, 255));
    app.add_option("--preambles", preambles, "preambles before every reply (default 5)")
        ->check(CLI::Range(std::size_t{0}, sim::kMaxPreambles));
    app.add_flag("--trace", trace, "log every frame received and sent in hex on standard error");
    // For the build only: the completion and the man page are made from
    // these very options.
    if (argc == 2 && std::string_view(argv[1]) == "--bash-completion") {
        tsl::command_line_docs::WriteBashCompletion(app, "qtx-sim", std::cout);
        // The stream's state becomes the exit code, so a failed write also fails the build step
        // that called it.
        return std::cout ? 0 : 1;
    }
    if (argc == 4 && std::string_view(argv[1]) == "--man-page") {
        std::ifstream sections(argv[3]);
        std::ostringstream text;
        text << sections.rdbuf();
        tsl::command_line_docs::WriteManPage(
            app, "qtx-sim", argv[2], "qtx-configuration " QTX_VERSION,
            tsl::command_line_docs::ManDate(), text.str(), std::cout);
        // A sections file that could not be opened leaves its stream failed, which turns into exit
        // code 1 although a page was written.
        return sections && std::cout ? 0 : 1;
    }
    // CLI11 reports help and version requests as exceptions derived from ParseError, so their
    // handlers have to come before the general one; otherwise both would end as errors with code
    // 1.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::cout << QtxVersionText("qtx-sim") << "\n";
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "qtx-sim: " << e.what() << "\nRun 'qtx-sim --help' for the options.\n";
        return 1;
    }
    if (deviceId) {
        // HexNumber has already held the text to 24 bits, so the conversion needs no further
        // check.
        state.deviceId = static_cast<std::uint32_t>(std::strtoul(deviceId->c_str(), nullptr, 16));
    }
    if (manufacturer) {
        state.manufacturerCode = *hexByte(manufacturer);
    }
    // Stays empty without the option, which is different from a status of 0.
    faults.communicationError = hexByte(commError);
    faults.extraStatusBits = hexByte(statusBits).value_or(0);
    faults.foreignManufacturer = hexByte(foreignManufacturer);
    if (pollAddress) {
        state.pollingAddress = static_cast<std::uint8_t>(*pollAddress);
    }
    if (deviceType) {
        state.deviceType = static_cast<std::uint8_t>(*deviceType);
    }
    if (softwareRevision) {
        state.softwareRevision = static_cast<std::uint8_t>(*softwareRevision);
    }
    if (foreignDeviceType) {
        faults.foreignDeviceType = static_cast<std::uint8_t>(*foreignDeviceType);
    }
    if (points >= 0) {
        state.curvePointCount = static_cast<std::uint8_t>(points);
    }
    if (ramp) {
        script.shape = sim::PvScript::Shape::Ramp;
        script.rate = *ramp;
    }
    if (sine) {
        script.shape = sim::PvScript::Shape::Sine;
        script.amplitude = *sine;
    }
    if (mute.size() == 2) {
        // Equal times are refused too: "--mute 10 10" would be an empty window.
        if (mute[1] <= mute[0]) {
            std::cerr << "qtx-sim: --mute: UNTIL must be after FROM\n";
            return 1;
        }
        script.muteFrom = mute[0];
        script.muteUntil = mute[1];
    }
    if (writeProtect) {
        state.writeProtect = 1;
    }
    // The further devices copy state, so this has to follow the conversions above that fill it.
    std::vector<std::shared_ptr<sim::Transmitter>> others;
    for (std::size_t i = 0; i < multidrop.size(); ++i) {
        const auto address = static_cast<std::uint8_t>(multidrop[i]);
        // The count includes the entry itself, so more than 1 means a repeat: "--multidrop 5 5" is
        // refused, and so is an address equal to the main device's.
        const bool taken = address == state.pollingAddress ||
                           std::count(multidrop.begin(), multidrop.end(), multidrop[i]) > 1;
        if (taken) {
            std::cerr << "qtx-sim: --multidrop: two devices at address " << multidrop[i] << "\n";
            return 1;
        }
        // The first extra device starts from the foreign maker's state; the later ones are copies
        // of the main transmitter, with its input, noise and output errors.
        sim::TransmitterState other = i == 0 ? sim::ForeignDeviceState(address) : state;
        if (i > 0) {
            other.pollingAddress = address;
            // Copies need identities of their own on the shared line: with device ID A1B2, the
            // second extra device gets A1B3 and the third A1B4.
            other.deviceId = state.deviceId + static_cast<std::uint32_t>(i);
            other.tag = "QTX-" + std::to_string(multidrop[i]);
        }
        // Without the option the device keeps the protection its own state came with, instead of
        // being forced to 0.
        other.writeProtect = writeProtect ? 1 : other.writeProtect;
        other.locked = lock && other.universalRevision >= 7;
        others.push_back(std::make_shared<sim::Transmitter>(other));
    }
    if (!burst.empty()) {
        // CMD:PERIOD, read without the locale: a period is data.
        const auto colon = burst.find(':');
        int command = -1;
        double period = 0.0;
        const char* end = burst.data() + burst.size();
        // The colon is tested first because the pointer arithmetic after it needs a real position.
        // Each number must use up its whole field, so "3x:0.33" is refused.
        const bool read = colon != std::string::npos &&
                          std::from_chars(burst.data(), burst.data() + colon, command).ptr ==
                              burst.data() + colon &&
                          std::from_chars(burst.data() + colon + 1, end, period).ptr == end;
        // An empty field leaves -1 or 0.0 in place and fails here. The period's range is written
        // negated so that NaN, which from_chars accepts, fails as well.
        if (!read || command < 0 || command > 255 || !(period >= 0.05 && period <= 3600.0)) {
            std::cerr << "qtx-sim: --burst: expected CMD:PERIOD, a command 0 to 255 and 0.05 to "
                         "3600 seconds, e.g. 3:0.33\n";
            return 1;
        }
        // Set after the extra devices were copied from state, so the copies do not take over this
        // burst setting.
        state.burstCommand = static_cast<std::uint8_t>(command);
        state.burstModeControl = 1;
        // Whole milliseconds: 0.33 seconds becomes 330 ms.
        faults.burstPeriod = std::chrono::milliseconds(static_cast<long>(period * 1000.0));
    }
    std::optional<sim::OtherMasterScript> otherMasterScript;
    if (!otherMaster.empty()) {
        std::string error;
        otherMasterScript = sim::ParseOtherMaster(otherMaster, error);
        if (!otherMasterScript) {
            std::cerr << "qtx-sim: --other-master: " << error << "\n";
            return 1;
        }
    }
    // Declared before the server further down, whose log sink refers to it. Locals are destroyed
    // in reverse order, so the stream outlives the server.
    std::ofstream busLog;
    if (!busLogPath.empty()) {
        // Opened before the pseudo-terminal is created, so an unwritable path ends the program
        // before a link or port entry exists.
        busLog.open(busLogPath, std::ios::trunc);
        if (!busLog) {
            std::cerr << "qtx-sim: cannot write " << busLogPath << "\n";
            return 2;
        }
        faults.sharedBus = true;
    }
    faults.extraPreambles = extraPreambles;
    faults.replyDelay = std::chrono::milliseconds(delay);

    // From here on the two ways of serving part; what follows needs a pseudo-terminal.
    if (hartip) {
        return ServeHartIp(*hartip, meterWish, state, script, others, faults, preambles, trace);
    }

    std::string error;
    auto pty = sim::PseudoTerminal::create(error);
    if (!pty) {
        std::cerr << "qtx-sim: " << error << "\n";
        return 2;
    }
    if (!link.empty()) {
        std::error_code ec;
        // Takes away what stands at the path, such as a link from an earlier run. Its error is not
        // looked at: a missing file is fine, and if something remains, create_symlink fails and
        // reports it.
        std::filesystem::remove(link, ec);
        std::filesystem::create_symlink(pty->slavePath(), link, ec);
        if (ec) {
            std::cerr << "qtx-sim: cannot link " << link << ": " << ec.message() << "\n";
            return 2;
        }
    }
    serial::PortDatabase ports(serial::PortDatabase::defaultPath());
    if (registerAs > 0) {
        // The lock object lives until the end of the block, so loading, changing and saving happen
        // under it as one update.
        const auto updating = ports.lockForUpdate();
        if (auto loadError = ports.load()) {
            std::cerr << "qtx-sim: " << loadError.text() << "\n";
            return 2;
        }
        // The path can differ from run to run, so the entry is written at each registered start,
        // replacing what the number pointed to.
        ports.put({registerAs, serial::PortTargetKind::PseudoTerminal, pty->slavePath()});
        if (auto saveError = ports.save()) {
            std::cerr << "qtx-sim: " << saveError.text() << "\n";
            return 2;
        }
    }

    // Block the stop signals before any thread starts, then wait for one.
    const sigset_t stopSignals = BlockStopSignals();

    auto transmitter = std::make_shared<sim::Transmitter>(state);
    transmitter->setScript(script);
    // The master port can be taken once, and it goes straight to the server. The transmitter is
    // shared with the meter, which therefore reads the same device that the program configures.
    sim::TransmitterServer server(transmitter, pty->takeMasterPort());
    for (const auto& other : others) {
        server.addDevice(other);
    }
    server.setFaults(faults);
    server.setPreambles(preambles);
    server.setOtherMaster(otherMasterScript);
    if (busLog.is_open()) {
        // endl flushes after each line, so the log can be followed while the simulator runs.
        server.busLog().setSink(
            [&busLog](const std::string& line) { busLog << line << std::endl; });
    }
    if (trace) {
        server.setFrameLog(LogFrames);
    }
    // Printed once the server has its devices, faults and logs, so a script that waits for this
    // line finds the device set up. The meter's own line, if any, comes second.
    std::cout << pty->slavePath() << std::endl;
    std::unique_ptr<sim::MeterServer> meter;
    if (!StartMeter(meterWish, transmitter, meter)) {
        server.stop();
        return 2;
    }

    int received = 0;
    // Takes one of the blocked signals off the pending set; no handler runs, so the clean-up below
    // is ordinary code on the main thread.
    sigwait(&stopSignals, &received);
    server.stop();
    // Written after stop(), so that it closes the log once serving has ended.
    server.busLog().summary();

    if (registerAs > 0) {
        const auto updating = ports.lockForUpdate();
        // load() returns an error when it fails, hence the negation. The entry goes only if it
        // still names this run's terminal: another simulator may have registered the same number
        // since, and its entry must stay.
        if (!ports.load() &&
            ports.find(registerAs).value_or(serial::PortEntry{}).target == pty->slavePath()) {
            ports.remove(registerAs);
            (void)ports.save();
        }
    }
    if (!link.empty()) {
        std::error_code ec;
        // Best effort: the program is ending, so a link that is already gone is not reported.
        std::filesystem::remove(link, ec);
    }
    return 0;
}
