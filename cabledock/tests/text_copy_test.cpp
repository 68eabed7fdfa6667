#include "text_copy.h"

#include <gtest/gtest.h>

#include <cstring>

namespace tsl_cabledock {
namespace {

TEST(CopyText, FitsOrIsCutWithoutSplittingACharacter) {
    struct Case {
        std::string text;
        std::size_t size;
        std::string expected;
    };
    const Case cases[] = {
        {"COM3", 16, "COM3"},
        {"COM3", 5, "COM3"},                 // exactly fits with its terminator
        {"COM3", 4, "COM"},                  // cut
        {"Ger\xC3\xA4t", 6, "Ger\xC3\xA4"},  // "Gerä" fits whole
        {"Ger\xC3\xA4t", 5, "Ger"},          // the cut falls inside "ä": dropped whole
        {"\xE2\x82\xAC\xE2\x82\xAC", 6, "\xE2\x82\xAC"},  // three-byte "€" kept or dropped whole
        {"abc", 1, ""},
    };
    for (const auto& c : cases) {
        char buffer[32];
        std::memset(buffer, 'x', sizeof buffer);
        CopyText(c.text, buffer, c.size);
        EXPECT_EQ(std::string(buffer), c.expected) << c.text << " into " << c.size;
        EXPECT_EQ(buffer[c.size], 'x') << "wrote past the buffer";
    }
}

}  // namespace
}  // namespace tsl_cabledock
