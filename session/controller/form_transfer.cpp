#include <cmath>

#include "hart/reference_tables.h"
#include "session/controller/session_controller.h"
#include "session/pages/texts.h"
#include "session/texts/translation.h"

namespace tsl::session {

namespace {

bool timeMode(int mode) {
    return mode >= 1 && mode <= 3;
}

float shownThresholdMv(std::uint32_t counts) {
    return static_cast<float>(RoundHalfUp(counts / 0.88));
}

float shownHysteresisMv(std::uint32_t counts, double countsPerMv) {
    return static_cast<float>(RoundHalfUp(counts / countsPerMv));
}

// Rounded to the page's 0.5 s step: whole seconds would turn the minimum of
// 7 counts (0.498 s) into 0.
float shownTimeoutS(std::uint32_t counts) {
    return static_cast<float>(static_cast<double>(RoundHalfUp(counts / 14.0625 * 2.0)) / 2.0);
}

float shownPv(float deviceValue, double factor) {
    return static_cast<float>(deviceValue * factor);
}

std::string paddedThenTrimmed(const std::string& text, std::size_t width) {
    std::string field = text;
    // NULs of a device text count as blanks.
    for (auto& c : field) {
        if (c == '\0') {
            c = ' ';
        }
    }
    field.resize(width, ' ');
    while (!field.empty() && field.back() == ' ') {
        field.pop_back();
    }
    return field;
}

// A value the page shows rounded goes back to the device as the device holds
// it until the user changes what the page shows: an unedited form must not
// change the device.
template <class Raw, class Shown, class ToDevice>
Raw keptUnlessEdited(Raw raw, Shown shown, Shown shownForRaw, ToDevice toDevice) {
    return shown == shownForRaw ? raw : toDevice(shown);
}

std::string padded(const std::string& text, std::size_t width) {
    std::string field = text.substr(0, width);
    field.resize(width, ' ');
    return field;
}

}  // namespace

void SessionController::showNotices(const std::vector<RuleNotice>& notices) {
    for (const auto& notice : notices) {
        if (notice.sound) {
            m_ui.playSound(Sound::DataError);
        }
        warn(Tr("Session", "Data Error"), notice.text);
    }
}

void SessionController::RefreshForm() {
    auto& m = m_model;
    SetSensorLimits(m);
    showNotices(ApplyConsistencyRules(m));
    m_view.summary = SummaryText(m);

    const double f = timeMode(m.measurementMode) ? 1000.0 : 1.0;
    const double h = (m.inputConfig & 0x10) != 0 ? 1.98 : 19.8;

    m_view.modeIndex = m.measurementMode;
    m_view.day = m.dateDay;
    if (m.dateMonth >= 1 && m.dateMonth <= 12) {
        m_view.month = MonthAbbreviation(m.dateMonth);
    }
    m_view.year = m.dateYear + 1900;
    m_view.message = paddedThenTrimmed(m.message, 32);
    m_view.tag = paddedThenTrimmed(m.tag, 8);
    m_view.descriptor = paddedThenTrimmed(m.descriptor, 16);
    writeView();

    auto& in = m_pages.input;
    in.thresholdMv = shownThresholdMv(m.inputThreshold);
    in.hysteresisMv = shownHysteresisMv(m.inputHysteresis, h);
    in.timeoutS = shownTimeoutS(m.inputTimeout);
    in.debounceMs = m.debouncePeriod * 5;
    in.averaging = m.averagingFilter;
    in.failOnTimeout = (m.config3 & 0x40) != 0;
    in.dcInput = (m.inputConfig & 0x10) != 0;
    in.lowPass = (m.inputConfig & 0x0C) == 0x0C;
    in.thresholdEnabled = m.measurementMode <= 3;
    in.inputTypeEnabled = m.measurementMode <= 1;
    in.lowerRangeValue = m.lowerRangeValue;

    auto& r = m_pages.range;
    r.lowerSensorLimit = static_cast<float>(m.lowerSensorLimit * f);
    r.upperSensorLimit = static_cast<float>(m.upperSensorLimit * f);
    r.lowerConformanceLimit = static_cast<float>(m.lowerConformanceLimit * f);
    r.upperConformanceLimit = static_cast<float>(m.upperConformanceLimit * f);
    r.lowerRangeValue = shownPv(m.lowerRangeValue, f);
    r.upperRangeValue = shownPv(m.upperRangeValue, f);
    r.underRangeLimit = shownPv(m.underRangeLimit, f);
    r.overRangeLimit = shownPv(m.overRangeLimit, f);
    r.underRangeEnabled = (m.config3 & 0x10) != 0;
    r.overRangeEnabled = (m.config3 & 0x20) != 0;
    r.scalingEnabled = m.scalingEnabled != 0;
    r.scalingLower = m.scalingLower;
    r.scalingUpper = m.scalingUpper;
    r.scalingUnits = m.scalingLabel;
    r.customCurveEnabled = (m.config3 & 0x01) != 0;
    r.mode = m.measurementMode;
    r.unitsCode = m.pvUnits;
    r.sensorLimitsLabel =
        Say(Tr("Session", "Sensor Limits = %4.1f to %4.1f %s"),
            static_cast<double>(r.lowerSensorLimit), static_cast<double>(r.upperSensorLimit),
            timeMode(m.measurementMode) ? "ms" : hart::UnitsLabel(m.sensorLimitUnits).c_str());

    auto& o = m_pages.output;
    o.damping = m.damping;
    o.lowerTenths = static_cast<int>(m.outputLower);
    o.upperTenths = static_cast<int>(m.outputUpper);
    o.lowerMa = static_cast<float>(m.outputLower) / 10.0f;
    o.upperMa = static_cast<float>(m.outputUpper) / 10.0f;
    o.failHigh = (m.config3 & 0x80) != 0;
    o.displayMode = m.displayMode;
    o.failModeVisible = (m.config3 & (0x40 | 0x20 | 0x10)) == 0;

    auto& t = m_pages.trimming;
    t.point1 = m.trimPoint1Value;
    t.point2 = m.trimPoint2Value;
    t.userTrim = (m.config3 & 0x02) != 0;
    t.twoPoints = (m.config3 & 0x04) != 0;
    t.trimState = !t.userTrim ? 0 : (t.twoPoints ? 2 : 1);

    auto& c = m_pages.customCurve;
    c.refreshed = true;
    c.note.clear();
    c.upper = m.curveUpper;
    c.lower = m.curveLower;
    c.units = paddedThenTrimmed(m.curveLabel, 5);
    c.enabled = (m.config3 & 0x01) != 0;

    m_ui.writePage(m_ui.activePage(), m_pages);
    m_ui.showTitle(WindowTitle(m_fileName));
}

void SessionController::GatherForm() {
    auto& m = m_model;
    m_ui.readPage(m_ui.activePage(), m_pages);
    readView();
    SetSensorLimits(m);

    const double f = timeMode(m.measurementMode) ? 1000.0 : 1.0;
    const auto pvToDevice = [f](float shown) { return static_cast<float>(shown / f); };
    const auto& r = m_pages.range;
    m.upperRangeValue = keptUnlessEdited(m.upperRangeValue, r.upperRangeValue,
                                         shownPv(m.upperRangeValue, f), pvToDevice);
    m.lowerRangeValue = keptUnlessEdited(m.lowerRangeValue, r.lowerRangeValue,
                                         shownPv(m.lowerRangeValue, f), pvToDevice);
    if (m.measurementMode == 0) {
        if (m.upperRangeValue > 5000 || m.lowerRangeValue > 5000) {
            m.minimumSpan = 25.0f;
        } else if (m.upperRangeValue >= 10 || m.lowerRangeValue >= 10) {
            m.minimumSpan = 1.0f;
        } else {
            m.minimumSpan = 0.1f;
        }
    }
    m.scalingLower = r.scalingLower;
    m.scalingUpper = r.scalingUpper;
    m.scalingEnabled = r.scalingEnabled ? 1 : 0;
    m.scalingLabel = r.scalingUnits.substr(0, 5);

    const auto& in = m_pages.input;
    const double heldH = (m.inputConfig & 0x10) != 0 ? 1.98 : 19.8;
    m.inputConfig = static_cast<std::uint8_t>((in.lowPass ? 0x0C : 0) | (in.dcInput ? 0x10 : 0));
    const double h = in.dcInput ? 1.98 : 19.8;
    m.inputThreshold = keptUnlessEdited(
        m.inputThreshold, in.thresholdMv, shownThresholdMv(m.inputThreshold),
        [](float mv) { return DeviceCount(static_cast<double>(RoundHalfUp(mv * 0.88))); });
    // The hysteresis counts mean other millivolts once the input type changes.
    m.inputHysteresis =
        keptUnlessEdited(m.inputHysteresis, in.hysteresisMv,
                         h == heldH ? shownHysteresisMv(m.inputHysteresis, h) : std::nanf(""),
                         [h](float mv) { return DeviceCount(std::trunc(mv * h)); });
    m.averagingFilter = static_cast<std::uint8_t>(in.averaging);
    m.inputTimeout = keptUnlessEdited(m.inputTimeout, in.timeoutS, shownTimeoutS(m.inputTimeout),
                                      [](float s) { return DeviceCount(std::trunc(s * 14.0625)); });
    m.debouncePeriod = static_cast<std::uint8_t>(in.debounceMs / 5);

    m.underRangeLimit = keptUnlessEdited(m.underRangeLimit, r.underRangeLimit,
                                         shownPv(m.underRangeLimit, f), pvToDevice);
    m.overRangeLimit = keptUnlessEdited(m.overRangeLimit, r.overRangeLimit,
                                        shownPv(m.overRangeLimit, f), pvToDevice);

    const auto& c = m_pages.customCurve;
    m.curveUpper = c.upper;
    m.curveLower = c.lower;
    m.curveLabel = padded(c.units, 5);

    auto& o = m_pages.output;
    const auto& t = m_pages.trimming;
    m.config3 = static_cast<std::uint8_t>(
        (o.failHigh ? 0x80 : 0) | (in.failOnTimeout ? 0x40 : 0) | (r.overRangeEnabled ? 0x20 : 0) |
        (r.underRangeEnabled ? 0x10 : 0) | (t.twoPoints ? 0x04 : 0) | (t.userTrim ? 0x02 : 0) |
        (c.enabled ? 0x01 : 0));
    m.failMode = o.failHigh ? 1 : 0;
    m.outputLower = static_cast<std::uint32_t>(std::max(0L, RoundHalfUp(o.lowerMa * 10.0)));
    m.outputUpper = static_cast<std::uint32_t>(std::max(0L, RoundHalfUp(o.upperMa * 10.0)));
    o.lowerTenths = static_cast<int>(m.outputLower);
    o.upperTenths = static_cast<int>(m.outputUpper);
    m.damping = o.damping;
    m.displayMode = static_cast<std::uint8_t>(o.displayMode);

    m.tag = padded(m_view.tag, 8);
    m.descriptor = padded(m_view.descriptor, 16);
    m.message = padded(m_view.message, 32);
    m.trimPoint1Value = t.point1;
    m.trimPoint2Value = t.point2;

    showNotices(ApplyConsistencyRules(m));
}

void SessionController::ModeChanged(int mode) {
    readView();
    ApplyModePreset(m_model, mode);
    RefreshForm();
}

}  // namespace tsl::session
