/*
 * Checks the series behind the trend chart: readings go in as monitor samples and come out as line
 * segments thinned to a number of buckets. Samples are added in time order, and a missed poll or a
 * requested break splits the line and leaves a gap mark. Further tests cover the limits on memory
 * and the cursor that finds or steps between readings.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "session/monitor/trend_series.h"

namespace tsl::session {
namespace {

constexpr double kT0 = 1797474600.0;

// Without a value this is a missed poll: only time and outcome are set, and the status argument is
// ignored. With one, current and percentage follow from it, so 500 Hz gives 9.0 mA and 50 %.
MonitorSample At(double t, std::optional<float> pv, std::uint8_t status = 0,
                 std::string outcome = "completed") {
    MonitorSample s;
    s.time = WallClock::time_point(
        std::chrono::duration_cast<WallClock::duration>(std::chrono::duration<double>(t)));
    s.outcome = std::move(outcome);
    s.pv = pv;
    if (pv) {
        s.pvUnit = "Hz";
        s.loopCurrent = 4.0f + *pv / 100.0f;
        s.percentRange = *pv / 10.0f;
        s.deviceStatus = status;
    }
    return s;
}

// An hour at one point a second: a slow sine with one spike.
TrendSeries AnHour() {
    // The sine stays between 400 and 600, so the 999 at second 1234 is the one clear maximum that
    // thinning could lose.
    TrendSeries series;
    for (int i = 0; i < 3600; ++i) {
        const float pv =
            i == 1234 ? 999.0f : 500.0f + 100.0f * std::sin(static_cast<float>(i) / 300.0f);
        series.add(At(kT0 + i, pv));
    }
    return series;
}

TEST(TrendSeries, AnHourDrawsAsAFewPointsABucketAndKeepsEveryPeak) {
    const TrendSeries series = AnHour();
    ASSERT_EQ(series.points().size(), 3600u);
    struct Case {
        // The first limit allows two points a bucket, 2 x 600. In the other spans the readings are
        // no more than the buckets, 600 and 60, so their own number is the limit.
        double from, to;
        int buckets;
        std::size_t atMost;
    } cases[] = {
        {kT0, kT0 + 3600, 600, 1200},        // 60 minutes over 600 pixels
        {kT0 + 3000, kT0 + 3600, 600, 600},  // 10 minutes: fewer points than buckets
        {kT0 + 3540, kT0 + 3600, 600, 60},   // 1 minute
    };
    for (const auto& c : cases) {
        const auto segments = DecimatedSegments(series, TrendVariable::Pv, c.from, c.to, c.buckets);
        ASSERT_EQ(segments.size(), 1u);
        const auto& line = segments.front();
        EXPECT_LE(line.size(), c.atMost + 1);  // and the newest point
        EXPECT_GE(line.front().t, c.from);
        EXPECT_LE(line.back().t, c.to);
        for (std::size_t i = 1; i < line.size(); ++i) {
            EXPECT_LT(line[i - 1].t, line[i].t) << "in time order";
        }
        // The extremes of the span survive.
        double low = 1e9, high = -1e9;
        // The true extremes come from a plain scan of the same span, both ends included. They are
        // compared exactly because the line has to hold real readings; an averaged point would
        // miss them.
        for (const auto& p : series.points()) {
            if (p.t >= c.from && p.t <= c.to) {
                low = std::min(low, static_cast<double>(p.pv));
                high = std::max(high, static_cast<double>(p.pv));
            }
        }
        double drawnLow = 1e9, drawnHigh = -1e9;
        for (const auto& p : line) {
            drawnLow = std::min(drawnLow, p.value);
            drawnHigh = std::max(drawnHigh, p.value);
        }
        EXPECT_EQ(drawnLow, low);
        EXPECT_EQ(drawnHigh, high);
    }
    // Six seconds share a bucket here, so the spike competes with five ordinary readings for its
    // place.
    const auto whole = DecimatedSegments(series, TrendVariable::Pv, kT0, kT0 + 3600, 600);
    EXPECT_NE(std::find(whole[0].begin(), whole[0].end(), ChartPoint{kT0 + 1234, 999.0}),
              whole[0].end())
        << "the one-second spike is drawn";
}

TEST(TrendSeries, AMissedPollBreaksTheLineAndIsMarkedAndStatusChangesAreMarked) {
    // The missed poll at second 2 and the break at second 10 fall between the same two readings.
    // That gives two gap marks but only one split, hence two segments.
    TrendSeries series;
    series.add(At(kT0 + 0, 500.0f));
    series.add(At(kT0 + 1, 510.0f));
    series.add(At(kT0 + 2, std::nullopt, 0, "no-response"));
    series.breakLine(kT0 + 10);  // monitoring started again
    series.add(At(kT0 + 11, 520.0f, 0x40));
    series.add(At(kT0 + 12, 530.0f, 0x40));
    series.add(At(kT0 + 13, 540.0f, 0x00));

    const auto segments = DecimatedSegments(series, TrendVariable::LoopCurrent, kT0, kT0 + 60, 60);
    ASSERT_EQ(segments.size(), 2u);
    // The second value is written as a float because the current was computed in float and then
    // widened; the double 9.1 would not be equal.
    EXPECT_EQ(segments[0], (std::vector<ChartPoint>{{kT0, 9.0}, {kT0 + 1, 9.1f}}));
    EXPECT_EQ(segments[1].size(), 3u);

    ASSERT_EQ(series.gaps().size(), 2u);
    EXPECT_EQ(series.gaps()[0].outcome, "no-response");
    EXPECT_EQ(series.gaps()[1].outcome, "");
    // Marks are set on a change, not on each reading: 0x40 appears at second 11, repeats unmarked
    // at 12 and clears at 13. The missed poll adds none.
    ASSERT_EQ(series.statusMarks().size(), 2u);
    EXPECT_EQ(series.statusMarks()[0].t, kT0 + 11);
    EXPECT_EQ(series.statusMarks()[0].to, 0x40);
    EXPECT_EQ(series.statusMarks()[1].to, 0x00);

    // Second 11.4 is 0.4 s from the reading at 11 and 0.6 s from the one at 12. Second 6 is 5 s
    // from its closest readings, beyond the 1 s allowed.
    const auto cursor = series.nearest(kT0 + 11.4, 1.0);
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->pv, 520.0f);
    EXPECT_FALSE(series.nearest(kT0 + 6, 1.0)) << "nothing near a gap";
}

TEST(TrendSeries, MemoryIsBoundedByTheLongestSpanAndACap) {
    // Four hours go in at one reading a second. An hour with both ends included keeps 3601 of
    // them, and since the status flips every time, the marks need trimming as well.
    TrendSeries series(3600.0, 5000);
    for (int i = 0; i < 4 * 3600; ++i) {
        series.add(At(kT0 + i, 1.0f, static_cast<std::uint8_t>(i % 2)));
    }
    EXPECT_EQ(series.points().size(), 3601u);
    EXPECT_LE(series.statusMarks().size(), 3601u);
    EXPECT_GE(series.points().front().t, series.newest() - 3600.0);

    // All thousand readings fall within 10 s, so the time span drops nothing and only the cap of
    // 100 applies.
    TrendSeries capped(3600.0, 100);
    for (int i = 0; i < 1000; ++i) {
        capped.add(At(kT0 + i * 0.01, 1.0f));
    }
    EXPECT_EQ(capped.points().size(), 100u);
}

// The arrow keys walk the readings: from the one nearest the cursor, held at
// both ends; the first key starts at the latest.
TEST(TrendSeries, TheKeyboardCursorStepsFromReadingToReading) {
    TrendSeries series;
    EXPECT_FALSE(series.stepped(std::nan(""), 1));
    for (int i = 0; i < 5; ++i) {
        series.add(At(kT0 + 2.0 * i, 10.0f * static_cast<float>(i)));
    }
    // Readings stand at 0, 2, 4, 6 and 8 s, and NaN means no cursor yet. The step counts from the
    // nearest reading: 4.9 snaps to 4 and steps to 6, while 5.1 snaps to 6 and steps to 8. From
    // -50 two steps lead from 0 to 4.
    const struct {
        double t;
        int steps;
        double expected;
    } cases[] = {
        {std::nan(""), 0, kT0 + 8}, {std::nan(""), -1, kT0 + 8},
        {kT0 + 4, 1, kT0 + 6},      {kT0 + 4, -1, kT0 + 2},
        {kT0 + 4.9, 1, kT0 + 6},    {kT0 + 5.1, 1, kT0 + 8},
        {kT0 + 8, 1, kT0 + 8},      {kT0, -1, kT0},
        {kT0 - 50, 2, kT0 + 4},     {kT0 + 99, -10, kT0},
    };
    for (const auto& c : cases) {
        const auto point = series.stepped(c.t, c.steps);
        ASSERT_TRUE(point);
        EXPECT_DOUBLE_EQ(point->t, c.expected) << c.t - kT0 << " " << c.steps;
    }
}

}  // namespace
}  // namespace tsl::session
