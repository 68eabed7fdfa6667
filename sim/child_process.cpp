/*
 * Runs child processes with their output in files and stops them again. StartSimulatorProcess
 * polls the output file for its first line to learn the device path. If none comes, the child is
 * still running and its pid still has to go to StopProcess.
 */
#include "sim/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

extern char** environ;

namespace tsl::sim {

std::string BesideThisProgram(const std::string& relative) {
    std::error_code error;
    // From /b/tests/t, "../sim/s" becomes /b/sim/s; the path is tidied as text and need not exist.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path() / relative).lexically_normal().string();
}

pid_t SpawnWithOutputFiles(const std::vector<std::string>& args, const std::filesystem::path& out,
                           const std::filesystem::path& err) {
    if (args.empty()) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // argv takes writable pointers, so they point into this copy, which must stay unchanged until
    // the spawn.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (auto& a : copy) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    // Failure comes back as a nonzero result, and argv[0] is used as a path without a PATH search.
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

SimulatorProcess StartSimulatorProcess(const std::vector<std::string>& args,
                                       const std::filesystem::path& dir) {
    SimulatorProcess process;
    process.pid = SpawnWithOutputFiles(args, dir / "sim.out", dir / "sim.err");
    if (process.pid < 0) {
        return process;
    }
    // 300 rounds of 10 ms; the file is reopened each time to see new output.
    for (int i = 0; i < 300 && process.devicePath.empty(); ++i) {
        std::ifstream in(dir / "sim.out");
        std::getline(in, process.devicePath);
        if (process.devicePath.empty()) {
            ::usleep(10'000);
        }
    }
    return process;
}

void StopProcess(pid_t pid) {
    // kill with 0 or -1 would signal a whole group of processes instead of one child.
    if (pid <= 0) {
        return;
    }
    ::kill(pid, SIGTERM);
    ::waitpid(pid, nullptr, 0);
}

}  // namespace tsl::sim
