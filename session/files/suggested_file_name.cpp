/*
 * Builds a file name from a tag, a day and an extension, and tells a real name from a pattern. The
 * tag is trimmed first, then cleaned byte by byte.
 */
#include "session/files/suggested_file_name.h"

namespace tsl::session {

std::string SuggestedFileName(std::string_view tag, std::string_view day,
                              std::string_view extension) {
    // Trailing NULs go here, or the loop below would turn each into "_".
    while (!tag.empty() && (tag.back() == ' ' || tag.back() == '\0')) {
        tag.remove_suffix(1);
    }
    while (!tag.empty() && tag.front() == ' ') {
        tag.remove_prefix(1);
    }
    std::string name;
    for (const char c : tag) {
        // Where char is signed, UTF-8 bytes would be negative and count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        const bool unsafe = byte < 0x20 || byte == 0x7F ||
                            std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos;
        name += unsafe ? '_' : c;
    }
    if (name.empty()) {
        name = "QTX";
    }
    if (name.front() == '.') {
        name.front() = '_';  // not a hidden file
    }
    name += "_";
    name += day;
    if (!extension.empty()) {
        name += ".";
        name += extension;
    }
    return name;
}

bool IsFileNamePattern(std::string_view fileName) {
    return fileName.empty() || fileName.find('*') != std::string_view::npos;
}

}  // namespace tsl::session
