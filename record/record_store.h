#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tsl::record {

// A device as the record files it: manufacturer, device type and device ID
// together are unique.
struct DeviceKey {
    int manufacturer = 0;
    int deviceType = 0;
    std::uint32_t deviceId = 0;

    bool operator==(const DeviceKey&) const = default;
    auto operator<=>(const DeviceKey&) const = default;
};

// $XDG_DATA_HOME/Tessaline/records, or ~/.local/share/Tessaline/records.
std::filesystem::path DefaultRecordFolder();

// "<manufacturer>-<device type>-<device ID>-<YYYY-MM-DD>.jsonl"; day is UTC.
std::string RecordFileName(const DeviceKey& device, std::string_view day);
// The device and day of a record file's name; nothing for any other name.
struct RecordFileKey {
    DeviceKey device;
    std::string day;
};
std::optional<RecordFileKey> ParseRecordFileName(std::string_view name);

// The entry as the one line a record file holds, its end included.
std::string EntryLine(const nlohmann::ordered_json& entry);

// Appends the entry as one line and waits until it is on the disk; the file
// is never rewritten. The cause when it could not be.
std::optional<std::string> AppendEntry(const std::filesystem::path& folder,
                                       const std::string& fileName,
                                       const nlohmann::ordered_json& entry);

// Writes every byte to the descriptor, going on after an interrupted write;
// false with errno set when not all of them went.
bool WriteAll(int fd, const std::string& bytes);

}  // namespace tsl::record
