/*
 * Maps COM numbers to targets through a text table that people may also edit by hand. Loading
 * turns the text into m_lines, one record per line, with a parsed entry where the line was
 * readable; m_entries is a lookup list derived from it, so whatever changes m_lines must finish
 * with rebuildEntries. Saving writes from m_lines, which keeps comments and unreadable lines in
 * place. To update, take lockForUpdate first, then load, change and save, and let the lock go only
 * after the save.
 */
#include "serial/port_database.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <sstream>

#include "serial/file_replace.h"

namespace tsl::serial {

namespace {

// '\r' counts as a blank because getline strips only '\n'; a file with CRLF line ends would
// otherwise carry the '\r' into each target.
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string trimmed(const std::string& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// The limit of three digits keeps the value at 999 or less, so the sum cannot overflow. Signs and
// blanks are refused; leading zeros pass, so "007" gives 7.
std::optional<int> parseNumber(const std::string& digits) {
    if (digits.empty() || digits.size() > 3) {
        return std::nullopt;
    }
    int value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace

const char* toString(PortTargetKind kind) {
    switch (kind) {
        case PortTargetKind::Device:
            return "device";
        case PortTargetKind::PseudoTerminal:
            return "pty";
        case PortTargetKind::Peer:
            return "peer";
    }
    return "device";
}

std::optional<PortTargetKind> portTargetKindFrom(const std::string& word) {
    for (auto kind :
         {PortTargetKind::Device, PortTargetKind::PseudoTerminal, PortTargetKind::Peer}) {
        if (word == toString(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

// rfind with position 0 is a starts-with test. "\\.\COM12" loses its prefix, "12" is parsed and 12
// is returned, while "COM0", "COM256" and lower-case "com7" all give nullopt.
std::optional<int> comNumberFromName(const std::string& name) {
    std::string rest = name;
    const std::string devicePrefix = "\\\\.\\";
    if (rest.rfind(devicePrefix, 0) == 0) {
        rest = rest.substr(devicePrefix.size());
    }
    if (rest.rfind("COM", 0) != 0) {
        return std::nullopt;
    }
    const auto number = parseNumber(rest.substr(3));
    if (!number || *number < 1 || *number > PortDatabase::kHighestNumber) {
        return std::nullopt;
    }
    return number;
}

// A variable that is set but empty counts as unset. With neither configuration nor home directory
// known, the path is relative to the working directory.
std::filesystem::path PortDatabase::defaultPath() {
    if (const char* explicitPath = std::getenv("QTX_PORT_DATABASE");
        explicitPath && *explicitPath) {
        return explicitPath;
    }
    std::filesystem::path base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        base = config;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".config";
    } else {
        base = ".";
    }
    return base / "Tessaline" / "comports";
}

PortDatabase::PortDatabase(std::filesystem::path path) : m_path(std::move(path)) {}

std::optional<PortEntry> PortDatabase::parseLine(const std::string& line) {
    const std::string text = trimmed(line);
    if (text.empty() || text[0] == '#') {
        return std::nullopt;
    }
    std::size_t pos = 0;
    // Each call moves pos past one word, so the number must be taken before the kind, and the
    // target is whatever remains. "COM7 pty /tmp/my port" gives 7, PseudoTerminal and "/tmp/my
    // port".
    auto nextWord = [&] {
        while (pos < text.size() && isBlank(text[pos])) {
            ++pos;
        }
        const std::size_t start = pos;
        while (pos < text.size() && !isBlank(text[pos])) {
            ++pos;
        }
        return text.substr(start, pos - start);
    };
    const auto number = comNumberFromName(nextWord());
    const auto kind = portTargetKindFrom(nextWord());
    const std::string target = trimmed(text.substr(pos));
    if (!number || !kind || target.empty()) {
        return std::nullopt;
    }
    return PortEntry{*number, *kind, target};
}

std::string PortDatabase::formatLine(const PortEntry& entry) {
    return "COM" + std::to_string(entry.number) + "\t" + toString(entry.kind) + "\t" + entry.target;
}

Error PortDatabase::load() {
    // Old lines go first, so a load that fails leaves an empty database and not the entries of an
    // earlier load; each early return rebuilds m_entries for the same reason.
    m_lines.clear();
    std::error_code ec;
    if (!std::filesystem::exists(m_path, ec)) {
        rebuildEntries();
        return {};
    }
    const auto read = ReadFileLimited(m_path, kMaxFileSize);
    if (!read.ok) {
        rebuildEntries();
        return Error{ErrorKind::Io, 0, m_path.string(),
                     "cannot read the port database: " + read.cause};
    }
    if (read.longer) {
        rebuildEntries();
        return Error{ErrorKind::InvalidArgument, 0, m_path.string(),
                     "the port database is larger than 1 MiB; it is not a port table"};
    }
    parse(std::string(read.bytes.begin(), read.bytes.end()));
    return {};
}

void PortDatabase::parse(const std::string& text) {
    m_lines.clear();
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        m_lines.push_back(Line{parseLine(line), line});
    }
    rebuildEntries();
}

// The lock held so far is dropped before the other one is taken over, and the source is set to -1
// so that just one object closes the descriptor.
PortDatabase::UpdateLock& PortDatabase::UpdateLock::operator=(UpdateLock&& other) noexcept {
    if (this != &other) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

PortDatabase::UpdateLock::~UpdateLock() {
    if (m_fd >= 0) {
        ::close(m_fd);  // releases the flock
    }
}

PortDatabase::UpdateLock PortDatabase::lockForUpdate() const {
    std::error_code ec;
    if (m_path.has_parent_path()) {
        std::filesystem::create_directories(m_path.parent_path(), ec);
    }
    // The lock sits on a file of its own because save replaces the database by a rename: a lock on
    // the database would stay with the old file, and the next updater would lock the new one
    // without waiting.
    const std::string lockPath = m_path.string() + ".lock";
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        return UpdateLock{};
    }
    // Blocks until the other holder lets go; a signal that interrupts the wait just starts it
    // again.
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd);
            return UpdateLock{};
        }
    }
    return UpdateLock{fd};
}

Error PortDatabase::save() const {
    std::error_code ec;
    if (m_path.has_parent_path()) {
        std::filesystem::create_directories(m_path.parent_path(), ec);
    }
    std::string out;
    // The header is added only when the first line is no comment. After a reload it is itself the
    // first line, so repeated saves do not stack up headers.
    const bool hasHeader = !m_lines.empty() && m_lines.front().raw.rfind("#", 0) == 0;
    if (!hasHeader) {
        out += "# COM port numbers: COM<number> <device|pty|peer> <target>\n";
    }
    for (const auto& line : m_lines) {
        // Readable lines are written anew with tabs between the fields, so blanks a user put there
        // are not kept.
        out += (line.entry ? formatLine(*line.entry) : line.raw) + '\n';
    }
    const auto written = ReplaceFileContents(m_path, out);
    if (!written.ok) {
        return Error{ErrorKind::Io, 0, m_path.string(),
                     "cannot write the port database: " + written.cause};
    }
    return {};
}

std::optional<PortEntry> PortDatabase::find(int number) const {
    for (const auto& entry : m_entries) {
        if (entry.number == number) {
            return entry;
        }
    }
    return std::nullopt;
}

std::optional<PortEntry> PortDatabase::findByTarget(const std::string& target) const {
    for (const auto& entry : m_entries) {
        if (entry.target == target) {
            return entry;
        }
    }
    return std::nullopt;
}

void PortDatabase::put(const PortEntry& entry) {
    // The first line with the number is changed, the same one rebuildEntries exposes, and it keeps
    // its place in the file. Changing a later duplicate would have no visible effect.
    for (auto& line : m_lines) {
        if (line.entry && line.entry->number == entry.number) {
            line.entry = entry;
            rebuildEntries();
            return;
        }
    }
    m_lines.push_back(Line{entry, formatLine(entry)});
    rebuildEntries();
}

bool PortDatabase::remove(int number) {
    const auto before = m_lines.size();
    // Drops all lines with this number, since a duplicate left behind would take the place of the
    // removed entry.
    std::erase_if(m_lines,
                  [&](const Line& line) { return line.entry && line.entry->number == number; });
    rebuildEntries();
    return m_lines.size() != before;
}

int PortDatabase::firstFreeNumber() const {
    for (int number = 1; number <= kHighestNumber; ++number) {
        if (!find(number)) {
            return number;
        }
    }
    return 0;
}

void PortDatabase::rebuildEntries() {
    m_entries.clear();
    for (const auto& line : m_lines) {
        // A number listed twice: the first line wins, as the reader sees it.
        if (line.entry && !find(line.entry->number)) {
            m_entries.push_back(*line.entry);
        }
    }
}

}  // namespace tsl::serial
