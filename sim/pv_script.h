#pragma once

#include <chrono>
#include <optional>

namespace tsl::sim {

// The input over time, so a logger can be checked against known truth: a
// steady value, a ramp or a sine around the configured input, and a window
// in which the device answers nothing. Times are seconds since the script
// began.
struct PvScript {
    enum class Shape { Steady, Ramp, Sine };
    Shape shape = Shape::Steady;
    double rate = 0.0;       // ramp: Hz a second
    double amplitude = 0.0;  // sine: Hz
    double period = 60.0;    // sine: its period; ramp: starts again after it (s)
    std::optional<double> muteFrom;
    std::optional<double> muteUntil;

    // The input at time t, from the configured one.
    double inputAt(double base, double t) const;
    bool mutedAt(double t) const;
};

using SimClock = std::chrono::steady_clock;

}  // namespace tsl::sim
