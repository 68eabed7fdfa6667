// Times uploads on a shared bus paced at 1200 bit/s both ways: as secondary
// master beside a simulated primary that polls every 500 ms, against the
// same upload as primary on a quiet bus, and as primary beside a device that
// bursts three times a second. The bus counts collisions and the other
// master's answered transactions.
// Run by hand, not a test (100 uploads a case take about half an hour):
//     build/bench/live_loop_uploads [--uploads N] build/cli/qtx build/sim/qtx-sim
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "sim/child_process.h"

namespace fs = std::filesystem;

namespace {

// One row of the report: bus holds extra arguments for the simulator, role extra arguments for
// qtx.
struct Case {
    const char* name;
    std::vector<std::string> bus;
    std::vector<std::string> role;
};

// Holds a time for successful uploads only; failures are just counted, so seconds.size() can be
// below the number asked for.
struct Result {
    std::vector<double> seconds;
    int failed = 0;
    nlohmann::json summary;
};

// Takes a copy because it sorts. An even count averages the middle two, so 4, 1, 3, 2 gives 2.5;
// an empty list gives 0.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// Starts one simulator for the whole case and runs the uploads against it one after another, then
// takes the bus's own counts from its log.
Result Run(const Case& c, int uploads, const std::string& qtx, const std::string& simulator,
           const fs::path& dir) {
    std::vector<std::string> args{simulator, "--bus-log", (dir / "bus.jsonl").string()};
    args.insert(args.end(), c.bus.begin(), c.bus.end());
    const auto sim = tsl::sim::StartSimulatorProcess(args, dir);
    Result result;
    // Without a device path no upload can run, so all of them count as failed.
    if (sim.devicePath.empty()) {
        tsl::sim::StopProcess(sim.pid);
        result.failed = uploads;
        return result;
    }
    for (int i = 0; i < uploads; ++i) {
        std::vector<std::string> line{qtx, "--device", sim.devicePath, "--quiet"};
        // The role's options go in before the upload command word.
        line.insert(line.end(), c.role.begin(), c.role.end());
        line.push_back("upload");
        // The clock covers the whole process, start and exit included, not just the time on the
        // line.
        const auto start = std::chrono::steady_clock::now();
        const pid_t pid = tsl::sim::SpawnWithOutputFiles(line, dir / "qtx.out", dir / "qtx.err");
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A failed upload leaves no time behind, so an early exit cannot pull the median down.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            ++result.failed;
            continue;
        }
        result.seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // The simulator is stopped before its log is read, so the reading does not race with a bus
    // still in use.
    tsl::sim::StopProcess(sim.pid);
    std::ifstream log(dir / "bus.jsonl");
    for (std::string text; std::getline(log, text);) {
        // Each line replaces the one before, so the log's last line is what remains. The false
        // argument turns parse exceptions off.
        result.summary = nlohmann::json::parse(text, nullptr, false);
    }
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int uploads = 100;
    std::vector<std::string> programs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A trailing --uploads with no number falls through to the programs; after two paths that
        // makes three, and the usage text is printed.
        if (args[i] == "--uploads" && i + 1 < args.size()) {
            // atoi gives 0 for text that is not a number, and max raises that to one upload.
            uploads = std::max(1, std::atoi(args[++i].c_str()));
        } else {
            programs.push_back(args[i]);
        }
    }
    if (programs.size() != 2) {
        std::fprintf(stderr,
                     "usage: live_loop_uploads [--uploads N] PATH/TO/qtx PATH/TO/qtx-sim\n");
        return 1;
    }
    char pattern[] = "/tmp/qtx-live-bench-XXXXXX";
    const fs::path dir = ::mkdtemp(pattern);
    // The quiet bus comes first because its median is the divisor for the cases after it.
    const Case cases[] = {
        {"quiet bus, primary", {}, {}},
        {"beside a primary polling 0.5 s, secondary",
         {"--other-master", "primary:0.5:3"},
         {"--master", "secondary"}},
        {"device bursting 3/s, primary", {"--burst", "3:0.33"}, {}},
    };
    std::printf("%d uploads a case, both directions paced at 1200 bit/s\n", uploads);
    std::printf("%-44s %8s %8s %8s %7s %10s %14s\n", "case", "median s", "max s", "vs quiet",
                "failed", "collisions", "other master");
    double quiet = 0.0;
    bool clean = true;
    for (const auto& c : cases) {
        const auto r = Run(c, uploads, programs[0], programs[1], dir);
        const double median = Median(r.seconds);
        // The first median other than zero becomes the basis of the "vs quiet" column: 15 s
        // against 10 s prints as 1.50x.
        if (quiet == 0.0) {
            quiet = median;
        }
        // A missing collision count becomes -1, which is not 0 and so fails the verdict below
        // instead of passing as no collisions.
        const int collisions = r.summary.value("collisions", -1);
        // Both counts default to 0, so a bus without another master passes the answered == asked
        // test and shows "-" in its column.
        const int asked = r.summary.value("otherMasterTransactions", 0);
        const int answered = r.summary.value("otherMasterAnswered", 0);
        char other[32] = "-";
        if (asked > 0) {
            std::snprintf(other, sizeof other, "%d/%d answered", answered, asked);
        }
        std::printf("%-44s %8.2f %8.2f %7.2fx %7d %10d %14s\n", c.name, median,
                    r.seconds.empty() ? 0.0 : *std::max_element(r.seconds.begin(), r.seconds.end()),
                    quiet > 0.0 ? median / quiet : 0.0, r.failed, collisions, other);
        // One failed upload, collision or unanswered transaction in any case makes the exit status
        // 1, though the remaining cases still run and print.
        clean = clean && r.failed == 0 && collisions == 0 && answered == asked;
    }
    fs::remove_all(dir);
    return clean ? 0 : 1;
}
