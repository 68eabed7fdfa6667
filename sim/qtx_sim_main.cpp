// qtx-sim: a simulated QTX transmitter on a pseudo-terminal.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "serial/port_database.h"
#include "sim/pseudo_terminal.h"
#include "sim/transmitter_server.h"

namespace {

using namespace tsl;

const char* kUsage =
    "usage: qtx-sim [options]\n"
    "Serves a simulated QTX transmitter on a new pseudo-terminal and prints its path.\n"
    "  --link PATH            also make PATH a symbolic link to the pseudo-terminal\n"
    "  --register N           enter the pseudo-terminal as COM N in the port database\n"
    "  --device-id HEX        24-bit device ID (default A1B2)\n"
    "  --manufacturer HEX     manufacturer code (default 5F)\n"
    "  --device-type N        device type (default 4)\n"
    "  --software-revision N  software revision (default 6)\n"
    "  --tag TEXT             tag (default QTX)\n"
    "  --input VALUE          input value, Hz (default 500)\n"
    "  --noise AMPLITUDE      random noise on the input\n"
    "  --real-timing          send at the real 1200-baud pace with a modem turnaround\n"
    "  --no-reply             never answer\n"
    "  --comm-error HEX       answer with this communication-error status (e.g. 88)\n"
    "  --busy                 answer every command with response code 32\n"
    "  --status-bits HEX      add these device status bits (80 malfunction, 40 changed,\n"
    "                         20 cold start, 10 more status)\n"
    "  --foreign-manufacturer HEX, --foreign-device-type N   report another identity\n"
    "  --wrong-checksum       corrupt every reply's checksum\n"
    "  --extra-preambles N    add N preambles to every reply\n"
    "  --echo                 let the master hear its own frame before the reply\n"
    "  --delay MS             wait before every reply\n"
    "  --wrong-command        answer with the next command number\n"
    "  --points N             custom curve point count the device reports (0 to 255)\n"
    "  --preambles N          preambles before every reply (default 5)\n"
    "  --trace                log every frame received and sent in hex on standard error\n";

bool parseNumber(const char* text, int base, unsigned long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtoul(text, &end, base);
    return errno == 0 && end != text && *end == '\0';
}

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

}  // namespace

int main(int argc, char** argv) {
    sim::TransmitterState state;
    sim::Faults faults;
    std::string link;
    int registerAs = 0;
    bool trace = false;
    std::size_t preambles = 5;

    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        auto value = [&](int base, unsigned long& out) {
            if (i + 1 >= argc || !parseNumber(argv[i + 1], base, out)) {
                std::cerr << "qtx-sim: " << option << " needs a number\n";
                std::exit(1);
            }
            ++i;
        };
        auto text = [&]() -> std::string {
            if (i + 1 >= argc) {
                std::cerr << "qtx-sim: " << option << " needs a value\n";
                std::exit(1);
            }
            return argv[++i];
        };
        unsigned long n = 0;
        if (option == "--help" || option == "-h") {
            std::cout << kUsage;
            return 0;
        } else if (option == "--link") {
            link = text();
        } else if (option == "--register") {
            value(10, n);
            registerAs = static_cast<int>(n);
        } else if (option == "--device-id") {
            value(16, n);
            state.deviceId = static_cast<std::uint32_t>(n & 0xFFFFFF);
        } else if (option == "--manufacturer") {
            value(16, n);
            state.manufacturerCode = static_cast<std::uint8_t>(n);
        } else if (option == "--device-type") {
            value(10, n);
            state.deviceType = static_cast<std::uint8_t>(n);
        } else if (option == "--software-revision") {
            value(10, n);
            state.softwareRevision = static_cast<std::uint8_t>(n);
        } else if (option == "--tag") {
            state.tag = text();
        } else if (option == "--input") {
            state.inputValue = std::strtof(text().c_str(), nullptr);
        } else if (option == "--noise") {
            state.noiseAmplitude = std::strtof(text().c_str(), nullptr);
        } else if (option == "--real-timing") {
            faults.realTiming = true;
        } else if (option == "--no-reply") {
            faults.noReply = true;
        } else if (option == "--comm-error") {
            value(16, n);
            faults.communicationError = static_cast<std::uint8_t>(n);
        } else if (option == "--busy") {
            faults.busy = true;
        } else if (option == "--status-bits") {
            value(16, n);
            faults.extraStatusBits = static_cast<std::uint8_t>(n);
        } else if (option == "--foreign-manufacturer") {
            value(16, n);
            faults.foreignManufacturer = static_cast<std::uint8_t>(n);
        } else if (option == "--foreign-device-type") {
            value(10, n);
            faults.foreignDeviceType = static_cast<std::uint8_t>(n);
        } else if (option == "--wrong-checksum") {
            faults.wrongChecksum = true;
        } else if (option == "--extra-preambles") {
            value(10, n);
            if (n > sim::kMaxPreambles) {
                std::cerr << "qtx-sim: --extra-preambles takes at most " << sim::kMaxPreambles
                          << "\n";
                return 1;
            }
            faults.extraPreambles = n;
        } else if (option == "--wrong-command") {
            faults.wrongCommand = true;
        } else if (option == "--points") {
            value(10, n);
            state.curvePointCount = static_cast<std::uint8_t>(std::min(n, 255UL));
        } else if (option == "--echo") {
            faults.echoRequest = true;
        } else if (option == "--delay") {
            value(10, n);
            faults.replyDelay = std::chrono::milliseconds(n);
        } else if (option == "--preambles") {
            value(10, n);
            if (n > sim::kMaxPreambles) {
                std::cerr << "qtx-sim: --preambles takes at most " << sim::kMaxPreambles << "\n";
                return 1;
            }
            preambles = n;
        } else if (option == "--trace") {
            trace = true;
        } else {
            std::cerr << "qtx-sim: unknown option " << option << "\n" << kUsage;
            return 1;
        }
    }

    std::string error;
    auto pty = sim::PseudoTerminal::create(error);
    if (!pty) {
        std::cerr << "qtx-sim: " << error << "\n";
        return 2;
    }
    if (!link.empty()) {
        std::error_code ec;
        std::filesystem::remove(link, ec);
        std::filesystem::create_symlink(pty->slavePath(), link, ec);
        if (ec) {
            std::cerr << "qtx-sim: cannot link " << link << ": " << ec.message() << "\n";
            return 2;
        }
    }
    serial::PortDatabase ports(serial::PortDatabase::defaultPath());
    if (registerAs > 0) {
        const auto updating = ports.lockForUpdate();
        if (auto loadError = ports.load()) {
            std::cerr << "qtx-sim: " << loadError.text() << "\n";
            return 2;
        }
        ports.put({registerAs, serial::PortTargetKind::PseudoTerminal, pty->slavePath()});
        if (auto saveError = ports.save()) {
            std::cerr << "qtx-sim: " << saveError.text() << "\n";
            return 2;
        }
    }

    // Block the stop signals before any thread starts, then wait for one.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    auto transmitter = std::make_shared<sim::Transmitter>(state);
    sim::TransmitterServer server(transmitter, pty->takeMasterPort());
    server.setFaults(faults);
    server.setPreambles(preambles);
    if (trace) {
        server.setFrameLog(
            [](sim::FrameDirection direction, const std::vector<std::uint8_t>& bytes) {
                std::cerr << (direction == sim::FrameDirection::Received ? "<- " : "-> ")
                          << hex(bytes) << std::endl;
            });
    }
    std::cout << pty->slavePath() << std::endl;

    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();

    if (registerAs > 0) {
        const auto updating = ports.lockForUpdate();
        if (!ports.load() &&
            ports.find(registerAs).value_or(serial::PortEntry{}).target == pty->slavePath()) {
            ports.remove(registerAs);
            (void)ports.save();
        }
    }
    if (!link.empty()) {
        std::error_code ec;
        std::filesystem::remove(link, ec);
    }
    return 0;
}
