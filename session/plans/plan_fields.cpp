/*
 * Turns a key and a text into a change of the device model: SetFieldFromText finds the key's row
 * in kPlanFields, whose function picks the model field and passes it on to a typed setter. A
 * setter checks the whole text before it writes, so a refused text leaves the field as it was and
 * puts a reason into why. No field is checked against another, so calls for different keys can
 * come in any order.
 */
#include "session/plans/plan_fields.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "hart/packed_ascii.h"
#include "hart/reference_tables.h"
#include "session/record/configuration_fields.h"

namespace tsl::session {

namespace {

using Model = device::QTXHartHelper;

// from_chars ignores the locale and knows only a decimal point, hence the replacement. With
// decimalComma "4,5" reads as 4.5, and so does "4.5"; "1.234,5" becomes "1.234.5", stops at the
// second point and is refused. Blanks around the number and a leading plus are refused too.
std::optional<double> PlanNumber(std::string_view text, bool decimalComma) {
    std::string digits(text);
    if (decimalComma) {
        std::replace(digits.begin(), digits.end(), ',', '.');
    }
    double value = 0.0;
    const char* end = digits.data() + digits.size();
    const auto [stop, ec] = std::from_chars(digits.data(), end, value);
    // from_chars reads "inf" and "nan" as numbers, so isfinite catches them here; a stop short of
    // end means that something followed the number, as in "20 mA".
    if (digits.empty() || ec != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Texts are stored at full width: "PUMP" in a field of 8 becomes "PUMP" and four blanks, which
// Trimmed in configuration_fields.cpp takes off again for reading. A longer text is refused, not
// cut.
bool SetText(std::string& field, std::size_t width, std::string_view text, std::string& why) {
    if (text.size() > width) {
        why =
            "\"" + std::string(text) + "\" is longer than " + std::to_string(width) + " characters";
        return false;
    }
    if (!hart::IsPackable(std::string(text))) {
        why = "\"" + std::string(text) +
              "\" has characters a HART device cannot hold (capitals, digits, blanks and "
              "punctuation only)";
        return false;
    }
    field = std::string(text) + std::string(width - text.size(), ' ');
    return true;
}

bool SetFloat(float& field, std::string_view text, bool comma, std::string& why) {
    const auto value = PlanNumber(text, comma);
    // A double beyond the float's range has no defined conversion to float, so 1e39 is refused
    // before the cast.
    if (!value || std::fabs(*value) > std::numeric_limits<float>::max()) {
        why = "\"" + std::string(text) + "\" is not a number";
        return false;
    }
    field = static_cast<float>(*value);
    return true;
}

// Parses into 64 bits and then compares with the field's own maximum: 300 for an 8-bit field is
// refused, where a plain cast would store 44. No sign is accepted, so "-1" fails as well.
template <typename Whole>
bool SetWhole(Whole& field, std::string_view text, std::string& why) {
    std::uint64_t value = 0;
    const auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || stop != text.data() + text.size() ||
        value > std::numeric_limits<Whole>::max()) {
        why = "\"" + std::string(text) + "\" is not a whole number from 0 to " +
              std::to_string(std::numeric_limits<Whole>::max());
        return false;
    }
    field = static_cast<Whole>(value);
    return true;
}

// Takes milliamperes and stores tenths, from 0 to 100 mA: "20.5" becomes 205, while "20.55" gives
// 205.5 and is refused rather than rounded.
bool SetTenths(std::uint32_t& field, std::string_view text, bool comma, std::string& why) {
    const auto value = PlanNumber(text, comma);
    const double tenths = value ? *value * 10.0 : -1.0;
    // The small tolerance lets through a product that misses a whole number by binary rounding;
    // lround then stores the nearest one, where a cast could drop to the tenth below.
    if (!value || tenths < 0.0 || tenths > 1000.0 ||
        std::fabs(tenths - std::round(tenths)) > 1e-6) {
        why = "\"" + std::string(text) + "\" is not a current in tenths of a mA";
        return false;
    }
    field = static_cast<std::uint32_t>(std::lround(tenths));
    return true;
}

bool SetFlag(std::uint8_t& field, std::string_view text, std::string& why) {
    std::string t(text);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "1" || t == "true" || t == "on" || t == "yes") {
        field = 1;
    } else if (t == "0" || t == "false" || t == "off" || t == "no") {
        field = 0;
    } else {
        why = "\"" + std::string(text) + "\" is not on or off";
        return false;
    }
    return true;
}

// Wants exactly YYYY-MM-DD. The model holds the year as an offset from 1900 in one byte, which is
// why the years end at 2155: "2024-03-15" is stored as 124, 3 and 15.
bool SetDate(Model& m, std::string_view text, std::string& why) {
    static const int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int year = 0;
    int month = 0;
    int day = 0;
    const char* p = text.data();
    const char* end = p + text.size();
    // Reads one number at p and moves p behind it; the count of characters must match, so
    // "2024-3-015" fails at the month.
    const auto part = [&](int& value, std::size_t digits) {
        const auto [stop, ec] = std::from_chars(p, end, value);
        const bool ok = ec == std::errc() && static_cast<std::size_t>(stop - p) == digits;
        p = stop;
        return ok;
    };
    // The length is tested first and && stops at the first failure, so p stays inside the ten
    // characters while it is read.
    const bool read = text.size() == 10 && part(year, 4) && *p++ == '-' && part(month, 2) &&
                      *p++ == '-' && part(day, 2);
    if (!read || year < 1900 || year > 2155 || month < 1 || month > 12 || day < 1 ||
        day > kDays[month - 1]) {
        why = "\"" + std::string(text) +
              "\" is not a date from 1900-01-01 to 2155-12-31 (YYYY-MM-DD)";
        return false;
    }
    m.dateYear = static_cast<std::uint8_t>(year - 1900);
    m.dateMonth = static_cast<std::uint8_t>(month);
    m.dateDay = static_cast<std::uint8_t>(day);
    return true;
}

// A name must match MeasurementModeName in spelling and case; "period" and "1" both give mode 1.
bool SetMode(Model& m, std::string_view text, std::string& why) {
    for (int mode = 0; mode < 5; ++mode) {
        if (text == MeasurementModeName(mode) || text == std::to_string(mode)) {
            m.measurementMode = static_cast<std::uint8_t>(mode);
            return true;
        }
    }
    why = "\"" + std::string(text) +
          "\" is not a measurement mode (frequency, period, pulse width high, pulse width low, "
          "contact closure, or 0 to 4)";
    return false;
}

// Tries the text as a code first, then as a name. A number below 250 is taken without a look at
// the labels; among names the lowest matching code wins. why can hold SetWhole's reason even when
// a name then matches, so it means something only when false is returned.
bool SetUnits(std::uint8_t& field, std::string_view text, std::string& why) {
    // A local keeps the field untouched when SetWhole accepts 250 to 255 and the range test then
    // turns it down.
    std::uint8_t code = 0;
    if (SetWhole(code, text, why) && code < 250) {
        field = code;
        return true;
    }
    for (int c = 0; c < 250; ++c) {
        auto label = hart::UnitsLabel(static_cast<std::uint8_t>(c));
        // Drops the label's trailing blanks. For an all-blank label find_last_not_of gives npos,
        // npos + 1 is 0 and erase clears it; the empty label is then skipped, so an empty text
        // matches nothing.
        label.erase(label.find_last_not_of(' ') + 1);
        if (!label.empty() && label == text) {
            field = static_cast<std::uint8_t>(c);
            return true;
        }
    }
    why = "\"" + std::string(text) + "\" is not a HART units code or name";
    return false;
}

struct PlanField {
    const char* key;
    bool (*set)(Model&, std::string_view, bool comma, std::string& why);
};

// The keys are those of kFields in configuration_fields.cpp, so what is read there can be set
// here; a field added to one table needs a row in the other.
const PlanField kPlanFields[] = {
    {"date", [](Model& m, std::string_view t, bool, std::string& w) { return SetDate(m, t, w); }},
    {"upperRangeValue", [](Model& m, std::string_view t, bool c,
                           std::string& w) { return SetFloat(m.upperRangeValue, t, c, w); }},
    {"lowerRangeValue", [](Model& m, std::string_view t, bool c,
                           std::string& w) { return SetFloat(m.lowerRangeValue, t, c, w); }},
    {"damping", [](Model& m, std::string_view t, bool c,
                   std::string& w) { return SetFloat(m.damping, t, c, w); }},
    {"measurementMode",
     [](Model& m, std::string_view t, bool, std::string& w) { return SetMode(m, t, w); }},
    {"outputLower", [](Model& m, std::string_view t, bool c,
                       std::string& w) { return SetTenths(m.outputLower, t, c, w); }},
    {"outputUpper", [](Model& m, std::string_view t, bool c,
                       std::string& w) { return SetTenths(m.outputUpper, t, c, w); }},
    {"optionBits",
     [](Model& m, std::string_view t, bool, std::string& w) { return SetWhole(m.config3, t, w); }},
    {"displayMode", [](Model& m, std::string_view t, bool,
                       std::string& w) { return SetWhole(m.displayMode, t, w); }},
    {"message", [](Model& m, std::string_view t, bool,
                   std::string& w) { return SetText(m.message, 32, t, w); }},
    {"tag",
     [](Model& m, std::string_view t, bool, std::string& w) { return SetText(m.tag, 8, t, w); }},
    {"descriptor", [](Model& m, std::string_view t, bool,
                      std::string& w) { return SetText(m.descriptor, 16, t, w); }},
    {"customCurveUpper", [](Model& m, std::string_view t, bool c,
                            std::string& w) { return SetFloat(m.curveUpper, t, c, w); }},
    {"customCurveLower", [](Model& m, std::string_view t, bool c,
                            std::string& w) { return SetFloat(m.curveLower, t, c, w); }},
    {"customCurveUnits", [](Model& m, std::string_view t, bool,
                            std::string& w) { return SetUnits(m.curveUnits, t, w); }},
    {"customCurveLabel", [](Model& m, std::string_view t, bool,
                            std::string& w) { return SetText(m.curveLabel, 5, t, w); }},
    {"sensorTrimPoint1", [](Model& m, std::string_view t, bool c,
                            std::string& w) { return SetFloat(m.trimPoint1Value, t, c, w); }},
    {"sensorTrimPoint2", [](Model& m, std::string_view t, bool c,
                            std::string& w) { return SetFloat(m.trimPoint2Value, t, c, w); }},
    {"inputThreshold", [](Model& m, std::string_view t, bool,
                          std::string& w) { return SetWhole(m.inputThreshold, t, w); }},
    {"inputHysteresis", [](Model& m, std::string_view t, bool,
                           std::string& w) { return SetWhole(m.inputHysteresis, t, w); }},
    {"inputTimeout", [](Model& m, std::string_view t, bool,
                        std::string& w) { return SetWhole(m.inputTimeout, t, w); }},
    {"averagingFilter", [](Model& m, std::string_view t, bool,
                           std::string& w) { return SetWhole(m.averagingFilter, t, w); }},
    {"inputOptionBits", [](Model& m, std::string_view t, bool,
                           std::string& w) { return SetWhole(m.inputConfig, t, w); }},
    {"overRangeLimit", [](Model& m, std::string_view t, bool c,
                          std::string& w) { return SetFloat(m.overRangeLimit, t, c, w); }},
    {"underRangeLimit", [](Model& m, std::string_view t, bool c,
                           std::string& w) { return SetFloat(m.underRangeLimit, t, c, w); }},
    {"scalingUpper", [](Model& m, std::string_view t, bool c,
                        std::string& w) { return SetFloat(m.scalingUpper, t, c, w); }},
    {"scalingLower", [](Model& m, std::string_view t, bool c,
                        std::string& w) { return SetFloat(m.scalingLower, t, c, w); }},
    {"scalingEnabled", [](Model& m, std::string_view t, bool,
                          std::string& w) { return SetFlag(m.scalingEnabled, t, w); }},
    {"scalingLabel", [](Model& m, std::string_view t, bool,
                        std::string& w) { return SetText(m.scalingLabel, 5, t, w); }},
};

// An exact, case-sensitive match; null for an unknown key, which both callers test.
const PlanField* FindPlanField(std::string_view key) {
    for (const auto& f : kPlanFields) {
        if (key == f.key) {
            return &f;
        }
    }
    return nullptr;
}

}  // namespace

bool IsConfigurationKey(std::string_view key) {
    return FindPlanField(key) != nullptr;
}

bool SetFieldFromText(device::QTXHartHelper& model, std::string_view key, std::string_view text,
                      bool decimalComma, std::string& why) {
    const auto* field = FindPlanField(key);
    if (field == nullptr) {
        why = "not a field of the configuration document";
        return false;
    }
    return field->set(model, text, decimalComma, why);
}

}  // namespace tsl::session
