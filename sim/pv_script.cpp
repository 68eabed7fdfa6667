/*
 * Computes the scripted input and the silent window from the time alone.
 */
#include "sim/pv_script.h"

#include <cmath>
#include <numbers>

namespace tsl::sim {

double PvScript::inputAt(double base, double t) const {
    switch (shape) {
        case Shape::Steady:
            return base;
        case Shape::Ramp:
            // Base 500, rate 2, period 60: t = 65 gives 510.
            return base + rate * (period > 0.0 ? std::fmod(t, period) : t);
        case Shape::Sine:
            return period > 0.0 ? base + amplitude * std::sin(2.0 * std::numbers::pi * t / period)
                                : base;
    }
    return base;
}

bool PvScript::mutedAt(double t) const {
    // Needs both ends; muteUntil itself is no longer muted.
    return muteFrom && muteUntil && t >= *muteFrom && t < *muteUntil;
}

}  // namespace tsl::sim
