#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "device/qtx_hart_helper.h"
#include "hart/outcome.h"
#include "session/devices/universal_device.h"
#include "session/monitor/monitor_log.h"
#include "session/record/configuration_fields.h"
#include "session/record/field_json.h"

namespace tsl::cli {

// The documents `qtx --json` prints. Every one carries "schema": 1 and a
// "kind"; a measured or configured number is {"value": v, "unit": "..."}; an
// enumeration is {"code": n, "name": "..."}; a date is ISO 8601 (null when the
// device holds no valid date). The README lists every key.
inline constexpr int kJsonSchema = 1;

nlohmann::ordered_json Document(const char* kind);
// One document on one line; bytes that are not UTF-8 become U+FFFD.
std::string JsonLine(const nlohmann::ordered_json& document);
using session::Enumeration;
using session::Quantity;
// "2026-12-16" from the device's day, month and years since 1900; null for a
// day or month out of range.
nlohmann::ordered_json IsoDate(int day, int month, int yearsSince1900);

nlohmann::ordered_json IdentityDocument(const device::QTXHartHelper& model,
                                        const std::string& identity);
// Any HART device's universal data; a field the device did not give is absent.
nlohmann::ordered_json UniversalDeviceDocument(const session::UniversalDevice& device);
nlohmann::ordered_json ScanDocument(const std::vector<session::FoundDevice>& found);
nlohmann::ordered_json ConfigurationDocument(const device::QTXHartHelper& model,
                                             const std::string& identity,
                                             const std::string& summary);
// One monitor line; time is the host's wall clock in UTC.
nlohmann::ordered_json SampleDocument(const device::QTXHartHelper& model);
// One row of a timed log: its time, the values (null when the poll failed)
// and the outcome's name.
nlohmann::ordered_json LogSampleDocument(const session::MonitorSample& sample);
// A failed command: the outcome's name and its text; the exit status stays.
nlohmann::ordered_json ErrorDocument(const std::string& outcome, const std::string& text);

std::string MeasurementModeName(int mode);
using session::DifferencesJson;
using session::FieldJson;

}  // namespace tsl::cli
