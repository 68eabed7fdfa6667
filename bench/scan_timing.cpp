// Times `qtx scan` of poll addresses 0 to 63 against qtx-sim with both
// directions of the wire paced at 1200 bit/s: a QTX at 0, another maker's
// device at 5, every other address silent. Beside the wall time it gives the
// link's own floor for the silent addresses (each request's ten bytes and
// then RT1, the quiet after which the line is anyone's) and what the two
// answering addresses cost on top of it.
// Run by hand, not a test:
//     build/bench/scan_timing [--runs N] build/cli/qtx build/sim/qtx-sim
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hart/bus_timing.h"
#include "sim/child_process.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFirst = 0;
constexpr int kLast = 63;
constexpr int kAnswering = 2;
constexpr std::size_t kShortRequestBytes = 10;  // five preambles and a command 0

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

std::size_t Lines(const fs::path& file) {
    std::ifstream in(file);
    std::size_t count = 0;
    for (std::string line; std::getline(in, line);) {
        count += line.rfind("address ", 0) == 0 ? 1 : 0;
    }
    return count;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int runs = 3;
    std::vector<std::string> programs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--runs" && i + 1 < args.size()) {
            runs = std::max(1, std::atoi(args[++i].c_str()));
        } else {
            programs.push_back(args[i]);
        }
    }
    if (programs.size() != 2) {
        std::fprintf(stderr, "usage: scan_timing [--runs N] PATH/TO/qtx PATH/TO/qtx-sim\n");
        return 1;
    }
    char pattern[] = "/tmp/qtx-scan-bench-XXXXXX";
    const fs::path dir = ::mkdtemp(pattern);
    const auto sim = tsl::sim::StartSimulatorProcess(
        {programs[1], "--real-timing", "--paced-master", "--multidrop", "5"}, dir);
    if (sim.devicePath.empty()) {
        tsl::sim::StopProcess(sim.pid);
        std::fprintf(stderr, "qtx-sim did not start\n");
        return 1;
    }
    std::vector<double> walls;
    int failures = 0;
    for (int r = 0; r < runs; ++r) {
        const std::vector<std::string> line{programs[0],    "--device",
                                            sim.devicePath, "scan",
                                            "--first",      std::to_string(kFirst),
                                            "--last",       std::to_string(kLast)};
        const auto start = std::chrono::steady_clock::now();
        const pid_t qtx = tsl::sim::SpawnWithOutputFiles(line, dir / "qtx.out", dir / "qtx.err");
        int status = 0;
        ::waitpid(qtx, &status, 0);
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
            Lines(dir / "qtx.out") != static_cast<std::size_t>(kAnswering)) {
            std::fprintf(stderr, "qtx scan failed or missed a device (see %s)\n",
                         (dir / "qtx.out").c_str());
            ++failures;
            break;
        }
        walls.push_back(wall);
    }
    tsl::sim::StopProcess(sim.pid);
    if (walls.empty()) {
        return 1;
    }
    const tsl::hart::BusTiming bus;
    const double silentFloor =
        std::chrono::duration<double>(
            *bus.SilentAddressWait(tsl::hart::LineKind::Serial, kShortRequestBytes))
            .count();
    const int silent = kLast - kFirst + 1 - kAnswering;
    const double wall = Median(walls);
    const auto [low, high] = std::minmax_element(walls.begin(), walls.end());
    std::printf("scan of %d to %d, both directions paced at 1200 bit/s, median of %zu runs\n",
                kFirst, kLast, walls.size());
    std::printf("%-10s %8s %8s %14s %14s %16s\n", "addresses", "wall s", "spread", "silent floor s",
                "per silent s", "answering two s");
    std::printf("%-10d %8.3f %8.3f %14.3f %14.3f %16.3f\n", kLast - kFirst + 1, wall, *high - *low,
                silent * silentFloor, silentFloor, wall - silent * silentFloor);
    std::printf(
        "silent floor: each silent address's request (10 bytes) and RT1 (33 characters), as\n"
        "primary master; answering two: the rest of the wall time, the QTX at 0 and the\n"
        "other maker's device at 5 identified twice and asked for their tags.\n");
    if (failures == 0) {
        fs::remove_all(dir);
    }
    return failures == 0 ? 0 : 1;
}
