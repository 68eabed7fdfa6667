/*
 * Fills a device model with defaults or with the presets of a measurement mode, and corrects
 * values that do not fit together. Both fillers store the mode first, then the sensor limits that
 * depend on it, then the ranges, and after them the alarm limits and trim points copied from the
 * ranges. The consistency rules change the model in place and gather notices; a comparison runs
 * them on a copy to show what they would change.
 */
#include "session/pages/rules.h"
#include "session/texts/translation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <iterator>
#include <limits>

namespace tsl::session {

namespace {

// Values from a reply or a file may be NaN or huge; a float-to-integer
// conversion of those is undefined, so they are pinned first.
double pinned(double value, double low, double high) {
    // Caught before the clamp, which would hand a NaN back unchanged. Zero lies within the bounds
    // of every caller here.
    if (std::isnan(value)) {
        return 0.0;
    }
    return std::clamp(value, low, high);
}

constexpr double kLongLimit = 9.0e15;  // well inside long and exact in a double

// Adds 0.5 and truncates toward zero.
long r(double x) {
    // 0.0005 * 10000 is 5.5 before the cast and 5 after it. Negatives lean upward: -2.7 gives -2,
    // not -3.
    return static_cast<long>(pinned(x + 0.5, -kLongLimit, kLongLimit));
}

}  // namespace

// Tests the fraction instead of adding 0.5 first, which could carry a value just below a half up
// to the next number. For -2.5 the floor is -3 and the fraction 0.5, giving -2; NaN fails the test
// and keeps the base of 0.
long RoundHalfUp(double value) {
    const double base = std::floor(pinned(value, -kLongLimit, kLongLimit));
    return static_cast<long>(value - base >= 0.5 ? base + 1 : base);
}

std::uint32_t DeviceCount(double value) {
    return static_cast<std::uint32_t>(pinned(value, 0.0, 4294967295.0));
}

int TruncatedInt(double value) {
    return static_cast<int>(pinned(std::trunc(value), -2147483648.0, 2147483647.0));
}

Date Today() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_mday, local.tm_mon + 1, local.tm_year};
}

// Reads measurementMode, so the mode must be stored before the call. An unknown mode leaves the
// earlier limits and span as they were.
void SetSensorLimits(device::QTXHartHelper& m) {
    struct Limits {
        std::uint8_t units;
        float upper;
        float lower;
        float span;
    };
    Limits limits{};
    switch (m.measurementMode) {
        case 0:
            limits = {38, 25000.0f, 0.0f, 25.0f};
            break;
        case 1:
            limits = {170, 70.0f, 0.0f, 0.0005f};
            break;
        case 2:
        case 3:
            limits = {51, 70.0f, 0.0f, 0.0005f};
            break;
        case 4:
            limits = {38, 20.0f, 0.0f, 0.1f};
            break;
        default:
            return;
    }
    m.sensorLimitUnits = limits.units;
    m.upperSensorLimit = m.upperConformanceLimit = limits.upper;
    m.lowerSensorLimit = m.lowerConformanceLimit = limits.lower;
    m.minimumSpan = limits.span;
}

void ApplyDefaultConfiguration(device::QTXHartHelper& m, const Date& today) {
    m.pollingAddress = 0;
    m.softwareRevision = 1;
    m.measurementMode = 0;
    m.pvUnits = m.rangeUnits = m.curveUnits = 38;
    SetSensorLimits(m);
    m.upperRangeValue = 100.0f;
    m.lowerRangeValue = 0.0f;
    m.scalingUpper = 100.0f;
    m.scalingLower = 0.0f;
    m.scalingEnabled = 0;
    m.scalingLabel.clear();
    m.curveUpper = 100.0f;
    m.curveLower = 0.0f;
    m.tableRangeUpper = 100.0f;
    m.tableRangeLower = 0.0f;
    m.overRangeLimit = m.upperRangeValue;
    m.underRangeLimit = m.lowerRangeValue;
    m.trimPoint1Value = m.lowerRangeValue;
    m.trimPoint2Value = m.upperRangeValue;
    m.config3 = 0x80;
    // 2000 * 0.88 gives 1760 and 10 * 19.8 gives 198, as in the frequency preset; 10 * 14.0625 is
    // 140.625 and rounds to 141.
    m.inputThreshold = static_cast<std::uint32_t>(RoundHalfUp(2000 * 0.88));
    m.inputHysteresis = static_cast<std::uint32_t>(RoundHalfUp(10 * 19.8));
    m.inputTimeout = static_cast<std::uint32_t>(RoundHalfUp(10 * 14.0625));
    m.debouncePeriod = 2;
    m.averagingFilter = 8;
    m.inputConfig = 0;
    m.tag.clear();
    m.message.clear();
    m.descriptor.clear();
    m.damping = 0.0f;
    m.outputUpper = 200;
    m.outputLower = 40;
    m.displayMode = 0;
    m.failMode = 0;
    m.dateDay = static_cast<std::uint8_t>(today.day);
    m.dateMonth = static_cast<std::uint8_t>(today.month);
    m.dateYear = static_cast<std::uint8_t>(today.yearSince1900);
}

namespace {

// What choosing a measurement mode puts into the form, one row a mode.
struct ModePreset {
    std::uint8_t units;  // of the PV and the range
    std::uint8_t inputConfig;
    float upperRange;  // NaN: the mode's upper conformance limit
    float lowerRange;  // NaN: the lower one
    std::uint16_t hysteresis;
};

// Marks a range end to be taken from the model's limits; it must be tested with isnan, since NaN
// never equals itself.
constexpr float kConformance = std::numeric_limits<float>::quiet_NaN();

// The row index is the measurement mode, so the rows must keep this order.
constexpr ModePreset kModePresets[] = {
    {38, 0x00, 100.0f, 0.0f, 198},                 // frequency
    {51, 0x00, 0.1f, 0.01f, 198},                  // period
    {51, 0x10, 0.1f, 0.01f, 2376},                 // pulse width
    {51, 0x10, 0.1f, 0.01f, 2376},                 // pulse width, other edge
    {38, 0x1C, kConformance, kConformance, 2376},  // contact closure
};

}  // namespace

void ApplyModePreset(device::QTXHartHelper& m, int mode) {
    if (mode < 0 || mode >= static_cast<int>(std::size(kModePresets))) {
        m.measurementMode = static_cast<std::uint8_t>(mode);
        return;
    }
    const auto& preset = kModePresets[mode];
    m.measurementMode = static_cast<std::uint8_t>(mode);
    m.pvUnits = m.rangeUnits = preset.units;
    m.inputConfig = preset.inputConfig;
    // Must come before the range values: contact closure takes its 20 and 0 from the conformance
    // limits set here.
    SetSensorLimits(m);
    m.upperRangeValue = std::isnan(preset.upperRange) ? m.upperConformanceLimit : preset.upperRange;
    m.lowerRangeValue = std::isnan(preset.lowerRange) ? m.lowerConformanceLimit : preset.lowerRange;
    m.inputHysteresis = preset.hysteresis;
    m.inputThreshold = 1760;
    m.overRangeLimit = m.upperRangeValue;
    m.underRangeLimit = m.lowerRangeValue;
    m.trimPoint1Value = m.lowerRangeValue;
    m.trimPoint2Value = m.upperRangeValue;
}

// The order matters: the DC bit from rule 1 selects the smallest hysteresis later, and the limits
// restored by rule 2 bound the range and the alarms. An empty result means nothing was told,
// though damping may still have been rounded.
std::vector<RuleNotice> ApplyConsistencyRules(device::QTXHartHelper& m) {
    std::vector<RuleNotice> notices;
    auto tell = [&](const char* text, bool sound = true) { notices.push_back({sound, text}); };

    // 1. Contact closure needs the DC input.
    if (m.measurementMode == 4 && (m.inputConfig & 0x10) == 0) {
        tell(Tr("Session", "AC/DC mode error. Mode set to DC."));
        m.inputConfig |= 0x10;
    }
    // 2.
    if (m.lowerSensorLimit == 0.0f && m.upperSensorLimit == 0.0f) {
        tell(Tr("Session", "Sensor limits reset"));
        SetSensorLimits(m);
    }
    // 3. PV range against the sensor limits and the minimum span.
    {
        const double urv = m.upperRangeValue;
        const double lrv = m.lowerRangeValue;
        // Whole ten-thousandths keep float noise out of the comparison, and the absolute value
        // lets a reversed range count by its width.
        const long span = std::labs(r(urv * 10000) - r(lrv * 10000));
        long minimum = 0;
        // In frequency mode the required span grows with the larger end: 0 to 100 needs 1.0, which
        // is 10000 here. minimumSpan changes without a notice.
        if (m.measurementMode == 0) {
            if (urv > 5000 || lrv > 5000) {
                minimum = 250000;
                m.minimumSpan = 25.0f;
            } else if (urv > 10 || lrv > 10) {
                minimum = 10000;
                m.minimumSpan = 1.0f;
            } else {
                minimum = 1000;
                m.minimumSpan = 0.1f;
            }
        } else {
            minimum = r(static_cast<double>(m.minimumSpan) * 10000);
        }
        if (m.lowerSensorLimit > m.upperRangeValue || m.lowerSensorLimit > m.lowerRangeValue ||
            m.upperSensorLimit < m.upperRangeValue || m.upperSensorLimit < m.lowerRangeValue ||
            span < minimum) {
            // Both ends are replaced together: a frequency range of 5 to 5.05 spans 500 against
            // the 1000 needed and becomes 0 to 25000.
            m.upperRangeValue = m.upperSensorLimit;
            m.lowerRangeValue = m.lowerSensorLimit;
            tell(Tr("Session", "PV Range Adjusted to limits"));
        }
    }
    // 4. Alarm limits.
    {
        const bool curve = (m.config3 & 0x01) != 0;
        const float lower = curve ? -99999.0f : m.lowerSensorLimit;
        const float upper = curve ? 99999.0f : m.upperSensorLimit;
        if (m.underRangeLimit < lower) {
            tell(Tr("Session", "Low Alarm Adjusted to Limit"), false);
            m.underRangeLimit = lower;
        }
        // A low alarm that is too high also goes to the lower end; the high alarm mirrors this and
        // goes to the upper end from either side.
        if (m.underRangeLimit > upper) {
            tell(Tr("Session", "Low Alarm Adjusted to Limit"), false);
            m.underRangeLimit = lower;
        }
        if (m.overRangeLimit < lower) {
            tell(Tr("Session", "High Alarm Adjusted to Limit"), false);
            m.overRangeLimit = upper;
        }
        if (m.overRangeLimit > upper) {
            tell(Tr("Session", "High Alarm Adjusted to Limit"), false);
            m.overRangeLimit = upper;
        }
    }
    // 5. Output range; a reversed range passes through the unsigned difference.
    if (m.outputLower < 38 || m.outputLower > 216 || m.outputUpper > 216 || m.outputUpper < 38 ||
        static_cast<std::uint32_t>(m.outputUpper - m.outputLower) < 40) {
        // 40 to 70 lies within 38 to 216 but is only 30 wide, 3.0 mA, so it becomes 40 to 200.
        m.outputUpper = 200;
        m.outputLower = 40;
        tell(Tr("Session", "Output range adjusted to 4 - 20mA"));
    }
    // 6. Damping in whole seconds, 0 to 30.
    m.damping = static_cast<float>(RoundHalfUp(m.damping));
    // Tested after rounding: 30.4 becomes 30 and stays, while 30.5 becomes 31 and falls to 0.
    // Rounding alone gives no notice.
    if (m.damping < 0.0f || m.damping > 30.0f) {
        m.damping = 0.0f;
        tell(Tr("Session", "Output damping set to 0 seconds"));
    }
    // 7-9. Input settings in counts.
    if (m.inputThreshold > 2200) {
        m.inputThreshold = 2200;
        tell(Tr("Session", "Input threshold set to maximum"));
    }
    if (m.inputHysteresis > 2970) {
        m.inputHysteresis = 2970;
        tell(Tr("Session", "Input hysteresis set to maximum"));
    }
    const std::uint32_t minimumHysteresis = (m.inputConfig & 0x10) != 0 ? 19 : 39;
    if (m.inputHysteresis < minimumHysteresis) {
        m.inputHysteresis = minimumHysteresis;
        tell(Tr("Session", "Input hysteresis set to minimum"));
    }
    if (m.inputTimeout > 8437) {
        m.inputTimeout = 8437;
        tell(Tr("Session", "Input timeout period set to maximum"));
    }
    if (m.inputTimeout < 7) {
        m.inputTimeout = 7;
        tell(Tr("Session", "Input timeout period set to minimum"));
    }
    // 10-11.
    if (m.displayMode > 3) {
        m.displayMode = 0;
        tell(Tr("Session", "Display Mode set to display PV"));
    }
    // 20 passes, as 20 * 5 is 100; 21 gives 105 and returns to the default, not to the largest
    // value.
    if (m.debouncePeriod * 5 > 100) {
        m.debouncePeriod = 2;
        tell(Tr("Session", "Min Debounce set to default value"));
    }
    return notices;
}

std::vector<FieldDifference> SentInsteadOfPlanned(const device::QTXHartHelper& planned) {
    // The rules work against the mode's sensor limits, as before a download.
    device::QTXHartHelper plan = planned;
    // Done before the copy, so both sides start from the same limits and refreshing them is not
    // itself listed as a difference.
    SetSensorLimits(plan);
    device::QTXHartHelper sent = plan;
    (void)ApplyConsistencyRules(sent);
    return CompareConfigurations(plan, sent);
}

}  // namespace tsl::session
