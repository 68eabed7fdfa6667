/*
 * Checks that link texts parse and write back as expected, and that a missing serial device shows
 * up when the port is opened, not when its text is parsed.
 */
#include <gtest/gtest.h>

#include "link/link_factory.h"

namespace tsl::links {
namespace {

TEST(LinkFactory, DescriptionsReadAndWriteBack) {
    using Kind = LinkDescription::Kind;
    // Refused texts give only the first two fields; the defaults of the others are never compared,
    // as the loop skips those rows.
    struct Case {
        const char* text;
        bool valid;
        Kind kind = Kind::Com;
        int port = 0;
        const char* path = "";
        const char* written = "";  // as LinkText gives it back
    };
    const Case cases[] = {
        {"com:7", true, Kind::Com, 7, "", "com:7"},
        {"com:", true, Kind::Com, 0, "", "com:"},
        {"com:255", true, Kind::Com, 255, "", "com:255"},
        {"com:256", false},
        {"com:-1", false},
        {"com:7x", false},
        {"serial:/dev/ttyUSB0", true, Kind::Serial, 0, "/dev/ttyUSB0", "serial:/dev/ttyUSB0"},
        {"serial:", false},
        {"sim:", true, Kind::Sim, 0, kBuiltInSimulator, "sim:"},
        {"sim:bench", true, Kind::Sim, 0, "bench", "sim:bench"},
        {"hartip://plant-gw", true, Kind::HartIp, 0, "", "hartip://plant-gw:5094"},
        {"hartip+tcp://[::1]:20004", true, Kind::HartIp, 0, "", "hartip+tcp://[::1]:20004"},
        {"hartip://", false},
        {"hartip:host", false},
        {"hartip://host:0", false},
        {"/dev/ttyUSB0", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto link = ParseLink(c.text);
        // ASSERT ends the test here on a mismatch, so link is not dereferenced below while empty.
        ASSERT_EQ(link.has_value(), c.valid);
        if (!c.valid) {
            continue;
        }
        EXPECT_EQ(link->kind, c.kind);
        EXPECT_EQ(link->port, c.port);
        EXPECT_EQ(link->path, c.path);
        EXPECT_EQ(LinkText(*link), c.written);
    }
}

TEST(LinkFactory, AMissingDeviceFailsToOpenWithItsCause) {
    const auto link = ParseLink("serial:/dev/qtx-no-such-device");
    ASSERT_TRUE(link);
    // A serial opener takes its path from the description, so the name passed in has no effect.
    auto opened = OpenerFor(*link)("ignored");
    EXPECT_FALSE(opened.ok());
    EXPECT_EQ(opened.error.kind, serial::ErrorKind::Missing);
    // MakeLink still returns a link for the missing device; its port is just not open.
    const auto made = MakeLink(*link, {});
    EXPECT_FALSE(made->IsPortOpen());
}

}  // namespace
}  // namespace tsl::links
