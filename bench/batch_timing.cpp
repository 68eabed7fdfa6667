// Times qtx batch over 20 QTX devices on a simulated multidrop loop paced at
// 1200 baud both ways, and the same devices' own operations run one by one
// (an upload, then a download with its read-back): the batch's overhead per
// device is its time on the line beyond those operations' (identification,
// comparison, journal, certificates and results included).
//   batch_timing PATH/TO/qtx PATH/TO/qtx-sim
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sim/child_process.h"

namespace fs = std::filesystem;

namespace {

// Devices take poll addresses 0 to kDevices - 1. The plan's rows, the simulated loop, the
// one-by-one pass and the per-device averages all use this count, so they change together.
constexpr int kDevices = 20;

// The line's time of a run: from its first request to its last reply, as its
// trace file stamps them (milliseconds from the program's start).
double TraceSpan(const fs::path& trace) {
    // Each line's leading number is its time stamp, which strtod reads up to the first character
    // that is not part of it. A trace that cannot be opened yields no lines and ends as -1.
    std::ifstream in(trace);
    double first = -1.0;
    double last = -1.0;
    for (std::string line; std::getline(in, line);) {
        const double ms = std::strtod(line.c_str(), nullptr);
        // Only the first request sets the start, while each reply below moves the end, so retries
        // and pauses in between count as line time.
        if (line.find(" -> ") != std::string::npos && first < 0) {
            first = ms;
        }
        if (line.find(" <- ") != std::string::npos) {
            last = ms;
        }
    }
    // A first request at 120 ms and a last reply at 4620 ms give 4.5 s. With no reply, last stays
    // at -1, below any start, and the result is -1 as well.
    return first < 0 || last < first ? -1.0 : (last - first) / 1000.0;
}

// Blocks until the program ends. Only a normal exit with status 0 is success; death by a signal is
// failure. Every call names the same two output files in dir, so an error message must be printed
// before the next call.
bool Qtx(const std::vector<std::string>& args, const fs::path& dir) {
    const pid_t pid = tsl::sim::SpawnWithOutputFiles(args, dir / "qtx.out", dir / "qtx.err");
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The caller owns the returned process and must stop it. Address 0 is not passed on the command
// line: the list is 63, then 1 to 19.
tsl::sim::SimulatorProcess Loop(const std::string& simPath, const fs::path& dir) {
    // The other maker's device at 63; QTX devices at 0 to 19.
    std::vector<std::string> args{simPath, "--real-timing", "--paced-master", "--multidrop", "63"};
    for (int a = 1; a < kDevices; ++a) {
        args.push_back(std::to_string(a));
    }
    fs::create_directories(dir);
    return tsl::sim::StartSimulatorProcess(args, dir);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: batch_timing PATH/TO/qtx PATH/TO/qtx-sim\n");
        return 1;
    }
    const std::string qtx = argv[1];
    char pattern[] = "/tmp/qtx-bench-XXXXXX";
    // mkdtemp writes the final name into pattern, which is why that is a writable array. Both XDG
    // directories are set to the new directory before the first program starts.
    const fs::path dir = ::mkdtemp(pattern);
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    // The demo upload supplies the one template that the batch and the single downloads both
    // write, so the two sides move the same configuration.
    if (!Qtx({qtx, "--demo", "upload", "-o", (dir / "template.qtx").string()}, dir)) {
        std::fprintf(stderr, "batch_timing: no template (%s)\n", (dir / "qtx.err").c_str());
        return 1;
    }
    {
        // The enclosing block closes the stream, and so flushes the plan, before qtx reads it.
        std::ofstream plan(dir / "plan.csv");
        plan << "address,tag,descriptor,upperRangeValue\n";
        for (int a = 0; a < kDevices; ++a) {
            plan << a << ",FT-" << 100 + a << ",\"FLOW, LINE " << a << "\"," << 1000 + 10 * a
                 << "\n";
        }
    }

    const auto batchLoop = Loop(argv[2], dir / "batch");
    const auto batchTrace = dir / "batch.trace";
    // The && keeps qtx from being run when the simulator gave no device path.
    const bool batched =
        !batchLoop.devicePath.empty() &&
        Qtx({qtx, "--device", batchLoop.devicePath, "--yes", "-q", "--trace-file",
             batchTrace.string(), "batch", (dir / "plan.csv").string(), "--template",
             (dir / "template.qtx").string(), "--journal", (dir / "plan.jsonl").string(),
             "--certificates", (dir / "certs").string()},
            dir);
    // Stopped before the outcome is looked at, so the failure return below leaves no simulator
    // running.
    tsl::sim::StopProcess(batchLoop.pid);
    const double batch = TraceSpan(batchTrace);
    if (!batched || batch < 0) {
        std::fprintf(stderr, "batch_timing: the batch failed (%s)\n", (dir / "qtx.err").c_str());
        return 1;
    }

    // A second simulator process, in a directory of its own, serves the single operations.
    const auto aloneLoop = Loop(argv[2], dir / "alone");
    double alone = 0.0;
    for (int a = 0; a < kDevices; ++a) {
        for (const bool upload : {true, false}) {
            const auto trace = dir / "alone.trace";
            std::vector<std::string> args{qtx,         "--device",        aloneLoop.devicePath,
                                          "--address", std::to_string(a), "--yes",
                                          "-q",        "--trace-file",    trace.string()};
            if (upload) {
                args.insert(args.end(), {"upload"});
            } else {
                args.insert(args.end(), {"download", "--verify", (dir / "template.qtx").string()});
            }
            // A failed run and a trace without a reply both become -1 and end the benchmark, since
            // a sum missing one operation could not be compared with the batch.
            const double span = Qtx(args, dir) ? TraceSpan(trace) : -1.0;
            if (span < 0) {
                std::fprintf(stderr, "batch_timing: device %d's %s failed (%s)\n", a,
                             upload ? "upload" : "download", (dir / "qtx.err").c_str());
                tsl::sim::StopProcess(aloneLoop.pid);
                return 1;
            }
            alone += span;
        }
    }
    tsl::sim::StopProcess(aloneLoop.pid);
    // With a batch of 100 s and 90 s for the single operations, this is 10 / 20 = 0.5 s a device,
    // printed below as +11.1 %.
    const double overhead = (batch - alone) / kDevices;
    std::printf("batch of %d QTX devices on a multidrop loop at 1200 bit/s both ways:\n", kDevices);
    std::printf("  the batch on the line                    %6.1f s (%.2f s a device)\n", batch,
                batch / kDevices);
    std::printf("  each device's upload + download --verify %6.1f s (%.2f s a device)\n", alone,
                alone / kDevices);
    std::printf("  overhead a device                        %6.3f s (%+.1f %%)\n", overhead,
                100.0 * (batch - alone) / alone);
    // Reached only on success; the failure returns leave the directory so that the qtx.err they
    // name can be read.
    fs::remove_all(dir);
    return 0;
}
