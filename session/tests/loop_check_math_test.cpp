/*
 * Checks the arithmetic that judges a loop output against its span, and the parsing of lists of
 * percentage points. Readings go through Settled first, and its verdict is handed to Judge with
 * the same span and tolerance, so each table row traces one point from raw readings to pass or
 * fail.
 */
#include "session/operations/loop_check_math.h"

#include <gtest/gtest.h>

namespace tsl::session {
namespace {

// Worked by hand: a 4–20 mA output, 0.1 % of span is 16 µA.
TEST(LoopCheckMath, EachPointIsJudgedAgainstTheSpanToAMicroampere) {
    const OutputSpan span{4.0, 20.0};
    EXPECT_DOUBLE_EQ(span.toleranceMa(0.1), 0.016);
    struct Case {
        double percent;
        std::vector<double> readings;
        double expected;
        double measured;
        double error;  // % of span
        bool settled;
        bool pass;
    } cases[] = {
        {0, {4.000, 4.001, 4.0015}, 4.000, 4.000833333, 0.005208333, true, true},
        {25, {8.016, 8.016, 8.016}, 8.000, 8.016, 0.1, true, true},    // at the edge
        {50, {12.017, 12.017}, 12.000, 12.017, 0.10625, true, false},  // a µA beyond it
        {100, {19.990, 19.990, 19.9905}, 20.000, 19.990166667, -0.061458333, true, true},
        {75, {16.000, 16.002}, 16.000, 16.001, 0.00625, false, false},  // spread 2 µA > 1.6 µA
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.percent);
        // Settled is given the 16 µA tolerance, yet the readings may spread over just a tenth of
        // it: 1.5 µA in the first row settles, 2 µA in the last does not.
        const bool settled = Settled(c.readings, span.toleranceMa(0.1));
        EXPECT_EQ(settled, c.settled);
        // Judge takes the verdict as an input: the last row is just 0.00625 % off, well inside 0.1
        // %, and fails because it has not settled.
        const auto p = Judge(c.percent, c.readings, c.expected, settled, span, 0.1);
        EXPECT_NEAR(p.expectedMa, c.expected, 1e-6);
        EXPECT_NEAR(p.measuredMa, c.measured, 1e-6);
        EXPECT_NEAR(p.errorPercent, c.error, 1e-6);
        EXPECT_EQ(p.pass, c.pass);
    }
    // A reversed output (20 to 4 mA) keeps the sign of the error with the span's.
    const OutputSpan reversed{20.0, 4.0};
    EXPECT_DOUBLE_EQ(reversed.expectedAt(25), 16.0);
    EXPECT_NEAR(ErrorPercent(16.016, 16.0, reversed), -0.1, 1e-9);
}

TEST(LoopCheckMath, PointsAreAListOfPercentages) {
    std::vector<double> points;
    std::string why;
    ASSERT_TRUE(ParsePoints("0, 12.5,100", points, why));
    EXPECT_EQ(points, (std::vector<double>{0, 12.5, 100}));
    for (const char* bad : {"", "0,,50", "101", "-1", "0;50"}) {
        EXPECT_FALSE(ParsePoints(bad, points, why)) << bad;
    }
    // The flag stands for a decimal comma: with it, 12,5 is one number and semicolons part the
    // entries; without it, commas and blanks do.
    ASSERT_TRUE(ParseTypedPoints("0; 12,5 ;100", true, points, why));
    EXPECT_EQ(points, (std::vector<double>{0, 12.5, 100}));
    ASSERT_TRUE(ParseTypedPoints("0, 12.5  100", false, points, why));
    EXPECT_EQ(points, (std::vector<double>{0, 12.5, 100}));
    EXPECT_FALSE(ParsePoints("50,abc", points, why));
    EXPECT_EQ(why, "\"abc\" is not a percentage of the output span from 0 to 100");
}

}  // namespace
}  // namespace tsl::session
