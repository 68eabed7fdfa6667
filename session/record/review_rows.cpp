/*
 * Turns the difference between two configurations into rows of page, label, old text and new text.
 * A table describes each row: where it belongs, which field or bits it stands for and how to
 * format it from a model. ReviewRows compares the two models, walks that table in order and
 * formats both sides of each changed entry with the same function. If the table yields nothing,
 * the raw field differences are listed instead. A separate function words the line that identifies
 * the device.
 */
#include "session/record/review_rows.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>

#include "hart/reference_tables.h"
#include "session/pages/rules.h"
#include "session/pages/texts.h"
#include "session/record/configuration_fields.h"
#include "session/texts/translation.h"

namespace tsl::session {

namespace {

using Model = device::QTXHartHelper;

// The values index the names in PageName, so both must keep the same order. The order of the
// listed rows comes from the table in Rows, not from these values.
enum class PageOrder { Main, Input, Range, Output, Trimming, CustomCurve };

const char* PageName(PageOrder page) {
    static const char* const kNames[] = {
        TrNoop("Session", "Main"),     TrNoop("Session", "Input"),
        TrNoop("Session", "Range"),    TrNoop("Session", "Output"),
        TrNoop("Session", "Trimming"), TrNoop("Session", "Custom Curve")};
    return Tr("Session", kNames[static_cast<int>(page)]);
}

// In these modes the model's process values are in seconds, which Pv turns into milliseconds.
bool TimeMode(const Model& m) {
    return m.measurementMode >= 1 && m.measurementMode <= 3;
}

// Up to seven significant digits, as the pages' fields show numbers.
std::string Shown(double value) {
    // Negative zero compares equal to zero, so this assignment drops its sign and "-0" is never
    // shown.
    if (value == 0.0) {
        value = 0.0;
    }
    char text[32];
    // Seven digits hide the noise of a float widened to double: 0.1f shows as 0.1, while 12345678
    // becomes 1.234568e+07. The longest such text is well under 32 characters, so the error code
    // needs no check. to_chars writes no terminator, hence the string is built from the two
    // pointers.
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
    return ForPerson(std::string(text, written.ptr));
}

std::string WithUnit(double value, const std::string& unit) {
    return unit.empty() ? Shown(value) : Shown(value) + " " + unit;
}

// Turns NULs into spaces first, so padding of either kind is cut from the end and a NUL inside the
// text shows as a space. Leading spaces stay, and the quotes make them, and an empty text,
// visible.
std::string Trimmed(std::string text) {
    for (auto& c : text) {
        c = c == '\0' ? ' ' : c;
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return "\"" + text + "\"";
}

// A process value as the Range page shows it: milliseconds in the time
// modes, the range units otherwise.
std::string Pv(const Model& m, float value) {
    // In a time mode 0.0125 is shown as 12.5 ms. The unit comes from the model passed in, so the
    // two sides of a row can carry different units.
    return TimeMode(m) ? WithUnit(value * 1000.0, "ms")
                       : WithUnit(value, hart::UnitsLabel(m.rangeUnits));
}

std::string OnOff(bool on) {
    return on ? Tr("Session", "on") : Tr("Session", "off");
}

// A row shows one field of the configuration, or some bits of one; it is
// listed when that field differs, so a unit that changes with the mode does
// not list values that stayed.
struct Row {
    PageOrder page;
    const char* label;
    // The field's name as CompareConfigurations reports it; null compares the shown texts instead.
    const char* key;
    // Called once for each side, so it must read only the model it is given.
    std::function<std::string(const Model&)> show;
    std::uint32_t mask = 0;  // the bits of the field the row shows; 0: all of it
    // A process value: its number, not its unit, which follows the mode.
    float Model::*value = nullptr;
};

// Gives the packed option field behind a key. Any other key yields 0 for both sides, so a row with
// a mask on a new field would never be listed until that field is added here.
std::uint32_t Bits(const Model& m, const std::string& key) {
    return key == "optionBits" ? m.config3 : key == "inputOptionBits" ? m.inputConfig : 0u;
}

// Builds the table afresh on each call, so the labels are translated at that moment. The sequence
// of entries is the sequence of the review. A process value gives a mask of 0 before its member
// pointer, because the initialisers are positional.
std::vector<Row> Rows() {
    // Several fields hold scaled device numbers, and show undoes the scaling: a threshold of 88 is
    // 100 mV, a timeout of 225 is 16 s, a debounce of 4 is 20 ms and an output of 200 is 20 mA.
    // The low-pass filter counts as on only when both bits of 0x0C are set.
    return {
        {PageOrder::Main, Tr("Session", "Tag"), "tag",
         [](const Model& m) { return Trimmed(m.tag); }},
        {PageOrder::Main, Tr("Session", "Descriptor"), "descriptor",
         [](const Model& m) { return Trimmed(m.descriptor); }},
        {PageOrder::Main, Tr("Session", "Message"), "message",
         [](const Model& m) { return Trimmed(m.message); }},
        {PageOrder::Main, Tr("Session", "Date"), "date",
         [](const Model& m) {
             return Format("%02d %s %04d", m.dateDay, MonthAbbreviation(m.dateMonth).c_str(),
                           m.dateYear + 1900);
         }},
        {PageOrder::Input, Tr("Session", "Measurement mode"), "measurementMode",
         [](const Model& m) { return MeasurementModeName(m.measurementMode); }},
        {PageOrder::Input, Tr("Session", "Threshold"), "inputThreshold",
         [](const Model& m) { return WithUnit(m.inputThreshold / 0.88, "mV"); }},
        {PageOrder::Input, Tr("Session", "Hysteresis"), "inputHysteresis",
         [](const Model& m) {
             // The scale depends on the DC input bit: a stored 198 means 100 mV with it set and 10
             // mV without.
             return WithUnit(m.inputHysteresis / ((m.inputConfig & 0x10) != 0 ? 1.98 : 19.8), "mV");
         }},
        {PageOrder::Input, Tr("Session", "Input timeout"), "inputTimeout",
         [](const Model& m) { return WithUnit(m.inputTimeout / 14.0625, "s"); }},
        {PageOrder::Input, Tr("Session", "Averaging"), "averagingFilter",
         [](const Model& m) { return Shown(m.averagingFilter); }},
        {PageOrder::Input, Tr("Session", "Debounce"), nullptr,
         [](const Model& m) { return WithUnit(m.debouncePeriod * 5.0, "ms"); }},
        {PageOrder::Input, Tr("Session", "DC input"), "inputOptionBits",
         [](const Model& m) { return OnOff((m.inputConfig & 0x10) != 0); }, 0x10},
        {PageOrder::Input, Tr("Session", "Low-pass filter"), "inputOptionBits",
         [](const Model& m) { return OnOff((m.inputConfig & 0x0C) == 0x0C); }, 0x0C},
        {PageOrder::Input, Tr("Session", "Fail on input timeout"), "optionBits",
         [](const Model& m) { return OnOff((m.config3 & 0x40) != 0); }, 0x40},
        {PageOrder::Range, Tr("Session", "Lower range value"), "lowerRangeValue",
         [](const Model& m) { return Pv(m, m.lowerRangeValue); }, 0, &Model::lowerRangeValue},
        {PageOrder::Range, Tr("Session", "Upper range value"), "upperRangeValue",
         [](const Model& m) { return Pv(m, m.upperRangeValue); }, 0, &Model::upperRangeValue},
        {PageOrder::Range, Tr("Session", "Under-range alarm"), "optionBits",
         [](const Model& m) { return OnOff((m.config3 & 0x10) != 0); }, 0x10},
        {PageOrder::Range, Tr("Session", "Under-range limit"), "underRangeLimit",
         [](const Model& m) { return Pv(m, m.underRangeLimit); }, 0, &Model::underRangeLimit},
        {PageOrder::Range, Tr("Session", "Over-range alarm"), "optionBits",
         [](const Model& m) { return OnOff((m.config3 & 0x20) != 0); }, 0x20},
        {PageOrder::Range, Tr("Session", "Over-range limit"), "overRangeLimit",
         [](const Model& m) { return Pv(m, m.overRangeLimit); }, 0, &Model::overRangeLimit},
        {PageOrder::Range, Tr("Session", "Scaling"), "scalingEnabled",
         [](const Model& m) { return OnOff(m.scalingEnabled != 0); }},
        {PageOrder::Range, Tr("Session", "Scaling lower"), "scalingLower",
         [](const Model& m) { return Shown(m.scalingLower); }},
        {PageOrder::Range, Tr("Session", "Scaling upper"), "scalingUpper",
         [](const Model& m) { return Shown(m.scalingUpper); }},
        {PageOrder::Range, Tr("Session", "Scaling units"), "scalingLabel",
         [](const Model& m) { return Trimmed(m.scalingLabel); }},
        {PageOrder::Output, Tr("Session", "Output at lower range"), "outputLower",
         [](const Model& m) { return WithUnit(m.outputLower / 10.0, "mA"); }},
        {PageOrder::Output, Tr("Session", "Output at upper range"), "outputUpper",
         [](const Model& m) { return WithUnit(m.outputUpper / 10.0, "mA"); }},
        {PageOrder::Output, Tr("Session", "PV damping"), "damping",
         [](const Model& m) { return WithUnit(m.damping, "s"); }},
        {PageOrder::Output, Tr("Session", "Fail high"), "optionBits",
         [](const Model& m) { return OnOff((m.config3 & 0x80) != 0); }, 0x80},
        {PageOrder::Output, Tr("Session", "Display mode"), "displayMode",
         [](const Model& m) {
             static const char* const kModes[] = {TrNoop("Session", "primary variable"),
                                                  TrNoop("Session", "current"),
                                                  TrNoop("Session", "primary variable and current"),
                                                  TrNoop("Session", "percentage")};
             // A mode beyond the four names is shown as its number, which also keeps the index
             // inside the table.
             return m.displayMode < 4 ? std::string(Tr("Session", kModes[m.displayMode]))
                                      : Shown(m.displayMode);
         }},
        {PageOrder::Trimming, Tr("Session", "User trim"), "optionBits",
         [](const Model& m) { return OnOff((m.config3 & 0x02) != 0); }, 0x02},
        {PageOrder::Trimming, Tr("Session", "Two-point trim"), "optionBits",
         [](const Model& m) { return OnOff((m.config3 & 0x04) != 0); }, 0x04},
        {PageOrder::Trimming, Tr("Session", "Trim point 1"), "sensorTrimPoint1",
         [](const Model& m) { return Pv(m, m.trimPoint1Value); }, 0, &Model::trimPoint1Value},
        {PageOrder::Trimming, Tr("Session", "Trim point 2"), "sensorTrimPoint2",
         [](const Model& m) { return Pv(m, m.trimPoint2Value); }, 0, &Model::trimPoint2Value},
        {PageOrder::CustomCurve, Tr("Session", "Custom curve"), "optionBits",
         [](const Model& m) { return OnOff((m.config3 & 0x01) != 0); }, 0x01},
        {PageOrder::CustomCurve, Tr("Session", "Upper range"), "customCurveUpper",
         [](const Model& m) { return WithUnit(m.curveUpper, hart::UnitsLabel(m.curveUnits)); }},
        {PageOrder::CustomCurve, Tr("Session", "Lower range"), "customCurveLower",
         [](const Model& m) { return WithUnit(m.curveLower, hart::UnitsLabel(m.curveUnits)); }},
        {PageOrder::CustomCurve, Tr("Session", "Units"), "customCurveUnits",
         [](const Model& m) { return hart::UnitsLabel(m.curveUnits); }},
        {PageOrder::CustomCurve, Tr("Session", "Label"), "customCurveLabel",
         [](const Model& m) { return Trimmed(m.curveLabel); }},
    };
}

}  // namespace

// The first model is the state before the write and fills the left text; the second is what was
// sent and fills the right.
std::vector<ReviewRow> ReviewRows(const Model& device, const Model& sent) {
    std::vector<ReviewRow> rows;
    const auto changes = CompareConfigurations(device, sent);
    // Decides in three steps, the most specific first: a process value by its number, a row
    // without a key by its text, and the rest by the reported differences.
    const auto changed = [&](const Row& row) {
        // Compares the bare numbers. If only the mode changes and a limit stays at 2, the texts
        // would read 2 in the range units and 2000 ms, yet the row is not listed.
        if (row.value != nullptr) {
            return device.*row.value != sent.*row.value;
        }
        // A null key has to be dealt with here, because the search below compares names.
        if (row.key == nullptr) {
            return row.show(device) != row.show(sent);
        }
        const bool differs =
            std::any_of(changes.begin(), changes.end(),
                        [&](const FieldDifference& d) { return d.key == row.key; });
        // Rows that share a packed field are told apart by their mask. If config3 goes from 0x40
        // to 0x60, the XOR is 0x20, so the over-range alarm is listed and the input timeout row is
        // not.
        return differs &&
               (row.mask == 0 || ((Bits(device, row.key) ^ Bits(sent, row.key)) & row.mask) != 0);
    };
    // Rows come in the pages' order; a page's fields in the order it shows them.
    for (const auto& row : Rows()) {
        if (!changed(row)) {
            continue;
        }
        rows.push_back({PageName(row.page), row.label, row.show(device), row.show(sent)});
    }
    // Reached only when no table row was listed. If there are no differences either, the result
    // stays empty.
    if (rows.empty()) {
        // A change no page shows is still a change: never an empty review of a write.
        for (const auto& d : changes) {
            // These rows carry the field's key as their label and the compared values as text,
            // without the scaling or units of the table.
            rows.push_back({Tr("Session", "Other"), d.key, FieldText(d.left), FieldText(d.right)});
        }
    }
    return rows;
}

// Tag "PT-101" padded with spaces, ID 1234567, address 0 and link "COM3" read "PT-101, device ID
// 1234567, poll address 0, COM3" when untranslated.
std::string ReviewDeviceText(const std::string& tag, std::uint32_t deviceId, int pollAddress,
                             const std::string& link) {
    std::string name = tag;
    // Strips both kinds of padding, so a tag of nothing but spaces or NULs becomes empty and is
    // worded as "no tag" below.
    while (!name.empty() && (name.back() == ' ' || name.back() == '\0')) {
        name.pop_back();
    }
    // The cast matches %lu, since the type behind std::uint32_t differs between platforms.
    return Say(Tr("Session", "%s, device ID %lu, poll address %d, %s"),
               name.empty() ? Tr("Session", "no tag") : name.c_str(),
               static_cast<unsigned long>(deviceId), pollAddress, link.c_str());
}

}  // namespace tsl::session
