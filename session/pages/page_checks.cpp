/*
 * Holds the user's edits on the Range, Output and Input pages to their limits. The check functions
 * correct the page data in place and return the notices to show and the field to focus, whereas
 * the scroll and spin functions clamp without a notice. Where two values depend on each other, the
 * edited value is checked before the pair, so one edit can bring two notices. The Output page
 * keeps its currents twice, in milliamperes and in tenths: typing goes from the first to the
 * second, scrolling the other way.
 */
#include "session/pages/page_checks.h"

#include <algorithm>
#include <cmath>

#include "session/pages/rules.h"
#include "session/pages/texts.h"
#include "session/texts/translation.h"

namespace tsl::session {

namespace {

PageNotice error(Sound sound, const char* title, const std::string& text) {
    return {sound, Message{title, text, Icon::Exclamation, Buttons::Ok}};
}

PageNotice warning(const std::string& title, const std::string& text) {
    return {std::nullopt, Message{title, text, Icon::Exclamation, Buttons::Ok}};
}

// (value × 10000 + 0.5) truncated; NaN and huge values are pinned first.
long tenThousandths(float value) {
    // Adding a half before the cast rounds a positive value: 0.49998 gives 4999.8, then 5000.3,
    // then 5000.
    const double scaled = static_cast<double>(value) * 10000.0 + 0.5;
    // std::clamp lets NaN through, and casting NaN to an integer is undefined.
    if (std::isnan(scaled)) {
        return 0;
    }
    return static_cast<long>(std::clamp(scaled, -9.0e15, 9.0e15));
}

// units is the same span as shown, in ten-thousandths: 0.5 goes with 5000. Change both together.
struct MinimumSpan {
    long units;
    float shown;
    const char* text;
};

MinimumSpan minimumSpanFor(const RangePageData& p) {
    switch (p.mode) {
        case 1:
        case 2:
        case 3:
            return {5000, 0.5f, Tr("Session", "Minimum allowed input span must be >= %0.1fms")};
        case 4:
            return {1000, 0.1f, Tr("Session", "Minimum allowed input span must be >= %0.2fHz")};
        default:
            // One end above the bound is enough, and the larger bound must be tested first: 0 to
            // 6000 needs 25 Hz, 0 to 100 needs 1 Hz, 0 to 10 still 0.1 Hz.
            if (p.lowerRangeValue > 5000.0f || p.upperRangeValue > 5000.0f) {
                return {250000, 25.0f,
                        Tr("Session", "Minimum allowed input span must be >= %.2fHz")};
            }
            if (p.lowerRangeValue > 10.0f || p.upperRangeValue > 10.0f) {
                return {10000, 1.0f, Tr("Session", "Minimum allowed input span must be >= %.2fHz")};
            }
            return {1000, 0.1f, Tr("Session", "Minimum allowed input span must be >= %.2fHz")};
    }
}

// Whole ten-thousandths keep float noise out: 5.0 to 5.1 counts as 1000, although the float
// difference falls just short of 0.1. The absolute value lets a range with its ends reversed pass
// too.
long spanOf(const RangePageData& p) {
    return std::labs(tenThousandths(p.upperRangeValue) - tenThousandths(p.lowerRangeValue));
}

// True when it corrected the range.
bool checkMinimumSpan(RangePageData& p, Side edited, CheckResult& result) {
    const MinimumSpan minimum = minimumSpanFor(p);
    if (spanOf(p) >= minimum.units) {
        return false;
    }
    // minimum.text is one of this file's fixed texts with a single %g-style number.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    result.notices.push_back(
        warning(Tr("Session", "Warning"), Say(minimum.text, static_cast<double>(minimum.shown))));
#pragma GCC diagnostic pop
    // The edited end goes to its sensor limit first: 5 to 5.05 Hz with the upper end edited
    // becomes 5 to the upper sensor limit.
    if (edited == Side::Upper) {
        p.upperRangeValue = p.upperSensorLimit;
    } else {
        p.lowerRangeValue = p.lowerSensorLimit;
    }
    // Still too narrow when the other end lies at that same limit, so the other end gives way:
    // with a minimum of 0.1 and both ends at an upper limit of 100, the lower becomes 99.9.
    if (spanOf(p) < minimum.units) {
        if (p.upperRangeValue != p.upperSensorLimit) {
            p.upperRangeValue = p.lowerRangeValue + minimum.shown;
        } else {
            p.lowerRangeValue = p.upperRangeValue - minimum.shown;
        }
    }
    return true;
}

// NaN fails both comparisons and counts as inside, so a caller that must catch it tests for it as
// well.
bool outside(float value, float low, float high) {
    return value < low || value > high;
}

}  // namespace

// --- Range page ---

CheckResult CheckRangeValue(RangePageData& p, Side edited) {
    CheckResult result;
    const bool upper = edited == Side::Upper;
    float& value = upper ? p.upperRangeValue : p.lowerRangeValue;
    const PageField field = upper ? PageField::UpperRange : PageField::LowerRange;
    if (outside(value, p.lowerSensorLimit, p.upperSensorLimit) || std::isnan(value)) {
        result.notices.push_back(error(Sound::Warning, Tr("Session", kIncorrectValueTitle),
                                       upper
                                           ? Tr("Session", "Upper range value is out of limits.")
                                           : Tr("Session", "Lower range value is out of limits.")));
        // The limit of the edited side is taken whichever bound was crossed: an upper value of -5
        // in 0 to 100 becomes 100.
        value = upper ? p.upperSensorLimit : p.lowerSensorLimit;
        result.focus = field;
    }
    // Must follow the limit correction, which can itself close the span: an upper value of 150 cut
    // to 100 meets a lower value already at 100.
    if (checkMinimumSpan(p, edited, result)) {
        result.focus = field;
    }
    return result;
}

bool OutOfConformance(const RangePageData& p, Side side) {
    const float value = side == Side::Upper ? p.upperRangeValue : p.lowerRangeValue;
    return outside(value, p.lowerConformanceLimit, p.upperConformanceLimit);
}

CheckResult CheckOverRange(RangePageData& p) {
    CheckResult result;
    float low = p.lowerSensorLimit;
    float high = p.upperSensorLimit;
    if (p.customCurveEnabled) {
        low = -99999.0f;
        high = 99999.0f;
    } else if (p.scalingEnabled) {
        low = p.scalingLower;
        high = p.scalingUpper;
    }
    if (outside(p.overRangeLimit, low, high) || std::isnan(p.overRangeLimit)) {
        result.notices.push_back(error(Sound::Warning, Tr("Session", kIncorrectValueTitle),
                                       Tr("Session", "Over range alarm is out of limits.")));
        // With scaling from 0 to 100, an alarm of -5 becomes 100, not 0.
        p.overRangeLimit = high;
        result.focus = PageField::OverRange;
    }
    return result;
}

CheckResult CheckUnderRange(RangePageData& p) {
    CheckResult result;
    const float low = p.customCurveEnabled ? -99999.0f : p.lowerSensorLimit;
    const float high = p.customCurveEnabled ? 99999.0f : p.upperSensorLimit;
    if (outside(p.underRangeLimit, low, high) || std::isnan(p.underRangeLimit)) {
        result.notices.push_back(error(Sound::Warning, Tr("Session", kIncorrectValueTitle),
                                       Tr("Session", "Under range alarm is out of limits.")));
        // The mirror of CheckOverRange: a value refused on either side, or NaN, becomes the low
        // limit.
        p.underRangeLimit = low;
        result.focus = PageField::UnderRange;
    }
    return result;
}

CheckResult CheckScalingPair(RangePageData& p, Side edited) {
    CheckResult result;
    if (p.scalingLower != p.scalingUpper) {
        return result;
    }
    // A lower value of 50 typed next to an upper 50 turns to 0. If the typed lower is itself 0,
    // the upper moves to 100 instead, since setting 0 again would leave the pair equal.
    if (edited == Side::Lower) {
        if (p.scalingLower == 0.0f) {
            p.scalingUpper = 100.0f;
        } else {
            p.scalingLower = 0.0f;
        }
    } else {
        // The same with the ends exchanged: 50 becomes 100, but a typed 100 stays and sends the
        // lower value to 0.
        if (p.scalingUpper == 100.0f) {
            p.scalingLower = 0.0f;
        } else {
            p.scalingUpper = 100.0f;
        }
    }
    result.notices.push_back(
        error(Sound::Warning, Tr("Session", kIncorrectValueTitle),
              Tr("Session",
                 "Upper scaling value and lower scaling value can't be set equal to each other.")));
    result.focus = edited == Side::Lower ? PageField::LowerScaling : PageField::UpperScaling;
    return result;
}

std::optional<Message> ScalingRefusal(bool scalingWasEnabled, bool customCurveEnabled) {
    // Switching scaling off is let through whatever the curve's state.
    if (scalingWasEnabled || !customCurveEnabled) {
        return std::nullopt;
    }
    return Message{Tr("Session", "Setting Error"),
                   Tr("Session",
                      "The Scaling feature is disabled while the Custom Curve feature is enabled. "
                      "Since both are scaling features used to manipulate the appearance of your "
                      "process variable, only one of these features may be enabled at a time."),
                   Icon::Exclamation, Buttons::Ok};
}

// --- Output page ---

namespace {

// The upper limits lie the minimum span above the lower ones, 3.8 + 4.0 = 7.8 and 17.6 + 4.0 =
// 21.6. The checks below rely on it when they set both currents to a limit pair.
constexpr float kLowestLower = 3.8f;
constexpr float kHighestLower = 17.6f;
constexpr float kLowestUpper = 7.8f;
constexpr float kHighestUpper = 21.6f;
constexpr float kMinimumCurrentSpan = 4.0f;

// 3.8f lies just under 3.8, so a bare cast of ten times its value would give 37 instead of 38.
int tenthsOf(float milliamperes) {
    return static_cast<int>(RoundHalfUp(static_cast<double>(milliamperes) * 10.0));
}

void spanNotice(float span, CheckResult& result) {
    result.notices.push_back(
        {Sound::Warning,
         Message{Tr("Session", "Error"),
                 span < 0.0f ? Tr("Session",
                                  "To invert the relationship between input and output, reverse "
                                  "the input, not the output")
                             : Say(Tr("Session", "The minimum span must be %0.1f or more"),
                                   static_cast<double>(kMinimumCurrentSpan)),
                 Icon::Exclamation, Buttons::Ok}});
}

// The result is not limited here; the callers clamp it. A thumb position must come in the unit of
// value, already shifted.
int stepped(int value, ScrollAction action, int position) {
    switch (action) {
        case ScrollAction::LineLeft:
            return value - 1;
        case ScrollAction::LineRight:
            return value + 1;
        case ScrollAction::Thumb:
            return position;
        case ScrollAction::Other:
            return value;
    }
    return value;
}

// Rewrites both currents, so a typed 4.02, held as 40 tenths, becomes 4.0 after a scroll.
void currentsFromTenths(OutputPageData& p) {
    p.lowerMa = static_cast<float>(p.lowerTenths) / 10.0f;
    p.upperMa = static_cast<float>(p.upperTenths) / 10.0f;
}

}  // namespace

CheckResult CheckLowerCurrent(OutputPageData& p) {
    CheckResult result;
    // Measured on the values as typed, before the limits are applied. With 30 typed against an
    // upper 20, the span is -10: the lower current goes to 17.6 with one notice, then to 16 with a
    // second.
    const float span = p.upperMa - p.lowerMa;
    const char* range =
        Tr("Session",
           "Output zero current value is out of limits.\rAllowable range = 3.8mA to "
           "17.6mA");
    if (p.lowerMa < kLowestLower || std::isnan(p.lowerMa)) {
        result.notices.push_back(error(Sound::Warning, Tr("Session", "ERROR"), range));
        p.lowerMa = kLowestLower;
        result.focus = PageField::LowerCurrent;
    } else if (p.lowerMa > kHighestLower) {
        result.notices.push_back(error(Sound::Warning, Tr("Session", "ERROR"), range));
        p.lowerMa = kHighestLower;
        result.focus = PageField::LowerCurrent;
    }
    if (span < kMinimumCurrentSpan) {
        spanNotice(span, result);
        // The upper current holds and the lower gives way. Should that put it under 3.8, as an
        // upper 7.0 would with 3.0, the pair becomes 3.8 and 7.8.
        p.lowerMa = p.upperMa - kMinimumCurrentSpan;
        if (p.lowerMa < kLowestLower) {
            p.lowerMa = kLowestLower;
            p.upperMa = kLowestUpper;
        }
        result.focus = PageField::UpperCurrent;
    }
    p.lowerTenths = tenthsOf(p.lowerMa);
    return result;
}

CheckResult CheckUpperCurrent(OutputPageData& p) {
    CheckResult result;
    const float span = p.upperMa - p.lowerMa;
    const char* range =
        Tr("Session",
           "Output full current value is out of limits\rAllowable range = 7.8mA to 21.6mA.");
    if (p.upperMa < kLowestUpper || std::isnan(p.upperMa)) {
        result.notices.push_back(error(Sound::Warning, Tr("Session", "ERROR"), range));
        p.upperMa = kLowestUpper;
        result.focus = PageField::UpperCurrent;
    } else if (p.upperMa > kHighestUpper) {
        result.notices.push_back(error(Sound::Warning, Tr("Session", "ERROR"), range));
        p.upperMa = kHighestUpper;
        result.focus = PageField::UpperCurrent;
    }
    if (span < kMinimumCurrentSpan) {
        spanNotice(span, result);
        // Here the lower current holds: 12 with a typed 14 gives 16. Past 21.6 the pair becomes
        // 17.6 and 21.6, again 4 apart.
        p.upperMa = p.lowerMa + kMinimumCurrentSpan;
        if (p.upperMa > kHighestUpper) {
            p.upperMa = kHighestUpper;
            p.lowerMa = kHighestLower;
        }
        result.focus = PageField::UpperCurrent;
    }
    p.upperTenths = tenthsOf(p.upperMa);
    return result;
}

CheckResult CheckDamping(OutputPageData& p) {
    CheckResult result;
    if (p.damping < 0.0f || p.damping > 30.0f || std::isnan(p.damping)) {
        result.notices.push_back(
            error(Sound::Warning, Tr("Session", "ERROR"),
                  Tr("Session", "Output damping value is out of limits (0-30s).")));
        // NaN fails the comparison with 30 and so becomes 0, like a negative value.
        p.damping = p.damping > 30.0f ? 30.0f : 0.0f;
        result.focus = PageField::Damping;
    }
    return result;
}

void ScrollLowerCurrent(OutputPageData& p, ScrollAction action, int position) {
    // The bar counts from zero, so its thumb position is shifted to tenths of a milliampere; line
    // steps ignore it.
    p.lowerTenths = stepped(p.lowerTenths, action, position + kLowestTenths);
    // 40 tenths are the minimum span of 4 mA. The floor is applied last and wins if the two bounds
    // conflict.
    p.lowerTenths = std::max(std::min(p.lowerTenths, p.upperTenths - 40), kLowestTenths);
    currentsFromTenths(p);
}

void ScrollUpperCurrent(OutputPageData& p, ScrollAction action, int position) {
    p.upperTenths = stepped(p.upperTenths, action, position + kLowestTenths);
    p.upperTenths = std::min(std::max(p.upperTenths, p.lowerTenths + 40), 216);
    currentsFromTenths(p);
}

void ScrollDamping(OutputPageData& p, ScrollAction action, int position) {
    const int seconds = stepped(DampingPosition(p), action, position);
    p.damping = static_cast<float>(std::clamp(seconds, 0, 30));
    currentsFromTenths(p);
}

// Undoes the shift made in ScrollLowerCurrent; both must use the same constant.
int LowerCurrentPosition(const OutputPageData& p) {
    return p.lowerTenths - kLowestTenths;
}

int UpperCurrentPosition(const OutputPageData& p) {
    return p.upperTenths - kLowestTenths;
}

int DampingPosition(const OutputPageData& p) {
    return TruncatedInt(p.damping);
}

bool FailHintShown(bool failOnTimeout, bool overRangeAlarm, bool underRangeAlarm) {
    return !failOnTimeout && !overRangeAlarm && !underRangeAlarm;
}

// --- Input page ---

namespace {

// The limits repeat those in CheckHysteresis and must change with them.
void clampHysteresis(InputPageData& p) {
    p.hysteresisMv = p.dcInput ? std::clamp(p.hysteresisMv, 10.0f, 1500.0f)
                               : std::clamp(p.hysteresisMv, 2.0f, 150.0f);
}

PageNotice dataError(const std::string& text) {
    return error(Sound::DataError, Tr("Session", kIncorrectValueTitle), text);
}

}  // namespace

CheckResult CheckHysteresis(InputPageData& p) {
    CheckResult result;
    const float low = p.dcInput ? 10.0f : 2.0f;
    const float high = p.dcInput ? 1500.0f : 150.0f;
    if (p.hysteresisMv < low || std::isnan(p.hysteresisMv)) {
        result.notices.push_back(
            dataError(Tr("Session", "Hysteresis value set to minimum value.")));
        p.hysteresisMv = low;
    } else if (p.hysteresisMv > high) {
        result.notices.push_back(
            dataError(Tr("Session", "Hysteresis value set to maximum value.")));
        p.hysteresisMv = high;
    }
    if (result.corrected()) {
        result.focus = PageField::Hysteresis;
    }
    return result;
}

CheckResult CheckThreshold(InputPageData& p) {
    CheckResult result;
    if (p.thresholdMv < 1.0f || std::isnan(p.thresholdMv)) {
        result.notices.push_back(dataError(Tr("Session", "Threshold value set to minimum value.")));
        p.thresholdMv = 1.0f;
    } else if (p.thresholdMv > 2500.0f) {
        result.notices.push_back(dataError(Tr("Session", "Threshold value set to maximum value.")));
        p.thresholdMv = 2500.0f;
    }
    if (result.corrected()) {
        result.focus = PageField::Threshold;
    }
    return result;
}

CheckResult CheckTimeout(InputPageData& p) {
    CheckResult result;
    if (p.timeoutS < 0.5f || std::isnan(p.timeoutS)) {
        result.notices.push_back(
            dataError(Say(Tr("Session", "Timeout period set to minimum value (%0.1fs)."), 0.5)));
        p.timeoutS = 0.5f;
    } else if (p.timeoutS > 600.0f) {
        result.notices.push_back(
            dataError(Say(Tr("Session", "Timeout period set to maximum value (%0.1fs)."), 600.0)));
        p.timeoutS = 600.0f;
    }
    if (result.corrected()) {
        result.focus = PageField::Timeout;
    }
    return result;
}

void SpinThreshold(InputPageData& p, bool up) {
    p.thresholdMv = std::clamp(p.thresholdMv + (up ? 1.0f : -1.0f), 1.0f, 2500.0f);
}

void SpinHysteresis(InputPageData& p, bool up) {
    // Steps first and clamps after, so at a limit the value stays put.
    p.hysteresisMv += up ? 1.0f : -1.0f;
    clampHysteresis(p);
}

void SpinTimeout(InputPageData& p, bool up) {
    p.timeoutS = std::clamp(p.timeoutS + (up ? 0.5f : -0.5f), 0.5f, 600.0f);
}

void SpinAveraging(InputPageData& p, bool up) {
    p.averaging = std::clamp(p.averaging + (up ? 1 : -1), 1, 16);
}

void SpinDebounce(InputPageData& p, bool up) {
    p.debounceMs = std::clamp(p.debounceMs + (up ? 5 : -5), 0, 100);
}

void ClampAveraging(InputPageData& p) {
    p.averaging = std::clamp(p.averaging, 1, 16);
}

// The presets have to lie within the limits of the new coupling: 1200 is inside 10 to 1500 for DC,
// but would exceed 150 otherwise, so it is replaced by 10. The threshold keeps its value when DC
// is left.
void SelectCoupling(InputPageData& p, bool dc) {
    if (dc) {
        p.thresholdMv = 2000.0f;
        p.hysteresisMv = 1200.0f;
    } else {
        p.hysteresisMv = 10.0f;
    }
    p.dcInput = dc;
}

// Low-pass and debounce are alternatives, chosen by thresholdEnabled. The call also writes to the
// page, raising a timeout below 0.5 without a notice.
InputEnabling UpdateInputEnabling(InputPageData& p) {
    InputEnabling enabling;
    enabling.lowPass = p.thresholdEnabled;
    enabling.debounce = !p.thresholdEnabled;
    enabling.coupling = p.inputTypeEnabled;
    enabling.threshold = p.dcInput;
    if (p.timeoutS < 0.5f) {
        p.timeoutS = 0.5f;
    }
    return enabling;
}

std::string InputInformationText(const InputPageData& p) {
    // No text then, as the frequency is worked out from the debounce time, which
    // UpdateInputEnabling disables in that case.
    if (p.thresholdEnabled) {
        return {};
    }
    double frequency = 20.0;
    // The period is three debounce times: 100 ms gives 1 / 0.3 = 3.33 Hz, 20 ms gives 16.67 Hz,
    // and 15 ms would give 22.2 Hz but is capped at 20. Zero skips the division and keeps 20.
    if (p.debounceMs > 0) {
        frequency = std::min(20.0, 1.0 / (p.debounceMs * 3.0 / 1000.0));
    }
    return Say(Tr("Session", "Maximum Measureable\r\r\nFrequency = %.2f Hz"), frequency);
}

}  // namespace tsl::session
