#include "session/record/report.h"

#include "hart/reference_tables.h"
#include "session/pages/rules.h"
#include "session/pages/texts.h"

namespace tsl::session {

namespace {

constexpr int kTitleX = 80;
constexpr int kHeadingX = 120;
constexpr int kLabelX = 160;
constexpr int kValueX = 540;

class ReportPage {
  public:
    std::vector<TextRun> runs;
    int y = 0;

    void row(const std::string& label, const std::string& value) {
        y += 18;
        place(label, value);
    }
    void rowAt(int at, const std::string& label, const std::string& value) {
        y = at;
        place(label, value);
    }
    void heading(const std::string& text) {
        y += 36;
        runs.push_back({kHeadingX, y, ReportFont::Bold, text});
    }

  private:
    void place(const std::string& label, const std::string& value) {
        runs.push_back({kLabelX, y, ReportFont::Normal, label});
        runs.push_back({kValueX, y, ReportFont::Normal, value});
    }
};

std::string baseName(const std::string& path) {
    const auto slash = path.find_last_of("\\/");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

const char* enabled(bool on) {
    return on ? "Enabled" : "Disabled";
}

}  // namespace

std::vector<TextRun> BuildReport(const device::QTXHartHelper& m, const Pages& pages,
                                 const ViewState& view, const std::string& fileName) {
    ReportPage page;
    const auto& in = pages.input;
    const auto& range = pages.range;
    const auto& out = pages.output;
    const auto& trim = pages.trimming;
    const auto& curve = pages.customCurve;
    const int mode = view.modeIndex;

    const bool timeMode = m.measurementMode >= 1 && m.measurementMode <= 3;
    const std::string rangeUnit =
        timeMode ? "ms" : hart::UnitsLabel(static_cast<std::uint8_t>(range.unitsCode));
    const std::string displayUnit = curve.enabled          ? curve.units
                                    : range.scalingEnabled ? range.scalingUnits
                                                           : rangeUnit.substr(0, 10);

    page.runs.push_back(
        {kTitleX, 100, ReportFont::BoldUnderlined, "TESSALINE - QTX Configuration"});
    page.runs.push_back({kHeadingX, 136, ReportFont::Bold, "Configuration File:"});
    page.runs.push_back(
        {kValueX, 136, ReportFont::Normal, Format("%s", baseName(fileName).c_str())});
    page.runs.push_back({kHeadingX, 172, ReportFont::Bold, "Device Information"});
    page.rowAt(190, "Device ID (S/N):", Format("%ld", static_cast<long>(m.deviceId)));
    page.rowAt(208, "Hardware Revision", Format("%d", m.hardwareRevision));
    page.rowAt(226, "Software (firmware) Rev.:", Format("%d", m.softwareRevision));
    page.rowAt(244, "Programmed Date:",
               m.dateMonth == 0 || m.dateMonth > 12
                   ? std::string("Invalid")
                   : Format("%d %s %d", m.dateDay, MonthAbbreviation(m.dateMonth).c_str(),
                            m.dateYear + 1900));
    page.rowAt(262, "Tag:", Format("%s", view.tag.c_str()));
    page.rowAt(280, "Descriptor:", Format("%s", view.descriptor.c_str()));
    page.rowAt(298, "Message:", Format("%s", view.message.c_str()));
    page.runs.push_back({kHeadingX, 334, ReportFont::Bold, "Input"});
    static const char* const kModes[] = {"Frequency", "Period", "Pulse Width (High)",
                                         "Pulse Width (Low", "Contact Closure"};
    page.rowAt(
        352, "Measurement Mode:",
        mode >= 5 || m.measurementMode > 4 ? std::string("Unknown") : kModes[m.measurementMode]);

    if (mode >= 2 || in.dcInput) {
        page.row("Input Threshold:", Format("%d mV", TruncatedInt(in.thresholdMv)));
    }
    page.row("Input Hysteresis:", Format("%d mV", TruncatedInt(in.hysteresisMv)));
    if (mode <= 1) {
        page.row("Input Type:", in.dcInput ? "DC" : "AC");
    }
    page.row("Fail On Input Timeout:", enabled(in.failOnTimeout));
    if (in.failOnTimeout) {
        page.row("Input Timeout Period:", Format("%d s", TruncatedInt(in.timeoutS)));
    }
    if (mode != 4) {
        page.row("Low Pass Filter:", enabled(in.lowPass));
    }
    page.row("Input Average Filter:", Format("%d", in.averaging));
    if (mode == 4) {
        page.row("Minimum Debounce Period:", Format("%d ms", in.debounceMs));
    }

    page.heading("Range");
    page.row("Maximum Range:",
             Format("%.2f to %.2f %s", static_cast<double>(range.lowerSensorLimit),
                    static_cast<double>(range.upperSensorLimit), rangeUnit.c_str()));
    page.row("PV Range:", Format("%.2f to %.2f %s", static_cast<double>(range.lowerRangeValue),
                                 static_cast<double>(range.upperRangeValue), rangeUnit.c_str()));
    page.row("Scaling:", enabled(range.scalingEnabled));
    if (range.scalingEnabled) {
        page.row("Scaling Range:",
                 Format("%.2f to %.2f %5s", static_cast<double>(range.scalingLower),
                        static_cast<double>(range.scalingUpper), range.scalingUnits.c_str()));
    }
    page.row("Lower Range Limit:",
             range.underRangeEnabled ? Format("%.2f %s", static_cast<double>(range.underRangeLimit),
                                              displayUnit.c_str())
                                     : std::string("Disabled"));
    page.row("Upper Range Limit:",
             range.overRangeEnabled
                 ? Format("%.2f %s", static_cast<double>(range.overRangeLimit), displayUnit.c_str())
                 : std::string("Disabled"));

    page.heading("Output");
    page.row("Range:", Format("%.2f to %.2f mA ", static_cast<double>(out.lowerMa),
                              static_cast<double>(out.upperMa)));
    page.row("Damping:", Format("%2.2f s", static_cast<double>(out.damping)));
    page.row("Fail Mode:", out.failHigh ? "High (23.6mA)" : "Low (3.6mA)");

    page.heading("Display");
    static const char* const kDisplay[] = {"Primary Variable", "Current",
                                           "Display Toggle (PV / Current)", "Percentage", ""};
    page.row("Display Mode:",
             out.displayMode >= 0 && out.displayMode <= 4 ? kDisplay[out.displayMode] : "");

    page.heading("Trimming");
    page.row("Input Trim Mode:", trim.userTrim ? "User" : "Factory");
    if (trim.userTrim) {
        page.row("Input Trim Points:", Format("%d", trim.twoPoints ? 2 : 1));
        page.row("Point 1:",
                 Format("%.2f %s", static_cast<double>(trim.point1), displayUnit.c_str()));
        if (trim.twoPoints) {
            page.row("Point 2:",
                     Format("%.2f %s", static_cast<double>(trim.point2), displayUnit.c_str()));
        }
    }

    page.heading("Custom Curve");
    page.row("State:", enabled(curve.enabled));
    if (curve.enabled) {
        page.row("Range:", Format("%.2f to %.2f %s", static_cast<double>(curve.lower),
                                  static_cast<double>(curve.upper), curve.units.c_str()));
    }
    return page.runs;
}

}  // namespace tsl::session
