#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "record/record_reader.h"
#include "session/record/report.h"

// The commissioning record as people read it: lines for the terminal and the
// window, pages for the PDF.
namespace tsl::session {

// A recorded value: "4 s", "\"PT-101\"", "frequency (0)", "none".
std::string RecordValueText(const nlohmann::ordered_json& value);

// "2026-12-17 08:00:00.123  write  write primary variable damping value: damping 1 s -> 4 s";
// a configuration read adds a line per field.
std::vector<std::string> RecordEntryLines(const nlohmann::ordered_json& entry);

// "1234567  Tessaline QTX  2 days (2026-12-16 to 2026-12-17)", from a device's first entry.
std::string RecordDeviceLine(const record::DeviceRecordFiles& files,
                             const nlohmann::ordered_json& firstEntry);

// One device's record as report pages: for each session, the configuration
// found and left side by side (changed fields marked), then the writes, the
// trims, the verifications and how each operation ended.
// Every page is numbered "Page x of y"; the last names the technician and
// has lines for a signature and a witness.
std::vector<std::vector<TextRun>> RecordReportPages(const record::RecordEntries& record,
                                                    std::uint32_t deviceId,
                                                    const std::string& technician);

}  // namespace tsl::session
