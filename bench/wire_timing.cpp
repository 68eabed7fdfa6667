// Times qtx's operations against qtx-sim with both directions of the wire
// paced at 1200 bit/s (11 bits a character, a 20 ms carrier turnaround before
// every frame), and splits each wall time into wire, turnaround, the settle
// waits the protocol asks for and what is left: the program's own time.
//
// Two floors: the physical one (every byte both ways and every turnaround)
// and the protocol's own (that plus the settle after each command, and what
// of the 300 ms after an identification frame and of the receiver's 10 ms
// before each header byte read after it the wire does not cover).
// Run by hand, not a test:
//     build/bench/wire_timing [--fast] [--runs N] [OPERATION...] build/cli/qtx build/sim/qtx-sim
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "device/command_table.h"
#include "hart/timing.h"
#include "sim/child_process.h"

namespace fs = std::filesystem;

namespace {

constexpr double kCharacter = 11.0 / 1200.0;  // seconds
constexpr double kTurnaround = 0.020;

struct Frame {
    bool fromMaster = false;
    bool longFrame = false;
    int command = -1;
    std::size_t bytes = 0;
    // What the receiver reads a byte at a time after the first preamble:
    // the other preambles, delimiter, address, command and byte count.
    std::size_t headerBytes = 0;
};

// "<- FF FF 82 ..." (heard) and "-> ..." (sent) lines of the simulator's trace.
std::vector<Frame> ReadTrace(const fs::path& file, std::streamoff from) {
    std::ifstream trace(file);
    trace.seekg(from);
    std::vector<Frame> frames;
    for (std::string line; std::getline(trace, line);) {
        if (line.size() < 3 || (line.rfind("<- ", 0) != 0 && line.rfind("-> ", 0) != 0)) {
            continue;
        }
        Frame frame;
        frame.fromMaster = line[0] == '<';
        std::istringstream words(line.substr(3));
        std::vector<int> bytes;
        for (std::string word; words >> word;) {
            bytes.push_back(std::stoi(word, nullptr, 16));
        }
        frame.bytes = bytes.size();
        auto at = std::find_if(bytes.begin(), bytes.end(), [](int b) { return b != 0xFF; });
        if (at != bytes.end()) {
            frame.longFrame = (*at & 0x80) != 0;
            const auto command = (at - bytes.begin()) + (frame.longFrame ? 6 : 2);
            if (command < static_cast<long>(bytes.size())) {
                frame.command = bytes[static_cast<std::size_t>(command)];
            }
            const auto preambles = static_cast<std::size_t>(at - bytes.begin());
            frame.headerBytes =
                (preambles > 0 ? preambles - 1 : 0) + 1 + (frame.longFrame ? 5 : 1) + 2;
        }
        frames.push_back(frame);
    }
    return frames;
}

struct Split {
    std::size_t transactions = 0;  // master frames
    std::size_t bytes = 0;
    double wire = 0.0;
    double turnaround = 0.0;
    double settle = 0.0;
    double physical() const { return wire + turnaround; }
    double floor() const { return wire + turnaround + settle; }
};

// What the frames on the wire and the protocol's waits add up to.
Split Floors(const std::vector<Frame>& frames, const tsl::hart::Timing& timing) {
    Split split;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& frame = frames[i];
        split.bytes += frame.bytes;
        split.wire += static_cast<double>(frame.bytes) * kCharacter;
        split.turnaround += kTurnaround;
        if (!frame.fromMaster) {
            continue;
        }
        ++split.transactions;
        const bool identification = !frame.longFrame && frame.command == 0;
        if (identification) {
            // The wait after the frame runs while the frame and its answer are
            // on the wire. The answer is mostly in by its end, and the receiver
            // then takes its header a byte each 10 ms: what the two leave
            // beyond the wire counts.
            double exchange = kTurnaround + static_cast<double>(frame.bytes) * kCharacter;
            double waits = std::chrono::duration<double>(timing.identifySettle).count();
            if (i + 1 < frames.size() && !frames[i + 1].fromMaster) {
                const Frame& reply = frames[i + 1];
                exchange += kTurnaround + static_cast<double>(reply.bytes) * kCharacter;
                waits += static_cast<double>(reply.headerBytes) *
                         std::chrono::duration<double>(timing.headerByteDelay).count();
            }
            split.settle += std::max(0.0, waits - exchange);
            // A command of its own ends here when no long command 0 follows.
            const bool repeated = i + 2 < frames.size() && frames[i + 2].fromMaster &&
                                  frames[i + 2].longFrame && frames[i + 2].command == 0;
            if (repeated) {
                continue;
            }
        }
        const auto* row = tsl::device::FindCommand(static_cast<std::uint16_t>(frame.command));
        const bool write = row != nullptr && row->isWrite;
        split.settle +=
            std::chrono::duration<double>(write ? timing.settleAfterWrite : timing.settleAfterRead)
                .count();
    }
    return split;
}

struct Run {
    double wall = 0.0;
    double cpu = 0.0;
    Split split;
};

struct Operation {
    std::string name;
    std::vector<std::string> args;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    bool fast = false;
    int runs = 3;
    std::vector<std::string> chosen;
    std::vector<std::string> programs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--fast") {
            fast = true;
        } else if (args[i] == "--runs" && i + 1 < args.size()) {
            runs = std::max(1, std::atoi(args[++i].c_str()));
        } else if (args[i].find('/') != std::string::npos) {
            programs.push_back(args[i]);
        } else {
            chosen.push_back(args[i]);
        }
    }
    if (programs.size() != 2) {
        std::fprintf(stderr,
                     "usage: wire_timing [--fast] [--runs N] [identify|upload|download|"
                     "download-verify|table-download|table-upload|monitor...] PATH/TO/qtx "
                     "PATH/TO/qtx-sim\n");
        return 1;
    }
    char pattern[] = "/tmp/qtx-bench-XXXXXX";
    const fs::path dir = ::mkdtemp(pattern);
    const auto sim = tsl::sim::StartSimulatorProcess(
        {programs[1], "--real-timing", "--paced-master", "--trace"}, dir);
    if (sim.devicePath.empty()) {
        tsl::sim::StopProcess(sim.pid);
        std::fprintf(stderr, "qtx-sim did not start\n");
        return 1;
    }
    const std::string configuration = (dir / "plant.qtx").string();
    const std::string table = (dir / "curve.csv").string();
    const std::vector<Operation> operations{
        {"identify", {"identify"}},
        {"upload", {"upload"}},
        {"download", {"--yes", "download", configuration}},
        // Two operations in one session: the fast profile's second one
        // skips the long-frame identification.
        {"download-verify", {"--yes", "download", "--verify", configuration}},
        {"table-download", {"--yes", "table", "download", table}},
        {"table-upload", {"table", "upload", "-o", (dir / "read.csv").string()}},
        {"monitor", {"monitor", "--count", "10"}},
    };

    const auto runQtx = [&](const std::vector<std::string>& command, Run& run) {
        std::vector<std::string> line{programs[0], "--device", sim.devicePath};
        if (fast) {
            line.push_back("--fast");
        }
        line.insert(line.end(), command.begin(), command.end());
        const auto traceFrom = static_cast<std::streamoff>(fs::file_size(dir / "sim.err"));
        const auto start = std::chrono::steady_clock::now();
        const pid_t qtx = tsl::sim::SpawnWithOutputFiles(line, dir / "qtx.out", dir / "qtx.err");
        int status = 0;
        rusage usage{};
        ::wait4(qtx, &status, 0, &usage);
        run.wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        const tsl::hart::Timing timing =
            fast ? tsl::hart::FastProfile(tsl::hart::Timing{}) : tsl::hart::Timing{};
        run.split = Floors(ReadTrace(dir / "sim.err", traceFrom), timing);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    // The configuration a download writes back is the device's own; the
    // table is a full one of 128 points, which the table upload reads back.
    {
        std::ofstream points(table);
        for (int i = 0; i < 128; ++i) {
            points << i * 10 << "," << i * 100.0 / 127.0 << "\n";
        }
    }
    Run setup;
    if (!runQtx({"upload", "-o", configuration}, setup) ||
        !runQtx({"--yes", "table", "download", table}, setup)) {
        tsl::sim::StopProcess(sim.pid);
        std::fprintf(stderr, "qtx could not read the simulator's configuration\n");
        return 1;
    }

    std::printf("%s profile, both directions paced at 1200 bit/s, median of %d runs\n",
                fast ? "fast" : "default", runs);
    std::printf("%-15s %5s %6s %8s %8s %8s %8s %8s %8s %7s %7s %6s\n", "operation", "trans",
                "bytes", "wall s", "wire", "turn", "settle", "program", "spread", "xfloor", "xphys",
                "cpu%");
    int failures = 0;
    for (const Operation& operation : operations) {
        if (!chosen.empty() &&
            std::find(chosen.begin(), chosen.end(), operation.name) == chosen.end()) {
            continue;
        }
        std::vector<Run> done;
        for (int r = 0; r < runs; ++r) {
            Run run;
            if (!runQtx(operation.args, run)) {
                std::fprintf(stderr, "qtx %s failed (see %s)\n", operation.name.c_str(),
                             (dir / "qtx.err").c_str());
                ++failures;
                break;
            }
            done.push_back(run);
        }
        if (done.empty()) {
            continue;
        }
        std::vector<double> walls;
        // The CPU time of one run varies by tens of milliseconds on a virtual
        // machine; its median over the runs is the figure.
        std::vector<double> shares;
        for (const Run& run : done) {
            walls.push_back(run.wall);
            shares.push_back(100.0 * run.cpu / run.wall);
        }
        const double wall = Median(walls);
        const auto median = std::find_if(done.begin(), done.end(),
                                         [&](const Run& run) { return run.wall >= wall; });
        const Run& run = *median;
        const auto [low, high] = std::minmax_element(walls.begin(), walls.end());
        const Split& s = run.split;
        std::printf("%-15s %5zu %6zu %8.3f %8.3f %8.3f %8.3f %8.3f %8.3f %7.3f %7.3f %6.2f\n",
                    operation.name.c_str(), s.transactions, s.bytes, wall, s.wire, s.turnaround,
                    s.settle, wall - s.floor(), *high - *low, wall / s.floor(), wall / s.physical(),
                    Median(shares));
    }
    std::printf(
        "trans: master frames; wire: every byte both ways; turn: 20 ms before every frame;\n"
        "settle: the waits after each command, and what the wire leaves of the 300 ms after\n"
        "an identification frame and of the header read after it; program: the rest.\n"
        "xfloor: wall / (wire + turn + settle); xphys: wall / (wire + turn);\n"
        "spread: slowest minus fastest run; cpu%%: qtx's CPU time over its wall time, median.\n");
    tsl::sim::StopProcess(sim.pid);
    if (failures == 0) {
        fs::remove_all(dir);
    }
    return failures == 0 ? 0 : 1;
}
