#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tsl::session {

// The File menu's last files, most recent first.
inline constexpr std::size_t kRecentFileCount = 4;

// The list with the path first, once, and no more than kRecentFileCount.
std::vector<std::string> AddRecentFile(std::vector<std::string> list, const std::string& path);
std::vector<std::string> RemoveRecentFile(std::vector<std::string> list, const std::string& path);
// "&1 plant.qtx  (/home/tech/configs)": the number is the menu's mnemonic; a
// long folder is shortened in its middle.
std::string RecentFileCaption(std::size_t index, const std::string& path);

}  // namespace tsl::session
