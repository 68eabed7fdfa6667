#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The batch's journal: JSON Lines, one entry per step per device, each
// appended and synced before the next step, so a batch killed at any point
// can go on where it stopped.
namespace tsl::session {

class BatchJournal {
  public:
    // Opens (or creates) the journal of the plan with this fingerprint and
    // reads what it holds. A line torn by a kill is cut off; a journal of
    // another plan or damaged in the middle is refused (`why`).
    bool open(const std::filesystem::path& path, const std::string& fingerprint, std::string& why);
    // Appends one entry ({"row":..,"step":..} plus fields) and syncs it; false
    // with `why` when it did not reach the disk.
    bool append(int row, const std::string& step, nlohmann::ordered_json fields, std::string& why);

    // The row's entries, oldest first (none: the row has not begun).
    std::vector<nlohmann::ordered_json> entries(int row) const;
    // The row's last step, or empty.
    std::string lastStep(int row) const;
    // The result of a finished row (its "done" entry).
    std::optional<nlohmann::ordered_json> result(int row) const;

    BatchJournal() = default;
    ~BatchJournal();
    BatchJournal(const BatchJournal&) = delete;
    BatchJournal& operator=(const BatchJournal&) = delete;

  private:
    std::filesystem::path m_path;
    int m_fd = -1;
    std::map<int, std::vector<nlohmann::ordered_json>> m_rows;
};

}  // namespace tsl::session
