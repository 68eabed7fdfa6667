#pragma once

#include <cstddef>
#include <string>

namespace tsl_cabledock {

// Copies text into a caller's buffer of size bytes, always terminated; text
// that does not fit is cut at a UTF-8 character boundary so it stays valid.
void CopyText(const std::string& text, char* out, std::size_t size);

}  // namespace tsl_cabledock
