/*
 * Drives the session controller through a harness with a scripted user interface and a simulated
 * transmitter, checking what passes between model, pages, files and texts. RefreshForm moves model
 * values to the active page and GatherForm moves them back, so the form tests edit controls
 * between the two calls. The file tests queue file names and answers in advance, then inspect the
 * recorded dialogs, messages and endings. The remaining tests build summary texts, report rows and
 * recent-file captions and compare them with fixed expectations.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <fstream>

#include "session/files/recent_files.h"
#include "session/pages/texts.h"
#include "session/record/report.h"
#include "session_harness.h"

namespace tsl::session {
namespace {

using testing::SessionHarness;

TEST(Form, ConversionsBetweenModelAndPages) {
    SessionHarness h;
    auto& m = h.controller.model();
    // In this mode the model holds seconds and the page milliseconds: 0.1 s is shown as 100, and
    // 250 typed on the page is stored as 0.25.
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
    // At about 14.06 counts a second, 141 counts are 10.03 s, shown as 10. The 10.5 s typed below
    // come to about 147.6 counts and are stored as 147.
    m.inputTimeout = 141;
    h.controller.RefreshForm();
    EXPECT_EQ(h.ui.controls.input.hysteresisMv, 10);
    EXPECT_EQ(h.ui.controls.input.thresholdMv, 2000);
    EXPECT_EQ(h.ui.controls.input.timeoutS, 10);
    h.ui.controls.input.dcInput = true;
    h.ui.controls.input.hysteresisMv = 10;
    h.ui.controls.input.thresholdMv = 2000;
    h.ui.controls.input.timeoutS = 10.5f;
    h.controller.GatherForm();
    EXPECT_EQ(m.inputHysteresis, 19u);  // the input type changed: the same mV, new counts
    EXPECT_EQ(m.inputThreshold, 1760u);
    EXPECT_EQ(m.inputTimeout, 147u);
    EXPECT_EQ(m.inputConfig, 0x10);

    // The tag lies outside the page controls and is gathered although Input is the active page.
    // The model pads it to eight characters with spaces, and the view shows it without them.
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

TEST(Form, AnUneditedPageWritesBackWhatTheDeviceHolds) {
    // Raw values that the pages can only show rounded.
    struct Case {
        int mode;
        Page page;
        // Plain function pointers suffice because the lambdas in the list capture nothing.
        void (*set)(device::QTXHartHelper&);
        bool (*held)(const device::QTXHartHelper&);
    };
    // The page shows 141 counts as 10 s, and converting 10 s back would give 140. An unedited
    // field therefore has to keep its raw value instead of being converted again.
    const Case cases[] = {
        {0, Page::Input, [](auto& m) { m.inputTimeout = 141; },
         [](const auto& m) { return m.inputTimeout == 141u; }},
        {0, Page::Input, [](auto& m) { m.inputThreshold = 1761; },
         [](const auto& m) { return m.inputThreshold == 1761u; }},
        {0, Page::Input, [](auto& m) { m.inputHysteresis = 203; },
         [](const auto& m) { return m.inputHysteresis == 203u; }},
        {1, Page::Range, [](auto& m) { m.upperRangeValue = 0.123457f; },
         [](const auto& m) { return m.upperRangeValue == 0.123457f; }},
        {1, Page::Range, [](auto& m) { m.overRangeLimit = 0.3000001f; },
         [](const auto& m) { return m.overRangeLimit == 0.3000001f; }},
    };
    for (const auto& c : cases) {
        SessionHarness h;
        h.controller.ModeChanged(c.mode);
        h.ui.active = c.page;
        c.set(h.controller.model());
        // Refreshing first puts the model's value on the page; gathering at once then stands for a
        // user who changed nothing.
        h.controller.RefreshForm();
        h.controller.GatherForm();
        EXPECT_TRUE(c.held(h.controller.model())) << static_cast<int>(c.page) << " mode " << c.mode;
    }
}

TEST(Form, TheInputPageHoldsHalfSecondsAndFractionsOfAMillivolt) {
    struct Case {
        float timeoutS;
        std::uint32_t counts;
    };
    // The timeout moves in 0.5 s steps; its minimum is 7 counts (0.498 s).
    for (const auto& c : {Case{0.5f, 7}, Case{2.5f, 35}, Case{600.0f, 8437}}) {
        SessionHarness h;
        h.ui.active = Page::Input;
        h.controller.RefreshForm();
        h.ui.controls.input.timeoutS = c.timeoutS;
        // Cleared here so that the check for no messages covers just the gathering and refreshing
        // that follow.
        h.ui.messages.clear();
        h.controller.GatherForm();
        EXPECT_EQ(h.controller.model().inputTimeout, c.counts) << c.timeoutS;
        h.controller.RefreshForm();
        EXPECT_FLOAT_EQ(h.ui.controls.input.timeoutS, c.timeoutS);
        EXPECT_TRUE(h.ui.messages.empty()) << h.ui.messages.front().message.text;
    }
    SessionHarness h;
    h.ui.active = Page::Input;
    h.controller.RefreshForm();
    h.ui.controls.input.thresholdMv = 1000.4f;
    h.controller.GatherForm();
    EXPECT_EQ(h.controller.model().inputThreshold, 880u);  // round(1000.4 * 0.88)
}

TEST(Form, TheTableDialogOpensWithTheModelsTableRange) {
    SessionHarness h;
    // The curve limits and the table range are separate values: 55 and 5 set here must not show up
    // in the dialog, which opens with 100 and 0.
    h.controller.model().curveUpper = 55.0f;
    h.controller.model().curveLower = 5.0f;
    h.controller.OpenCustomTableDialog();
    EXPECT_FLOAT_EQ(h.ui.tableControls.rangeUpper, 100.0f);
    EXPECT_FLOAT_EQ(h.ui.tableControls.rangeLower, 0.0f);
}

TEST(Files, NewOpenSaveRoundTrip) {
    SessionHarness h;
    const std::string path = (h.dir() / "plant1.qtx").string();
    h.ui.form.tag = "FT1";
    // Queues the reply to the next file dialog. An empty optional, used further down, stands for a
    // dialog closed without a choice.
    h.ui.fileNames = {path};
    h.controller.FileSave();
    ASSERT_EQ(h.ui.fileDialogs.size(), 1u);
    EXPECT_EQ(h.ui.fileDialogs[0].filter, "QTX Configuration Files (*.qtx)|*.qtx|");
    EXPECT_EQ(h.ui.fileDialogs[0].fileName, "*.qtx");
    EXPECT_EQ(h.controller.fileName(), path);
    EXPECT_EQ(h.ui.titles.back(), "plant1 - QTX Configuration");
    h.controller.FileSave();  // named now: no dialog
    EXPECT_EQ(h.ui.fileDialogs.size(), 1u);

    // No answer is queued, yet the reset goes ahead, so the harness agrees to a question by
    // default. Tests that need a refusal have to queue one.
    h.controller.FileNew();
    EXPECT_EQ(h.ui.messages.back().message.text,
              "Do you really want to reset to the default configuration ?");
    EXPECT_EQ(h.controller.fileName(), "untitled.qtx");
    EXPECT_EQ(h.controller.model().tag, "");

    h.ui.fileNames = {path};
    h.controller.FileOpen();
    EXPECT_EQ(h.controller.model().tag, "FT1     ");
    EXPECT_EQ(h.controller.view().tag, "FT1");

    // The name is kept to show that the failed open below leaves the current document's name as it
    // was.
    const auto opened = h.controller.fileName();
    const auto missing = (h.dir() / "missing.qtx").string();
    h.ui.fileNames = {missing};
    h.controller.FileOpen();
    EXPECT_EQ(h.ui.messages.back().message.title, "ERROR");
    // The box names the cause; the refused file never becomes the document.
    EXPECT_EQ(
        h.ui.messages.back().message.text.rfind("Unable to open file\n\n" + missing + ": ", 0), 0u)
        << h.ui.messages.back().message.text;
    EXPECT_EQ(h.controller.fileName(), opened);

    h.ui.fileNames = {std::nullopt};
    h.controller.FileSaveAs();
    EXPECT_EQ(h.ui.fileDialogs.back().filter, "QTX Configuration Files (*.QTX)|*.QTX|");
    EXPECT_EQ(h.ui.fileDialogs.back().defaultExtension, "QTX");

    // The upload has started but nothing has run it to its end, so both file commands find the
    // session busy. Each adds one refusal, which is why the last two messages are checked.
    h.controller.Upload();
    h.controller.FileNew();
    h.controller.FileSave();
    EXPECT_EQ(h.ui.messages[h.ui.messages.size() - 2].message.text,
              "Must be idle before creating a file.");
    EXPECT_EQ(h.ui.messages.back().message.text, "Must be idle before saving a file.");
    h.runUntilIdle();
}

TEST(Files, EmptyLongAndShortFiles) {
    SessionHarness h;
    const auto write = [&](const std::string& name, const std::string& bytes) {
        const auto path = (h.dir() / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    // A marker value: if a refused file were copied into the model even in part, the tag would no
    // longer match.
    h.controller.model().tag = "KEEP    ";
    // The second file is one byte over the 140 of a configuration. The last path delivers bytes
    // without end, so a reader that waited for the end of the file would never return.
    for (const std::string& path :
         {write("empty.qtx", ""), write("long.qtx", std::string(141, 'x')),
          std::string("/dev/zero")}) {
        h.ui.fileNames = {path};
        h.controller.FileOpen();
        // rfind with position 0 matches at the start alone, so this is a prefix test; the cause
        // that follows the path is left open.
        EXPECT_EQ(h.ui.messages.back().message.text.rfind("Unable to open file\n\n" + path, 0), 0u)
            << path;
        EXPECT_NE(h.controller.fileName(), path);
        EXPECT_EQ(h.controller.model().tag, "KEEP    ") << path;  // nothing taken from it
        ASSERT_FALSE(h.ui.ends.empty());
        EXPECT_NE(h.ui.ends.back().text.find(path), std::string::npos);
    }
    // Endings are recorded in the order of the loop, so index 0 belongs to the empty file and
    // index 1 to the long one.
    EXPECT_NE(h.ui.ends[0].text.find("the file is empty"), std::string::npos);
    EXPECT_NE(h.ui.ends[1].text.find("longer than a configuration"), std::string::npos);

    // An older, shorter file opens with a notice and a download asks first.
    std::string image(100, '\0');
    // The tag occupies bytes 58 to 65, inside the 100 bytes present, and is therefore taken from
    // the file.
    image.replace(58, 8, "SHORT   ");
    h.ui.fileNames = {write("short.qtx", image)};
    h.ui.messages.clear();
    h.controller.FileOpen();
    ASSERT_FALSE(h.ui.messages.empty());
    EXPECT_EQ(h.ui.messages.front().message.title, "Warning");
    EXPECT_EQ(h.ui.messages.front().message.text,
              "The file held only 100 of the 140 bytes of a configuration; the settings beyond "
              "them keep their present values.");
    EXPECT_EQ(h.controller.model().tag, "SHORT   ");
    // Answers are used in order: the first question is accepted and the last one, about the short
    // file, is refused. The session must then be idle with no command sent.
    h.ui.answers = {Answer::Yes, Answer::No};
    h.controller.Download();
    EXPECT_EQ(h.ui.messages.back().message.text,
              "The configuration comes from a file that held only 100 of 140 bytes; settings it "
              "did not hold keep the values shown. Download it anyway ?");
    EXPECT_EQ(h.controller.activity(), kIdle);
    EXPECT_TRUE(h.commands().empty());
}

TEST(Files, OpeningAPeriodFileTakesTheUnitsOfItsMode) {
    SessionHarness h;
    h.controller.ModeChanged(1);  // Period
    const std::string path = (h.dir() / "period.qtx").string();
    h.ui.fileNames = {path};
    h.controller.FileSave();
    SessionHarness fresh;  // a new run: the model has the Hz units of the default
    ASSERT_EQ(fresh.controller.model().rangeUnits, kHertzUnitsCode);
    fresh.ui.fileNames = {path};
    fresh.controller.FileOpen();
    EXPECT_EQ(fresh.controller.model().measurementMode, 1);
    EXPECT_EQ(fresh.controller.model().rangeUnits, kSecondsUnitsCode);
    EXPECT_EQ(fresh.controller.model().pvUnits, kSecondsUnitsCode);
    // Carries the check through to the simulated transmitter, which would otherwise receive hertz
    // units together with the period mode.
    fresh.controller.Download();
    ASSERT_TRUE(fresh.runUntilIdle());
    EXPECT_EQ(fresh.simulator.transmitter().state().rangeUnits, kSecondsUnitsCode);
}

// Files and texts use a decimal point whatever the desktop's locale is.
TEST(Texts, NumbersAreTheSameUnderACommaDecimalLocale) {
    SessionHarness h;
    // The reference texts are made before the locale changes, so the later comparison is between
    // the two locales.
    const std::string cSummary = SummaryText(h.controller.model());
    const std::string cCurrent = CurrentText(12.5f);
    const std::string previous = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
    }
    const std::string summary = SummaryText(h.controller.model());
    const std::string current = CurrentText(12.5f);
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(summary, cSummary);
    EXPECT_NE(summary.find("100.00 Hz"), std::string::npos) << summary;
    EXPECT_EQ(current, cCurrent);
    EXPECT_EQ(current, "12.50 mA");
}

TEST(Report, RowsFollowTheModeAndTheirConditions) {
    SessionHarness h;
    // The result points into the given vector. It becomes invalid once runs is assigned a new
    // report, so labels are looked up again after that.
    auto find = [](const std::vector<TextRun>& runs, const std::string& label) -> const TextRun* {
        for (const auto& run : runs) {
            if (run.text == label) {
                return &run;
            }
        }
        return nullptr;
    };
    // A value is the run on the label's line at x 540. The label is dereferenced without a check,
    // so pass one that the report contains.
    auto value = [](const std::vector<TextRun>& runs, const TextRun* label) {
        for (const auto& run : runs) {
            if (run.y == label->y && run.x == 540) {
                return run.text;
            }
        }
        return std::string();
    };
    auto& m = h.controller.model();
    // Month 0 is no calendar month, and the report has to say "Invalid" for the date.
    m.dateMonth = 0;
    auto runs = BuildReport(m, h.controller.pages(), h.controller.view(), "/x/plant1.qtx");
    EXPECT_EQ(runs.front(),
              (TextRun{80, 100, ReportFont::BoldUnderlined, "TESSALINE - QTX Configuration"}));
    EXPECT_EQ(find(runs, "Input Threshold:"), nullptr);  // frequency, AC
    // Rows are 18 apart, 370 and then 388, so the omitted threshold row leaves no gap.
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
    // Two row heights, 36, put one blank row between the last range row and the next heading.
    EXPECT_EQ(output->y, upper->y + 36);
}

}  // namespace
}  // namespace tsl::session

namespace tsl::session {
namespace {

TEST(RecentFiles, TheLastFourFirstOnceEach) {
    using List = std::vector<std::string>;
    struct Case {
        List before;
        std::string added;
        List after;
    };
    // Adding puts the name first, removes its earlier occurrence and any empty entries, and cuts
    // the list to four. An empty name returns the list as it is, even with an empty entry inside.
    const Case cases[] = {
        {{}, "/a.qtx", {"/a.qtx"}},
        {{"/a.qtx", "/b.qtx"}, "/b.qtx", {"/b.qtx", "/a.qtx"}},
        {{"/a", "/b", "/c", "/d"}, "/e", {"/e", "/a", "/b", "/c"}},
        {{"/a", "", "/b"}, "", {"/a", "", "/b"}},  // nothing to add: unchanged
        {{"/a", "", "/b"}, "/c", {"/c", "/a", "/b"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AddRecentFile(c.before, c.added), c.after) << c.added;
    }
    EXPECT_EQ(RemoveRecentFile({"/a", "/b"}, "/a"), (List{"/b"}));
    // The ampersand before the digit marks the menu shortcut, which is the index plus one. An
    // ampersand in a file name is doubled so that it appears as a character.
    EXPECT_EQ(RecentFileCaption(0, "/home/tech/plant.qtx"), "&1 plant.qtx  (/home/tech)");
    EXPECT_EQ(RecentFileCaption(3, "/x/R&D.qtx"), "&4 R&&D.qtx  (/x)");
    // The file name stays whole while the folder loses its middle: 18 bytes remain on each side of
    // the ellipsis.
    EXPECT_EQ(RecentFileCaption(1, "/home/technician/configurations/site-north/line-4/pt.qtx"),
              "&2 pt.qtx  (/home/technician/c…/site-north/line-4)");
    // A folder of multi-byte names is cut between characters.
    const std::string caption = RecentFileCaption(0, "/ääääääääääääääääääääääää/x.qtx");
    // Each letter takes two bytes, so 18 bytes at the front would split the ninth one. The front
    // keeps 17, the slash and eight letters, and the back keeps nine letters.
    EXPECT_EQ(caption, "&1 x.qtx  (/ääääääää…äääääääää)");
}

}  // namespace
}  // namespace tsl::session
