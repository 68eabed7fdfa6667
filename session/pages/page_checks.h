#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/controller/session_types.h"

namespace tsl::session {

// The checks the Input, Range and Output pages run when a field loses the
// focus, a spin or scroll bar moves or a switch is clicked. They correct the
// page data in place and say what to show and where the focus goes; the page
// widget reads its controls before, writes them back after and shows the
// notices in order.

enum class PageField {
    LowerRange,
    UpperRange,
    OverRange,
    UnderRange,
    LowerScaling,
    UpperScaling,
    Damping,
    LowerCurrent,
    UpperCurrent,
    Hysteresis,
    Threshold,
    Timeout,
    Averaging,
    TrimPoint1,
    TrimPoint2,
    CurveUpper,
    CurveLower,
};

struct PageNotice {
    std::optional<Sound> sound;
    Message message;
};

struct CheckResult {
    std::vector<PageNotice> notices;
    std::optional<PageField> focus;
    bool corrected() const { return !notices.empty(); }
};

enum class Side { Lower, Upper };

// --- Range page ---
CheckResult CheckRangeValue(RangePageData& page, Side edited);
// Whether the "Out of conformance range" mark under a range value shows.
bool OutOfConformance(const RangePageData& page, Side side);
CheckResult CheckOverRange(RangePageData& page);
CheckResult CheckUnderRange(RangePageData& page);
CheckResult CheckScalingPair(RangePageData& page, Side edited);
// Switching scaling on while the custom curve is enabled is refused with this
// message (the box is ticked while it shows, then cleared).
std::optional<Message> ScalingRefusal(bool scalingWasEnabled, bool customCurveEnabled);

// --- Output page ---
inline constexpr int kLowestTenths = 38;
CheckResult CheckLowerCurrent(OutputPageData& page);
CheckResult CheckUpperCurrent(OutputPageData& page);
CheckResult CheckDamping(OutputPageData& page);

enum class ScrollAction { LineLeft, LineRight, Thumb, Other };
void ScrollLowerCurrent(OutputPageData& page, ScrollAction action, int position);
void ScrollUpperCurrent(OutputPageData& page, ScrollAction action, int position);
void ScrollDamping(OutputPageData& page, ScrollAction action, int position);
// Scroll bar positions of the page's values.
int LowerCurrentPosition(const OutputPageData& page);
int UpperCurrentPosition(const OutputPageData& page);
int DampingPosition(const OutputPageData& page);
// The hint that the fail mode has no effect shows when no fail condition is on.
bool FailHintShown(bool failOnTimeout, bool overRangeAlarm, bool underRangeAlarm);

// --- Input page ---
CheckResult CheckHysteresis(InputPageData& page);
CheckResult CheckThreshold(InputPageData& page);
CheckResult CheckTimeout(InputPageData& page);
// A spin's arrow: up adds, down subtracts; the value stays within its limits.
void SpinThreshold(InputPageData& page, bool up);
void SpinHysteresis(InputPageData& page, bool up);
void SpinTimeout(InputPageData& page, bool up);
void SpinAveraging(InputPageData& page, bool up);
void SpinDebounce(InputPageData& page, bool up);
void ClampAveraging(InputPageData& page);
// "AC" or "DC" clicked: the coupling and the values it presets.
void SelectCoupling(InputPageData& page, bool dc);

struct InputEnabling {
    bool lowPass = false;    // the check box (cleared when disabled)
    bool debounce = false;   // label, edit and spin
    bool coupling = false;   // both radio buttons
    bool threshold = false;  // edit and spin
};
// Which controls are usable; also lifts a timeout below 0.5 s to 0.5 s.
InputEnabling UpdateInputEnabling(InputPageData& page);
// The information text (empty unless contact closure).
std::string InputInformationText(const InputPageData& page);

}  // namespace tsl::session
