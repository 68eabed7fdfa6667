/*
 * Checks the rules behind the trimming page, the custom curve page and the curve's table editor,
 * without any window. The check functions correct the page data they are given and return the
 * notices to show, so the tests look at both the changed data and the result. Enabling, scrolling
 * and pasting are plain functions of their arguments and are tested with tables of cases.
 */
#include "session/pages/curve_and_trim_rules.h"

#include <gtest/gtest.h>

namespace tsl::session {
namespace {

TEST(TrimmingPage, EnablingByState) {
    struct Row {
        int state;
        bool trimPoints, point1, point1Trim, point2, point2Trim;
    };
    // States 6 and 7 open the same point fields as 1 and 2, for one and two points, but keep the
    // trim buttons off.
    const Row rows[] = {
        {0, false, false, false, false, false}, {1, true, true, true, false, false},
        {2, true, true, true, true, true},      {6, true, true, false, false, false},
        {7, true, true, false, true, false},
    };
    for (const auto& r : rows) {
        const auto e = TrimmingEnabling(r.state);
        EXPECT_EQ(e.trimPoints, r.trimPoints) << r.state;
        EXPECT_EQ(e.point1, r.point1) << r.state;
        EXPECT_EQ(e.point1Trim, r.point1Trim) << r.state;
        EXPECT_EQ(e.point2, r.point2) << r.state;
        EXPECT_EQ(e.point2Trim, r.point2Trim) << r.state;
    }
    // With user trimming off, the second argument has no effect and the state is 0.
    EXPECT_EQ(DerivedTrimState(false, true), 0);
    EXPECT_EQ(DerivedTrimState(true, false), 1);
    EXPECT_EQ(DerivedTrimState(true, true), 2);
}

TEST(TrimmingPage, SetValuesLoopTestAndEqualPoints) {
    TrimmingPageData p;
    p.userTrim = true;
    p.twoPoints = true;
    p.trimState = 2;
    p.point1 = 10.0f;
    p.point2 = 900.0f;
    // The third argument is the value before the edit. It equals the point here, so nothing counts
    // as changed and the state stays at 2.
    EXPECT_FALSE(CheckTrimSetValue(p, 1, 10.0f, 0.0f, 1000.0f).corrected());
    EXPECT_EQ(p.trimState, 2);  // left unchanged: the trim buttons stay usable
    p.point1 = 20.0f;
    // The point moved from 10 to 20, which takes the state from 2 to 7 and so turns the trim
    // buttons off.
    CheckTrimSetValue(p, 1, 10.0f, 0.0f, 1000.0f);
    EXPECT_EQ(p.trimState, 7);
    p.point2 = 2000.0f;
    // 2000 is outside 0 to 1000. Both points are reset to the ends of the range, so the valid 20
    // in point 1 is lost as well, while the focus returns to the edited point.
    const auto r = CheckTrimSetValue(p, 2, 900.0f, 0.0f, 1000.0f);
    ASSERT_EQ(r.notices.size(), 1u);
    EXPECT_EQ(r.notices[0].message.text, "Set sensor trimming value to within range.");
    EXPECT_EQ(r.notices[0].sound, Sound::DataError);
    EXPECT_FLOAT_EQ(p.point1, 0.0f);
    EXPECT_FLOAT_EQ(p.point2, 1000.0f);
    EXPECT_EQ(r.focus, PageField::TrimPoint2);

    p.point2 = p.point1;
    EXPECT_EQ(TrimPointsRefusal(p)->text, "Check trim points.");
    // Zero is accepted besides the band from 4 to 21, whose ends are included.
    for (float ok : {0.0f, 4.0f, 12.5f, 21.0f}) {
        EXPECT_FALSE(LoopTestRefusal(ok).has_value()) << ok;
    }
    for (float bad : {3.9f, 21.1f, -1.0f}) {
        EXPECT_EQ(LoopTestRefusal(bad)->text, "Incorrect fix value.") << bad;
    }
}

TEST(CustomCurvePage, RangeChecksSwitchAndEnabling) {
    struct Case {
        float lower, upper;
        Side edited;
        float lowerAfter, upperAfter;
        const char* text;
    };
    // On equal values the edited side goes to its default, 0 for lower and 100 for upper. If that
    // still leaves them equal, the other side moves: 5 and 5 with lower edited gives 0 and 5, but
    // 0 and 0 gives 0 and 100. Values beyond the limits are set to the nearest limit.
    const Case cases[] = {
        {0, 0, Side::Lower, 0, 100,
         "Custom curve upper range and custom curve lower range can't be set equal to each other."},
        {5, 5, Side::Lower, 0, 5,
         "Custom curve upper range and custom curve lower range can't be set equal to each other."},
        {100, 100, Side::Upper, 0, 100,
         "Custom curve upper range and custom curve lower range can't be set equal to each other."},
        {5, 5, Side::Upper, 5, 100,
         "Custom curve upper range and custom curve lower range can't be set equal to each other."},
        {0, 100000, Side::Upper, 0, 99999,
         "Custom curve upper range out of limits.\r(Limits are -99999 to 99999)."},
        {-100000, 10, Side::Lower, -99999, 10,
         "Custom curve lower range out of limits.\r(Limits are -99999 to 99999)."},
    };
    for (const auto& c : cases) {
        CustomCurvePageData p;
        p.lower = c.lower;
        p.upper = c.upper;
        const auto r = CheckCurveRange(p, c.edited);
        ASSERT_EQ(r.notices.size(), 1u);
        EXPECT_EQ(r.notices[0].message.text, c.text);
        EXPECT_FLOAT_EQ(p.lower, c.lowerAfter);
        EXPECT_FLOAT_EQ(p.upper, c.upperAfter);
    }
    EXPECT_TRUE(SwitchCustomCurve(false, false).enabled);
    EXPECT_FALSE(SwitchCustomCurve(true, true).enabled);
    EXPECT_FALSE(SwitchCustomCurve(true, true).refusal.has_value());  // disabling never asks
    // The same second argument that is ignored when switching off blocks switching on, and the
    // curve stays off.
    const auto refused = SwitchCustomCurve(false, true);
    EXPECT_FALSE(refused.enabled);
    EXPECT_EQ(refused.refusal->title, "Setting Error");

    EXPECT_FALSE(CustomCurveEnabling(true, false).rangeGroup);
    EXPECT_TRUE(CustomCurveEnabling(true, false).editTable);
    EXPECT_FALSE(CustomCurveEnabling(false, true).editTable);
}

TEST(TableEditor, ScrollLimitsRowsAndPaste) {
    EXPECT_EQ(ClampPointCount(1), 2);
    EXPECT_EQ(ClampPointCount(200), 128);
    EXPECT_EQ(ClampBlock(5, 2), 0);
    // The editor shows 32 rows and scrolls by 16 points. With 33 points one step is enough to
    // reach the last, so block 1 is the highest; with 128 it is (128 - 32) / 16 = 6.
    EXPECT_EQ(ClampBlock(1, 33), 1);
    EXPECT_EQ(ClampBlock(2, 33), 1);
    EXPECT_EQ(ClampBlock(9, 128), 6);
    EXPECT_EQ(ClampBlock(-1, 128), 0);
    // Count 33, block 1: rows for points 16 to 32 are usable, 33 to 47 not.
    EXPECT_TRUE(RowEnabled(17, 1, 33));
    // Rows count from 1 and points from 0: row 18 of block 1 is point 16 + 17 = 33, one past the
    // last of 33 points.
    EXPECT_FALSE(RowEnabled(18, 1, 33));
    EXPECT_EQ(PointOfRow(32, 6), 127);

    // Tabs and commas both part the values, line ends may be of either kind, and the empty line is
    // skipped without becoming a point.
    const auto pasted = ParsePastedRows("1\t2\r\n3,4\n\n5.5\t-6e1\n");
    ASSERT_FALSE(pasted.refusal.has_value());
    ASSERT_EQ(pasted.points.size(), 3u);
    EXPECT_FLOAT_EQ(pasted.points[2].second, -60.0f);
    const auto bad = ParsePastedRows("1\t2\nx\t3\n");
    // One bad line refuses the whole paste, so the valid first line is not taken over either.
    EXPECT_TRUE(bad.points.empty());
    EXPECT_EQ(bad.refusal->text, "Line 2 of the pasted rows is not an X and a Y value.");
    // "nan" can be parsed as a number but must not become a point of the curve.
    EXPECT_TRUE(ParsePastedRows("1\tnan\n").refusal.has_value());
}

// Rows from a German spreadsheet keep their pairs; a line that could be read
// two ways is refused, never taken as another point.
TEST(TableEditor, PastedRowsFollowTheDesktopsDecimalSeparator) {
    // The decimal separator comes first, the group separator second.
    const NumberFormat de{",", "."};
    const NumberFormat en{".", ","};
    struct Case {
        const char* text;
        const NumberFormat* format;
        std::vector<std::pair<float, float>> points;  // empty: refused
    };
    const Case cases[] = {
        {"10,5\t20,25\n", &de, {{10.5f, 20.25f}}},
        {"10,5;20,25\r\n1;2\n", &de, {{10.5f, 20.25f}, {1.0f, 2.0f}}},
        {"10.5\t20\n", &de, {{10.5f, 20.0f}}},
        {"10,5\n", &de, {}},  // (10, 5) or 10.5 and nothing
        {"10,5,20\n", &de, {}},
        {"10,5\t20,25\n", &en, {}},  // a group comma is no decimal comma
        {"10,5\n", &en, {{10.0f, 5.0f}}},
        {"1.5;2.5\n", &en, {{1.5f, 2.5f}}},
    };
    for (const auto& c : cases) {
        const auto pasted = ParsePastedRows(c.text, *c.format);
        EXPECT_EQ(pasted.points, c.points) << c.text << " " << c.format->decimal;
        // Points and refusal exclude each other: a result has one or the other, so a refused paste
        // never carries a part of its rows.
        EXPECT_EQ(pasted.refusal.has_value(), c.points.empty()) << c.text;
    }
    EXPECT_NE(ParsePastedRows("10,5\n", de).refusal->text.find("read two ways"), std::string::npos);

    // The same text may be one number or two, depending on the format: "12,5" fits one cell in the
    // German format but is a pair in the English one. A line end behind a single number does not
    // make it a table.
    EXPECT_TRUE(PastesIntoOneCell("12,5", de));
    EXPECT_TRUE(PastesIntoOneCell("12.5\n", en));
    EXPECT_FALSE(PastesIntoOneCell("12,5", en));
    EXPECT_FALSE(PastesIntoOneCell("12,5\t3", de));
    EXPECT_FALSE(PastesIntoOneCell("1\n2\n", de));
}

}  // namespace
}  // namespace tsl::session
