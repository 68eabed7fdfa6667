#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "serial/error.h"

namespace tsl::serial {

// The per-user table that gives serial ports their COM numbers, the Linux
// stand-in for the Windows COM port database.
//
// File format: UTF-8 text, one entry per line,
//     COM<number> <kind> <target>
// separated by blanks or tabs; the target is the rest of the line, so it may
// hold blanks. <number> is 1 to 255. <kind> is one of
//     device   a serial device; the target is a stable path
//              (/dev/serial/by-id/... where it exists, else the device node)
//     pty      a pseudo-terminal path, e.g. the one qtx-sim prints
//     peer     the name of an in-process peer (see peer_registry.h)
// Lines starting with '#' and blank lines are comments. Lines that cannot be
// read are kept as they are when the file is rewritten.
enum class PortTargetKind { Device, PseudoTerminal, Peer };

const char* toString(PortTargetKind kind);
std::optional<PortTargetKind> portTargetKindFrom(const std::string& word);

struct PortEntry {
    int number = 0;
    PortTargetKind kind = PortTargetKind::Device;
    std::string target;

    bool operator==(const PortEntry&) const = default;
};

class PortDatabase {
  public:
    static constexpr int kHighestNumber = 255;

    // $QTX_PORT_DATABASE when set, else $XDG_CONFIG_HOME/Tessaline/comports,
    // else ~/.config/Tessaline/comports.
    static std::filesystem::path defaultPath();

    explicit PortDatabase(std::filesystem::path path);

    // A missing file is an empty database, not an error. A file larger than
    // kMaxFileSize is refused: no port table is that long.
    Error load();
    // Writes a temporary file beside the database and renames it over the old
    // one, so a crash never leaves half a database.
    Error save() const;
    // Takes the entries from a file's text, as load does.
    void parse(const std::string& text);

    // Held from a load to the save that follows it, so that two programs
    // updating the database at once do not lose each other's entries. The
    // lock is a file beside the database; the system drops it with the process.
    class UpdateLock {
      public:
        UpdateLock() = default;
        explicit UpdateLock(int fd) : m_fd(fd) {}
        UpdateLock(UpdateLock&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
        UpdateLock& operator=(UpdateLock&& other) noexcept;
        UpdateLock(const UpdateLock&) = delete;
        UpdateLock& operator=(const UpdateLock&) = delete;
        ~UpdateLock();
        bool held() const { return m_fd >= 0; }

      private:
        int m_fd = -1;
    };
    // Waits for other updaters; an unheld lock when the lock file cannot be
    // made (a read-only folder), in which case a save would fail anyway.
    UpdateLock lockForUpdate() const;

    static constexpr std::size_t kMaxFileSize = 1024 * 1024;

    const std::filesystem::path& path() const { return m_path; }
    const std::vector<PortEntry>& entries() const { return m_entries; }
    std::optional<PortEntry> find(int number) const;
    std::optional<PortEntry> findByTarget(const std::string& target) const;

    // Adds the entry or replaces the one with the same number.
    void put(const PortEntry& entry);
    bool remove(int number);
    // The lowest number that no entry uses, 0 when all are taken.
    int firstFreeNumber() const;

    static std::optional<PortEntry> parseLine(const std::string& line);
    static std::string formatLine(const PortEntry& entry);

  private:
    struct Line {
        std::optional<PortEntry> entry;
        std::string raw;  // kept verbatim for comments and unreadable lines
    };

    std::filesystem::path m_path;
    std::vector<Line> m_lines;
    std::vector<PortEntry> m_entries;

    void rebuildEntries();
};

// "COM7" → 7; anything else → nullopt. Accepts the "\\.\COM7" device form too.
std::optional<int> comNumberFromName(const std::string& name);

}  // namespace tsl::serial
