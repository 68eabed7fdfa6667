#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "session/record/configuration_fields.h"

// Configuration fields as the JSON documents and the record write them.
namespace tsl::session {

nlohmann::ordered_json Quantity(double value, const std::string& unit);
nlohmann::ordered_json Enumeration(int code, const std::string& name);
// A text, a number, {value, unit}, {code, name}, a date or null, a flag.
nlohmann::ordered_json FieldJson(const FieldValue& value);
// {key: value} for every field of the model, in the file's order.
nlohmann::ordered_json ConfigurationJson(const device::QTXHartHelper& model);
// [{"field": key, leftName: value, rightName: value}].
nlohmann::ordered_json DifferencesJson(const std::vector<FieldDifference>& differences,
                                       const char* leftName, const char* rightName);

}  // namespace tsl::session
