/*
 * Tests the trimming actions of the session controller against the simulated transmitter: output
 * trims by user and factory, sensor trims, range captures, trim point download, trim reset and the
 * loop test. An output trim takes two calls of the same action: the first fixes the current, the
 * second submits the reading typed by the user. Because a user trim stays open between calls,
 * those tests wait for a caption or a completion count and not for idle. Many cases sit right on
 * the edge of an accepted window or just outside it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "session_harness.h"

namespace tsl::session {
namespace {

using testing::SessionHarness;

std::size_t count(const std::vector<int>& commands, int n) {
    return static_cast<std::size_t>(std::count(commands.begin(), commands.end(), n));
}

TEST(Trimming, UserOutputTrimWindowAroundTheLowerOutput) {
    SessionHarness h;
    h.controller.UserTrimLow();
    EXPECT_EQ(h.controller.view().caption, "FIXING CURRENT");
    // The session is now waiting for a typed reading, so the caption is the sign that the current
    // has been fixed.
    ASSERT_TRUE(h.runUntil([&] { return h.controller.view().caption == "OUTPUT TRIMMING"; }));
    h.settle();
    EXPECT_EQ(h.commands(), (std::vector<int>{0, 40}));
    EXPECT_TRUE(h.simulator.transmitter().state().fixedCurrentMode);
    EXPECT_FLOAT_EQ(h.simulator.transmitter().state().fixedCurrent, 4.0f);
    // While the low trim is open the high action is disabled, the low action is renamed for its
    // second step, and releasing the current becomes possible.
    EXPECT_FALSE(h.ui.controls.trimming.highEnabled);
    EXPECT_EQ(h.ui.controls.trimming.lowCaption, "Trim Zero");
    EXPECT_TRUE(h.ui.controls.trimming.unfixEnabled);

    struct Case {
        const char* typed;
        bool sent;
    };
    // Both ends of the window, 3.50 and 4.50, are accepted, while 0.01 beyond either end or an
    // empty entry is refused. The order matters: 3.50 is sent last, and the stored trim is checked
    // against it after the loop.
    for (const auto& c : {Case{"4.51", false}, Case{"", false}, Case{"3.49", false},
                          Case{"4.5", true}, Case{"3.50", true}}) {
        // Clears earlier messages and sounds, so the single message and single warning expected
        // below belong to this case.
        h.forget();
        const auto before = h.commands().size();
        h.ui.controls.trimming.readCurrent = c.typed;
        // An accepted trim leaves the activity at kUserTrimLow, so the test watches for one more
        // completion instead of idle.
        const int completionsBefore = h.completions;
        h.controller.UserTrimLow();
        if (c.sent) {
            ASSERT_TRUE(h.runUntil([&] { return h.completions > completionsBefore; })) << c.typed;
        } else {
            h.settle();
        }
        EXPECT_EQ(h.commands().size(), before + (c.sent ? 1 : 0)) << c.typed;
        // Accepted or refused, the trim stays open and the user can enter another reading.
        EXPECT_EQ(h.controller.activity(), kUserTrimLow) << c.typed;
        if (!c.sent) {
            ASSERT_EQ(h.ui.messages.size(), 1u) << c.typed;
            EXPECT_EQ(h.ui.messages[0].message.title, "Error");
            EXPECT_EQ(h.ui.messages[0].message.text,
                      "The value entered is not within the allowable range\r\r\n(3.50 to 4.50 mA)");
            EXPECT_EQ(h.ui.sounds, std::vector<Sound>{Sound::Warning});
        } else {
            EXPECT_EQ(h.commands().back(), 45);
        }
    }
    EXPECT_FLOAT_EQ(h.simulator.transmitter().state().outputZeroTrim, 3.5f);

    // Releasing the current is what ends the trim and gives the low action its first caption back.
    h.controller.UnfixCurrent();
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_FALSE(h.simulator.transmitter().state().fixedCurrentMode);
    EXPECT_EQ(h.ui.controls.trimming.lowCaption, "Fix Current Low");
    EXPECT_EQ(h.controller.view().caption, "IDLE");
}

TEST(Trimming, TrimFullUsesTheUpperOutputAndStopReleasesTheCurrent) {
    SessionHarness h;
    h.controller.UserTrimHigh();
    ASSERT_TRUE(h.runUntil([&] { return h.controller.view().caption == "OUTPUT TRIMMING"; }));
    h.forget();
    h.ui.controls.trimming.readCurrent = "20.51";
    h.controller.UserTrimHigh();
    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(h.ui.messages[0].message.text,
              "The value entered is not within the allowable range\r\r\n(19.50 to 20.50 mA)");
    const int completionsBefore = h.completions;
    // The caption returns to IDLE at once, but the command that releases the current is still to
    // come, which is why the test then waits for a completion.
    h.controller.Stop();
    EXPECT_EQ(h.controller.view().caption, "IDLE");
    ASSERT_TRUE(h.runUntil([&] { return h.completions > completionsBefore; }));
    // HART command 40 both fixes and releases the current, so the same number seen at the start of
    // a trim also ends it.
    EXPECT_EQ(h.commands().back(), 40);
    EXPECT_FALSE(h.simulator.transmitter().state().fixedCurrentMode);
    EXPECT_TRUE(h.ui.sounds.empty() || h.ui.sounds == std::vector<Sound>{Sound::Warning});
}

TEST(Trimming, FactoryTrimWindows) {
    struct Case {
        bool high;
        const char* typed;
        bool accepted;
    };
    // The low window runs from 3.6 to 4.5 mA and is not centred on 4, while the high one runs
    // evenly from 18.5 to 21.5. The ends are accepted; 3.59 and 21.51 are refused.
    const Case cases[] = {
        {false, "3.6", true}, {false, "3.59", false}, {false, "4.5", true},
        {true, "18.5", true}, {true, "21.5", true},   {true, "21.51", false},
    };
    for (const auto& c : cases) {
        // A fresh harness is needed because a refused reading leaves the factory trim open.
        SessionHarness h;
        // Called twice for each case: once to fix the current, once to submit the reading.
        auto press = [&] {
            c.high ? h.controller.FactoryTrim20mA() : h.controller.FactoryTrim4mA();
        };
        press();
        ASSERT_TRUE(
            h.runUntil([&] { return h.controller.view().caption == "FACTORY OUTPUT TRIMMING"; }));
        h.forget();
        h.ui.factoryControls.outputCurrent = c.typed;
        press();
        if (c.accepted) {
            // Unlike the user trim, an accepted factory trim runs to idle by itself, with the trim
            // command as the last one sent.
            ASSERT_TRUE(h.runUntilIdle()) << c.typed;
            EXPECT_EQ(h.commands().back(), c.high ? 150 : 149) << c.typed;
            EXPECT_EQ(h.ui.sounds, std::vector<Sound>{Sound::SystemAsterisk}) << c.typed;
        } else {
            h.settle();
            ASSERT_EQ(h.ui.messages.size(), 1u) << c.typed;
            EXPECT_EQ(h.ui.messages[0].message.text,
                      c.high ? "The read value does not match allowable range (18.5 to 21.5mA) ."
                             : "The read value does not match allowable range (3.6 to 4.5mA) .");
            EXPECT_EQ(h.controller.activity(), c.high ? kFactoryTrimHigh : kFactoryTrimLow);
        }
    }
}

TEST(Trimming, SensorTrimAveragesTwentyReadingsOnOldFirmware) {
    // The two revisions stand on either side of the change in behaviour: 5 polls the reading
    // before trimming, 6 sends 166 straight away.
    for (int revision : {5, 6}) {
        SessionHarness h;
        h.setState([&](sim::TransmitterState& s) {
            s.softwareRevision = static_cast<std::uint8_t>(revision);
            s.inputValue = 42.0f;
        });
        h.controller.TrimPoint1();
        ASSERT_EQ(h.ui.messages.at(0).message.title, "Trim Point 1");
        EXPECT_EQ(h.ui.messages.at(0).message.text, "Adjust input signal to point 1 set value.");
        ASSERT_TRUE(h.runUntilIdle()) << revision;
        const auto sent = h.commands();
        if (revision == 5) {
            // Command 3 is counted 21 times, one more than the twenty in the test's name. The
            // input is held at 42, so the average is 42 as well.
            EXPECT_EQ(count(sent, 3), 21u);
            EXPECT_EQ(sent.back(), 166);
            EXPECT_FLOAT_EQ(h.simulator.transmitter().state().trimPoint1Reading, 42.0f);
            EXPECT_EQ(h.ui.controls.trimming.trimmedPoint1.empty(), false);
        } else {
            EXPECT_EQ(sent, (std::vector<int>{0, 166}));
        }
        EXPECT_EQ(h.controller.view().caption, "IDLE");
    }
}

TEST(Trimming, CapturesTakeThePresentInputUnlessTheDeviceMalfunctions) {
    {
        SessionHarness h;
        h.setState([](sim::TransmitterState& s) { s.inputValue = 750.0f; });
        h.controller.CaptureUpperRange();
        EXPECT_EQ(h.ui.messages.at(0).message.title, "Sensor Upper Range Capture");
        ASSERT_TRUE(h.runUntilIdle());
        // HART command 36 sets the upper range value from the present input and 15 reads the range
        // back, which is how the model comes to hold 750.
        EXPECT_EQ(h.commands(), (std::vector<int>{0, 36, 15}));
        EXPECT_FLOAT_EQ(h.controller.model().upperRangeValue, 750.0f);
    }
    {
        SessionHarness h;
        sim::Faults faults;
        // 0x80 is the device malfunction bit. It is seen in the reply to command 0, so the capture
        // stops before anything is written.
        faults.extraStatusBits = 0x80;
        h.simulator.setFaults(faults);
        h.controller.CaptureLowerRange();
        ASSERT_TRUE(h.runUntilIdle());
        EXPECT_EQ(h.commands(), std::vector<int>{0});
        EXPECT_EQ(h.ui.messages.back().message.text,
                  "Unable to capture value due to device malfunction.");
        EXPECT_EQ(h.ui.sounds, std::vector<Sound>{Sound::SystemExclamation});
    }
}

TEST(Trimming, TrimPointsAreCheckedAgainstTheRange) {
    SessionHarness h;
    // Refused until an upload has been done.
    h.controller.DownloadTrimPoints();
    EXPECT_EQ(h.ui.messageTexts(), std::vector<std::string>{"Must connect to a device first."});
    h.controller.Upload();
    ASSERT_TRUE(h.runUntilIdle());
    h.ui.active = Page::Trimming;
    // The trim points are typed after this refresh, so it cannot overwrite them.
    h.controller.RefreshForm();

    // The device's range is 0 to 1000 Hz.
    struct Case {
        float point1;
        float point2;
        bool accepted;
    };
    // The end of the range itself is accepted; half a unit above it is refused with a message and,
    // unlike the output trims, no sound.
    for (const auto& c : {Case{0, 1000, true}, Case{0, 1000.5f, false}}) {
        h.forget();
        h.ui.controls.trimming.point1 = c.point1;
        h.ui.controls.trimming.point2 = c.point2;
        h.controller.DownloadTrimPoints();
        if (c.accepted) {
            ASSERT_TRUE(h.runUntilIdle());
            EXPECT_EQ(h.commands().back(), 165);
            EXPECT_FLOAT_EQ(h.simulator.transmitter().state().trimPoint2Value, 1000.0f);
        } else {
            EXPECT_EQ(h.ui.messageTexts(),
                      std::vector<std::string>{"Trim points are not within configured range."});
            EXPECT_TRUE(h.ui.sounds.empty());
        }
    }
}

TEST(Trimming, ResetsAndLoopTest) {
    SessionHarness h;
    // Only one answer is queued. The first reset uses it and is dropped; the second finds the
    // queue empty and goes ahead.
    h.ui.answers = {Answer::No};
    h.controller.ResetTrimming();
    EXPECT_EQ(h.controller.activity(), kIdle);
    h.controller.ResetTrimming();
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_EQ(h.commands(), (std::vector<int>{0, 140}));
    EXPECT_EQ(h.ui.sounds.back(), Sound::SystemAsterisk);

    h.ui.controls.trimming.loopTestValue = 12.0f;
    h.ui.active = Page::Trimming;
    h.controller.LoopTestFix();
    // The loop test reaches idle with the current still fixed, and the low trim stays disabled
    // until LoopTestUnfix releases it.
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_TRUE(h.simulator.transmitter().state().fixedCurrentMode);
    EXPECT_FALSE(h.ui.controls.trimming.lowEnabled);
    h.controller.LoopTestUnfix();
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_FALSE(h.simulator.transmitter().state().fixedCurrentMode);
    EXPECT_TRUE(h.ui.controls.trimming.lowEnabled);
}

}  // namespace
}  // namespace tsl::session
