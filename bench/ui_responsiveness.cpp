// Times the desktop program the way a user meets it, under X (Xvfb) with the
// xcb platform: from exec to the window mapped (the X server's MapNotify) and
// to its first paint, and every stall of the UI thread from the event loop's
// start to the end of the start-up upload, which runs against the built-in
// transmitter with both directions of the wire paced at 1200 bit/s.
// Not a test; run by hand:
//     xvfb-run -a -s "-screen 0 1366x768x24" build/bench/ui_responsiveness [--runs N]
// Each run is a process of its own (the start is what is timed); the summary
// gives the median and the spread (fastest to slowest) of each figure.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "ui/platform/app_icon.h"
#include "ui/platform/translations.h"
#include "ui/window/main_window.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr const char* kExecTimeVariable = "QTX_BENCH_EXEC_NS";

double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

long PeakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

// The X server's word that a window of ours is on the screen.
class MapWatch : public QAbstractNativeEventFilter {
  public:
    std::optional<Clock::time_point> mapped;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (!mapped && type == "xcb_generic_event_t") {
            const auto* event = static_cast<const xcb_generic_event_t*>(message);
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY) {
                mapped = Clock::now();
            }
        }
        return false;
    }
};

class PaintWatch : public QObject {
  public:
    std::optional<Clock::time_point> painted;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (!painted && event->type() == QEvent::Paint) {
            painted = Clock::now();
        }
        return false;
    }
};

// With QTX_BENCH_STALLS set, names each event that keeps the loop busy for
// more than 16 ms: what to look at when a stall shows.
class TimedApplication : public QApplication {
  public:
    using QApplication::QApplication;
    Clock::time_point exec;

    bool notify(QObject* receiver, QEvent* event) override {
        if (!m_tell) {
            return QApplication::notify(receiver, event);
        }
        const auto start = Clock::now();
        const bool result = QApplication::notify(receiver, event);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        if (ms > m_least) {
            std::fprintf(stderr, "  event %d to %s \"%s\": %.1f ms ending %.3f s after exec\n",
                         static_cast<int>(event->type()), receiver->metaObject()->className(),
                         qPrintable(receiver->objectName()), ms, Seconds(Clock::now() - exec));
        }
        return result;
    }

  private:
    bool m_tell = std::getenv("QTX_BENCH_STALLS") != nullptr;
    double m_least =
        std::getenv("QTX_BENCH_EVENT_MS") ? std::atof(std::getenv("QTX_BENCH_EVENT_MS")) : 16.0;
};

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(at, values.size() - 1)];
}

// One run: the program's own start-up, timed from inside. Prints one line of
// name=value pairs for the summary.
int RunOnce(int argc, char** argv) {
    Clock::time_point exec = Clock::now();
    if (const char* given = std::getenv(kExecTimeVariable)) {
        exec = Clock::time_point(std::chrono::nanoseconds(std::stoll(given)));
    }
    TimedApplication app(argc, argv);
    app.exec = exec;
    if (QGuiApplication::platformName() != QStringLiteral("xcb")) {
        std::fprintf(stderr, "needs X: run under xvfb-run with QT_QPA_PLATFORM=xcb\n");
        return 1;
    }
    MapWatch map;
    app.installNativeEventFilter(&map);
    PaintWatch paint;
    app.installEventFilter(&paint);

    // What qtx-config's main does before its event loop.
    (void)tsl::ui::InstallTranslations(app);
    QApplication::setWindowIcon(tsl::ui::ApplicationIcon());
    tsl::ui::WindowOptions options;
    options.demo = true;
    tsl::ui::MainWindow window(options);
    tsl::sim::Faults paced;
    paced.realTiming = true;
    paced.pacedMaster = true;
    window.simulator()->setFaults(paced);
    QSize size = window.sizeHint().expandedTo(QSize(1000, 640));
    if (const QScreen* screen = window.screen()) {
        size = size.boundedTo(screen->availableGeometry().size() - QSize(8, 40));
    }
    window.resize(size);
    const auto built = Clock::now();

    // Every 2 ms the loop should get a turn; each longer gap is a stall.
    struct Gap {
        double at;  // seconds after exec, when the loop came back
        double ms;
    };
    std::vector<Gap> gaps;
    std::optional<Clock::time_point> last;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        if (last) {
            gaps.push_back({Seconds(now - exec),
                            std::chrono::duration<double, std::milli>(now - *last).count()});
        }
        last = now;
    });
    ticker.start(2);
    std::optional<Clock::time_point> uploaded;
    QTimer done;
    QObject::connect(&done, &QTimer::timeout, [&] {
        if (window.controller().configurationUploaded()) {
            uploaded = Clock::now();
            QApplication::quit();
        }
    });
    done.start(20);
    QTimer::singleShot(60000, &app, &QApplication::quit);
    // The loop's first turn is a gap of its own: show and the session start.
    last = Clock::now();
    window.show();
    window.startSession();
    QApplication::exec();

    const double mapped = map.mapped ? Seconds(*map.mapped - exec) : -1.0;
    std::vector<double> afterMap;
    Gap worst{0.0, 0.0};
    Gap worstAfterMap{0.0, 0.0};
    std::vector<double> all;
    for (const Gap& gap : gaps) {
        all.push_back(gap.ms);
        if (gap.ms > worst.ms) {
            worst = gap;
        }
        if (mapped >= 0.0 && gap.at > mapped) {
            afterMap.push_back(gap.ms);
            if (gap.ms > worstAfterMap.ms) {
                worstAfterMap = gap;
            }
        }
    }
    std::printf(
        "built=%.4f mapped=%.4f painted=%.4f upload=%.3f complete=%d p50=%.2f p99=%.2f "
        "max=%.2f max_at=%.3f after_map_max=%.2f after_map_at=%.3f rss_mb=%.1f\n",
        Seconds(built - exec), mapped, paint.painted ? Seconds(*paint.painted - exec) : -1.0,
        uploaded ? Seconds(*uploaded - exec) : -1.0, uploaded ? 1 : 0, Percentile(all, 0.50),
        Percentile(all, 0.99), worst.ms, worst.at, worstAfterMap.ms, worstAfterMap.at,
        static_cast<double>(PeakResidentKb()) / 1024.0);
    if (std::getenv("QTX_BENCH_STALLS") != nullptr) {
        for (const Gap& gap : gaps) {
            if (gap.ms > 16.0) {
                std::fprintf(stderr, "stall %.1f ms ending %.3f s after exec\n", gap.ms, gap.at);
            }
        }
    }
    return uploaded ? 0 : 1;
}

std::map<std::string, double> ParsePairs(const std::string& line) {
    std::map<std::string, double> values;
    std::istringstream words(line);
    for (std::string word; words >> word;) {
        const auto equals = word.find('=');
        if (equals != std::string::npos) {
            values[word.substr(0, equals)] = std::stod(word.substr(equals + 1));
        }
    }
    return values;
}

// Runs the program itself `runs` times, each from a fresh exec, and sums up.
int RunSeveral(const char* self, int runs) {
    std::vector<std::map<std::string, double>> results;
    for (int r = 0; r < runs; ++r) {
        int pipe[2];
        if (::pipe(pipe) != 0) {
            return 1;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipe[0]);
        const std::string stamp =
            std::string(kExecTimeVariable) + "=" +
            std::to_string(std::chrono::duration_cast<std::chrono::nanoseconds>(
                               Clock::now().time_since_epoch())
                               .count());
        std::vector<std::string> environment{stamp, "QT_QPA_PLATFORM=xcb"};
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string entry(*e);
            if (entry.rfind(kExecTimeVariable, 0) != 0 && entry.rfind("QT_QPA_PLATFORM=", 0) != 0) {
                environment.push_back(entry);
            }
        }
        std::vector<char*> envp;
        for (auto& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        std::string once = "--once";
        std::vector<char*> args{const_cast<char*>(self), once.data(), nullptr};
        pid_t child = 0;
        const int spawned = posix_spawn(&child, self, &actions, nullptr, args.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipe[1]);
        std::string output;
        char buffer[512];
        for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
            output.append(buffer, static_cast<std::size_t>(got));
        }
        ::close(pipe[0]);
        int status = 1;
        if (spawned == 0) {
            ::waitpid(child, &status, 0);
        }
        if (spawned != 0 || status != 0) {
            std::fprintf(stderr, "run %d failed: %s\n", r + 1, output.c_str());
            return 1;
        }
        results.push_back(ParsePairs(output));
        std::printf("run %d: %s", r + 1, output.c_str());
    }
    const auto summary = [&](const char* key, const char* label, const char* unit,
                             const char* target) {
        std::vector<double> values;
        for (const auto& result : results) {
            values.push_back(result.at(key));
        }
        std::sort(values.begin(), values.end());
        std::printf("%-32s median %8.3f %-2s spread %7.3f to %7.3f%s\n", label,
                    Percentile(values, 0.5), unit, values.front(), values.back(), target);
    };
    std::printf("\n%d runs, both directions paced at 1200 bit/s\n", runs);
    summary("mapped", "exec to window mapped", "s", "  (target <= 1 s)");
    summary("painted", "exec to first paint", "s", "");
    summary("upload", "exec to upload complete", "s", "");
    summary("p50", "UI gap p50", "ms", "  (the 2 ms tick)");
    summary("p99", "UI gap p99", "ms", "");
    summary("max", "longest UI stall", "ms", "");
    summary("max_at", "  ... ending at", "s", "");
    summary("after_map_max", "longest stall after the map", "ms", "  (target <= 50 ms)");
    summary("after_map_at", "  ... ending at", "s", "");
    summary("rss_mb", "peak resident memory", "MB", "  (target <= 80 MB)");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string(argv[1]) == "--once") {
        return RunOnce(argc, argv);
    }
    int runs = 5;
    if (argc == 3 && std::string(argv[1]) == "--runs") {
        runs = std::max(1, std::atoi(argv[2]));
    } else if (argc != 1) {
        std::fprintf(stderr, "usage: ui_responsiveness [--runs N]\n");
        return 1;
    }
    return RunSeveral("/proc/self/exe", runs);
}
