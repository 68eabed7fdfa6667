#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "session/operations/loop_check.h"

// What a loop check found, as data: its JSON document (also the record's
// calibration entry), its CSV rows and the terminal's table.
namespace tsl::session {

// {"device":…,"meter":…,"tolerancePercent":…,"asFound":…,"trim":…,"asLeft":…,"pass":…};
// `kind` and `schema` are the caller's.
nlohmann::ordered_json LoopCheckJson(const LoopCheck& check, const std::string& meterKind,
                                     const std::string& connection);
// "check,percent,expected_ma,measured_ma,device_ma,error_percent,pass"
const char* LoopCheckCsvHeader();
// One row per point of both checks, without line ends.
std::vector<std::string> LoopCheckCsvRows(const LoopCheck& check);
// A number with `decimals` places and a point whatever the locale; never "-0.000".
std::string FixedNumber(double value, int decimals);
// The terminal's table of one check.
std::string LoopCheckTable(const char* title, const LoopCheckResult& result);

}  // namespace tsl::session
