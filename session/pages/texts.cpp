#include "session/pages/texts.h"

#include <locale.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "hart/reference_tables.h"
#include "session/controller/session_types.h"

namespace tsl::session {

namespace {

// The texts and files use a decimal point whatever the user's locale is; a
// desktop toolkit sets the process locale from the environment.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

class CLocaleScope {
  public:
    CLocaleScope() : m_previous(uselocale(cLocale())) {}
    ~CLocaleScope() { uselocale(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

  private:
    locale_t m_previous;
};

}  // namespace

std::string Format(const char* pattern, ...) {
    const CLocaleScope cNumbers;
    va_list args;
    va_start(args, pattern);
    va_list copy;
    va_copy(copy, args);
    const int size = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    std::vsnprintf(text.data(), text.size() + 1, pattern, args);
    va_end(args);
    return text;
}

bool ActivityChangesTheDevice(int activity) {
    switch (activity) {
        case kIdle:
        case kUpload:
        case kMonitor:
        case kSearch:
        case kReadAdditionalStatus:
        case kReadCustomCurveRange:
        case kUploadTable:
            return false;
        default:
            return true;
    }
}

const char* StopAndCloseQuestion(int activity) {
    return ActivityChangesTheDevice(activity) ? kStopAndCloseQuestion
                                              : kStopReadingAndCloseQuestion;
}

std::string MonthAbbreviation(int month) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return month >= 1 && month <= 12 ? kMonths[month - 1] : std::string();
}

std::string DeviceTypeName(std::uint16_t deviceType) {
    return deviceType == 4 ? "QTX" : deviceType == 5 ? "RBW" : "Unknown";
}

std::string IdentityText(const device::QTXHartHelper& model) {
    return hart::ManufacturerName(model.manufacturerCode) + "\r\r\n" +
           DeviceTypeName(model.deviceType) + "\r\r\n" +
           Format("Device ID = %ld", static_cast<long>(model.deviceId));
}

std::optional<std::string> DeviceStatusText(std::uint8_t responseCode, std::uint8_t status) {
    if (responseCode == 0 && status == 0) {
        return "Device OK";
    }
    struct Bit {
        std::uint8_t mask;
        const char* text;
    };
    static const Bit kBits[] = {
        {0x80, "Device Malfunction"}, {0x40, "Configuration Changed"},
        {0x20, "Cold Start"},         {0x10, "More Status Available"},
        {0x08, "Output Fixed"},       {0x04, "Output Saturated"},
        {0x01, "PV Out Of Limits"},
    };
    for (const auto& bit : kBits) {
        if ((status & bit.mask) != 0) {
            return bit.text;
        }
    }
    return std::nullopt;
}

std::string SummaryText(const device::QTXHartHelper& m) {
    static const char* const kModes[] = {
        "Mode: Frequency\r\r\n", "Mode: Period\r\r\n", "Mode: Pulse Width High\r\r\n",
        "Mode: Pulse Width Low\r\r\n", "Mode: Contact Closure\r\r\n"};
    std::string text;
    if (m.measurementMode <= 4) {
        text += kModes[m.measurementMode];
    }
    const bool timeMode = m.measurementMode >= 1 && m.measurementMode <= 3;
    const std::string unit = timeMode ? "ms" : hart::UnitsLabel(m.rangeUnits);
    const double factor = timeMode ? 1000.0 : 1.0;
    auto rangeLine = [&](const char* name, float value) {
        const double u = static_cast<double>(value) * factor;
        if (u >= 10) {
            return Format("Sensor Input %s : %.2f %s\r\r\n", name, u, unit.c_str());
        }
        if (u > 0) {
            return Format("Sensor Input %s : %f %s\r\r\n", name, u, unit.c_str());
        }
        return Format("Sensor Input %s : 0.0 %s\r\r\n", name, unit.c_str());
    };
    text += rangeLine("URV", m.upperRangeValue);
    text += rangeLine("LRV", m.lowerRangeValue);
    text += Format("Damping : %2.1f Secs\r\r\n", static_cast<double>(m.damping));
    text += Format("Output Scale : %2.1f to %2.1f mA\r\r\n", m.outputLower / 10.0,
                   m.outputUpper / 10.0);
    text += (m.config3 & 0x80) != 0 ? "Fail High (23.6mA)\r\r\n" : "Fail Low (3.6mA)\r\r\n";
    if (m.scalingEnabled != 0) {
        text += "Scaling: Enabled\r\r\n";
        text += Format("Scaling URV : %.2f %.5s\r\r\n", static_cast<double>(m.scalingUpper),
                       m.scalingLabel.c_str());
        text += Format("Scaling LRV : %.2f %.5s\r\r\n", static_cast<double>(m.scalingLower),
                       m.scalingLabel.c_str());
    }
    if ((m.config3 & 0x01) != 0) {
        text += "Custom Curve Enabled\r\r\n";
        text += Format("Custom Curve URV : %.2f %.5s\r\r\n", static_cast<double>(m.curveUpper),
                       m.curveLabel.c_str());
        text += Format("Custom Curve LRV : %.2f %.5s\r\r\n", static_cast<double>(m.curveLower),
                       m.curveLabel.c_str());
    }
    return text;
}

std::string AdditionalStatusHexLine(const device::QTXHartHelper& m) {
    std::string line;
    for (int i = 0; i < m.additionalStatusLength && i < 24; ++i) {
        line += Format("%2.2X ", m.additionalStatus[static_cast<std::size_t>(i)]);
    }
    return line;
}

std::string AdditionalStatusText(const device::QTXHartHelper& m) {
    const auto byte = [&](int i) {
        return m.additionalStatusLength > i ? m.additionalStatus[static_cast<std::size_t>(i)]
                                            : std::uint8_t{0};
    };
    const std::uint8_t b0 = byte(0);
    const std::uint8_t b1 = byte(1);
    const std::uint8_t b2 = byte(2);
    std::string text;
    text += (b1 & 0x80) ? "ERROR: Calib Data Lost\r\r\n" : "Calibration Data Sum OK\r\r\n";
    text += (b1 & 0x40) ? "ERROR: Config Data Lost\r\r\n" : "Config Data Sum OK\r\r\n";
    if (b1 & 0x20)
        text += "ERROR: Calib Data Incorrect\r\r\n";
    if (b1 & 0x10)
        text += "ERROR: Config Data Incorrect\r\r\n";
    if (b1 & 0x08)
        text += "ERROR: Blank EEPROM\r\r\n";
    if (b2 & 0x80)
        text += "ERROR: Incorrect Mode,\r\r\n";
    if (b2 & 0x40)
        text += "ERROR: Bad range,\r\r\n";
    if (b2 & 0x20)
        text += "ERROR: Bad address,\r\r\n";
    if (b2 & 0x10)
        text += "ERROR: Bad output range,\r\r\n";
    if (b2 & 0x08)
        text += "ERROR: Bad output trim,\r\r\n";
    if (b2 & 0x04)
        text += "ERROR: Incorrect display mode,\r\r\n";
    if (b0 & 0x80)
        text += "WARNING: No Input.\r\r\n";
    if (b0 & 0x40)
        text += "WARNING: Input Frequency too high.\r\r\n";
    if (b0 & 0x20)
        text += "WARNING: Alarm Condition.\r\r\n";
    if (b0 & 0x10)
        text += "WARNING: Negative PV.\r\r\n";
    return text;
}

std::string DeviceInformationText(const device::QTXHartHelper& m) {
    return Format("Software (firmware) Rev. : %d\r\r\nHardware Revision : %d\r\r\n",
                  static_cast<int>(static_cast<std::int8_t>(m.softwareRevision)),
                  static_cast<int>(static_cast<std::int8_t>(m.hardwareRevision)));
}

std::string WindowTitle(const std::string& fileName) {
    std::string name = fileName;
    // Both separators: Linux paths use '/', and stored names may carry '\'.
    const auto slash = name.find_last_of("\\/");
    if (slash != std::string::npos) {
        name = name.substr(slash + 1);
    }
    if (name.find('.') != std::string::npos) {
        name = name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
    }
    return name + " - QTX Configuration";
}

std::string PvText(const device::QTXHartHelper& m) {
    const double v = m.pvValue;
    if ((m.config3 & 0x01) != 0) {
        return v >= 100 ? Format("%4.2f %.5s", v, m.curveLabel.c_str())
                        : Format("%.5f %.5s", v, m.curveLabel.c_str());
    }
    if (m.scalingEnabled != 0) {
        return Format("%4.2f %.5s", v, m.scalingLabel.c_str());
    }
    if (v >= 100) {
        return Format("%4.2f %.5s", v, hart::UnitsLabel(m.pvUnits).c_str());
    }
    if (m.pvUnits == 51) {
        if (v >= 1 || v == 0) {
            return Format("%.5f secs", v);
        }
        // Scaled in single precision, as the value itself is held.
        if (v >= 0.001 && v < 1) {
            return Format("%.5f ms", static_cast<double>(m.pvValue * 1000.0f));
        }
        return Format("%.5f us", static_cast<double>(m.pvValue * 1000000.0f));
    }
    return Format("%.5f %s", v, hart::UnitsLabel(m.pvUnits).c_str());
}

std::string CurrentText(float milliamperes) {
    return Format("%4.2f mA", static_cast<double>(milliamperes));
}

std::string PercentText(float percent) {
    return Format("%4.2f %%", static_cast<double>(percent));
}

bool IsQtx(const device::QTXHartHelper& model) {
    return model.universalRevision < 7 && model.manufacturerCode == 0x5F && model.deviceType == 4;
}

}  // namespace tsl::session
