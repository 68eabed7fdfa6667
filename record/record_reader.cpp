/*
 * Turns the line-by-line JSON files of a record folder back into entries, and tells which devices,
 * days and runs they hold. ListRecords finds the files by name and groups them per device and day;
 * DeviceRecordDays and ReadDeviceRecord pick from that list by device ID, and the latter reads the
 * chosen files through ReadRecordFile and ParseRecordLines. Damaged lines become notices beside
 * the entries instead of ending the read. UnfinishedRuns works on entries already read and needs
 * them oldest first. Nothing is kept between calls, so a new listing looks at the disk afresh.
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
        // Blank lines are passed over without a notice but are still counted, so the line number
        // in a notice matches the file.
        if (line.empty()) {
            continue;
        }
        // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
        auto entry = nlohmann::ordered_json::parse(line, nullptr, false);
        // The order of these tests matters: entry["kind"] throws on an array and would add a null
        // member to an object that lacks it.
        const bool usable = !entry.is_discarded() && entry.is_object() && entry.contains("kind") &&
                            entry["kind"].is_string();
        // An entry is one object on a line; one that starts but never closes
        // was cut while it was written, even when a later run went on after it.
        const bool cut = !complete || (entry.is_discarded() && line.front() == '{' &&
                                       line.find_last_not_of(" \r\t") != std::string_view::npos &&
                                       line[line.find_last_not_of(" \r\t")] != '}');
        // AppendEntry writes the line end together with the entry, so an object without one counts
        // as cut even when it parses. Once a later append has ended that line, it reads as an
        // entry.
        if (usable && complete) {
            read.entries.push_back(std::move(entry));
        } else if (cut) {
            read.notices.push_back(fileName + " line " + std::to_string(lineNumber) +
                                   ": the entry was cut off while it was written (the "
                                   "program was stopped or the disk was full); it is skipped.");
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
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ParseRecordLines(bytes, path.filename().string());
}

std::vector<DeviceRecordFiles> ListRecords(const std::filesystem::path& folder) {
    // Both maps sort: devices by manufacturer, type and ID, and days as text, which for YYYY-MM-DD
    // is date order.
    std::map<DeviceKey, std::map<std::string, std::filesystem::path>> found;
    std::error_code error;
    // A folder that is missing or cannot be opened sets error and gives an empty list. increment
    // sets error anew, so a failed is_regular_file costs only that one name.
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
            // days and files grow in step; ReadDeviceRecord relies on one index meaning the same
            // day in both.
            files.days.push_back(day);
            files.files.push_back(path);
        }
        list.push_back(std::move(files));
    }
    return list;
}

nlohmann::ordered_json FirstEntry(const DeviceRecordFiles& device) {
    // Line by line: a record of months must not be read whole to name its device.
    for (const auto& file : device.files) {
        std::ifstream in(file, std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            // getline meets the end of the file here only when the line has no newline. The break
            // leaves this file, and the next day's file is tried.
            if (in.eof()) {
                break;  // the last line lacks its end: cut off
            }
            auto entry = nlohmann::ordered_json::parse(line, nullptr, false);
            if (!entry.is_discarded() && entry.is_object() && entry.contains("kind") &&
                entry["kind"].is_string()) {
                return entry;
            }
        }
    }
    return nlohmann::ordered_json::object();
}

std::vector<std::string> DeviceRecordDays(const std::filesystem::path& folder,
                                          std::uint32_t deviceId) {
    std::vector<std::string> days;
    for (const auto& device : ListRecords(folder)) {
        if (device.device.deviceId == deviceId) {
            days.insert(days.end(), device.days.begin(), device.days.end());
        }
    }
    std::sort(days.begin(), days.end());
    // unique drops only equal neighbours, hence the sort before it. Two manufacturers using the
    // same ID can share a day.
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

std::vector<std::string> UnfinishedRuns(const std::vector<nlohmann::ordered_json>& entries) {
    // A run's operations each end with an outcome (a verification follows
    // one); a run whose last entry is anything else was stopped mid-way.
    std::map<std::string, std::size_t> last;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const auto session = entries[i].find("session");
        if (session != entries[i].end() && session->is_string()) {
            // A later entry overwrites the index, so the order of entries decides: write then
            // outcome is finished, outcome then write is not.
            last[session->get<std::string>()] = i;
        }
    }
    std::vector<std::string> unfinished;
    for (const auto& [session, index] : last) {
        const auto kind = entries[index].value("kind", std::string());
        if (kind != "outcome" && kind != "verify") {
            unfinished.push_back(session);
        }
    }
    return unfinished;
}

RecordEntries ReadDeviceRecord(const std::filesystem::path& folder, std::uint32_t deviceId,
                               const std::optional<std::string>& day) {
    std::vector<std::pair<std::string, std::filesystem::path>> files;
    for (const auto& device : ListRecords(folder)) {
        if (device.device.deviceId == deviceId) {
            for (std::size_t i = 0; i < device.files.size(); ++i) {
                if (!day || device.days[i] == *day) {
                    files.emplace_back(device.days[i], device.files[i]);
                }
            }
        }
    }
    std::stable_sort(files.begin(), files.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    RecordEntries all;
    for (const auto& [fileDay, path] : files) {
        auto one = ReadRecordFile(path);
        std::move(one.entries.begin(), one.entries.end(), std::back_inserter(all.entries));
        std::move(one.notices.begin(), one.notices.end(), std::back_inserter(all.notices));
    }
    // Two devices of one ID (other manufacturers) share a day: by time.
    std::stable_sort(all.entries.begin(), all.entries.end(), [](const auto& a, const auto& b) {
        // Times are compared as text, which is time order while they share one format. Equal times
        // keep the order they were read in, and notices stay in file order.
        return a.value("time", std::string()) < b.value("time", std::string());
    });
    return all;
}

}  // namespace tsl::record
