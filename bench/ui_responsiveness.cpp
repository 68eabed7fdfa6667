// Times the desktop program: process start to the main window shown and to
// its first paint, the longest stall of the UI thread during an upload at the
// real 1200-baud pace, and the peak resident memory. Not a test; run by hand:
//     QT_QPA_PLATFORM=offscreen build/bench/ui_responsiveness
#include <unistd.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "ui/main_window.h"

namespace {

using Clock = std::chrono::steady_clock;

// Seconds since the process started, from /proc (10 ms resolution).
double secondsSinceProcessStart() {
    std::ifstream stat("/proc/self/stat");
    std::string field;
    for (int i = 0; i < 22 && stat >> field; ++i) {
    }
    const double started = std::stod(field) / static_cast<double>(::sysconf(_SC_CLK_TCK));
    double uptime = 0.0;
    std::ifstream("/proc/uptime") >> uptime;
    return uptime - started;
}

long peakResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stol(line.substr(6));
        }
    }
    return -1;
}

class FirstPaint : public QObject {
  public:
    double at = -1.0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint && at < 0.0) {
            at = secondsSinceProcessStart();
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tsl::ui::WindowOptions options;
    options.demo = true;  // the real waits of the protocol
    tsl::ui::MainWindow window(options);
    FirstPaint paint;
    window.installEventFilter(&paint);
    window.show();
    const double shown = secondsSinceProcessStart();

    // The start-up search uploads the simulated transmitter at the real pace.
    tsl::sim::Faults realPace;
    realPace.realTiming = true;
    window.simulator()->setFaults(realPace);
    window.startSession();
    QElapsedTimer waitForPaint;
    waitForPaint.start();
    while (paint.at < 0.0 && waitForPaint.elapsed() < 5000) {
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    // Every 5 ms the loop should get a turn; the largest gap is the worst stall.
    auto last = Clock::now();
    Clock::duration worst{};
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const auto now = Clock::now();
        worst = std::max(worst, now - last);
        last = now;
    });
    ticker.start(5);
    const auto started = Clock::now();
    QElapsedTimer clock;
    clock.start();
    while (!window.controller().configurationUploaded() && clock.elapsed() < 60000) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    const double uploadSeconds = std::chrono::duration<double>(Clock::now() - started).count();
    ticker.stop();

    std::printf("window shown          %.3f s after process start (target <= 1 s)\n", shown);
    std::printf("first paint           %.3f s after process start\n", paint.at);
    std::printf("upload (real pace)    %.3f s, %s\n", uploadSeconds,
                window.controller().configurationUploaded() ? "complete" : "NOT complete");
    std::printf("longest UI stall      %.1f ms (target <= 50 ms)\n",
                std::chrono::duration<double, std::milli>(worst).count());
    std::printf("peak resident memory  %.1f MB (target <= 80 MB)\n",
                static_cast<double>(peakResidentKb()) / 1024.0);
    return window.controller().configurationUploaded() ? 0 : 1;
}
