/*
 * Holds the calculations behind a loop check and the reading of its list of points. Judge()
 * combines the mean, the expected current and the error into one LoopPoint, and
 * LoopCheckResult::pass() sums up the points. ParseTypedPoints() rewrites a typed list into the
 * plain comma form and leaves the checking to ParsePoints().
 */
#include "session/operations/loop_check_math.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <sstream>

namespace tsl::session {

// all_of is true for an empty range, so a check without points has to be ruled out first.
bool LoopCheckResult::pass() const {
    return !points.empty() &&
           std::all_of(points.begin(), points.end(), [](const LoopPoint& p) { return p.pass; });
}

// 8.004 mA against 8 mA on a 16 mA span is 0.025 %. A span of zero gives 0 instead of a division
// by zero.
double ErrorPercent(double measuredMa, double expectedMa, const OutputSpan& span) {
    return span.span() == 0.0 ? 0.0 : (measuredMa - expectedMa) / span.span() * 100.0;
}

double Mean(const std::vector<double>& readingsMa) {
    return readingsMa.empty() ? 0.0
                              : std::accumulate(readingsMa.begin(), readingsMa.end(), 0.0) /
                                    static_cast<double>(readingsMa.size());
}

// With a tolerance of 0.016 mA the readings may spread 0.0016 mA. A single reading has no spread
// and counts as settled; none at all does not.
bool Settled(const std::vector<double>& readingsMa, double toleranceMa) {
    if (readingsMa.empty()) {
        return false;
    }
    const auto [low, high] = std::minmax_element(readingsMa.begin(), readingsMa.end());
    return *high - *low <= toleranceMa / 10.0;
}

LoopPoint Judge(double percent, const std::vector<double>& readingsMa, double deviceMa,
                bool settled, const OutputSpan& span, double tolerancePercent) {
    LoopPoint point;
    point.percent = percent;
    point.expectedMa = span.expectedAt(percent);
    point.measuredMa = Mean(readingsMa);
    point.deviceMa = deviceMa;
    // The 1e-12 added to the tolerance below keeps rounding from failing a point that lies right
    // on the limit.
    point.errorPercent = ErrorPercent(point.measuredMa, point.expectedMa, span);
    point.settled = settled;
    // A point whose readings never agreed is not a pass, whatever its mean.
    point.pass = settled && std::abs(point.errorPercent) <= tolerancePercent + 1e-12;
    return point;
}

// On false, `points` may hold the values read before the bad one.
bool ParsePoints(const std::string& text, std::vector<double>& points, std::string& why) {
    points.clear();
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ',');) {
        item.erase(0, item.find_first_not_of(' '));
        item.erase(item.find_last_not_of(' ') + 1);
        double value = 0.0;
        // from_chars reads a decimal point whatever the locale and stops at the first character
        // that doesn't fit. Comparing `end` with the item's end therefore refuses "25%" or
        // "12.5x".
        const auto [end, ec] = std::from_chars(item.data(), item.data() + item.size(), value);
        if (item.empty() || ec != std::errc() || end != item.data() + item.size() || value < 0.0 ||
            value > 100.0) {
            why = "\"" + item + "\" is not a percentage of the output span from 0 to 100";
            return false;
        }
        points.push_back(value);
    }
    if (points.empty()) {
        why = "no points to check";
        return false;
    }
    return true;
}

bool ParseTypedPoints(const std::string& text, bool decimalComma, std::vector<double>& points,
                      std::string& why) {
    std::string list;
    // Starting with true drops leading separators, and a run of them gives one comma: "12,5; 50"
    // with a decimal comma becomes "12.5,50".
    bool apart = true;  // no separator yet before the first point
    for (const char c : text) {
        const bool separator = c == ';' || c == ' ' || c == '\t' || (!decimalComma && c == ',');
        if (separator) {
            if (!apart) {
                list += ',';
                apart = true;
            }
            continue;
        }
        list += decimalComma && c == ',' ? '.' : c;
        apart = false;
    }
    if (!list.empty() && list.back() == ',') {
        list.pop_back();
    }
    return ParsePoints(list, points, why);
}

}  // namespace tsl::session
