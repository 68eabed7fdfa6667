/*
 * Converts field values into the JSON that documents and record entries carry. ConfigurationJson
 * reads each row of the field table from a model and DifferencesJson takes two values per
 * difference; both go through FieldJson, so a value looks the same wherever it is written. The
 * ordered JSON type keeps keys as inserted, which carries the table's order into the output.
 */
#include "session/record/field_json.h"

#include "session/monitor/monitor_log.h"
#include "session/pages/number_text.h"

namespace tsl::session {

nlohmann::ordered_json Quantity(double value, const std::string& unit) {
    return nlohmann::ordered_json{{"value", value}, {"unit", unit}};
}

nlohmann::ordered_json Enumeration(int code, const std::string& name) {
    return nlohmann::ordered_json{{"code", code}, {"name", name}};
}

nlohmann::ordered_json FieldJson(const FieldValue& v) {
    using FieldKind = FieldValue::Kind;
    // A float's shortest text, so 0.1 stays 0.1 and not 0.10000000149; read
    // back without the desktop's locale, which may want a decimal comma.
    const double number =
        ParseNumber(PlainNumber(static_cast<float>(v.number)), NumberFormat{}).value_or(v.number);
    switch (v.kind) {
        case FieldKind::Text:
            return v.text;
        case FieldKind::Number:
            return number;
        case FieldKind::Integer:
            // Taken from v.number, not from the local number, which has been through a float:
            // 16777217 would come out as 16777216.
            return static_cast<std::int64_t>(v.number);
        case FieldKind::Quantity:
            return Quantity(number, v.unit);
        case FieldKind::Enumeration:
            return Enumeration(static_cast<int>(v.number), v.text);
        case FieldKind::Date:
            return v.text.empty() ? nlohmann::ordered_json(nullptr)
                                  : nlohmann::ordered_json(v.text);
        case FieldKind::Flag:
            return v.number != 0.0;
    }
    // Reached only when kind holds a value outside its enumerators.
    return nullptr;
}

nlohmann::ordered_json ConfigurationJson(const device::QTXHartHelper& model) {
    nlohmann::ordered_json fields = nlohmann::ordered_json::object();
    for (const auto& field : ConfigurationFields()) {
        fields[field.key] = FieldJson(field.read(model));
    }
    return fields;
}

// The two names become keys beside "field": with "sent" and "holds" an element reads {"field":
// ..., "sent": ..., "holds": ...}.
nlohmann::ordered_json DifferencesJson(const std::vector<FieldDifference>& differences,
                                       const char* leftName, const char* rightName) {
    auto list = nlohmann::ordered_json::array();
    for (const auto& d : differences) {
        list.push_back(nlohmann::ordered_json{
            {"field", d.key}, {leftName, FieldJson(d.left)}, {rightName, FieldJson(d.right)}});
    }
    return list;
}

}  // namespace tsl::session
