/*
 * Keeps a batch's progress twice: as JSON lines on disk and as a map of entries per row in memory.
 * Opening replays the file into the map, checks that its head line carries the caller's
 * fingerprint, and then leaves the descriptor at the end of the file. Each append writes and syncs
 * its line before the entry joins the map. The lookups read the map alone, so they answer for
 * earlier runs and this one alike and leave out an entry whose write failed.
 */
#include "session/plans/batch_journal.h"

#include "record/record_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace tsl::session {

BatchJournal::~BatchJournal() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool BatchJournal::open(const std::filesystem::path& path, const std::string& fingerprint,
                        std::string& why) {
    m_path = path;
    m_rows.clear();
    std::error_code ec;
    if (std::filesystem::exists(path, ec) && !std::filesystem::is_regular_file(path, ec)) {
        why = "the journal " + path.string() + " is not a file";
        return false;
    }
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        if (in) {
            std::ostringstream all;
            all << in.rdbuf();
            text = all.str();
        }
    }
    // A kill during an append leaves a line without its end: that step did not happen.
    const auto kept = text.empty() || text.back() == '\n' ? text.size() : text.rfind('\n') + 1;
    // With no newline at all, rfind gives npos and npos + 1 wraps to 0, so a file holding just a
    // torn head line is emptied and gets a new head below.
    const bool torn = kept != text.size();
    text.resize(kept);
    std::istringstream lines(text);
    int number = 0;
    bool headed = false;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        // With exceptions turned off, bad JSON comes back as a discarded value, which the next
        // line refuses.
        const auto entry = nlohmann::ordered_json::parse(line, nullptr, false);
        if (entry.is_discarded() || !entry.is_object()) {
            why = "the journal " + path.string() + " is damaged at line " + std::to_string(number);
            return false;
        }
        if (!headed) {
            if (entry.value("kind", "") != "batchJournal") {
                why = path.string() + " is not a batch journal";
                return false;
            }
            if (entry.value("plan", "") != fingerprint) {
                why = "the journal " + path.string() +
                      " belongs to another plan or template; give a new journal";
                return false;
            }
            headed = true;
            continue;
        }
        // An entry without a whole-number row is passed over, not refused.
        if (entry.contains("row") && entry["row"].is_number_integer()) {
            m_rows[entry["row"].get<int>()].push_back(entry);
        }
    }
    // Opened for writing only after the checks above, and without O_TRUNC, so a refused journal
    // stays as it was.
    m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    // The cut comes before the seek, so that new entries start right after the last whole line.
    // The seek is needed because a fresh descriptor starts at offset 0.
    if (m_fd < 0 || (torn && ::ftruncate(m_fd, static_cast<off_t>(text.size())) != 0) ||
        ::lseek(m_fd, 0, SEEK_END) < 0) {
        why = "cannot write the journal " + path.string() + ": " + std::strerror(errno);
        if (m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
        return false;
    }
    // Reached without a head when the file is new, empty or cut back to nothing.
    if (!headed) {
        nlohmann::ordered_json head{{"schema", 1}, {"kind", "batchJournal"}, {"plan", fingerprint}};
        if (!record::WriteAll(m_fd, head.dump() + "\n") || ::fsync(m_fd) != 0) {
            why = "cannot write the journal " + path.string() + ": " + std::strerror(errno);
            return false;
        }
    }
    return true;
}

bool BatchJournal::append(int row, const std::string& step, nlohmann::ordered_json fields,
                          std::string& why) {
    nlohmann::ordered_json entry{{"row", row}, {"step", step}};
    for (auto& [key, value] : fields.items()) {
        entry[key] = value;
    }
    // With no journal open, the entry is kept in memory only and the call succeeds.
    if (m_fd >= 0) {
        // Taken before the write, as the length to cut back to if it fails halfway.
        const auto end = ::lseek(m_fd, 0, SEEK_END);
        if (!record::WriteAll(m_fd, entry.dump() + "\n") || ::fsync(m_fd) != 0) {
            why = "cannot write the journal " + m_path.string() + ": " + std::strerror(errno);
            // Half an entry is no entry: the next open would cut it anyway.
            if (end >= 0 && ::ftruncate(m_fd, end) != 0) {
                why += " (and its last line is torn)";
            }
            return false;
        }
    }
    m_rows[row].push_back(std::move(entry));
    return true;
}

std::vector<nlohmann::ordered_json> BatchJournal::entries(int row) const {
    const auto it = m_rows.find(row);
    return it == m_rows.end() ? std::vector<nlohmann::ordered_json>{} : it->second;
}

std::string BatchJournal::lastStep(int row) const {
    const auto it = m_rows.find(row);
    return it == m_rows.end() || it->second.empty() ? std::string()
                                                    : it->second.back().value("step", "");
}

std::optional<nlohmann::ordered_json> BatchJournal::result(int row) const {
    const auto it = m_rows.find(row);
    if (it == m_rows.end()) {
        return std::nullopt;
    }
    for (const auto& entry : it->second) {
        // The oldest "done" entry that carries a result wins.
        if (entry.value("step", "") == "done" && entry.contains("result")) {
            return entry["result"];
        }
    }
    return std::nullopt;
}

}  // namespace tsl::session
