/*
 * Turns text into NUL-padded fields and packs or unpacks them, with FixedText settling the length
 * before PackAscii sees the text.
 */
#include "hart/text_field.h"

#include "hart/packed_ascii.h"

namespace tsl::hart {

std::string FixedText(const std::string& text, std::size_t length) {
    std::string field(length, '\0');
    // Both counts stop at length, so the size stays fixed: six characters put into 8 leave two
    // NULs, and ten lose their last two.
    field.replace(0, std::min(length, text.size()), text, 0, length);
    return field;
}

std::vector<std::uint8_t> PackField(const std::string& field, std::size_t length) {
    std::vector<std::uint8_t> packed;
    PackAscii(FixedText(field, length), packed);
    return packed;
}

bool UnpackField(const std::vector<std::uint8_t>& data, std::size_t offset,
                 std::size_t packedLength, std::string& field) {
    // Testing offset first keeps the unsigned subtraction from wrapping; on failure field is left
    // untouched.
    if (offset > data.size() || data.size() - offset < packedLength) {
        return false;
    }
    const std::vector<std::uint8_t> bytes(
        data.begin() + static_cast<std::ptrdiff_t>(offset),
        data.begin() + static_cast<std::ptrdiff_t>(offset + packedLength));
    UnpackAscii(bytes, field);
    return true;
}

}  // namespace tsl::hart
