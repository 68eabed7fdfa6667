/*
 * Puts record entries on the disk, one JSON object per line, and maps a device and day to a file
 * name and back. AppendEntry opens, writes, syncs and closes the file on each call, so no
 * descriptor or other state outlives it. Failures come back as a text naming the path and the
 * system's reason. The name built by RecordFileName is what ParseRecordFileName takes apart when a
 * folder is listed.
 */
#include "record/record_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace tsl::record {

namespace {

// Reads errno, so it must run before another system call can change it.
std::string Cause(const char* what) {
    return std::string(what) + ": " + std::strerror(errno);
}

// A line cut by a full disk or a kill has no end; the next entry must not
// be glued to it.
bool EndsInsideALine(int fd) {
    // The seek does not decide where the entry goes, since O_APPEND puts each write at the end. An
    // empty file counts as ending cleanly.
    const off_t size = ::lseek(fd, 0, SEEK_END);
    char last = '\n';
    return size > 0 && ::pread(fd, &last, 1, size - 1) == 1 && last != '\n';
}

template <typename T>
std::optional<T> Decimal(std::string_view text) {
    T value{};
    const auto end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12x" stops at the x and is refused, as is a number too
    // large for T.
    if (text.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop goes on from the first byte not yet
        // written.
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::filesystem::path DefaultRecordFolder() {
    std::filesystem::path base;
    // A relative XDG_DATA_HOME is ignored, so the records do not depend on the working directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
        base = data;
    } else if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        base = std::filesystem::path(home) / ".local" / "share";
    } else {
        base = std::filesystem::temp_directory_path();
    }
    return base / "Tessaline" / "records";
}

std::string RecordFileName(const DeviceKey& device, std::string_view day) {
    return std::to_string(device.manufacturer) + "-" + std::to_string(device.deviceType) + "-" +
           std::to_string(device.deviceId) + "-" + std::string(day) + ".jsonl";
}

std::optional<RecordFileKey> ParseRecordFileName(std::string_view name) {
    constexpr std::string_view kSuffix = ".jsonl";
    constexpr std::size_t kDayLength = 10;  // YYYY-MM-DD
    // The length test keeps the substr below in range: at least 17 characters remain once the
    // suffix is gone.
    if (name.size() < kSuffix.size() + kDayLength + 7 || !name.ends_with(kSuffix)) {
        return std::nullopt;
    }
    name.remove_suffix(kSuffix.size());
    const std::string_view day = name.substr(name.size() - kDayLength);
    name.remove_suffix(kDayLength);
    if (!name.ends_with('-') || day[4] != '-' || day[7] != '-' || !Decimal<int>(day.substr(0, 4)) ||
        !Decimal<int>(day.substr(5, 2)) || !Decimal<int>(day.substr(8, 2))) {
        return std::nullopt;
    }
    name.remove_suffix(1);
    // In "62-165-1234567" the dashes are at 2 and 6, giving 62, 165 and 1234567. A further dash
    // would fall into the ID and make Decimal refuse it.
    const auto first = name.find('-');
    const auto second = first == std::string_view::npos ? first : name.find('-', first + 1);
    if (second == std::string_view::npos) {
        return std::nullopt;
    }
    const auto manufacturer = Decimal<int>(name.substr(0, first));
    const auto type = Decimal<int>(name.substr(first + 1, second - first - 1));
    const auto id = Decimal<std::uint32_t>(name.substr(second + 1));
    if (!manufacturer || !type || !id) {
        return std::nullopt;
    }
    return RecordFileKey{{*manufacturer, *type, *id}, std::string(day)};
}

std::string EntryLine(const nlohmann::ordered_json& entry) {
    // An indent of -1 keeps the entry on one line, and JSON escapes newlines inside strings.
    // Invalid UTF-8 is replaced, where the default handler would throw.
    return entry.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::optional<std::string> AppendEntry(const std::filesystem::path& folder,
                                       const std::string& fileName,
                                       const nlohmann::ordered_json& entry) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        return folder.string() + ": " + error.message();
    }
    std::string line = EntryLine(entry);
    const auto path = folder / fileName;
    // O_APPEND: two programs recording the same device never interleave within a line.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return path.string() + ": " + Cause("cannot open");
    }
    if (EndsInsideALine(fd)) {
        line.insert(0, "\n");
    }
    std::optional<std::string> cause;
    if (!WriteAll(fd, line)) {
        cause = path.string() + ": " + Cause("cannot write");
    } else if (::fsync(fd) != 0) {
        cause = path.string() + ": " + Cause("cannot sync");
    }
    // The descriptor is closed after a failure too, but the earlier cause is the one reported.
    if (::close(fd) != 0 && !cause) {
        cause = path.string() + ": " + Cause("cannot close");
    }
    return cause;
}

}  // namespace tsl::record
