// Times how long the desktop program's UI thread stalls while it starts on a
// COM port (a pseudo-terminal of qtx-sim, registered as COM 7), measured from
// outside the process: an X client of its own sees the window mapped, and
// from then on it samples the UI thread's system call (/proc/PID/syscall)
// every fraction of a millisecond; a stall is a stretch in which the thread
// is not waiting for events in poll(). (Qt does not answer _NET_WM_PING
// without a window manager, so a ping cannot time it under Xvfb.) Both
// directions of the wire are paced at 1200 bit/s.
// Not a test; run by hand:
//     xvfb-run -a -s "-screen 0 1366x768x24" build/bench/startup_stall [--runs N] [--demo]
//         build/ui/qtx-config build/sim/qtx-sim
#include <poll.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sim/child_process.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kComNumber = 7;
// From the map on: the start-up's port listing and set-up, and the search
// a second later.
constexpr std::chrono::seconds kWatched{4};

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
    const auto cookie = xcb_intern_atom(x, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(x, cookie, nullptr), &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::optional<std::uint32_t> WindowPid(xcb_connection_t* x, xcb_window_t window, xcb_atom_t pid) {
    const auto cookie = xcb_get_property(x, 0, window, pid, XCB_ATOM_CARDINAL, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(x, cookie, nullptr), &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) != 4) {
        return std::nullopt;
    }
    return *static_cast<std::uint32_t*>(xcb_get_property_value(reply.get()));
}

// The next event, or nothing once the deadline has passed.
xcb_generic_event_t* NextEvent(xcb_connection_t* x, Clock::time_point deadline) {
    for (;;) {
        if (auto* event = xcb_poll_for_event(x)) {
            return event;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return nullptr;
        }
        pollfd fd{xcb_get_file_descriptor(x), POLLIN, 0};
        ::poll(&fd, 1, static_cast<int>(left.count()) + 1);
    }
}

// /proc/PID/syscall's first field while the thread waits in poll or ppoll.
constexpr const char* kPoll = "7";
constexpr const char* kPpoll = "271";

struct Run {
    double mappedAfter = 0.0;  // ms from exec
    double longest = 0.0;      // ms, the longest stretch out of poll after the map
    double median = 0.0;
    std::size_t stalls = 0;
};

std::optional<Run> RunOnce(xcb_connection_t* x, xcb_window_t root, const std::string& program,
                           bool demo, const fs::path& dir) {
    const xcb_atom_t pidAtom = Atom(x, "_NET_WM_PID");
    // The window's map is told to whoever listens on the root window.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(x, root, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(x);

    std::vector<std::string> line{program};
    if (demo) {
        line.push_back("--demo");
    }
    const auto start = Clock::now();
    const pid_t child =
        tsl::sim::SpawnWithOutputFiles(line, dir / "config.out", dir / "config.err");
    const auto stop = [&] {
        ::kill(child, SIGTERM);
        ::waitpid(child, nullptr, 0);
    };

    std::optional<xcb_window_t> window;
    Clock::time_point mapped;
    while (!window) {
        auto* event = NextEvent(x, start + std::chrono::seconds(20));
        if (event == nullptr) {
            stop();
            return std::nullopt;
        }
        if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (WindowPid(x, map->window, pidAtom) == static_cast<std::uint32_t>(child)) {
                window = map->window;
                mapped = Clock::now();
            }
        }
        std::free(event);
    }

    Run run;
    run.mappedAfter = Milliseconds(mapped - start);
    // The UI thread is the process's first; it waits for events in poll().
    const fs::path syscall = "/proc/" + std::to_string(child) + "/syscall";
    std::vector<double> stalls;
    bool busy = false;
    Clock::time_point busySince = mapped;
    while (Clock::now() - mapped < kWatched) {
        std::ifstream in(syscall);
        std::string first;
        if (!(in >> first)) {
            std::fprintf(stderr, "the window's process went away\n");
            stop();
            return std::nullopt;
        }
        const auto now = Clock::now();
        const bool waiting = first == kPoll || first == kPpoll;
        if (!waiting && !busy) {
            busy = true;
            busySince = now;
        } else if (waiting && busy) {
            busy = false;
            stalls.push_back(Milliseconds(now - busySince));
        }
        ::usleep(200);
    }
    if (busy) {
        stalls.push_back(Milliseconds(Clock::now() - busySince));
    }
    stop();
    if (stalls.empty()) {
        stalls.push_back(0.0);
    }
    run.stalls = stalls.size();
    run.longest = *std::max_element(stalls.begin(), stalls.end());
    run.median = Median(stalls);
    return run;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    int runs = 5;
    bool demo = false;
    std::vector<std::string> programs;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--runs" && i + 1 < args.size()) {
            runs = std::max(1, std::atoi(args[++i].c_str()));
        } else if (args[i] == "--demo") {
            demo = true;
        } else {
            programs.push_back(args[i]);
        }
    }
    if (programs.size() != 2) {
        std::fprintf(stderr,
                     "usage: startup_stall [--runs N] [--demo] PATH/TO/qtx-config "
                     "PATH/TO/qtx-sim\n");
        return 1;
    }
    xcb_connection_t* x = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(x)) {
        std::fprintf(stderr, "no X display (run under xvfb-run)\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;

    // A home of its own: the settings name COM 7, the port database maps it
    // to the simulator's pseudo-terminal.
    char pattern[] = "/tmp/qtx-stall-bench-XXXXXX";
    const fs::path dir = ::mkdtemp(pattern);
    fs::create_directories(dir / "config" / "Tessaline");
    fs::create_directories(dir / "runtime");
    fs::permissions(dir / "runtime", fs::perms::owner_all);
    ::setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (dir / "runtime").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "xcb", 1);
    {
        std::ofstream settings(dir / "config" / "Tessaline" / "QTX Configuration.conf");
        settings << "[Communications]\nComm%20Port=" << kComNumber << "\n";
    }
    const auto sim = tsl::sim::StartSimulatorProcess(
        {programs[1], "--real-timing", "--paced-master", "--register", std::to_string(kComNumber)},
        dir);
    if (sim.devicePath.empty()) {
        tsl::sim::StopProcess(sim.pid);
        std::fprintf(stderr, "qtx-sim did not start\n");
        return 1;
    }

    std::vector<Run> done;
    for (int r = 0; r < runs; ++r) {
        if (const auto run = RunOnce(x, root, programs[0], demo, dir)) {
            done.push_back(*run);
        } else {
            std::fprintf(stderr, "run %d: the window did not appear or answer (see %s)\n", r + 1,
                         (dir / "config.err").c_str());
        }
    }
    tsl::sim::StopProcess(sim.pid);
    xcb_disconnect(x);
    if (done.empty()) {
        return 1;
    }
    std::vector<double> longest;
    std::vector<double> mappedAfter;
    std::vector<double> medians;
    for (const Run& run : done) {
        longest.push_back(run.longest);
        mappedAfter.push_back(run.mappedAfter);
        medians.push_back(run.median);
    }
    const auto [low, high] = std::minmax_element(longest.begin(), longest.end());
    std::printf("%s, %zu runs, the UI thread watched for %lld s after the map\n",
                demo ? "--demo" : "COM 7 (a pseudo-terminal), both directions paced", done.size(),
                static_cast<long long>(kWatched.count()));
    std::printf("%-22s %10s %10s %10s\n", "", "median", "fastest", "slowest");
    std::printf("%-22s %10.1f %10.1f %10.1f\n", "longest stall ms", Median(longest), *low, *high);
    std::printf("%-22s %10.2f\n", "median busy ms", Median(medians));
    std::printf("%-22s %10.0f\n", "exec to map ms", Median(mappedAfter));
    fs::remove_all(dir);
    return 0;
}
