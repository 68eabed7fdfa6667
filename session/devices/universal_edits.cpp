/*
 * Turns text typed into the device view into settings, and settings into rows to look over.
 * TypedChanges formats the device again through TypedFrom and compares text with text, so a value
 * rounded for display does not count as a change. What differs becomes "key=value" items for
 * ParseUniversalSettings, which checks them. ReviewOfSettings lays settings over a copy of the
 * device and renders both records the same way. The fields must be filled and compared with the
 * same device record and number format.
 */
#include "session/devices/universal_edits.h"
#include "session/texts/translation.h"

#include <charconv>

namespace tsl::session {

namespace {

// A value the device did not tell becomes empty text, so a blank field left alone compares equal
// later.
std::string Shown(const std::optional<float>& value, const NumberFormat& format) {
    return value ? FormatNumber(static_cast<double>(*value), format) : std::string();
}

// Reduces the JSON of UniversalFieldJson to plain text: {"code": 0, "name": "linear"} becomes
// linear, and a string loses the quotes that dump would give it.
std::string ValueText(const nlohmann::ordered_json& value) {
    if (value.is_null()) {
        return Tr("Session", "(none)");
    }
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_object() && value.contains("name")) {
        return value["name"].get<std::string>();
    }
    return value.dump();
}

}  // namespace

TypedUniversal TypedFrom(const UniversalDevice& d, const NumberFormat& format) {
    TypedUniversal t;
    t.tag = d.tag.value_or("");
    t.longTag = d.longTag.value_or("");
    t.descriptor = d.descriptor.value_or("");
    t.message = d.message.value_or("");
    t.damping = Shown(d.damping, format);
    t.upperRangeValue = Shown(d.upperRangeValue, format);
    t.lowerRangeValue = Shown(d.lowerRangeValue, format);
    return t;
}

std::optional<UniversalSettings> TypedChanges(const TypedUniversal& typed, const UniversalDevice& d,
                                              const NumberFormat& format, std::string& why) {
    const auto shown = TypedFrom(d, format);
    std::vector<std::string> items;
    const auto text = [&](const char* key, const std::string& now, const std::string& was) {
        if (now != was) {
            items.push_back(std::string(key) + "=" + now);
        }
    };
    text("tag", typed.tag, shown.tag);
    text("longTag", typed.longTag, shown.longTag);
    text("descriptor", typed.descriptor, shown.descriptor);
    text("message", typed.message, shown.message);
    // Untouched text returns before it is parsed. If the format shows a held 1.23456 as 1.23,
    // parsing it would send 1.23 and lose digits nobody meant to change.
    const auto number = [&](const char* key, const std::string& now, const std::string& was,
                            const std::optional<float>& held) {
        if (now == was) {
            return true;
        }
        const auto value = ParseNumber(now, format);
        if (!value) {
            why = Say(Tr("Session", "%s: \"%s\" is not a number"), key, now.c_str());
            return false;
        }
        const auto sent = static_cast<float>(*value);
        // Text typed differently may still mean the held float, as 5.0 for 5, and then nothing is
        // sent. The item carries the shortest float text because ParseUniversalSettings takes a
        // decimal point whatever the desktop's format.
        if (!held || sent != *held) {
            items.push_back(std::string(key) + "=" + ShortestFloatText(sent));
        }
        return true;
    };
    if (!number("damping", typed.damping, shown.damping, d.damping) ||
        !number("upperRangeValue", typed.upperRangeValue, shown.upperRangeValue,
                d.upperRangeValue) ||
        !number("lowerRangeValue", typed.lowerRangeValue, shown.lowerRangeValue,
                d.lowerRangeValue)) {
        return std::nullopt;
    }
    UniversalSettings settings;
    // ParseUniversalSettings refuses an empty list, so "nothing changed" has to return before it.
    if (items.empty()) {
        return settings;
    }
    if (!ParseUniversalSettings(items, settings, why)) {
        return std::nullopt;
    }
    return settings;
}

std::vector<FieldDifference> ReviewOfSettings(const UniversalSettings& settings,
                                              const UniversalDevice& device) {
    UniversalDevice planned = device;
    planned.tag = settings.tag ? settings.tag : device.tag;
    planned.longTag = settings.longTag ? settings.longTag : device.longTag;
    planned.descriptor = settings.descriptor ? settings.descriptor : device.descriptor;
    planned.message = settings.message ? settings.message : device.message;
    planned.damping = settings.damping ? settings.damping : device.damping;
    planned.upperRangeValue =
        settings.upperRangeValue ? settings.upperRangeValue : device.upperRangeValue;
    planned.lowerRangeValue =
        settings.lowerRangeValue ? settings.lowerRangeValue : device.lowerRangeValue;
    planned.rangeUnits = settings.rangeUnits ? settings.rangeUnits : device.rangeUnits;
    planned.transferFunction =
        settings.transferFunction ? settings.transferFunction : device.transferFunction;
    planned.finalAssemblyNumber =
        settings.finalAssemblyNumber ? settings.finalAssemblyNumber : device.finalAssemblyNumber;
    planned.date = settings.date ? settings.date : device.date;
    if (settings.pollAddress) {
        planned.pollAddress = *settings.pollAddress;
    }
    if (settings.pvUnits) {
        // The rows compare the units alone; the value is carried over without conversion, or is 0
        // when no reading came.
        planned.pv = Reading{device.pv ? device.pv->value : 0.0f, *settings.pvUnits};
    }
    std::vector<FieldDifference> changes;
    for (const auto& key : KeysOf(settings)) {
        FieldDifference d;
        d.key = key;
        // Both sides take the same path from the record to text, so they differ just where the
        // shown value does.
        d.left = {FieldValue::Kind::Text, 0.0, ValueText(UniversalFieldJson(device, key)), {}};
        d.right = {FieldValue::Kind::Text, 0.0, ValueText(UniversalFieldJson(planned, key)), {}};
        changes.push_back(std::move(d));
    }
    return changes;
}

}  // namespace tsl::session
