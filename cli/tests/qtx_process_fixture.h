#pragma once

// qtx and qtx-sim as separate processes on a pseudo-terminal, with settings
// and a port database of the test's own.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sim/child_process.h"

// The programs of this build, found from the tests' own folder.
inline const char* QtxPath() {
    static const std::string path = tsl::sim::BesideThisProgram(QTX_BESIDE_TESTS);
    return path.c_str();
}
inline const char* QtxSimPath() {
    static const std::string path = tsl::sim::BesideThisProgram(QTX_SIM_BESIDE_TESTS);
    return path.c_str();
}

namespace tsl::cli::testing {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Puts a float into a .qtx image at its offset (little-endian, as the file holds it).
inline void PatchFloat(const fs::path& path, std::size_t offset, float value) {
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(static_cast<std::streamoff>(offset));
    file.write(reinterpret_cast<const char*>(&value), sizeof value);
}

inline constexpr const char* kTshark = "/usr/bin/tshark";

inline std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

class QtxCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/qtx-cli-XXXXXX";
        dir = ::mkdtemp(pattern);
        // Nothing of the user's own settings or ports may leak in.
        ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
        ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
        ::setenv("QTX_PORT_DATABASE", (dir / "comports").c_str(), 1);
    }
    void TearDown() override {
        stopSimulator();
        fs::remove_all(dir);
    }

    void startSimulator(std::vector<std::string> options = {}) {
        std::vector<std::string> args{QtxSimPath()};
        args.insert(args.end(), options.begin(), options.end());
        const auto simulator = tsl::sim::StartSimulatorProcess(args, dir);
        simPid = simulator.pid;
        devicePath = simulator.devicePath;
        ASSERT_FALSE(devicePath.empty());
    }
    void stopSimulator() {
        tsl::sim::StopProcess(simPid);
        simPid = 0;
    }

    struct Result {
        int status;
        std::string out;
        std::string err;
    };
    // A program's run; standard error goes to errPath when given (a terminal,
    // say), else to a file that comes back in the result.
    Result run(const std::string& program, std::vector<std::string> args,
               const fs::path& errPath = {}) {
        args.insert(args.begin(), program);
        const fs::path err = errPath.empty() ? dir / "qtx.err" : errPath;
        const pid_t pid = tsl::sim::SpawnWithOutputFiles(args, dir / "qtx.out", err);
        int status = 0;
        ::waitpid(pid, &status, 0);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readFile(dir / "qtx.out"),
                errPath.empty() ? readFile(err) : std::string{}};
    }
    Result qtx(std::vector<std::string> args) { return run(QtxPath(), std::move(args)); }
    std::vector<std::string> onDevice(std::vector<std::string> command) {
        std::vector<std::string> args{"--device", devicePath, "--yes"};
        args.insert(args.end(), command.begin(), command.end());
        return args;
    }

    fs::path dir;
    pid_t simPid = 0;
    std::string devicePath;
};

}  // namespace tsl::cli::testing
