// Times qtx loopcheck against qtx-sim pacing both directions at 1200 baud,
// with its meter on loopback: a five-point as-found check, and an as-found
// check that fails, the trim and the as-left check (3 s settle, 3 readings).
//   loop_check_timing [--runs N] PATH/TO/qtx PATH/TO/qtx-sim
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "sim/child_process.h"

namespace fs = std::filesystem;

namespace {

// Waits for the simulator to print its meter line, reopening the file up to 500 times with 10 ms
// pauses, so at least 5 s before it gives up with an empty string. The 6 is the length of "meter
// ", leaving just the address.
std::string MeterAddress(const fs::path& simOut) {
    for (int i = 0; i < 500; ++i) {
        std::ifstream in(simOut);
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("meter ", 0) == 0) {
                return line.substr(6);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return {};
}

// One run's seconds, or a negative number when it did not end as expected.
double Run(const std::string& qtx, const std::string& simPath, bool trim, const fs::path& dir) {
    std::vector<std::string> simArgs{simPath, "--real-timing", "--paced-master", "--meter", "0"};
    if (trim) {
        // The offset and gain put the simulated output in error, giving the as-found check
        // something to fail on and the trim something to correct.
        simArgs.insert(simArgs.end(), {"--dac-offset", "0.05", "--dac-gain", "1.002"});
    }
    const auto sim = tsl::sim::StartSimulatorProcess(simArgs, dir);
    const std::string meter = MeterAddress(dir / "sim.out");
    if (sim.devicePath.empty() || meter.empty()) {
        tsl::sim::StopProcess(sim.pid);
        return -1.0;
    }
    std::vector<std::string> args{qtx,  "--device",  sim.devicePath, "--yes",
                                  "-q", "loopcheck", "--meter",      "scpi:tcp://" + meter};
    if (trim) {
        args.push_back("--trim");
    }
    // Started once the simulator and its meter are up, so their start-up is not in the figure.
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = tsl::sim::SpawnWithOutputFiles(args, dir / "qtx.out", dir / "qtx.err");
    int status = 0;
    ::waitpid(pid, &status, 0);
    // Taken before the simulator is stopped, which keeps its shutdown out too.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    tsl::sim::StopProcess(sim.pid);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? seconds : -1.0;
}

}  // namespace

int main(int argc, char** argv) {
    int runs = 3;
    int first = 1;
    // --runs counts only as the first argument; first is then the index of the qtx path, 3 instead
    // of 1.
    if (argc > 2 && std::string(argv[1]) == "--runs") {
        runs = std::max(1, std::atoi(argv[2]));
        first = 3;
    }
    // Exactly two paths must remain: with --runs 5 and both paths argc is 5, and 5 - 3 = 2.
    if (argc - first != 2) {
        std::fprintf(stderr, "usage: loop_check_timing [--runs N] PATH/TO/qtx PATH/TO/qtx-sim\n");
        return 1;
    }
    char pattern[] = "/tmp/qtx-bench-XXXXXX";
    const fs::path dir = ::mkdtemp(pattern);
    std::printf("loop check at 1200 bit/s both ways, 3 s settle, 3 readings a point, %d runs:\n",
                runs);
    for (const bool trim : {false, true}) {
        std::vector<double> seconds;
        for (int i = 0; i < runs; ++i) {
            const double s = Run(argv[first], argv[first + 1], trim, dir);
            // One failed run ends the benchmark and keeps the directory, so the named qtx.err
            // stays readable.
            if (s < 0) {
                std::fprintf(stderr, "loop_check_timing: a run failed (%s)\n",
                             (dir / "qtx.err").c_str());
                return 1;
            }
            seconds.push_back(s);
        }
        std::sort(seconds.begin(), seconds.end());
        // runs is at least 1, so the list is not empty. An even count takes the upper middle
        // value: of four runs, the third fastest.
        std::printf("  %-38s median %5.1f s (%.1f to %.1f s)\n",
                    trim ? "as found, trim, as left (5 + 5 points)" : "as found (5 points)",
                    seconds[seconds.size() / 2], seconds.front(), seconds.back());
    }
    fs::remove_all(dir);
    return 0;
}
