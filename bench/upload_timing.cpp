// Times a full upload with qtx against qtx-sim pacing its bytes at 1200 baud,
// and compares it with the least time the same exchange can take: every byte
// of both directions on the wire at 11 bits a character, plus the waits the
// protocol mandates (the settle time after each command and 300 ms after the
// identification frame). Also reports the CPU time qtx used.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/child_process.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: upload_timing PATH/TO/qtx PATH/TO/qtx-sim\n");
        return 1;
    }
    char pattern[] = "/tmp/qtx-bench-XXXXXX";
    const fs::path dir = ::mkdtemp(pattern);
    const auto sim = tsl::sim::StartSimulatorProcess({argv[2], "--real-timing", "--trace"}, dir);
    if (sim.devicePath.empty()) {
        tsl::sim::StopProcess(sim.pid);
        std::fprintf(stderr, "qtx-sim did not start\n");
        return 1;
    }
    const std::string& device = sim.devicePath;

    const auto start = std::chrono::steady_clock::now();
    const pid_t qtx = tsl::sim::SpawnWithOutputFiles({argv[1], "--device", device, "upload"},
                                                     dir / "qtx.out", dir / "qtx.err");
    int status = 0;
    rusage usage{};
    ::wait4(qtx, &status, 0, &usage);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    tsl::sim::StopProcess(sim.pid);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "qtx upload failed\n");
        return 1;
    }

    // Every frame the device heard and sent, from its trace.
    std::ifstream trace(dir / "sim.err");
    std::size_t bytes = 0;
    std::size_t deviceBytes = 0;
    std::size_t commands = 0;
    for (std::string line; std::getline(trace, line);) {
        std::istringstream words(line.substr(3));
        std::string word;
        std::size_t count = 0;
        while (words >> word) {
            ++count;
        }
        bytes += count;
        if (line.rfind("-> ", 0) == 0) {
            deviceBytes += count;
        }
        if (line.rfind("<- ", 0) == 0 && line.find(" 82 ") != std::string::npos) {
            ++commands;  // long frames: one per command of the chain
        }
    }
    // On a pseudo-terminal only the simulated device paces its bytes; the
    // master's frames arrive at once. The bound counts what is paced here.
    const double wire = static_cast<double>(deviceBytes) * 11.0 / 1200.0;
    const double waits = static_cast<double>(commands) * 0.100 + 0.300;
    const double bound = wire + waits;
    const double fullWire = static_cast<double>(bytes) * 11.0 / 1200.0;
    const double cpu = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                       static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::printf("commands           %zu\n", commands);
    std::printf("bytes on the wire  %zu (%zu from the device, paced)\n", bytes, deviceBytes);
    std::printf("wall time          %.3f s\n", wall);
    std::printf("lower bound        %.3f s (wire %.3f s + mandated waits %.3f s)\n", bound, wire,
                waits);
    std::printf("ratio              %.3f\n", wall / bound);
    // The simulated modem waits 20 ms before each reply, as a real one does;
    // that is the device's time, not the program's.
    const double turnaround = static_cast<double>(commands + 1) * 0.020;
    std::printf("ratio, device turnaround (%.3f s) counted as wire time   %.3f\n", turnaround,
                wall / (bound + turnaround));
    std::printf("on a real modem    at least %.3f s (both directions on the wire)\n",
                fullWire + waits);
    std::printf("CPU time           %.3f s (%.2f %% of the wall time)\n", cpu, 100.0 * cpu / wall);
    fs::remove_all(dir);
    return 0;
}
