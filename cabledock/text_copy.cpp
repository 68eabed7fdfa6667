#include "text_copy.h"

#include <algorithm>
#include <cstring>

namespace tsl_cabledock {

void CopyText(const std::string& text, char* out, std::size_t size) {
    if (out == nullptr || size == 0) {
        return;
    }
    std::size_t length = std::min(text.size(), size - 1);
    if (length < text.size()) {
        // A continuation byte at the cut means the character began before it.
        while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
            --length;
        }
    }
    std::memcpy(out, text.data(), length);
    out[length] = '\0';
}

}  // namespace tsl_cabledock
