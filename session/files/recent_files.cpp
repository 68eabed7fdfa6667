/*
 * Keeps a most-recent-first list of paths and builds the menu text for an entry. The list
 * functions take the list by value and return the changed copy, so the caller has to store the
 * result. Adding goes through removing, which keeps a path from being listed twice.
 */
#include "session/files/recent_files.h"

#include <algorithm>
#include <filesystem>

namespace tsl::session {

std::vector<std::string> AddRecentFile(std::vector<std::string> list, const std::string& path) {
    if (path.empty()) {
        return list;
    }
    // Paths are compared as exact strings, so two spellings of one file stay two entries.
    list = RemoveRecentFile(std::move(list), path);
    list.insert(list.begin(), path);
    if (list.size() > kRecentFileCount) {
        list.resize(kRecentFileCount);
    }
    return list;
}

std::vector<std::string> RemoveRecentFile(std::vector<std::string> list, const std::string& path) {
    list.erase(std::remove(list.begin(), list.end(), path), list.end());
    // Empty entries go too, whichever path was asked for.
    list.erase(std::remove(list.begin(), list.end(), std::string()), list.end());
    return list;
}

std::string RecentFileCaption(std::size_t index, const std::string& path) {
    const std::filesystem::path file(path);
    std::string folder = file.parent_path().string();
    constexpr std::size_t kLongest = 40;
    if (folder.size() > kLongest) {
        // Cut between characters, never inside one.
        const auto continuation = [&](std::size_t i) {
            return (static_cast<unsigned char>(folder[i]) & 0xC0) == 0x80;
        };
        std::size_t head = 18;
        while (head > 0 && continuation(head)) {
            --head;
        }
        // With 60 ASCII bytes, head is 18 and tail 42, so 18 bytes stay on each side. Inside a
        // multi-byte character head moves back and tail forward, so the kept parts only get
        // shorter.
        std::size_t tail = folder.size() - 18;
        while (tail < folder.size() && continuation(tail)) {
            ++tail;
        }
        folder = folder.substr(0, head) + "…" + folder.substr(tail);
    }
    std::string name = file.filename().string();
    // A & in a name is shown, not taken for a mnemonic.
    std::string shown;
    for (char c : name) {
        shown += c == '&' ? std::string("&&") : std::string(1, c);
    }
    std::string caption = "&" + std::to_string(index + 1) + " " + shown;
    if (!folder.empty()) {
        caption += "  (" + folder + ")";
    }
    return caption;
}

}  // namespace tsl::session
