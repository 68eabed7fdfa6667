#pragma once

namespace tsl::session {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

// The contrast ratio of two colours as the accessibility guidelines define
// it, from 1 (none) to 21 (black on white).
double ContrastRatio(Rgb a, Rgb b);

// The colour a text is meant to have, darkened on a light background or
// lightened on a dark one just enough to reach the contrast asked for; the
// colour itself when it reaches it already.
Rgb ReadableOn(Rgb preferred, Rgb background, double minimum = 4.5);

// Whether white text reads better on the background than black: a dark
// desktop, whose charts take the dark theme.
bool IsDark(Rgb background);

}  // namespace tsl::session
