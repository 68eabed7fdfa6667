// Logs qtx monitor --interval 1 --csv against qtx-sim pacing both directions at
// 1200 baud for a given time (ten minutes by default) and reports what a
// run of days depends on: CPU share, resident memory early and late, and
// how the rows keep to their schedule.
//   monitor_logging PATH/TO/qtx PATH/TO/qtx-sim [SECONDS]
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "sim/child_process.h"

namespace fs = std::filesystem;

namespace {

// The resident set of a process in KiB, or -1.
long ResidentKiB(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // Skips the six characters of the label; strtol passes over the padding and stops at
            // the unit, so "VmRSS:   5120 kB" gives 5120.
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    // Reached when the status file can't be opened or has no VmRSS line, as for a process that has
    // exited but is not yet reaped.
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: monitor_logging PATH/TO/qtx PATH/TO/qtx-sim [SECONDS]\n");
        return 1;
    }
    // atoi gives 0 for text that is not a number, so such an argument is turned away by the
    // minimum below.
    const int seconds = argc == 4 ? std::atoi(argv[3]) : 600;
    if (seconds < 10) {
        std::fprintf(stderr, "monitor_logging: run for 10 seconds at least\n");
        return 1;
    }
    // mkdtemp writes the chosen name over the X's, so this must be a writable array.
    char pattern[] = "/tmp/qtx-bench-XXXXXX";
    const fs::path dir = ::mkdtemp(pattern);
    const auto sim = tsl::sim::StartSimulatorProcess(
        {argv[2], "--real-timing", "--paced-master", "--sine", "100", "--period", "60"}, dir);
    if (sim.devicePath.empty()) {
        tsl::sim::StopProcess(sim.pid);
        std::fprintf(stderr, "qtx-sim did not start\n");
        return 1;
    }
    const fs::path csv = dir / "log.csv";
    const auto start = std::chrono::steady_clock::now();
    const pid_t qtx = tsl::sim::SpawnWithOutputFiles(
        {argv[1], "--device", sim.devicePath, "monitor", "--interval", "1", "--duration",
         std::to_string(seconds), "--csv", csv.string()},
        dir / "qtx.out", dir / "qtx.err");

    // The resident set once a minute (and after the first ten seconds).
    std::vector<std::pair<int, long>> resident;
    int status = 0;
    rusage usage{};
    for (int second = 1;; ++second) {
        // Waking at start plus a whole number of seconds keeps the loop's own work from adding up
        // over a long run.
        std::this_thread::sleep_until(start + std::chrono::seconds(second));
        // WNOHANG returns 0 while qtx still runs. The call that reaps it fills in status and usage
        // together, and usage covers qtx without the simulator.
        const pid_t ended = ::wait4(qtx, &status, WNOHANG, &usage);
        if (ended == qtx) {
            break;
        }
        if (second == 10 || second % 60 == 0) {
            resident.emplace_back(second, ResidentKiB(qtx));
        }
    }
    // The end is noticed at a one-second poll, so this can exceed the real run time by up to about
    // a second.
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    tsl::sim::StopProcess(sim.pid);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "qtx monitor failed; see %s\n", (dir / "qtx.err").c_str());
        return 1;
    }

    std::ifstream rows(csv);
    std::string line;
    std::getline(rows, line);  // the header
    std::vector<double> elapsed;
    std::size_t failed = 0;
    while (std::getline(rows, line)) {
        std::vector<std::string> fields;
        std::stringstream in(line);
        for (std::string field; std::getline(in, field, ',');) {
            fields.push_back(field);
        }
        // The outcome is read from index 7, so a shorter row is left out of both the row count and
        // the failures.
        if (fields.size() < 8) {
            continue;
        }
        elapsed.push_back(std::strtod(fields[1].c_str(), nullptr));
        failed += fields[7] != "completed";
    }
    double worst = 0.0;
    for (std::size_t i = 1; i < elapsed.size(); ++i) {
        // Rows at 3.00 and 4.02 s give 0.02, printed as 20 ms; early and late rows count alike.
        worst = std::max(worst, std::abs(elapsed[i] - elapsed[i - 1] - 1.0));
    }
    // Row n, counted from 0, is due at n seconds: 600 rows ending at 599.03 s give a drift of 0.03
    // s. A negative value means the last row came early.
    const double drift =
        elapsed.empty() ? 0.0 : elapsed.back() - static_cast<double>(elapsed.size() - 1);
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;

    std::printf("qtx monitor --interval 1 --csv, %d s at 1200 baud\n", seconds);
    std::printf("rows: %zu (%zu not completed)\n", elapsed.size(), failed);
    std::printf("spacing: worst %.1f ms from 1 s; drift after the last row %.1f ms\n",
                worst * 1000.0, drift * 1000.0);
    std::printf("CPU: %.2f s of %.0f s = %.3f %%\n", cpu, wall, 100.0 * cpu / wall);
    std::printf("resident set (KiB) by second:");
    for (const auto& [second, kib] : resident) {
        std::printf(" %d:%ld", second, kib);
    }
    // Linux gives ru_maxrss in KiB, the same unit as the samples above.
    std::printf("\npeak resident set: %ld KiB\n", usage.ru_maxrss);
    // Only a successful run gets here; after a failed one the directory stays, so qtx.err can be
    // read.
    fs::remove_all(dir);
    return 0;
}
