#include "session/pages/readable_colour.h"

#include <gtest/gtest.h>

#include <utility>

namespace tsl::session {
namespace {

TEST(ReadableColour, EveryTextColourReachesTheContrastOnLightAndDarkPalettes) {
    EXPECT_NEAR(ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio({255, 255, 0}, {239, 239, 239}), 1.07, 0.01);

    const Rgb light{239, 239, 239};  // a light desktop's window background
    const Rgb dark{42, 46, 50};      // a dark one's
    const Rgb colours[] = {{0, 0, 139}, {255, 255, 0}, {34, 150, 34}, {160, 0, 0}};
    for (const Rgb& colour : colours) {
        for (const Rgb& background : {light, dark, Rgb{255, 255, 255}, Rgb{0, 0, 0}}) {
            const Rgb shade = ReadableOn(colour, background);
            EXPECT_GE(ContrastRatio(shade, background), 4.5)
                << colour.red << ',' << colour.green << ',' << colour.blue << " on "
                << background.red;
        }
    }
    // Dark blue is readable on a light palette already and stays what it is.
    EXPECT_EQ(ReadableOn({0, 0, 139}, light), (Rgb{0, 0, 139}));
    // Yellow darkens toward an olive, and keeps its hue.
    const Rgb olive = ReadableOn({255, 255, 0}, light);
    EXPECT_EQ(olive.red, olive.green);
    EXPECT_EQ(olive.blue, 0);
}

// The palettes' window colours: Fusion and Adwaita light, Breeze and Adwaita dark.
TEST(ReadableColour, DarkDesktopsAreTold) {
    const std::pair<Rgb, bool> cases[] = {
        {{239, 239, 239}, false}, {{246, 245, 244}, false}, {{128, 128, 128}, false},
        {{49, 54, 59}, true},     {{53, 53, 53}, true},     {{0, 0, 0}, true},
    };
    for (const auto& [window, dark] : cases) {
        EXPECT_EQ(IsDark(window), dark) << window.red;
    }
}

}  // namespace
}  // namespace tsl::session
