#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "record/record_store.h"

namespace tsl::record {

struct RecordEntries {
    std::vector<nlohmann::ordered_json> entries;
    // What was skipped and why, one sentence each: a last line cut off when
    // the program was killed while writing, or a line that is not an entry.
    std::vector<std::string> notices;
};

// Every entry of one file, in the order written.
RecordEntries ReadRecordFile(const std::filesystem::path& path);
// The same for a file's bytes; the name goes into the notices.
RecordEntries ParseRecordLines(std::string_view bytes, const std::string& fileName);

struct DeviceRecordFiles {
    DeviceKey device;
    std::vector<std::filesystem::path> files;  // by day
    std::vector<std::string> days;
};

// The devices with a record in the folder, by manufacturer, type and ID;
// names that are not record files are passed over.
std::vector<DeviceRecordFiles> ListRecords(const std::filesystem::path& folder);

// The device's first readable entry (it names the device), or an empty object.
nlohmann::ordered_json FirstEntry(const DeviceRecordFiles& device);

// The runs (by session) whose last entry is not an operation's end: the
// program was killed or lost power during an operation.
std::vector<std::string> UnfinishedRuns(const std::vector<nlohmann::ordered_json>& entries);

// Every entry of the devices with this device ID (of any manufacturer), day
// by day.
// A day ("YYYY-MM-DD", UTC) reads that day's file only.
RecordEntries ReadDeviceRecord(const std::filesystem::path& folder, std::uint32_t deviceId,
                               const std::optional<std::string>& day = std::nullopt);
// The days on which the device has a record, oldest first.
std::vector<std::string> DeviceRecordDays(const std::filesystem::path& folder,
                                          std::uint32_t deviceId);

}  // namespace tsl::record
