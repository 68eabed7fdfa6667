/*
 * Keeps a sliding window of samples and reduces it to line segments for drawing. Each sample
 * becomes either a point or a gap, and a change of status between two points also leaves a mark;
 * all three queues are trimmed at the front against the newest time seen. The cursor lookups and
 * the decimation use binary search, so entries must be added in ascending time, as nothing here
 * sorts them. Decimation walks points and gaps side by side and starts a new segment wherever a
 * gap lies between two points.
 */
#include "session/monitor/trend_series.h"

#include <algorithm>
#include <cmath>

namespace tsl::session {

double SecondsSinceEpoch(WallClock::time_point time) {
    return std::chrono::duration<double>(time.time_since_epoch()).count();
}

float ValueOf(const TrendPoint& point, TrendVariable variable) {
    switch (variable) {
        case TrendVariable::Pv:
            return point.pv;
        case TrendVariable::LoopCurrent:
            return point.loopCurrent;
        case TrendVariable::Percent:
            return point.percent;
    }
    return point.pv;
}

// A limit of 0 is raised to 1, so the point just added survives the trimming.
TrendSeries::TrendSeries(double keepSeconds, std::size_t maxPoints)
    : m_keep(keepSeconds), m_maxPoints(std::max<std::size_t>(maxPoints, 1)) {}

void TrendSeries::add(const MonitorSample& sample) {
    const double t = SecondsSinceEpoch(sample.time);
    // The maximum keeps an entry with an earlier time from moving the window back.
    m_newest = std::max(m_newest, t);
    if (!sample.ok()) {
        // The last status is left as it was, so a change that happened during the gap is still
        // marked at the next good sample.
        m_gaps.push_back({t, sample.outcome});
        forgetBefore(m_newest - m_keep);
        return;
    }
    TrendPoint point;
    point.t = t;
    point.pv = *sample.pv;
    // A value that is missing beside a valid PV is stored as 0, and a reader of the point can't
    // tell it from a measured 0.
    point.loopCurrent = sample.loopCurrent.value_or(0.0f);
    point.percent = sample.percentRange.value_or(0.0f);
    point.deviceStatus = sample.deviceStatus.value_or(0);
    // The first sample has no predecessor and so makes no mark.
    if (m_lastStatus && *m_lastStatus != point.deviceStatus) {
        m_marks.push_back({t, *m_lastStatus, point.deviceStatus});
    }
    m_lastStatus = point.deviceStatus;
    m_pvUnit = sample.pvUnit;
    m_points.push_back(point);
    while (m_points.size() > m_maxPoints) {
        m_points.pop_front();
    }
    forgetBefore(m_newest - m_keep);
}

void TrendSeries::breakLine(double t) {
    m_newest = std::max(m_newest, t);
    m_gaps.push_back({t, {}});
    forgetBefore(m_newest - m_keep);
}

// Assigning a fresh series also drops the unit, the newest time and the last status, so the first
// sample afterwards leaves no mark. The two limits are carried over.
void TrendSeries::clear() {
    *this = TrendSeries(m_keep, m_maxPoints);
}

// Works from the front and stops at the first entry that is recent enough, which is why the queues
// must be in time order. An entry exactly at t stays. Gaps and marks are bounded by this age
// alone, not by the point limit.
void TrendSeries::forgetBefore(double t) {
    while (!m_points.empty() && m_points.front().t < t) {
        m_points.pop_front();
    }
    while (!m_gaps.empty() && m_gaps.front().t < t) {
        m_gaps.pop_front();
    }
    while (!m_marks.empty() && m_marks.front().t < t) {
        m_marks.pop_front();
    }
}

// Only the neighbours on either side of t can be nearest. The later one is considered first and
// the earlier must be strictly nearer to replace it, so with points at 10 and 12, t = 11 gives 12.
// A distance equal to the reach still counts.
std::optional<TrendPoint> TrendSeries::nearest(double t, double reach) const {
    auto after = std::lower_bound(m_points.begin(), m_points.end(), t,
                                  [](const TrendPoint& p, double time) { return p.t < time; });
    std::optional<TrendPoint> best;
    auto consider = [&](const TrendPoint& p) {
        if (std::abs(p.t - t) <= reach && (!best || std::abs(p.t - t) < std::abs(best->t - t))) {
            best = p;
        }
    };
    if (after != m_points.end()) {
        consider(*after);
    }
    if (after != m_points.begin()) {
        consider(*std::prev(after));
    }
    return best;
}

std::optional<TrendPoint> TrendSeries::stepped(double t, int steps) const {
    if (m_points.empty()) {
        return std::nullopt;
    }
    const auto last = static_cast<long>(m_points.size()) - 1;
    // Comparisons with NaN are false, so without this the search below would settle on the first
    // point.
    if (std::isnan(t)) {
        return m_points.back();
    }
    const auto after =
        std::lower_bound(m_points.begin(), m_points.end(), t,
                         [](const TrendPoint& p, double time) { return p.t < time; });
    long at = std::distance(m_points.begin(), after);
    // Steps back when t lies past the last point or the earlier neighbour is strictly nearer; a
    // tie keeps the later one, as in nearest().
    if (at > last || (at > 0 && t - m_points[static_cast<std::size_t>(at - 1)].t <
                                    m_points[static_cast<std::size_t>(at)].t - t)) {
        --at;
    }
    // Held at the ends: of 5 points, index 4 and 3 steps on stays at 4.
    return m_points[static_cast<std::size_t>(std::clamp(at + steps, 0L, last))];
}

std::vector<std::vector<ChartPoint>> DecimatedSegments(const TrendSeries& series,
                                                       TrendVariable variable, double from,
                                                       double to, int buckets) {
    std::vector<std::vector<ChartPoint>> segments;
    if (buckets < 1 || to <= from) {
        return segments;
    }
    const auto& points = series.points();
    const auto& gaps = series.gaps();
    auto gap = std::lower_bound(gaps.begin(), gaps.end(), from,
                                [](const TrendGap& g, double time) { return g.t < time; });
    auto point = std::lower_bound(points.begin(), points.end(), from,
                                  [](const TrendPoint& p, double time) { return p.t < time; });
    const double width = (to - from) / buckets;
    std::vector<ChartPoint> segment;
    // The current bucket's lowest and highest points.
    std::optional<ChartPoint> low, high;
    // No real bucket has this index, so the first point sets its own; the flush it triggers finds
    // nothing to draw.
    int bucket = -1;
    auto flush = [&] {
        if (low && high) {
            // Low and high are the same point when the bucket holds one reading or all its values
            // are equal.
            if (low->t == high->t) {
                segment.push_back(*low);
            } else if (low->t < high->t) {
                segment.push_back(*low);
                segment.push_back(*high);
            } else {
                segment.push_back(*high);
                segment.push_back(*low);
            }
        }
        low.reset();
        high.reset();
    };
    // The newest reading of a segment ends its line, whatever its bucket drew.
    std::optional<ChartPoint> last;
    auto endSegment = [&] {
        flush();
        // With values 5, 9, 7 in the final bucket, flush draws 5 and 9; the 7 is newer than both
        // and is appended here.
        if (last && (segment.empty() || segment.back().t < last->t)) {
            segment.push_back(*last);
        }
        last.reset();
        if (!segment.empty()) {
            segments.push_back(std::move(segment));
            // A moved-from vector has unspecified contents, so it is emptied before the next
            // segment uses it.
            segment.clear();
        }
    };
    for (; point != points.end() && point->t <= to; ++point) {
        // A gap before this point ends the line drawn so far.
        bool broken = false;
        // Several gaps between two points break the line once. A gap at the very time of a point
        // breaks the line after that point, not before it.
        while (gap != gaps.end() && gap->t < point->t) {
            broken = true;
            ++gap;
        }
        if (broken) {
            endSegment();
        }
        // A point at exactly `to` would fall one past the end: from 0 to 100 in 10 buckets, t =
        // 100 gives 10 and is held at 9.
        const int index =
            std::min(buckets - 1, static_cast<int>(std::floor((point->t - from) / width)));
        if (index != bucket) {
            flush();
            bucket = index;
        }
        const ChartPoint here{point->t, ValueOf(*point, variable)};
        last = here;
        if (!low || here.value < low->value) {
            low = here;
        }
        if (!high || here.value > high->value) {
            high = here;
        }
    }
    endSegment();
    return segments;
}

}  // namespace tsl::session
