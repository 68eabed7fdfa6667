#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "session/monitor/monitor_log.h"

// The live values over time as the trend draws them, without widgets: a
// bounded history, gaps where polls were missed, marks where the device
// status changed, and a decimated line per variable so an hour of points
// draws as fast as a minute.
namespace tsl::session {

enum class TrendVariable { Pv, LoopCurrent, Percent };

struct TrendPoint {
    double t = 0.0;  // seconds since the Unix epoch
    float pv = 0.0f;
    float loopCurrent = 0.0f;
    float percent = 0.0f;
    std::uint8_t deviceStatus = 0;
};

// Where the line breaks: a missed poll (with its outcome's name, marked) or a
// new start of monitoring (no outcome, not marked).
struct TrendGap {
    double t = 0.0;
    std::string outcome;
};

struct TrendStatusMark {
    double t = 0.0;
    std::uint8_t from = 0;
    std::uint8_t to = 0;
};

struct ChartPoint {
    double t = 0.0;
    double value = 0.0;
    bool operator==(const ChartPoint&) const = default;
};

class TrendSeries {
  public:
    // Keeps the last `keepSeconds` and at most `maxPoints` points.
    explicit TrendSeries(double keepSeconds = 3600.0, std::size_t maxPoints = 40000);

    void add(const MonitorSample& sample);
    // Monitoring began again: the line does not join over the pause.
    void breakLine(double t);
    void clear();

    const std::deque<TrendPoint>& points() const { return m_points; }
    const std::deque<TrendGap>& gaps() const { return m_gaps; }
    const std::deque<TrendStatusMark>& statusMarks() const { return m_marks; }
    std::string pvUnit() const { return m_pvUnit; }
    // The newest time seen, points and gaps alike; 0 when empty.
    double newest() const { return m_newest; }

    // The point nearest to t within `reach` seconds, for the cursor.
    std::optional<TrendPoint> nearest(double t, double reach) const;
    // The keyboard's cursor: the point `steps` points after (or, negative,
    // before) the one nearest t, held at the first and the last; the last
    // point when t is not a number. Nothing while there are no points.
    std::optional<TrendPoint> stepped(double t, int steps) const;

  private:
    void forgetBefore(double t);

    double m_keep;
    std::size_t m_maxPoints;
    std::deque<TrendPoint> m_points;
    std::deque<TrendGap> m_gaps;
    std::deque<TrendStatusMark> m_marks;
    std::optional<std::uint8_t> m_lastStatus;
    std::string m_pvUnit;
    double m_newest = 0.0;
};

double SecondsSinceEpoch(WallClock::time_point time);
float ValueOf(const TrendPoint& point, TrendVariable variable);

// The points between from and to as line segments (a gap ends one), with at
// most two points (the lowest and the highest, in time order) for each of
// `buckets` equal spans, and the newest point at its end: the line keeps
// every peak at a fixed cost.
std::vector<std::vector<ChartPoint>> DecimatedSegments(const TrendSeries& series,
                                                       TrendVariable variable, double from,
                                                       double to, int buckets);

}  // namespace tsl::session
