#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace tsl::serial {

struct FileWriteResult {
    bool ok = false;
    std::string cause;  // what the operating system said, when not ok
};

// Puts bytes at path so that a reader sees either the old file or the whole
// new one: a temporary file in the same folder, flushed to the disk, renamed
// over the target, then the folder flushed. A symbolic link is followed and
// its target replaced (the link stays); an existing file keeps its mode, a new
// one gets the mode the umask allows. Anything that is not a regular file (a
// device, a pipe) is written directly, never replaced by a file.
FileWriteResult ReplaceFileContents(const std::filesystem::path& path,
                                    std::span<const std::uint8_t> bytes);
FileWriteResult ReplaceFileContents(const std::filesystem::path& path, const std::string& text);

struct FileReadResult {
    bool ok = false;
    std::string cause;
    std::vector<std::uint8_t> bytes;  // at most limit bytes
    bool longer = false;              // the file holds more than limit bytes
};

// Reads at most limit bytes, so a huge file or an endless device costs no
// more than that.
FileReadResult ReadFileLimited(const std::filesystem::path& path, std::size_t limit);

}  // namespace tsl::serial
