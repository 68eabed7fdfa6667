/*
 * Lays the configuration report out as text runs on a fixed grid, from top to bottom. The title,
 * device and input headings sit at fixed heights; from the row after the measurement mode on, a
 * running y places each row, so optional rows push the later ones down. Values come from both the
 * device model and the page structures, and the two have to describe the same configuration.
 * Nothing is drawn here: the runs are returned in reading order.
 */
#include "session/record/report.h"

#include "hart/reference_tables.h"
#include "session/pages/rules.h"
#include "session/pages/texts.h"
#include "session/texts/translation.h"

namespace tsl::session {

namespace {

// Columns in grid units. With characters 10 wide, a label has (540 - 160) / 10 = 38 characters
// before it runs into the value, and a value has 36 before the right edge at 900.
constexpr int kTitleX = 80;
constexpr int kHeadingX = 120;
constexpr int kLabelX = 160;
constexpr int kValueX = 540;

// Collects the runs and remembers the height of the last row or heading placed through its
// methods. Runs pushed straight into the list leave y alone.
class ReportPage {
  public:
    std::vector<TextRun> runs;
    int y = 0;

    // Moves down before placing, so y stays on the row just written.
    void row(const std::string& label, const std::string& value) {
        y += 18;
        place(label, value);
    }
    // Sets y outright, so a following row() continues 18 below this one.
    void rowAt(int at, const std::string& label, const std::string& value) {
        y = at;
        place(label, value);
    }
    // Advances two row heights, which leaves one blank line above the heading; the next row()
    // lands 18 below it.
    void heading(const std::string& text) {
        y += 36;
        runs.push_back({kHeadingX, y, ReportFont::Bold, text});
    }

  private:
    // Adds two runs at the current y, label first, without moving it.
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
    return on ? Tr("Session", "Enabled") : Tr("Session", "Disabled");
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

    // The units follow the model's mode, while the choice of input rows further down follows the
    // view's mode index.
    const bool timeMode = m.measurementMode >= 1 && m.measurementMode <= 3;
    // Only the label is chosen here. The range numbers are printed as the page holds them, so in
    // the time modes they must already be in milliseconds.
    const std::string rangeUnit =
        timeMode ? "ms" : hart::UnitsLabel(static_cast<std::uint8_t>(range.unitsCode));
    // An enabled custom curve wins over scaling, and scaling over the plain range unit, which is
    // cut to ten characters. The range limits and trim points use this unit; the maximum and PV
    // ranges keep the range unit.
    const std::string displayUnit = curve.enabled          ? curve.units
                                    : range.scalingEnabled ? range.scalingUnits
                                                           : rangeUnit.substr(0, 10);

    // These runs are pushed directly because they need their own column or font; y is first set by
    // the device ID row.
    page.runs.push_back(
        {kTitleX, 100, ReportFont::BoldUnderlined, "TESSALINE - QTX Configuration"});
    page.runs.push_back({kHeadingX, 136, ReportFont::Bold, Tr("Session", "Configuration File:")});
    page.runs.push_back({kValueX, 136, ReportFont::Normal, Say("%s", baseName(fileName).c_str())});
    page.runs.push_back({kHeadingX, 172, ReportFont::Bold, Tr("Session", "Device Information")});
    page.rowAt(190, Tr("Session", "Device ID (S/N):"), Say("%ld", static_cast<long>(m.deviceId)));
    page.rowAt(208, Tr("Session", "Hardware Revision"), Say("%d", m.hardwareRevision));
    page.rowAt(226, Tr("Session", "Software (firmware) Rev.:"), Say("%d", m.softwareRevision));
    // The month is checked before its name is looked up. The year counts from 1900, so 126 prints
    // as 2026.
    page.rowAt(244, Tr("Session", "Programmed Date:"),
               m.dateMonth == 0 || m.dateMonth > 12
                   ? std::string(Tr("Session", "Invalid"))
                   : Say("%d %s %d", m.dateDay, MonthAbbreviation(m.dateMonth).c_str(),
                         m.dateYear + 1900));
    page.rowAt(262, Tr("Session", "Tag:"), Say("%s", view.tag.c_str()));
    page.rowAt(280, Tr("Session", "Descriptor:"), Say("%s", view.descriptor.c_str()));
    page.rowAt(298, Tr("Session", "Message:"), Say("%s", view.message.c_str()));
    page.runs.push_back({kHeadingX, 334, ReportFont::Bold, Tr("Session", "Input")});
    static const char* const kModes[] = {
        TrNoop("Session", "Frequency"), TrNoop("Session", "Period"),
        TrNoop("Session", "Pulse Width (High)"), TrNoop("Session", "Pulse Width (Low"),
        TrNoop("Session", "Contact Closure")};
    // The check on the model's mode keeps the index within the five names, which are stored
    // untranslated and translated when picked.
    page.rowAt(352, Tr("Session", "Measurement Mode:"),
               mode >= 5 || m.measurementMode > 4 ? std::string(Tr("Session", "Unknown"))
                                                  : Tr("Session", kModes[m.measurementMode]));

    // Modes 0 and 1 have a threshold row only with a DC input; the higher modes always have one.
    if (mode >= 2 || in.dcInput) {
        page.row(Tr("Session", "Input Threshold:"), Say("%d mV", TruncatedInt(in.thresholdMv)));
    }
    page.row(Tr("Session", "Input Hysteresis:"), Say("%d mV", TruncatedInt(in.hysteresisMv)));
    if (mode <= 1) {
        page.row(Tr("Session", "Input Type:"), in.dcInput ? "DC" : "AC");
    }
    page.row(Tr("Session", "Fail On Input Timeout:"), enabled(in.failOnTimeout));
    if (in.failOnTimeout) {
        page.row(Tr("Session", "Input Timeout Period:"), Say("%d s", TruncatedInt(in.timeoutS)));
    }
    // Mode 4 has no low-pass row and gets a debounce row instead.
    if (mode != 4) {
        page.row(Tr("Session", "Low Pass Filter:"), enabled(in.lowPass));
    }
    page.row(Tr("Session", "Input Average Filter:"), Say("%d", in.averaging));
    if (mode == 4) {
        page.row(Tr("Session", "Minimum Debounce Period:"), Say("%d ms", in.debounceMs));
    }

    // With mode 0, an AC input and no timeout, the input rows end at 442, so this heading lands at
    // 478 and its first row at 496.
    page.heading(Tr("Session", "Range"));
    page.row(Tr("Session", "Maximum Range:"),
             Say(Tr("Session", "%.2f to %.2f %s"), static_cast<double>(range.lowerSensorLimit),
                 static_cast<double>(range.upperSensorLimit), rangeUnit.c_str()));
    page.row(Tr("Session", "PV Range:"),
             Say(Tr("Session", "%.2f to %.2f %s"), static_cast<double>(range.lowerRangeValue),
                 static_cast<double>(range.upperRangeValue), rangeUnit.c_str()));
    page.row(Tr("Session", "Scaling:"), enabled(range.scalingEnabled));
    if (range.scalingEnabled) {
        page.row(Tr("Session", "Scaling Range:"),
                 Say(Tr("Session", "%.2f to %.2f %5s"), static_cast<double>(range.scalingLower),
                     static_cast<double>(range.scalingUpper), range.scalingUnits.c_str()));
    }
    // A disabled limit keeps its row and shows the word in place of the number.
    page.row(Tr("Session", "Lower Range Limit:"),
             range.underRangeEnabled
                 ? Say("%.2f %s", static_cast<double>(range.underRangeLimit), displayUnit.c_str())
                 : std::string(Tr("Session", "Disabled")));
    page.row(Tr("Session", "Upper Range Limit:"),
             range.overRangeEnabled
                 ? Say("%.2f %s", static_cast<double>(range.overRangeLimit), displayUnit.c_str())
                 : std::string(Tr("Session", "Disabled")));

    page.heading(Tr("Session", "Output"));
    page.row(Tr("Session", "Range:"),
             Say(Tr("Session", "%.2f to %.2f mA "), static_cast<double>(out.lowerMa),
                 static_cast<double>(out.upperMa)));
    page.row(Tr("Session", "Damping:"), Say("%2.2f s", static_cast<double>(out.damping)));
    page.row(Tr("Session", "Fail Mode:"),
             out.failHigh ? Tr("Session", "High (23.6mA)") : Tr("Session", "Low (3.6mA)"));

    page.heading(Tr("Session", "Display"));
    static const char* const kDisplay[] = {
        TrNoop("Session", "Primary Variable"), TrNoop("Session", "Current"),
        TrNoop("Session", "Display Toggle (PV / Current)"), TrNoop("Session", "Percentage"), ""};
    // A mode outside 0 to 4 leaves the value blank instead of reading past the table.
    page.row(Tr("Session", "Display Mode:"), out.displayMode >= 0 && out.displayMode <= 4
                                                 ? Tr("Session", kDisplay[out.displayMode])
                                                 : "");

    page.heading(Tr("Session", "Trimming"));
    page.row(Tr("Session", "Input Trim Mode:"),
             trim.userTrim ? Tr("Session", "User") : Tr("Session", "Factory"));
    // Factory trim ends the section after the mode row; a one-point trim leaves out point 2.
    if (trim.userTrim) {
        page.row(Tr("Session", "Input Trim Points:"), Say("%d", trim.twoPoints ? 2 : 1));
        page.row(Tr("Session", "Point 1:"),
                 Say("%.2f %s", static_cast<double>(trim.point1), displayUnit.c_str()));
        if (trim.twoPoints) {
            page.row(Tr("Session", "Point 2:"),
                     Say("%.2f %s", static_cast<double>(trim.point2), displayUnit.c_str()));
        }
    }

    page.heading(Tr("Session", "Custom Curve"));
    page.row(Tr("Session", "State:"), enabled(curve.enabled));
    if (curve.enabled) {
        page.row(Tr("Session", "Range:"),
                 Say(Tr("Session", "%.2f to %.2f %s"), static_cast<double>(curve.lower),
                     static_cast<double>(curve.upper), curve.units.c_str()));
    }
    // With every optional row present the last one lies at 946, within the page height of 1200.
    // New rows have to fit in what remains, as there is no page break.
    return page.runs;
}

}  // namespace tsl::session
