// Times the trend's redraw with an hour of points at one a second, as the UI
// thread pays it: the three charts decimated and replaced, then painted.
// Not a test; run by hand under a real display or Xvfb:
//     xvfb-run -a build/bench/trend_redraw
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "ui/views/trend_view.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    tsl::ui::TrendView trend(nullptr);
    trend.resize(1100, 700);
    trend.show();
    QApplication::processEvents();
    const auto start = tsl::session::WallClock::now() - std::chrono::hours(1);
    for (int i = 0; i < 3600; ++i) {
        tsl::session::MonitorSample s;
        s.time = start + std::chrono::seconds(i);
        s.elapsed = std::chrono::seconds(i);
        s.pv = 500.0f + 100.0f * std::sin(static_cast<float>(i) / 60.0f);
        s.pvUnit = "Hz";
        s.loopCurrent = 12.0f;
        s.percentRange = 50.0f;
        s.deviceStatus = static_cast<std::uint8_t>(i % 600 == 0 ? 0x40 : 0);
        if (i % 900 == 450) {
            s.pv.reset();
            s.outcome = "no-response";
        }
        trend.addSample(s);
    }
    trend.setSpanMinutes(60);
    std::vector<double> redraw, paint;
    for (int round = 0; round < 30; ++round) {
        QElapsedTimer clock;
        clock.start();
        trend.redraw();
        redraw.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        (void)trend.grab();
        paint.push_back(static_cast<double>(clock.nsecsElapsed()) / 1e6);
    }
    auto report = [](const char* what, std::vector<double> ms) {
        std::sort(ms.begin(), ms.end());
        std::printf("%-28s median %6.2f ms   max %6.2f ms\n", what, ms[ms.size() / 2], ms.back());
    };
    std::printf("trend, 60-minute span, 3600 points, %d points drawn in the PV chart\n",
                trend.drawnPoints(0));
    report("redraw (decimate, replace)", redraw);
    report("paint (three charts)", paint);
    return 0;
}
