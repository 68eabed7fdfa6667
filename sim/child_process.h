#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tsl::sim {

// Runs args[0] with standard input from /dev/null and its standard output and
// error in the two files; -1 when it cannot be started.
pid_t SpawnWithOutputFiles(const std::vector<std::string>& args, const std::filesystem::path& out,
                           const std::filesystem::path& err);

struct SimulatorProcess {
    pid_t pid = -1;
    std::string devicePath;  // empty when qtx-sim never said where it serves
};

// Starts qtx-sim (args[0] is its path) with its output in dir/sim.out and
// dir/sim.err, and waits up to three seconds for the pseudo-terminal path it
// prints first.
SimulatorProcess StartSimulatorProcess(const std::vector<std::string>& args,
                                       const std::filesystem::path& dir);

// A path relative to the running program's own folder, made absolute. The
// tests name the programs and files of their build this way, so that no
// absolute path of the checkout is compiled into them and a build in
// another clone reuses their objects.
std::string BesideThisProgram(const std::string& relative);

// Asks a child to stop and reaps it; nothing for a child that never started.
void StopProcess(pid_t pid);

}  // namespace tsl::sim
