/*
 * Turns colours into luminances, compares them as a contrast ratio, and uses that ratio to tell a
 * dark background and to shift a text colour toward black or white until it can be read.
 */
#include "session/pages/readable_colour.h"

#include <algorithm>
#include <cmath>

namespace tsl::session {

namespace {

double channel(int value) {
    const double c = std::clamp(value, 0, 255) / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(Rgb c) {
    return 0.2126 * channel(c.red) + 0.7152 * channel(c.green) + 0.0722 * channel(c.blue);
}

int mix(int from, int to, double share) {
    return static_cast<int>(std::lround(from + (to - from) * share));
}

}  // namespace

double ContrastRatio(Rgb a, Rgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsDark(Rgb background) {
    return ContrastRatio(background, {255, 255, 255}) > ContrastRatio(background, {0, 0, 0});
}

Rgb ReadableOn(Rgb preferred, Rgb background, double minimum) {
    if (ContrastRatio(preferred, background) >= minimum) {
        return preferred;
    }
    // Toward black on a light background, toward white on a dark one.
    const Rgb end = luminance(background) > 0.18 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
    Rgb shade = preferred;
    // Moves in steps of 5 percent, each mixed from the preferred colour and not from the last
    // shade, so rounding does not build up. Step 20 is pure black or white and is returned even if
    // it misses the minimum.
    for (int step = 1; step <= 20; ++step) {
        const double share = step / 20.0;
        shade = {mix(preferred.red, end.red, share), mix(preferred.green, end.green, share),
                 mix(preferred.blue, end.blue, share)};
        if (ContrastRatio(shade, background) >= minimum) {
            break;
        }
    }
    return shade;
}

}  // namespace tsl::session
