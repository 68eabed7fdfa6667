/*
 * Turns the values and status bits of a device model into the texts shown to the user. Most
 * functions pick a pattern by mode, bit or size of the value, and join their lines with "\r\r\n".
 * Number formatting in Format runs under a C locale set for the calling thread and put back on
 * return. Fixed tables hold the source texts, which go through Tr when a function is called. The
 * questions asked on closing depend on whether the running activity could change the device.
 */
#include "session/pages/texts.h"

#include <locale.h>

#include <cstdarg>
#include <cstdio>
#include <vector>

#include "hart/reference_tables.h"
#include "session/controller/session_types.h"
#include "session/texts/translation.h"

namespace tsl::session {

namespace {

// The texts and files use a decimal point whatever the user's locale is; a
// desktop toolkit sets the process locale from the environment.
locale_t cLocale() {
    // Created once on first use and kept for the life of the process, so a scope can install it
    // without the cost of building a locale.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// uselocale affects the calling thread alone, so other threads keep their number format. The
// destructor puts the earlier locale back on every way out, and copying is barred because a second
// restore could come at the wrong time.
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
    // The first pass only measures the length. It uses up its argument list, which is why it gets
    // a copy and the second pass the original. A failed measurement gives an empty string.
    const int size = std::vsnprintf(nullptr, 0, pattern, copy);
    va_end(copy);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    // The extra byte is for the terminating null, which lands on the one the string already keeps
    // after its last character.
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
        // An activity not listed above counts as changing the device, so a new one gets the more
        // cautious question until it is added to the list.
        default:
            return true;
    }
}

const char* StopAndCloseQuestion(int activity) {
    return ActivityChangesTheDevice(activity) ? kStopAndCloseQuestion
                                              : kStopReadingAndCloseQuestion;
}

std::string MonthAbbreviation(int month) {
    static const char* const kMonths[] = {
        TrNoop("Session", "Jan"), TrNoop("Session", "Feb"), TrNoop("Session", "Mar"),
        TrNoop("Session", "Apr"), TrNoop("Session", "May"), TrNoop("Session", "Jun"),
        TrNoop("Session", "Jul"), TrNoop("Session", "Aug"), TrNoop("Session", "Sep"),
        TrNoop("Session", "Oct"), TrNoop("Session", "Nov"), TrNoop("Session", "Dec")};
    return month >= 1 && month <= 12 ? Tr("Session", kMonths[month - 1]) : std::string();
}

std::string DeviceTypeName(std::uint16_t deviceType) {
    // A name the record keeps: translated where it is shown.
    return deviceType == 4 ? "QTX" : deviceType == 5 ? "RBW" : TrNoop("Session", "Unknown");
}

std::string IdentityText(const device::QTXHartHelper& model) {
    // DeviceTypeName returns a source text, so it is translated here. The ID is cast to long to
    // match %ld.
    return hart::ManufacturerName(model.manufacturerCode) + "\r\r\n" +
           Tr("Session", DeviceTypeName(model.deviceType).c_str()) + "\r\r\n" +
           Say(Tr("Session", "Device ID = %ld"), static_cast<long>(model.deviceId));
}

std::optional<std::string> DeviceStatusText(std::uint8_t responseCode, std::uint8_t status) {
    if (responseCode == 0 && status == 0) {
        return Tr("Session", "Device OK");
    }
    struct Bit {
        std::uint8_t mask;
        const char* text;
    };
    static const Bit kBits[] = {
        {0x80, TrNoop("Session", "Device Malfunction")},
        {0x40, TrNoop("Session", "Configuration Changed")},
        {0x20, TrNoop("Session", "Cold Start")},
        {0x10, TrNoop("Session", "More Status Available")},
        {0x08, TrNoop("Session", "Output Fixed")},
        {0x04, TrNoop("Session", "Output Saturated")},
        {0x01, TrNoop("Session", "PV Out Of Limits")},
    };
    // The first match wins, so the table order is the priority: 0x48 shows "Configuration Changed"
    // and not "Output Fixed". Nothing is returned when 0x02 is the only bit set, or when the
    // response code is nonzero but the status is 0.
    for (const auto& bit : kBits) {
        if ((status & bit.mask) != 0) {
            return Tr("Session", bit.text);
        }
    }
    return std::nullopt;
}

std::string SummaryText(const device::QTXHartHelper& m) {
    static const char* const kModes[] = {
        TrNoop("Session", "Mode: Frequency"), TrNoop("Session", "Mode: Period"),
        TrNoop("Session", "Mode: Pulse Width High"), TrNoop("Session", "Mode: Pulse Width Low"),
        TrNoop("Session", "Mode: Contact Closure")};
    std::string text;
    // Guards the table index; a mode above 4 leaves the line out.
    if (m.measurementMode <= 4) {
        text += std::string(Tr("Session", kModes[m.measurementMode])) + "\r\r\n";
    }
    const bool timeMode = m.measurementMode >= 1 && m.measurementMode <= 3;
    const std::string unit = timeMode ? "ms" : hart::UnitsLabel(m.rangeUnits);
    // Time ranges are held in seconds and shown in milliseconds.
    const double factor = timeMode ? 1000.0 : 1.0;
    auto rangeLine = [&](const char* name, float value) {
        const double u = static_cast<double>(value) * factor;
        // The test sees the scaled value: 0.1 s becomes 100.00 ms. A float of 0.01 s scales to
        // just under 10, so it takes the next branch and prints as 10.000000 ms.
        if (u >= 10) {
            return Say(Tr("Session", "Sensor Input %s : %.2f %s"), name, u, unit.c_str()) +
                   "\r\r\n";
        }
        if (u > 0) {
            return Say(Tr("Session", "Sensor Input %s : %f %s"), name, u, unit.c_str()) + "\r\r\n";
        }
        return Say(Tr("Session", "Sensor Input %s : %.1f %s"), name, 0.0, unit.c_str()) + "\r\r\n";
    };
    text += rangeLine("URV", m.upperRangeValue);
    text += rangeLine("LRV", m.lowerRangeValue);
    const auto line = [&](const std::string& shown) { text += shown + "\r\r\n"; };
    line(Say(Tr("Session", "Damping : %2.1f Secs"), static_cast<double>(m.damping)));
    // The output ends are held in tenths of a milliampere: 40 and 200 print as 4.0 and 20.0.
    line(Say(Tr("Session", "Output Scale : %2.1f to %2.1f mA"), m.outputLower / 10.0,
             m.outputUpper / 10.0));
    line((m.config3 & 0x80) != 0 ? Say(Tr("Session", "Fail High (%.1fmA)"), 23.6)
                                 : Say(Tr("Session", "Fail Low (%.1fmA)"), 3.6));
    if (m.scalingEnabled != 0) {
        line(Tr("Session", "Scaling: Enabled"));
        // %.5s cuts the label to at most five characters; the curve lines below do the same.
        line(Say(Tr("Session", "Scaling URV : %.2f %.5s"), static_cast<double>(m.scalingUpper),
                 m.scalingLabel.c_str()));
        line(Say(Tr("Session", "Scaling LRV : %.2f %.5s"), static_cast<double>(m.scalingLower),
                 m.scalingLabel.c_str()));
    }
    if ((m.config3 & 0x01) != 0) {
        line(Tr("Session", "Custom Curve Enabled"));
        line(Say(Tr("Session", "Custom Curve URV : %.2f %.5s"), static_cast<double>(m.curveUpper),
                 m.curveLabel.c_str()));
        line(Say(Tr("Session", "Custom Curve LRV : %.2f %.5s"), static_cast<double>(m.curveLower),
                 m.curveLabel.c_str()));
    }
    return text;
}

std::string AdditionalStatusHexLine(const device::QTXHartHelper& m) {
    std::string line;
    // Stops at 24 bytes even if the stated length is larger. Each byte takes two digits and a
    // space, so 0x0A adds "0A " and the line ends in a space.
    for (int i = 0; i < m.additionalStatusLength && i < 24; ++i) {
        line += Format("%2.2X ", m.additionalStatus[static_cast<std::size_t>(i)]);
    }
    return line;
}

std::string AdditionalStatusText(const device::QTXHartHelper& m) {
    // A byte beyond the received length reads as 0, so its flags count as clear and a short status
    // needs no checks further down.
    const auto byte = [&](int i) {
        return m.additionalStatusLength > i ? m.additionalStatus[static_cast<std::size_t>(i)]
                                            : std::uint8_t{0};
    };
    const std::uint8_t b0 = byte(0);
    const std::uint8_t b1 = byte(1);
    const std::uint8_t b2 = byte(2);
    std::string text;
    const auto add = [&](const char* shown) { text += std::string(shown) + "\r\r\n"; };
    // The two checksum lines appear in either state; the later ones only when their bit is set.
    // Byte 0 comes last, which puts the warnings after the errors.
    add((b1 & 0x80) ? Tr("Session", "ERROR: Calib Data Lost")
                    : Tr("Session", "Calibration Data Sum OK"));
    add((b1 & 0x40) ? Tr("Session", "ERROR: Config Data Lost")
                    : Tr("Session", "Config Data Sum OK"));
    if (b1 & 0x20)
        add(Tr("Session", "ERROR: Calib Data Incorrect"));
    if (b1 & 0x10)
        add(Tr("Session", "ERROR: Config Data Incorrect"));
    if (b1 & 0x08)
        add(Tr("Session", "ERROR: Blank EEPROM"));
    if (b2 & 0x80)
        add(Tr("Session", "ERROR: Incorrect Mode,"));
    if (b2 & 0x40)
        add(Tr("Session", "ERROR: Bad range,"));
    if (b2 & 0x20)
        add(Tr("Session", "ERROR: Bad address,"));
    if (b2 & 0x10)
        add(Tr("Session", "ERROR: Bad output range,"));
    if (b2 & 0x08)
        add(Tr("Session", "ERROR: Bad output trim,"));
    if (b2 & 0x04)
        add(Tr("Session", "ERROR: Incorrect display mode,"));
    if (b0 & 0x80)
        add(Tr("Session", "WARNING: No Input."));
    if (b0 & 0x40)
        add(Tr("Session", "WARNING: Input Frequency too high."));
    if (b0 & 0x20)
        add(Tr("Session", "WARNING: Alarm Condition."));
    if (b0 & 0x10)
        add(Tr("Session", "WARNING: Negative PV."));
    return text;
}

std::string DeviceInformationText(const device::QTXHartHelper& m) {
    return Say(Tr("Session", "Software (firmware) Rev. : %d\r\r\nHardware Revision : %d\r\r\n"),
               static_cast<int>(static_cast<std::int8_t>(m.softwareRevision)),
               static_cast<int>(static_cast<std::int8_t>(m.hardwareRevision)));
}

std::string WindowTitle(const std::string& fileName) {
    std::string name = fileName;
    // Both separators: Linux paths use '/', and stored names may carry '\'.
    const auto slash = name.find_last_of("\\/");
    // The directory goes first, so that a dot in a folder name is not taken for an extension.
    if (slash != std::string::npos) {
        name = name.substr(slash + 1);
    }
    if (name.find('.') != std::string::npos) {
        // Takes an extension to be a dot and three characters: "pump.a.cfg" becomes "pump.a". A
        // name with a dot but fewer than four characters becomes empty.
        name = name.size() >= 4 ? name.substr(0, name.size() - 4) : std::string();
    }
    return name + " - QTX Configuration";
}

std::string PvText(const device::QTXHartHelper& m) {
    const double v = m.pvValue;
    // The custom curve takes precedence over scaling, and scaling over the plain units, so with
    // both switched on the curve's label is shown.
    if ((m.config3 & 0x01) != 0) {
        return v >= 100 ? Say("%4.2f %.5s", v, m.curveLabel.c_str())
                        : Say("%.5f %.5s", v, m.curveLabel.c_str());
    }
    if (m.scalingEnabled != 0) {
        return Say("%4.2f %.5s", v, m.scalingLabel.c_str());
    }
    if (v >= 100) {
        return Say("%4.2f %.5s", v, hart::UnitsLabel(m.pvUnits).c_str());
    }
    // Unit 51 is shown in seconds, milliseconds or microseconds by size: 0.25 gives "250.00000
    // ms". Zero keeps seconds instead of dropping to the smallest unit.
    if (m.pvUnits == 51) {
        if (v >= 1 || v == 0) {
            return Say("%.5f secs", v);
        }
        // Scaled in single precision, as the value itself is held.
        if (v >= 0.001 && v < 1) {
            return Say("%.5f ms", static_cast<double>(m.pvValue * 1000.0f));
        }
        return Say("%.5f us", static_cast<double>(m.pvValue * 1000000.0f));
    }
    return Say("%.5f %s", v, hart::UnitsLabel(m.pvUnits).c_str());
}

std::string CurrentText(float milliamperes) {
    return Say("%4.2f mA", static_cast<double>(milliamperes));
}

std::string PercentText(float percent) {
    return Say("%4.2f %%", static_cast<double>(percent));
}

bool IsQtx(const device::QTXHartHelper& model) {
    // All three must hold; type 4 is the one DeviceTypeName calls "QTX", and a universal revision
    // of 7 or more is turned down.
    return model.universalRevision < 7 && model.manufacturerCode == 0x5F && model.deviceType == 4;
}

}  // namespace tsl::session
