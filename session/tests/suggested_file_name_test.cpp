/*
 * Checks that a tag, a day and an extension become a usable file name, and which texts count as a
 * name pattern.
 */
#include <gtest/gtest.h>

#include "session/files/suggested_file_name.h"

namespace tsl::session {
namespace {

TEST(SuggestedFileName, TagAndDayMakeANameEveryDesktopTakes) {
    struct Case {
        const char* tag;
        const char* extension;
        const char* name;
    };
    // In "A/B:C*?" the four forbidden characters each become an underscore, and the one joining
    // the day makes three in a row. Blank tags fall back to QTX, and without an extension the dot
    // goes too.
    const Case cases[] = {
        {"PT-101  ", "csv", "PT-101_2026-12-18.csv"},
        {"", "pdf", "QTX_2026-12-18.pdf"},
        {"        ", "png", "QTX_2026-12-18.png"},
        {"A/B:C*?", "pcapng", "A_B_C___2026-12-18.pcapng"},
        {"..", "csv", "_._2026-12-18.csv"},
        {"FT\t1", "", "FT_1_2026-12-18"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SuggestedFileName(c.tag, "2026-12-18", c.extension), c.name) << c.tag;
    }
    EXPECT_TRUE(IsFileNamePattern("*.csv"));
    EXPECT_TRUE(IsFileNamePattern(""));
    EXPECT_FALSE(IsFileNamePattern("plant.qtx"));
}

}  // namespace
}  // namespace tsl::session
