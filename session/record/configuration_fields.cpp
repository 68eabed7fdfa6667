/*
 * Reads a device model out as named, typed values. A row of kFields pairs a document key with a
 * function that makes a FieldValue from the model, mostly through the small builders above the
 * table. FieldText turns such a value into words, and CompareConfigurations reads two models
 * through the same rows and keeps the pairs that differ. The table's order is therefore the order
 * in which fields are listed and differences are reported.
 */
#include "session/record/configuration_fields.h"

#include <charconv>
#include <cstdio>

#include "hart/reference_tables.h"

namespace tsl::session {

namespace {

using Model = device::QTXHartHelper;
using Kind = FieldValue::Kind;

// Device texts are blank- or NUL-padded to their field's width.
std::string Trimmed(std::string text) {
    // The cut at the NUL comes first: with "PUMP", two blanks and a NUL, stripping blanks first
    // would stop at the NUL and leave them. Leading blanks stay.
    const auto end = text.find('\0');
    if (end != std::string::npos) {
        text.resize(end);
    }
    while (!text.empty() && text.back() == ' ') {
        text.pop_back();
    }
    return text;
}

FieldValue Text(const std::string& text) {
    return {Kind::Text, 0.0, Trimmed(text), {}};
}
FieldValue Number(double value) {
    return {Kind::Number, value, {}, {}};
}
FieldValue Whole(std::uint32_t value) {
    return {Kind::Integer, static_cast<double>(value), {}, {}};
}
// A float widens to double exactly, so ShortestFloatText can narrow it back without loss.
FieldValue Quantity(float value, std::string unit) {
    return {Kind::Quantity, static_cast<double>(value), {}, std::move(unit)};
}
FieldValue Enumeration(int code, std::string name) {
    return {Kind::Enumeration, static_cast<double>(code), std::move(name), {}};
}
FieldValue Flag(bool on) {
    return {Kind::Flag, on ? 1.0 : 0.0, {}, {}};
}

// The unit follows the measurement mode, so the same range number reads in hertz in one mode and
// in seconds in another.
std::string RangeUnit(const Model& m) {
    return hart::UnitsLabel(RangeUnitsFor(m.measurementMode));
}

// A stored year of 124 with month 3 and day 15 gives "2024-03-15". A month or day out of bounds
// leaves the text empty, so two different invalid dates give the same value.
FieldValue Date(const Model& m) {
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    FieldValue value{Kind::Date, 0.0, {}, {}};
    if (m.dateMonth >= 1 && m.dateMonth <= 12 && m.dateDay >= 1 &&
        m.dateDay <= kDays[m.dateMonth - 1]) {
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", 1900 + m.dateYear, m.dateMonth,
                      m.dateDay);
        value.text = text;
    }
    return value;
}

// The keys match kPlanFields in plan_fields.cpp, which writes what is read here; a renamed key has
// to change in both.
const ConfigurationField kFields[] = {
    {"date", &Date},
    {"upperRangeValue", [](const Model& m) { return Quantity(m.upperRangeValue, RangeUnit(m)); }},
    {"lowerRangeValue", [](const Model& m) { return Quantity(m.lowerRangeValue, RangeUnit(m)); }},
    {"damping", [](const Model& m) { return Quantity(m.damping, "s"); }},
    {"measurementMode",
     [](const Model& m) {
         return Enumeration(m.measurementMode, MeasurementModeName(m.measurementMode));
     }},
    // Held in tenths of a milliampere.
    {"outputLower",
     [](const Model& m) { return Quantity(static_cast<float>(m.outputLower) / 10.0f, "mA"); }},
    {"outputUpper",
     [](const Model& m) { return Quantity(static_cast<float>(m.outputUpper) / 10.0f, "mA"); }},
    {"optionBits", [](const Model& m) { return Whole(m.config3); }},
    {"displayMode", [](const Model& m) { return Whole(m.displayMode); }},
    {"message", [](const Model& m) { return Text(m.message); }},
    {"tag", [](const Model& m) { return Text(m.tag); }},
    {"descriptor", [](const Model& m) { return Text(m.descriptor); }},
    {"customCurveUpper",
     [](const Model& m) { return Quantity(m.curveUpper, hart::UnitsLabel(m.curveUnits)); }},
    {"customCurveLower",
     [](const Model& m) { return Quantity(m.curveLower, hart::UnitsLabel(m.curveUnits)); }},
    {"customCurveUnits",
     [](const Model& m) { return Enumeration(m.curveUnits, hart::UnitsLabel(m.curveUnits)); }},
    {"customCurveLabel", [](const Model& m) { return Text(m.curveLabel); }},
    {"sensorTrimPoint1", [](const Model& m) { return Quantity(m.trimPoint1Value, RangeUnit(m)); }},
    {"sensorTrimPoint2", [](const Model& m) { return Quantity(m.trimPoint2Value, RangeUnit(m)); }},
    {"inputThreshold", [](const Model& m) { return Whole(m.inputThreshold); }},
    {"inputHysteresis", [](const Model& m) { return Whole(m.inputHysteresis); }},
    {"inputTimeout", [](const Model& m) { return Whole(m.inputTimeout); }},
    {"averagingFilter", [](const Model& m) { return Whole(m.averagingFilter); }},
    {"inputOptionBits", [](const Model& m) { return Whole(m.inputConfig); }},
    {"overRangeLimit", [](const Model& m) { return Quantity(m.overRangeLimit, RangeUnit(m)); }},
    {"underRangeLimit", [](const Model& m) { return Quantity(m.underRangeLimit, RangeUnit(m)); }},
    {"scalingUpper", [](const Model& m) { return Number(m.scalingUpper); }},
    {"scalingLower", [](const Model& m) { return Number(m.scalingLower); }},
    {"scalingEnabled", [](const Model& m) { return Flag(m.scalingEnabled != 0); }},
    {"scalingLabel", [](const Model& m) { return Text(m.scalingLabel); }},
};

}  // namespace

// As a double, 0.1f would print as 0.10000000149011612; cast back to float, the shortest text that
// reads as the same float is "0.1". to_chars writes no terminating NUL, so the length comes from
// result.ptr.
std::string ShortestFloatText(double value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, static_cast<float>(value));
    return std::string(text, result.ptr);
}

std::span<const ConfigurationField> ConfigurationFields() {
    return kFields;
}

// The result is a HART units code for hart::UnitsLabel; a mode outside 0 to 4 gets the hertz code.
// PreviewTransfer makes the same choice with its own test, so the two have to agree.
std::uint8_t RangeUnitsFor(int measurementMode) {
    // Frequency and contact closure count hertz; the period modes seconds.
    return measurementMode >= 1 && measurementMode <= 3 ? 51 : 38;
}

// SetMode compares plan texts with these names, so a changed spelling also changes what a plan may
// say.
std::string MeasurementModeName(int mode) {
    static const char* const kNames[] = {"frequency", "period", "pulse width high",
                                         "pulse width low", "contact closure"};
    return mode >= 0 && mode < 5 ? kNames[mode] : "unknown";
}

// Gives "4 mA" for a quantity and "period (1)" for an enumeration; a text stands in quotes, so an
// empty one still shows.
std::string FieldText(const FieldValue& v) {
    switch (v.kind) {
        case Kind::Text:
            return "\"" + v.text + "\"";
        case Kind::Number:
            return ShortestFloatText(v.number);
        case Kind::Integer:
            return std::to_string(static_cast<long long>(v.number));
        case Kind::Quantity:
            return v.unit.empty() ? ShortestFloatText(v.number)
                                  : ShortestFloatText(v.number) + " " + v.unit;
        case Kind::Enumeration:
            return v.text + " (" + std::to_string(static_cast<int>(v.number)) + ")";
        case Kind::Date:
            return v.text.empty() ? "no valid date" : v.text;
        case Kind::Flag:
            return v.number != 0.0 ? "on" : "off";
    }
    return {};
}

std::vector<FieldDifference> CompareConfigurations(const device::QTXHartHelper& left,
                                                   const device::QTXHartHelper& right) {
    std::vector<FieldDifference> differences;
    for (const auto& field : kFields) {
        FieldValue a = field.read(left);
        FieldValue b = field.read(right);
        // Compares the values as read, not the stored bytes: texts that differ only in their
        // padding give no difference.
        if (!(a == b)) {
            differences.push_back({field.key, std::move(a), std::move(b)});
        }
    }
    return differences;
}

}  // namespace tsl::session
