/*
 * Decides which entries the trimming page, the custom curve page and the custom table editor
 * accept and which of their fields are enabled. The range checks correct the page data in place
 * and return notices and the field to focus; the refusals return a message, or nothing when the
 * value may go on. In the table editor, each block number moves the rows kBlockStep points
 * further.
 */
#include "session/pages/curve_and_trim_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

#include "session/files/custom_table_file.h"
#include "session/pages/number_text.h"
#include "session/pages/texts.h"
#include "session/texts/translation.h"

namespace tsl::session {

namespace {

Message box(const char* title, const std::string& text) {
    return {title, text, Icon::Exclamation, Buttons::Ok};
}

}  // namespace

// --- Trimming page ---

int DerivedTrimState(bool userTrim, bool twoPoints) {
    return !userTrim ? 0 : (twoPoints ? 2 : 1);
}

// DerivedTrimState gives 0, 1 or 2; CheckTrimSetValue sets 6 or 7 once a value was edited. In
// those two the points stay enabled but neither may be trimmed: 7 enables point1 and point2
// without their Trim flags, 6 only point1.
TrimEnabling TrimmingEnabling(int state) {
    TrimEnabling e;
    e.trimPoints = state != 0;
    e.point1 = state != 0;
    e.point1Trim = state == 1 || state == 2;
    e.point2 = state == 2 || state == 7;
    e.point2Trim = state == 2;
    return e;
}

// An out-of-range entry resets both points, not just the edited one, and leaves trimState alone.
// With limits 0 and 100, a point 1 of 150 gives 0 and 100 and focus on TrimPoint1.
CheckResult CheckTrimSetValue(TrimmingPageData& p, int point, float previous, float lower,
                              float upper) {
    CheckResult result;
    const float value = point == 1 ? p.point1 : p.point2;
    if (value < lower || value > upper || std::isnan(value)) {
        result.notices.push_back(
            {Sound::DataError, box(Tr("Session", kIncorrectValueTitle),
                                   Tr("Session", "Set sensor trimming value to within range."))});
        p.point1 = lower;
        p.point2 = upper;
        result.focus = point == 1 ? PageField::TrimPoint1 : PageField::TrimPoint2;
        return result;
    }
    if (value != previous) {
        p.trimState = p.twoPoints ? 7 : 6;
    }
    return result;
}

std::optional<Message> TrimPointsRefusal(const TrimmingPageData& p) {
    if (p.point1 == p.point2) {
        return box(Tr("Session", "ERROR"), Tr("Session", "Check trim points."));
    }
    return std::nullopt;
}

std::optional<Message> LoopTestRefusal(float mA) {
    // Exactly 0 passes, as does 4 to 21 with both ends included; 3.9 and NaN are refused.
    if (mA != 0.0f && (mA < 4.0f || mA > 21.0f || std::isnan(mA))) {
        return box(Tr("Session", "ERROR"), Tr("Session", "Incorrect fix value."));
    }
    return std::nullopt;
}

// --- Custom Curve page ---

CheckResult CheckCurveRange(CustomCurvePageData& p, Side edited) {
    CheckResult result;
    const bool upper = edited == Side::Upper;
    float& value = upper ? p.upper : p.lower;
    const PageField field = upper ? PageField::CurveUpper : PageField::CurveLower;
    if (value < -99999.0f || value > 99999.0f || std::isnan(value)) {
        result.notices.push_back(
            {Sound::Warning,
             box(Tr("Session", kIncorrectValueTitle),
                 Say(upper
                         ? Tr("Session",
                              "Custom curve upper range out of limits.\r(Limits are %.0f to %.0f).")
                         : Tr("Session",
                              "Custom curve lower range out of limits.\r(Limits are %.0f to "
                              "%.0f)."),
                     -99999.0, 99999.0))});
        // NaN fails the comparison and so becomes -99999; 120000 becomes 99999.
        value = value > 99999.0f ? 99999.0f : -99999.0f;
        result.focus = field;
        return result;
    }
    // The edited end goes to its default, 0 for lower and 100 for upper, unless both already have
    // that value; then the other end moves. Lower edited to 50 with upper at 50 gives 0 to 50;
    // lower edited to 0 with upper at 0 gives 0 to 100.
    if (p.upper == p.lower) {
        if (!upper) {
            if (p.upper == 0.0f) {
                p.upper = 100.0f;
            } else {
                p.lower = 0.0f;
            }
        } else {
            if (p.lower == 100.0f) {
                p.lower = 0.0f;
            } else {
                p.upper = 100.0f;
            }
        }
        result.notices.push_back(
            {Sound::Warning, box(Tr("Session", kIncorrectValueTitle),
                                 Tr("Session",
                                    "Custom curve upper range and custom curve lower "
                                    "range can't be set equal to each other."))});
        result.focus = field;
    }
    return result;
}

// `enabled` is the state before the switch. Turning off always works; turning on is refused while
// scaling is on.
CurveSwitch SwitchCustomCurve(bool enabled, bool scalingEnabled) {
    CurveSwitch s;
    if (enabled) {
        s.enabled = false;
        return s;
    }
    if (scalingEnabled) {
        s.enabled = false;
        s.refusal =
            Message{Tr("Session", "Setting Error"),
                    Tr("Session",
                       "The Custom Curve feature is disabled while the Scaling feature is "
                       "enabled. Since both are scaling features used to manipulate the "
                       "appearance of your process variable, only one of these features may "
                       "be enabled at a time."),
                    Icon::Exclamation, Buttons::Ok};
        return s;
    }
    s.enabled = true;
    return s;
}

CurveEnabling CustomCurveEnabling(bool supported, bool enabled) {
    CurveEnabling e;
    e.curveGroup = supported;
    e.rangeGroup = supported && enabled;
    e.editTable = supported;
    return e;
}

// --- Custom table editor ---

int ClampPointCount(int count) {
    return std::clamp(count, 2, kMaxCurvePoints);
}

// The count is rounded up to whole blocks and the highest start is two before the end: 3 *
// kBlockStep points allow block 1, one point more allows block 2. The inner max keeps clamp's
// upper bound from falling below its lower one, which would be undefined.
int ClampBlock(int block, int count) {
    const int blocks = (count + kBlockStep - 1) / kBlockStep;
    return std::clamp(block, 0, std::max(0, blocks - 2));
}

// Rows count from 1 and points from 0, so this equals PointOfRow(row, block) < count: with 3
// points, row 3 of block 0 is point 2 and enabled, row 4 is not.
bool RowEnabled(int row, int block, int count) {
    return row <= count - kBlockStep * block;
}

int PointOfRow(int row, int block) {
    return kBlockStep * block + row - 1;
}

namespace {

// The first two fields of a line split at the separator.
std::pair<std::string, std::string> firstTwo(const std::string& line, char separator) {
    const auto first = line.find(separator);
    if (first == std::string::npos) {
        return {line, {}};
    }
    const std::string rest = line.substr(first + 1);
    return {line.substr(0, first), rest.substr(0, rest.find(separator))};
}

std::optional<float> pastedNumber(const std::string& field, const NumberFormat& format) {
    const auto value = ParseNumber(field, format);
    // Tested before the conversion, as a value like 1e39 does not fit a float.
    if (!value || std::abs(*value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(*value);
}

}  // namespace

bool PastesIntoOneCell(const std::string& text, const NumberFormat& format) {
    std::string_view value = text;
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r')) {
        value.remove_suffix(1);  // a single cell copied with its line end
    }
    if (value.find_first_of("\n\t;") != std::string_view::npos) {
        return false;
    }
    // "1,5" is one cell only where the comma is the decimal sign; elsewhere it is two values.
    return value.find(',') == std::string_view::npos || format.decimal == ",";
}

PastedRows ParsePastedRows(const std::string& text, const NumberFormat& format) {
    PastedRows pasted;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    const bool decimalComma = format.decimal == ",";
    const auto refuse = [&](const std::string& why) {
        pasted.refusal = Message{Tr("Session", "ERROR"), why, Icon::Exclamation, Buttons::Ok};
        // Rows read before the bad one go too, so a refusal never comes with half a paste.
        pasted.points.clear();
        return pasted;
    };
    while (std::getline(lines, line)) {
        // Blank lines count too, so the number in a refusal matches the pasted text.
        ++lineNumber;
        if (line.find_first_not_of(" \t\r\n") == std::string::npos) {
            continue;
        }
        // A spreadsheet puts a tab between cells; a CSV line a semicolon or
        // a comma. Inside a cell a comma is the desktop's decimal comma.
        const char separator = line.find('\t') != std::string::npos  ? '\t'
                               : line.find(';') != std::string::npos ? ';'
                                                                     : ',';
        // With a decimal comma, "1,5" could be 1.5 or the pair 1 and 5. A tab or semicolon settles
        // it: "1,5;2,5" splits at the semicolon and passes this test.
        if (separator == ',' && decimalComma && line.find(',') != std::string::npos) {
            return refuse(Say(Tr("Session",
                                 "Line %d of the pasted rows can be read two ways: the comma "
                                 "separates the values and is the decimal comma here. Copy the "
                                 "rows with tabs or semicolons between X and Y."),
                              lineNumber));
        }
        const auto [xs, ys] = firstTwo(line, separator);
        const auto x = pastedNumber(xs, format);
        const auto y = pastedNumber(ys, format);
        if (!x || !y) {
            return refuse(
                Say(Tr("Session", "Line %d of the pasted rows is not an X and a Y value."),
                    lineNumber));
        }
        pasted.points.emplace_back(*x, *y);
    }
    return pasted;
}

}  // namespace tsl::session
