/*
 * Drives the session controller against a simulated transmitter, covering the transfer of a custom
 * curve table both ways and the quick-set, factory and status actions. The tests fill in controls
 * and queue answers in h.ui, call a controller action, run the harness until the work is done,
 * then compare command numbers, device state and the texts shown. The command list grows across
 * actions on one harness, so a later check has to skip or count what earlier ones sent.
 */
#include <gtest/gtest.h>

#include "session_harness.h"

namespace tsl::session {
namespace {

using testing::SessionHarness;

TEST(Tables, DownloadAndUploadThreePoints) {
    SessionHarness h;
    h.controller.OpenCustomTableDialog();
    h.ui.tableControls.count = 3;
    // The points are (100, 10), (200, 20) and (300, 30), so a swapped axis or a shifted index
    // shows up in the checks below.
    for (int i = 0; i < 3; ++i) {
        h.ui.tableControls.x[static_cast<std::size_t>(i)] = 100.0f * static_cast<float>(i + 1);
        h.ui.tableControls.y[static_cast<std::size_t>(i)] = 10.0f * static_cast<float>(i + 1);
    }
    h.forget();
    h.controller.TableDownload();
    EXPECT_EQ(h.controller.view().caption, "DOWNLOADING TABLE");
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_EQ(h.commands(), (std::vector<int>{0, 161, 163, 163, 163}));
    const auto device = h.simulator.transmitter().state();
    EXPECT_EQ(device.curvePointCount, 3);
    EXPECT_FLOAT_EQ(device.curve[2].x, 300.0f);
    EXPECT_FLOAT_EQ(device.curve[2].y, 30.0f);
    EXPECT_EQ(h.ui.tableControls.status, "Download complete.");
    std::vector<int> progress;
    // Other percentages may be reported too, so only the thirds of a three-point table are kept: 1
    // of 3 is 33, 2 of 3 is 66 and 3 of 3 is 100.
    for (int p : h.ui.progress) {
        if (p == 33 || p == 66 || p == 100)
            progress.push_back(p);
    }
    // Progress follows the point just taken: 2 of 3, then 3 of 3.
    EXPECT_EQ(progress, (std::vector<int>{66, 100}));

    // With the dialog blanked, the values checked after the upload can only have come from the
    // device.
    h.ui.tableControls = TableDialogData{};
    h.ui.progress.clear();
    h.controller.TableUpload();
    ASSERT_TRUE(h.runUntilIdle());
    auto sent = h.commands();
    // The first five commands belong to the download. The rest holds four pairs of 170 and 162 for
    // a table of three points, so the number of pairs is not the point count.
    EXPECT_EQ(std::vector<int>(sent.begin() + 5, sent.end()),
              (std::vector<int>{0, 160, 170, 162, 170, 162, 170, 162, 170, 162}));
    EXPECT_EQ(h.ui.tableControls.count, 3);
    EXPECT_FLOAT_EQ(h.ui.tableControls.x[1], 200.0f);
    EXPECT_FLOAT_EQ(h.ui.tableControls.y[2], 30.0f);
    EXPECT_EQ(h.ui.tableControls.status, "Upload complete.");
    progress.clear();
    for (int p : h.ui.progress) {
        if (p == 33 || p == 66 || p == 100)
            progress.push_back(p);
    }
    EXPECT_EQ(progress, (std::vector<int>{33, 66, 100}));
}

TEST(Tables, NoPointsToDownloadWaitsForTheUser) {
    SessionHarness h;
    h.controller.OpenCustomTableDialog();
    h.ui.tableControls.count = 0;
    h.controller.TableDownload();
    // Waits for the message and not for idle, because the activity stays kDownloadTable until
    // TableCancel is called.
    ASSERT_TRUE(h.runUntil([&] {
        return !h.ui.messages.empty() &&
               h.ui.messages.back().message.text == "No custom points !!!";
    }));
    h.settle();
    EXPECT_EQ(h.commands(), (std::vector<int>{0, 161}));
    EXPECT_EQ(h.ui.messages.back().message.title, "ERROR");
    EXPECT_EQ(h.controller.activity(), kDownloadTable);
    EXPECT_EQ(h.controller.view().caption, "DOWNLOADING TABLE");
    h.controller.TableCancel();
    EXPECT_EQ(h.ui.tableControls.status, "Transfer Cancelled.");
    EXPECT_EQ(h.controller.view().caption, "IDLE");
}

TEST(QuickSets, ScalingAgainstAnEnabledCustomCurveBothWays) {
    for (Answer answer : {Answer::Yes, Answer::No}) {
        SessionHarness h;
        // 0x81 is bit 0x01, the custom curve flag, together with 0x80. The curve being on is what
        // makes the second question appear.
        h.setState([](sim::TransmitterState& s) { s.config3 = 0x81; });
        h.ui.active = Page::Range;
        h.ui.controls.range.scalingEnabled = true;
        // The first answer accepts the address prompt; the second decides whether scaling may
        // replace the curve.
        h.ui.answers = {Answer::Yes, answer};
        h.controller.QuickSetScaling();
        ASSERT_TRUE(h.runUntilIdle());
        ASSERT_GE(h.ui.messages.size(), 2u);
        EXPECT_EQ(h.ui.messages[0].message.title, "Quick set address.");
        EXPECT_EQ(h.ui.messages[1].message.title, "Quick Scaling");
        if (answer == Answer::Yes) {
            // The curve is switched off by 147 before 132 switches scaling on.
            EXPECT_EQ(h.commands(), (std::vector<int>{0, 148, 147, 132}));
            EXPECT_EQ(h.simulator.transmitter().state().config3 & 0x01, 0);
            EXPECT_TRUE(h.simulator.transmitter().state().scalingEnabled);
        } else {
            // After a refusal nothing follows 148, and the page's scaling setting goes back to
            // off.
            EXPECT_EQ(h.commands(), (std::vector<int>{0, 148}));
            EXPECT_FALSE(h.controller.pages().range.scalingEnabled);
        }
    }
}

TEST(QuickSets, CustomCurveModeAndRange) {
    {
        SessionHarness h;
        h.ui.active = Page::CustomCurve;
        h.ui.controls.customCurve.enabled = false;
        h.controller.QuickSetCustomCurveMode();
        ASSERT_TRUE(h.runUntilIdle());
        EXPECT_EQ(h.commands(), (std::vector<int>{0, 147}));
    }
    {
        SessionHarness h;
        h.setState([](sim::TransmitterState& s) { s.scalingEnabled = true; });
        h.ui.active = Page::CustomCurve;
        h.ui.controls.customCurve.enabled = true;
        h.ui.answers = {Answer::Yes, Answer::Yes};
        h.controller.QuickSetCustomCurveMode();
        ASSERT_TRUE(h.runUntilIdle());
        // The mirror image of the scaling test: 132 switches scaling off before 147 switches the
        // curve on.
        EXPECT_EQ(h.commands(), (std::vector<int>{0, 133, 132, 147}));
        EXPECT_EQ(h.simulator.transmitter().state().config3 & 0x01, 0x01);
        EXPECT_FALSE(h.simulator.transmitter().state().scalingEnabled);
    }
    {
        SessionHarness h;
        // These controls are set before Upload, and the label and upper checks at the end rely on
        // it leaving them alone. The label is cut to five characters, so GALLONS arrives as GALLO.
        h.ui.controls.customCurve.units = "GALLONS";
        h.ui.controls.customCurve.upper = 50.0f;
        h.ui.controls.customCurve.unitsCode = 40;  // not a control: the page's code is fixed
        h.setState([](sim::TransmitterState& s) { s.curveUnits = 57; });
        h.controller.Upload();  // the curve's units as last read (57) must not travel back
        ASSERT_TRUE(h.runUntilIdle());
        h.ui.answers = {Answer::Yes};
        h.controller.SetCustomCurveRange();
        ASSERT_TRUE(h.runUntilIdle());
        EXPECT_EQ(h.commands().back(), 152);
        EXPECT_EQ(h.simulator.transmitter().state().curveUnits, kCustomCurveUnitsCode);
        EXPECT_EQ(h.simulator.transmitter().state().curveLabel, "GALLO");
        EXPECT_FLOAT_EQ(h.simulator.transmitter().state().curveUpper, 50.0f);
    }
}

TEST(QuickSets, FactoryAndStatusOperations) {
    SessionHarness h;
    h.controller.Upload();
    ASSERT_TRUE(h.runUntilIdle());
    h.controller.OpenFactoryDialog();
    EXPECT_EQ(h.ui.factoryControls.deviceId, h.simulator.transmitter().state().deviceId);
    h.ui.factoryControls.hardwareRevision = 9;
    h.controller.SetHardwareRevision();
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_EQ(h.simulator.transmitter().state().hardwareRevision, 9);
    EXPECT_EQ(h.ui.sounds.back(), Sound::SystemAsterisk);

    // DeviceStatusText reports only the first set bit in its table, where Configuration Changed
    // stands ahead of More Status Available. The flag has to be clear for bit 0x10 to decide the
    // text.
    h.setState([](sim::TransmitterState& s) { s.configurationChanged = false; });
    sim::Faults faults;
    faults.extraStatusBits = 0x10;
    h.simulator.setFaults(faults);
    h.controller.OpenAdditionalStatusDialog();
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_EQ(h.commands().back(), 48);
    // Each of the 24 status bytes takes two hex digits and a space.
    EXPECT_EQ(h.ui.statusControls.hexLine.size(), 24u * 3);
    // The 23 visible characters and two carriage returns make 25, so the comparison stops just
    // before the line feed.
    EXPECT_EQ(h.ui.statusControls.text.substr(0, 25), "Calibration Data Sum OK\r\r");
    EXPECT_EQ(h.controller.view().deviceStatus, "More Status Available");
    const auto before = h.commands().size();
    h.controller.OpenAdditionalStatusDialog();  // already shown: no new read
    h.settle();
    EXPECT_EQ(h.commands().size(), before);
}

}  // namespace
}  // namespace tsl::session
