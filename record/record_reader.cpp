/*
 * Turns the line-by-line JSON files of a record folder back into entries in memory. ListRecords
 * scans the folder and groups its files by device and day; ReadDeviceRecord picks the groups of
 * one device ID, reads each file through ReadRecordFile, which hands the bytes to
 * ParseRecordLines, and merges the results by time. A damaged line or a file that cannot be opened
 * becomes a notice beside the entries that could be read.
 */
#include "record/record_reader.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>

namespace tsl::record {

RecordEntries ParseRecordLines(std::string_view bytes, const std::string& fileName) {
    RecordEntries read;
    std::size_t start = 0;
    int lineNumber = 0;
    while (start < bytes.size()) {
        ++lineNumber;
        const auto end = bytes.find('\n', start);
        const bool complete = end != std::string_view::npos;
        const std::string_view line = bytes.substr(start, (complete ? end : bytes.size()) - start);
        start = complete ? end + 1 : bytes.size();
        // Blank lines are passed over without a notice but still counted, so the numbers in
        // notices match the file.
        if (line.empty()) {
            continue;
        }
        // With exceptions off, bad text gives a discarded value instead of a throw. The contains
        // test must come before the lookup, which would otherwise insert a null "kind".
        auto entry = nlohmann::ordered_json::parse(line, nullptr, false);
        const bool usable = !entry.is_discarded() && entry.is_object() && entry.contains("kind") &&
                            entry["kind"].is_string();
        // The line end is the proof that an entry was written whole: a last line without it is
        // dropped even when its JSON parses.
        if (usable && complete) {
            read.entries.push_back(std::move(entry));
        } else if (!complete) {
            // Only the last line can lack its end: the writer was stopped in it.
            read.notices.push_back(fileName + " line " + std::to_string(lineNumber) +
                                   ": the last entry was cut off while it was written (the "
                                   "program was stopped); it is skipped.");
        } else {
            read.notices.push_back(fileName + " line " + std::to_string(lineNumber) +
                                   ": not a record entry; it is skipped.");
        }
    }
    return read;
}

RecordEntries ReadRecordFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        RecordEntries read;
        read.notices.push_back(path.string() + ": cannot be read.");
        return read;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseRecordLines(bytes, path.filename().string());
}

std::vector<DeviceRecordFiles> ListRecords(const std::filesystem::path& folder) {
    // Ordered maps do the sorting: devices by manufacturer, type and ID, and days as text, which
    // for YYYY-MM-DD is date order.
    std::map<DeviceKey, std::map<std::string, std::filesystem::path>> found;
    std::error_code error;
    // The error_code forms do not throw on a file-system error: a folder that does not exist gives
    // an empty list.
    for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
         it.increment(error)) {
        if (!it->is_regular_file(error)) {
            continue;
        }
        if (const auto key = ParseRecordFileName(it->path().filename().string())) {
            found[key->device][key->day] = it->path();
        }
    }
    std::vector<DeviceRecordFiles> list;
    for (auto& [device, days] : found) {
        DeviceRecordFiles files{device, {}, {}};
        for (auto& [day, path] : days) {
            files.days.push_back(day);
            files.files.push_back(path);
        }
        list.push_back(std::move(files));
    }
    return list;
}

nlohmann::ordered_json FirstEntry(const DeviceRecordFiles& device) {
    // Files run from the oldest day on, so one holding nothing but damaged lines is passed over
    // for the next.
    for (const auto& file : device.files) {
        auto read = ReadRecordFile(file);
        if (!read.entries.empty()) {
            return std::move(read.entries.front());
        }
    }
    return nlohmann::ordered_json::object();
}

RecordEntries ReadDeviceRecord(const std::filesystem::path& folder, std::uint32_t deviceId) {
    std::vector<std::pair<std::string, std::filesystem::path>> files;
    for (const auto& device : ListRecords(folder)) {
        if (device.device.deviceId == deviceId) {
            for (std::size_t i = 0; i < device.files.size(); ++i) {
                files.emplace_back(device.days[i], device.files[i]);
            }
        }
    }
    // Each device's days are already in order, but two devices of one ID give 16, 17, 16, 17; this
    // brings equal days together.
    std::stable_sort(files.begin(), files.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    RecordEntries all;
    for (const auto& [day, path] : files) {
        auto one = ReadRecordFile(path);
        std::move(one.entries.begin(), one.entries.end(), std::back_inserter(all.entries));
        std::move(one.notices.begin(), one.notices.end(), std::back_inserter(all.notices));
    }
    // Two devices of one ID (other manufacturers) share a day: by time.
    std::stable_sort(all.entries.begin(), all.entries.end(), [](const auto& a, const auto& b) {
        // Times compare as text, which needs one fixed-width format; an entry without a time
        // counts as empty and sorts first.
        return a.value("time", std::string()) < b.value("time", std::string());
    });
    return all;
}

}  // namespace tsl::record
