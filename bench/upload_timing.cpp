// Times a full upload with qtx against qtx-sim pacing its bytes at 1200 baud,
// and compares it with the least time the same exchange can take: every byte
// of both directions on the wire at 11 bits a character, plus the waits the
// protocol mandates (the settle time after each command and 300 ms after the
// identification frame). Also reports the CPU time qtx used.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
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

extern char** environ;

namespace {

namespace fs = std::filesystem;

pid_t spawn(std::vector<std::string> args, const fs::path& out, const fs::path& err) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> argv;
    for (auto& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: upload_timing PATH/TO/qtx PATH/TO/qtx-sim\n");
        return 1;
    }
    char pattern[] = "/tmp/qtx-bench-XXXXXX";
    const fs::path dir = ::mkdtemp(pattern);
    const pid_t sim =
        spawn({argv[2], "--real-timing", "--trace"}, dir / "sim.out", dir / "sim.err");
    std::string device;
    for (int i = 0; i < 300 && device.empty(); ++i) {
        std::ifstream in(dir / "sim.out");
        std::getline(in, device);
        if (device.empty()) {
            ::usleep(10'000);
        }
    }
    if (sim < 0 || device.empty()) {
        std::fprintf(stderr, "qtx-sim did not start\n");
        return 1;
    }

    const auto start = std::chrono::steady_clock::now();
    const pid_t qtx =
        spawn({argv[1], "--device", device, "upload"}, dir / "qtx.out", dir / "qtx.err");
    int status = 0;
    rusage usage{};
    ::wait4(qtx, &status, 0, &usage);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::kill(sim, SIGTERM);
    ::waitpid(sim, nullptr, 0);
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
