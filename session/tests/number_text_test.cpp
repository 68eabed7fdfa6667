/*
 * Checks how typed numbers are read and shown under different desktop formats, and which parts of
 * the form stay open to editing during an activity. A format is a decimal separator and a group
 * separator; the reading rule is to refuse a text that could mean two values rather than pick one.
 * Showing and reading are checked against each other, since a field's text is read back later.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "session/controller/session_types.h"
#include "session/pages/form_editing.h"
#include "session/pages/number_text.h"

namespace tsl::session {
namespace {

const NumberFormat kC{".", ","};
const NumberFormat kEnUs{".", ","};
const NumberFormat kDeDe{",", "."};
// The group separator is a narrow no-break space, which the table also tries inside a number.
const NumberFormat kFrFr{",", "\u202f"};

TEST(NumberText, TheDesktopsSeparatorOrAPointNeverAGroupNeverTwoReadings) {
    using N = std::optional<double>;
    const N no;
    struct Case {
        const char* text;
        N c, enUs, deDe, frFr;
    };
    // The decimal point is accepted under each format unless it could also be a group mark: 2.500
    // is refused for German, where it may mean 2.5 or 2500, but 2.5 is not, as a group has three
    // digits. A comma counts only where it is the decimal separator.
    const Case cases[] = {
        {"2,5", no, no, 2.5, 2.5},
        {"2.5", 2.5, 2.5, 2.5, 2.5},
        {"2,500", no, no, 2.5, 2.5},   // a German 2.5, never 2500
        {"2.500", 2.5, 2.5, no, 2.5},  // German: 2.5 or 2500
        {"1 000", no, no, no, no},
        {"1\u202f000", no, no, no, no},
        {"1.000,5", no, no, no, no},
        {"1e3", 1000.0, 1000.0, 1000.0, 1000.0},
        {"1,5e3", no, no, 1500.0, 1500.0},
        {"-0", 0.0, 0.0, 0.0, 0.0},
        {" 3 ", 3.0, 3.0, 3.0, 3.0},
        {"+4", 4.0, 4.0, 4.0, 4.0},
        {"", no, no, no, no},
        {"   ", no, no, no, no},
        {"1,2,3", no, no, no, no},
        {"12.50", 12.5, 12.5, 12.5, 12.5},
        {"4mA", no, no, no, no},
        {"inf", no, no, no, no},
        {"nan", no, no, no, no},
        {"1e999", no, no, no, no},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ParseNumber(c.text, kC), c.c) << '"' << c.text << "\" C";
        EXPECT_EQ(ParseNumber(c.text, kEnUs), c.enUs) << '"' << c.text << "\" en_US";
        EXPECT_EQ(ParseNumber(c.text, kDeDe), c.deDe) << '"' << c.text << "\" de_DE";
        EXPECT_EQ(ParseNumber(c.text, kFrFr), c.frFr) << '"' << c.text << "\" fr_FR";
    }
    // Checked by the sign bit, because -0.0 == 0.0 and the table above cannot tell them apart.
    EXPECT_FALSE(std::signbit(*ParseNumber("-0", kDeDe)));
}

TEST(NumberText, AFieldShowsWhatItReadsBack) {
    for (const auto& format : {kC, kDeDe, kFrFr}) {
        for (double value : {2.5, 2000.0, -0.125, 4.025, 1e7, 0.0001234567, 0.0}) {
            const auto shown = FormatNumber(value, format);
            const auto back = ParseNumber(shown, format);
            ASSERT_TRUE(back) << shown;
            // The allowance is relative, one part in a million, so for 0.0 it is zero and the
            // value must come back exactly.
            EXPECT_NEAR(*back, value, std::abs(value) * 1e-6) << shown;
        }
    }
    EXPECT_EQ(FormatNumber(2.5, kDeDe), "2,5");
    // No group mark is written, as the parser would refuse it or read it as a decimal separator.
    EXPECT_EQ(FormatNumber(2000.0, kDeDe), "2000");
    EXPECT_EQ(FormatNumber(-0.0, kC), "0");
    EXPECT_EQ(FormatNumber(4.025, kC), "4.025");
}

TEST(NumberText, WholeNumbers) {
    EXPECT_EQ(ParseInteger(" 41394 "), 41394);
    EXPECT_EQ(ParseInteger("+7"), 7);
    EXPECT_EQ(ParseInteger("-3"), -3);
    // Group marks and exponents are refused even where the value would be whole, as in 1e3.
    for (const char* text : {"", "1,000", "1.000", "1 000", "12a", "1e3", "+"}) {
        EXPECT_FALSE(ParseInteger(text)) << text;
    }
}

TEST(FormEditing, OnlyTheOutputTrimWaitsForTheUser) {
    // A default FormEditing is the state with nothing running, in which editing is not restricted.
    EXPECT_EQ(EditingDuring(kIdle), FormEditing{});
    for (int activity :
         {int{kUpload}, int{kDownload}, int{kMonitor}, int{kSearch}, int{kQuickSetScaling},
          int{kDownloadTable}, int{kUploadTable}, int{kLoopTest}, int{kPortSetup}}) {
        const auto editing = EditingDuring(activity);
        EXPECT_FALSE(editing.mainForm) << activity;
        for (bool page : editing.pages) {
            EXPECT_FALSE(page) << activity;
        }
    }
    for (int activity : {int{kUserTrimLow}, int{kUserTrimHigh}}) {
        const auto editing = EditingDuring(activity);
        EXPECT_FALSE(editing.mainForm);
        // The page at index 3 stays open during both trims, while the main form and the other four
        // pages are closed.
        EXPECT_EQ(editing.pages, (std::array<bool, 5>{false, false, false, true, false}));
    }
}

}  // namespace
}  // namespace tsl::session
