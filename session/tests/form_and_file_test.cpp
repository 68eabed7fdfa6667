#include <gtest/gtest.h>

#include "session/report.h"
#include "session_harness.h"

namespace tsl::session {
namespace {

using testing::SessionHarness;

TEST(Form, ConversionsBetweenModelAndPages) {
    SessionHarness h;
    auto& m = h.controller.model();
    h.controller.ModeChanged(1);  // period: the pages show ms
    h.ui.active = Page::Range;
    h.controller.RefreshForm();
    EXPECT_FLOAT_EQ(h.ui.controls.range.upperRangeValue, 100.0f);
    h.ui.controls.range.upperRangeValue = 250.0f;
    h.controller.GatherForm();
    EXPECT_FLOAT_EQ(m.upperRangeValue, 0.25f);

    h.controller.ModeChanged(0);
    h.ui.active = Page::Input;
    m.inputHysteresis = 198;
    m.inputThreshold = 1760;
    m.inputTimeout = 141;
    h.controller.RefreshForm();
    EXPECT_EQ(h.ui.controls.input.hysteresisMv, 10);
    EXPECT_EQ(h.ui.controls.input.thresholdMv, 2000);
    EXPECT_EQ(h.ui.controls.input.timeoutS, 10);
    h.ui.controls.input.dcInput = true;
    h.ui.controls.input.hysteresisMv = 10;
    h.ui.controls.input.thresholdMv = 2000;
    h.ui.controls.input.timeoutS = 10;
    h.controller.GatherForm();
    EXPECT_EQ(m.inputHysteresis, 19u);
    EXPECT_EQ(m.inputThreshold, 1760u);
    EXPECT_EQ(m.inputTimeout, 140u);
    EXPECT_EQ(m.inputConfig, 0x10);

    h.ui.form.tag = "AB";
    h.controller.GatherForm();
    EXPECT_EQ(m.tag, "AB      ");
    h.controller.RefreshForm();
    EXPECT_EQ(h.controller.view().tag, "AB");

    // Only the active page is read.
    h.ui.controls.output.damping = 9.0f;
    h.controller.GatherForm();
    EXPECT_NE(m.damping, 9.0f);
}

TEST(Files, NewOpenSaveRoundTrip) {
    SessionHarness h;
    const std::string path = (h.dir() / "plant1.qtx").string();
    h.ui.form.tag = "FT1";
    h.ui.fileNames = {path};
    h.controller.FileSave();
    ASSERT_EQ(h.ui.fileDialogs.size(), 1u);
    EXPECT_EQ(h.ui.fileDialogs[0].filter, "QTX Configuration Files (*.qtx)|*.qtx|");
    EXPECT_EQ(h.ui.fileDialogs[0].fileName, "*.qtx");
    EXPECT_EQ(h.controller.fileName(), path);
    EXPECT_EQ(h.ui.titles.back(), "plant1 - QTX Configuration");
    h.controller.FileSave();  // named now: no dialog
    EXPECT_EQ(h.ui.fileDialogs.size(), 1u);

    h.controller.FileNew();
    EXPECT_EQ(h.ui.messages.back().message.text,
              "Do you really want to reset to the default configuration ?");
    EXPECT_EQ(h.controller.fileName(), "untitled.qtx");
    EXPECT_EQ(h.controller.model().tag, "");

    h.ui.fileNames = {path};
    h.controller.FileOpen();
    EXPECT_EQ(h.controller.model().tag, "FT1     ");
    EXPECT_EQ(h.controller.view().tag, "FT1");

    h.ui.fileNames = {(h.dir() / "missing.qtx").string()};
    h.controller.FileOpen();
    EXPECT_EQ(h.ui.messages.back().message.title, "ERROR");
    EXPECT_EQ(h.ui.messages.back().message.text, "Unable to open file");

    h.ui.fileNames = {std::nullopt};
    h.controller.FileSaveAs();
    EXPECT_EQ(h.ui.fileDialogs.back().filter, "QTX Configuration Files (*.QTX)|*.QTX|");
    EXPECT_EQ(h.ui.fileDialogs.back().defaultExtension, "QTX");

    h.controller.Upload();
    h.controller.FileNew();
    h.controller.FileSave();
    EXPECT_EQ(h.ui.messages[h.ui.messages.size() - 2].message.text,
              "Must be idle before creating a file.");
    EXPECT_EQ(h.ui.messages.back().message.text, "Must be idle before saving a file.");
    h.runUntilIdle();
}

TEST(Report, RowsFollowTheModeAndTheirConditions) {
    SessionHarness h;
    auto find = [](const std::vector<TextRun>& runs, const std::string& label) -> const TextRun* {
        for (const auto& run : runs) {
            if (run.text == label) {
                return &run;
            }
        }
        return nullptr;
    };
    auto value = [](const std::vector<TextRun>& runs, const TextRun* label) {
        for (const auto& run : runs) {
            if (run.y == label->y && run.x == 540) {
                return run.text;
            }
        }
        return std::string();
    };
    auto& m = h.controller.model();
    m.dateMonth = 0;
    auto runs = BuildReport(m, h.controller.pages(), h.controller.view(), "/x/plant1.qtx");
    EXPECT_EQ(runs.front(),
              (TextRun{80, 100, ReportFont::BoldUnderlined, "TESSALINE - QTX Configuration"}));
    EXPECT_EQ(find(runs, "Input Threshold:"), nullptr);  // frequency, AC
    EXPECT_EQ(find(runs, "Input Hysteresis:")->y, 370);
    EXPECT_EQ(find(runs, "Input Type:")->y, 388);
    EXPECT_EQ(value(runs, find(runs, "Input Type:")), "AC");
    EXPECT_EQ(value(runs, find(runs, "Programmed Date:")), "Invalid");
    EXPECT_EQ(value(runs, find(runs, "Configuration File:")), "plant1.qtx");
    EXPECT_EQ(value(runs, find(runs, "Input Trim Mode:")), "Factory");
    EXPECT_EQ(find(runs, "Point 1:"), nullptr);

    h.controller.ModeChanged(4);
    runs = BuildReport(m, h.controller.pages(), h.controller.view(), "plant1.qtx");
    EXPECT_NE(find(runs, "Input Threshold:"), nullptr);
    EXPECT_EQ(find(runs, "Input Type:"), nullptr);
    EXPECT_EQ(find(runs, "Low Pass Filter:"), nullptr);
    EXPECT_NE(find(runs, "Minimum Debounce Period:"), nullptr);
    const auto* output = find(runs, "Output");
    const auto* upper = find(runs, "Upper Range Limit:");
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->y, upper->y + 36);
}

}  // namespace
}  // namespace tsl::session
