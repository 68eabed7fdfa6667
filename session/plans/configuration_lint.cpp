/*
 * Checks a configuration against a table of rules and reports what they find. LintConfiguration
 * runs the rules in table order over the model and, when given, the points of its custom curve,
 * which CurveOf takes from the table dialog's data. A rule's check returns a text or nothing; its
 * id, level and field come from its table entry and join the text in the finding. The remaining
 * helpers name a level, tell whether findings go beyond notes, and turn them into JSON.
 */
#include "session/plans/configuration_lint.h"
#include "session/texts/translation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace tsl::session {

namespace {

using Model = device::QTXHartHelper;

constexpr double kMeasuringTop = 20.5;  // NE 43: measuring information up to here
constexpr double kFailureHigh = 21.0;   // and failure from here
constexpr double kFailLowCurrent = 3.6;
// Divides the stored timeout to give seconds: 225 counts are 16 s.
constexpr double kTimeoutCountsPerSecond = 14.0625;

// The output ends are stored in tenths of a milliampere, so 205 is 20.5 mA. Taking the larger end
// also covers a reverse-acting output, whose high end is outputLower.
double HighEndMa(const Model& m) {
    return static_cast<double>(std::max(m.outputLower, m.outputUpper)) / 10.0;
}

bool Flag(const Model& m, std::uint8_t bit) {
    return (m.config3 & bit) != 0;
}

// One rule: what it finds in a configuration, if anything.
struct Rule {
    // Not unique: the two alarm-inside-range rules share an id and differ in their field.
    const char* id;
    LintLevel level;
    // The configuration key that the finding is about; ReadBatchPlan uses it to pick the column
    // for an error.
    const char* field;
    // The curve is empty when the caller has no points, so a rule that needs them must test for
    // that first.
    std::function<std::optional<std::string>(const Model&, const std::optional<CurvePoints>&)>
        check;
};

// Built once, on the first call; findings come out in this order.
const std::vector<Rule>& Rules() {
    static const std::vector<Rule> kRules = {
        {"output-failure-band", LintLevel::Error, "outputUpper",
         [](const Model& m, const auto&) -> std::optional<std::string> {
             const double high = HighEndMa(m);
             // The limit itself counts as failure: 210 is 21.0 mA and is reported, 209 is left to
             // the next rule.
             if (high < kFailureHigh) {
                 return std::nullopt;
             }
             return Say(Tr("Session",
                           "The output's upper end, %g mA, is in NE 43's failure band "
                           "(%.1f mA and above): a control system takes a full-scale "
                           "reading for a failed transmitter."),
                        high, kFailureHigh);
         }},
        {"output-measuring-band", LintLevel::Warning, "outputUpper",
         [](const Model& m, const auto&) -> std::optional<std::string> {
             const double high = HighEndMa(m);
             // Takes only the gap between the two bands, so one output never gets both findings:
             // 20.5 mA is quiet, 20.8 mA warns, 21.0 mA is the error above.
             if (high <= kMeasuringTop || high >= kFailureHigh) {
                 return std::nullopt;
             }
             return Say(Tr("Session",
                           "The output's upper end, %g mA, is above NE 43's measuring "
                           "band (%.1f to %.1f mA)."),
                        high, 3.8, kMeasuringTop);
         }},
        {"fail-low-margin", LintLevel::Warning, "optionBits",
         [](const Model& m, const auto&) -> std::optional<std::string> {
             // The finding applies only while this bit is clear.
             if (Flag(m, 0x80)) {
                 return std::nullopt;
             }
             return Say(Tr("Session",
                           "Fail low drives %g mA, exactly NE 43's failure limit, with "
                           "no margin: a control system's input tolerance may read it "
                           "as a live value."),
                        static_cast<double>(kFailLowCurrent));
         }},
        {"alarm-inside-range", LintLevel::Warning, "overRangeLimit",
         [](const Model& m, const auto&) -> std::optional<std::string> {
             // The range may be entered upside down, so the larger value is its top whichever
             // field holds it.
             const float top = std::max(m.upperRangeValue, m.lowerRangeValue);
             // Needs the alarm's bit to be set. A limit on the range's end is accepted: with a
             // range of 0 to 100, a limit of 100 is quiet and 90 is reported.
             if (!Flag(m, 0x20) || m.overRangeLimit >= top) {
                 return std::nullopt;
             }
             return Say(Tr("Session",
                           "The over-range alarm limit, %g, is inside the range (up to "
                           "%g): the device drives its fail current while the input is "
                           "still in range."),
                        static_cast<double>(m.overRangeLimit), static_cast<double>(top));
         }},
        {"alarm-inside-range", LintLevel::Warning, "underRangeLimit",
         [](const Model& m, const auto&) -> std::optional<std::string> {
             const float bottom = std::min(m.upperRangeValue, m.lowerRangeValue);
             // The mirror of the rule above: with a range of 0 to 100, a limit of 0 is quiet and 5
             // is reported.
             if (!Flag(m, 0x10) || m.underRangeLimit <= bottom) {
                 return std::nullopt;
             }
             return Say(Tr("Session",
                           "The under-range alarm limit, %g, is inside the range (from "
                           "%g): the device drives its fail current while the input is "
                           "still in range."),
                        static_cast<double>(m.underRangeLimit), static_cast<double>(bottom));
         }},
        {"alarm-limits-crossed", LintLevel::Error, "underRangeLimit",
         [](const Model& m, const auto&) -> std::optional<std::string> {
             // One alarm switched on is enough for the limits to be compared; with both off their
             // values do not matter.
             if (!Flag(m, 0x20) && !Flag(m, 0x10)) {
                 return std::nullopt;
             }
             // Equal limits count as crossed.
             if (m.underRangeLimit < m.overRangeLimit) {
                 return std::nullopt;
             }
             return Say(Tr("Session",
                           "The under-range alarm limit, %g, is at or above the "
                           "over-range alarm limit, %g."),
                        static_cast<double>(m.underRangeLimit),
                        static_cast<double>(m.overRangeLimit));
         }},
        {"reverse-acting", LintLevel::Info, "outputUpper",
         [](const Model& m, const auto&) -> std::optional<std::string> {
             // Equal ends are not reverse acting, so they give no note.
             if (m.outputUpper >= m.outputLower) {
                 return std::nullopt;
             }
             return Say(Tr("Session",
                           "Reverse acting: the output falls from %g to %g mA as the "
                           "input rises."),
                        static_cast<double>(m.outputLower) / 10.0,
                        static_cast<double>(m.outputUpper) / 10.0);
         }},
        {"input-timeout-short", LintLevel::Warning, "inputTimeout",
         [](const Model& m, const auto&) -> std::optional<std::string> {
             // Only modes 0 and 1 have a period to compare with the timeout, and only while the
             // timeout's bit is set.
             if (!Flag(m, 0x40) || m.measurementMode > 1) {
                 return std::nullopt;
             }
             // The slowest valid input: the lowest frequency, or the longest period.
             const double low = std::min(m.upperRangeValue, m.lowerRangeValue);
             const double high = std::max(m.upperRangeValue, m.lowerRangeValue);
             // In mode 0 the lowest frequency gives the longest period: 0.05 Hz is 20 s, which a
             // timeout of 225 counts (16 s) would cut short. A range starting at 0 has no finite
             // period, so 0.0 avoids the division and keeps the rule quiet.
             const double slowest = m.measurementMode == 0 ? (low > 0 ? 1.0 / low : 0.0) : high;
             const double timeout = static_cast<double>(m.inputTimeout) / kTimeoutCountsPerSecond;
             if (slowest <= timeout) {
                 return std::nullopt;
             }
             // Rounded to milliseconds for the text only; the comparison above used the full
             // values.
             return Say(Tr("Session",
                           "The input timeout, %g s, is shorter than the input's own "
                           "period at the slow end of the range (%g s): a valid slow "
                           "input trips the failure current."),
                        std::round(timeout * 1000.0) / 1000.0,
                        std::round(slowest * 1000.0) / 1000.0);
         }},
        {"curve-not-increasing", LintLevel::Error, "customCurve",
         [](const Model& m, const std::optional<CurvePoints>& c) -> std::optional<std::string> {
             if (!Flag(m, 0x01) || !c) {
                 return std::nullopt;
             }
             // Starts at the second point, so a curve of one point has nothing to compare and
             // passes.
             for (std::size_t i = 1; i < c->x.size(); ++i) {
                 // Written as a negated "greater" so that equal inputs are caught, and also a NaN,
                 // for which each comparison is false.
                 if (!(c->x[i] > c->x[i - 1])) {
                     // Points are numbered from 1 in the text: for inputs 0, 5, 5 the loop stops
                     // at i = 2 and names point 3 and point 2.
                     return Say(Tr("Session",
                                   "The custom curve's inputs do not increase: point "
                                   "%zu (%g) is not above point %zu (%g)."),
                                i + 1, static_cast<double>(c->x[i]), i,
                                static_cast<double>(c->x[i - 1]));
                 }
             }
             return std::nullopt;
         }},
        {"curve-not-covering", LintLevel::Warning, "customCurve",
         [](const Model& m, const std::optional<CurvePoints>& c) -> std::optional<std::string> {
             if (!Flag(m, 0x01) || !c) {
                 return std::nullopt;
             }
             const float low = std::min(m.upperRangeValue, m.lowerRangeValue);
             const float high = std::max(m.upperRangeValue, m.lowerRangeValue);
             // Must come before the search below, whose iterators could not be dereferenced for an
             // empty list.
             if (c->x.empty()) {
                 return std::string(Tr("Session", "The custom curve is on but has no points."));
             }
             // Searches all points rather than taking the first and last, because the inputs may
             // be out of order.
             const auto [first, last] = std::minmax_element(c->x.begin(), c->x.end());
             // Touching the ends is enough: points from 0 to 100 cover a range of 0 to 100.
             if (*first <= low && *last >= high) {
                 return std::nullopt;
             }
             return Say(Tr("Session",
                           "The custom curve's points (%g to %g) do not cover the "
                           "range (%g to %g)."),
                        static_cast<double>(*first), static_cast<double>(*last),
                        static_cast<double>(low), static_cast<double>(high));
         }},
    };
    return kRules;
}

}  // namespace

std::optional<CurvePoints> CurveOf(const Model& model, const TableDialogData& table) {
    // Gives nothing when the curve's bit is clear or the table has no points, so a curve returned
    // from here holds at least one point as long as kMaxCurvePoints is above zero.
    if ((model.config3 & 0x01) == 0 || table.count <= 0) {
        return std::nullopt;
    }
    CurvePoints points;
    // Stops at kMaxCurvePoints even when the table claims a larger count.
    for (int i = 0; i < table.count && i < kMaxCurvePoints; ++i) {
        points.x.push_back(table.x[static_cast<std::size_t>(i)]);
        points.y.push_back(table.y[static_cast<std::size_t>(i)]);
    }
    return points;
}

std::vector<LintFinding> LintConfiguration(const Model& model,
                                           const std::optional<CurvePoints>& curve) {
    std::vector<LintFinding> findings;
    for (const auto& rule : Rules()) {
        // A check that returns nothing adds no finding, so an empty list means that no rule
        // objected.
        if (auto text = rule.check(model, curve)) {
            findings.push_back({rule.id, rule.level, rule.field, std::move(*text)});
        }
    }
    return findings;
}

const char* LintLevelName(LintLevel level) {
    switch (level) {
        case LintLevel::Info:
            return "info";
        case LintLevel::Warning:
            return "warning";
        case LintLevel::Error:
            // Leaves the switch for the shared return, so a value outside the enumerators also
            // reads as "error".
            break;
    }
    return "error";
}

bool LintFindsTrouble(const std::vector<LintFinding>& findings) {
    // Notes alone are no trouble, and an empty list gives false.
    return std::any_of(findings.begin(), findings.end(),
                       [](const LintFinding& f) { return f.level != LintLevel::Info; });
}

nlohmann::ordered_json LintFindingsJson(const std::vector<LintFinding>& findings) {
    // Made an array explicitly, so that no findings are written as [] and not as null.
    auto list = nlohmann::ordered_json::array();
    for (const auto& f : findings) {
        // The list of key and value pairs becomes an object, and ordered_json keeps its keys in
        // this order.
        list.push_back({{"rule", f.rule},
                        {"level", LintLevelName(f.level)},
                        {"field", f.field},
                        {"text", f.text}});
    }
    return list;
}

}  // namespace tsl::session
