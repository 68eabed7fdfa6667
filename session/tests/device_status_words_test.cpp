/*
 * Checks how status bytes turn into an NE 107 class and into sentences for the user. The first
 * test covers the extended device status, the second a whole reply whose length may vary.
 */
#include <gtest/gtest.h>

#include "session/devices/device_status_words.h"

namespace tsl::session {
namespace {

// NE 107 over the extended device status: the most severe bit set decides.
TEST(Ne107Mapping, TheMostSevereBitDecidesTheClass) {
    // The order of severity is failure, function check, out of specification, maintenance. So
    // 0x29, made of 0x20, 0x08 and 0x01, is a failure, and 0x31 is a function check.
    const std::vector<std::pair<std::uint8_t, Ne107>> cases{
        {0x00, Ne107::Good},          {0x01, Ne107::MaintenanceRequired},
        {0x02, Ne107::OutOfSpec},     {0x04, Ne107::Failure},
        {0x08, Ne107::Failure},       {0x10, Ne107::OutOfSpec},
        {0x20, Ne107::FunctionCheck}, {0x21, Ne107::FunctionCheck},
        {0x31, Ne107::FunctionCheck}, {0x29, Ne107::Failure},
        {0x11, Ne107::OutOfSpec},     {0xC0, Ne107::Good},  // reserved bits say nothing
    };
    for (const auto& [bits, expected] : cases) {
        EXPECT_EQ(Ne107Class(bits), expected) << "bits " << int(bits);
    }
    EXPECT_STREQ(Ne107Name(Ne107::FunctionCheck), "function check");
    EXPECT_EQ(Ne107Colour(Ne107::Failure).red, 204);
    EXPECT_EQ(ExtendedStatusSentences(0x09),
              (std::vector<std::string>{
                  "Maintenance required: the device works but needs maintenance.",
                  "Failure: measured or control values are invalid through a fault of the "
                  "device."}));
}

TEST(StandardizedStatus, EachBitSetIsASentenceAndAShortReplySaysNothingMore) {
    // The bytes are set in the order 8, 11, 9, but the sentences follow the byte index.
    std::vector<std::uint8_t> reply(25, 0);
    reply[8] = 0x81;   // simulation, configuration locked
    reply[11] = 0x02;  // duplicate master
    reply[9] = 0x80;   // reserved
    EXPECT_EQ(StandardizedStatusSentences(reply),
              (std::vector<std::string>{
                  "A device variable is simulated.", "The device configuration is locked.",
                  "Standardized status 1, bit 7 (reserved).", "A duplicate master was detected."}));
    // Nine bytes end with index 8, so its two sentences remain and the later bytes are not read.
    reply.resize(9);
    EXPECT_EQ(StandardizedStatusSentences(reply).size(), 2u);
    EXPECT_TRUE(StandardizedStatusSentences({}).empty());
}

}  // namespace
}  // namespace tsl::session
