#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/pages/number_text.h"
#include "session/pages/page_checks.h"
#include "session/texts/translation.h"

namespace tsl::session {

// --- Trimming page ---

// Sensor-trim states: 0 factory, 1 user one point, 2 user two points, 6 and 7
// the same with a set value edited but not yet sent.
int DerivedTrimState(bool userTrim, bool twoPoints);

struct TrimEnabling {
    bool trimPoints = false;  // "Trimming Points" group, the "1"/"2" radios
    bool point1 = false;      // point 1 set value, its "Set", its trim value
    bool point1Trim = false;  // "Trim Pt 1"
    bool point2 = false;      // point 2 set value, its "Set", its trim value
    bool point2Trim = false;  // "Trim Pt 2"
};
TrimEnabling TrimmingEnabling(int state);

// A set value left after editing: out of the sensor limits it is corrected
// (both points to the limits); a changed value puts the state in 6 or 7.
CheckResult CheckTrimSetValue(TrimmingPageData& page, int point, float previous,
                              float lowerSensorLimit, float upperSensorLimit);
// "Set" refuses two equal set values.
std::optional<Message> TrimPointsRefusal(const TrimmingPageData& page);
// The loop test's "Fix": 0 passes (the controller decides), else 4 to 21 mA.
std::optional<Message> LoopTestRefusal(float milliamperes);
inline constexpr const char* kTrimInstruction =
    TrNoop("Session", "Fix output current\r\r\nbefore trimming.");

// --- Custom Curve page ---

CheckResult CheckCurveRange(CustomCurvePageData& page, Side edited);

struct CurveSwitch {
    bool enabled = false;
    std::optional<Message> refusal;  // shown while the box is ticked, then it is cleared
};
// "Enabled" clicked: the box does not tick itself; scaling refuses it.
CurveSwitch SwitchCustomCurve(bool enabled, bool scalingEnabled);

struct CurveEnabling {
    bool curveGroup = false;  // "Enabled" and its "Set"
    bool rangeGroup = false;  // range edits, label, "Read", "Set"
    bool editTable = false;
};
CurveEnabling CustomCurveEnabling(bool supported, bool enabled);
inline constexpr const char* kCurvesNotSupported =
    "Custom curves are not supported by this version of the firmware !";

// --- Custom table editor ---

inline constexpr int kRowsShown = 32;
inline constexpr int kBlockStep = 16;
int ClampPointCount(int count);
// The first shown block (16 points a block) stays within 0 … ⌈count/16⌉ − 2.
int ClampBlock(int block, int count);
// Visible row r (1 to 32) is editable when it shows a point in use.
bool RowEnabled(int row, int block, int count);
int PointOfRow(int row, int block);

struct PastedRows {
    std::vector<std::pair<float, float>> points;
    std::optional<Message> refusal;  // the first line that is not two numbers
};
// Rows copied from a spreadsheet: X and Y separated by a tab, a semicolon or
// a comma, one point a line. Inside a value the desktop's decimal separator
// and the dot are both taken; on a decimal-comma desktop a line whose values
// are separated by commas can be read two ways and is refused.
PastedRows ParsePastedRows(const std::string& text, const NumberFormat& format = {});
// One value and no rows ("12.5", or "12,5" on a decimal-comma desktop): the
// cell under the cursor takes it as typed text.
bool PastesIntoOneCell(const std::string& text, const NumberFormat& format = {});

}  // namespace tsl::session
