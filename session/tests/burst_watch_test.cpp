/*
 * Feeds sequences of HART frames with made-up arrival times to a BurstWatch and compares the
 * notices it returns with those expected. The times are plain milliseconds, so nothing waits.
 * Which frame brings the notice is not checked, only its text and that it comes once.
 */
#include "session/devices/burst_watch.h"

#include <gtest/gtest.h>

namespace tsl::session {
namespace {

using std::chrono::milliseconds;
using Frame = std::vector<std::uint8_t>;

// With their checksums: a damaged frame is not a burst frame.
Frame withChecksum(Frame frame) {
    // Leading 0xFF preambles stay out of the checksum, which is the XOR from the first other byte
    // to the end. The frame must have such a byte, or the loop has no end. For kBurstShort,
    // 01^80^09^02^00^00 gives 8A.
    std::size_t start = 0;
    while (frame[start] == 0xFF) {
        ++start;
    }
    std::uint8_t parity = 0;
    for (std::size_t i = start; i < frame.size(); ++i) {
        parity ^= frame[i];
    }
    frame.push_back(parity);
    return frame;
}

const Frame kBurstLong = withChecksum({0x81, 0xA6, 0x04, 0x01, 0x23, 0x45, 0x03, 0x02, 0x00, 0x00});
const Frame kBurstShort = withChecksum({0xFF, 0xFF, 0x01, 0x80, 0x09, 0x02, 0x00, 0x00});
// The bytes of kBurstShort with one preamble and 77 where the checksum 8A belongs.
const Frame kDamaged{0xFF, 0x01, 0x80, 0x09, 0x02, 0x00, 0x00, 0x77};
const Frame kReply{0xFF, 0x86, 0xA6, 0x04, 0x01, 0x23, 0x45, 0x01, 0x02, 0x00, 0x00, 0x00};
const Frame kRequest{0x82, 0xA6, 0x04, 0x01, 0x23, 0x45, 0x01, 0x00, 0x00};

TEST(BurstWatch, TellsOnceThatTheDeviceBursts) {
    struct Heard {
        Frame frame;
        int atMs;
    };
    struct Case {
        const char* name;
        std::vector<Heard> frames;
        std::vector<std::string> told;
    };
    const std::string every = "The device is in burst mode: command 3 about every 0.3 s.";
    // Bursts at 0, 330 and 660 ms are 330 ms apart, told as 0.3 s. The 2 ms between frames read
    // together must not count as the period; the next gap, 332 - 2 = 330, does. A single burst
    // frame gives no period, so its notice names the command alone.
    const Case cases[] = {
        {"no burst", {{kRequest, 0}, {kReply, 100}, {kRequest, 1500}, {kReply, 1600}}, {}},
        {"damaged frames that look like bursts",
         {{kDamaged, 0}, {kDamaged, 300}, {kReply, 1500}},
         {}},
        {"bursting three times a second",
         {{kBurstLong, 0}, {kRequest, 50}, {kReply, 150}, {kBurstLong, 330}, {kBurstLong, 660}},
         {every}},
        {"a short burst frame after preambles",
         {{kBurstShort, 0}, {kBurstShort, 500}},
         {"The device is in burst mode: command 9 about every 0.5 s."}},
        {"two read at once from the port's buffer, then the next one",
         {{kBurstLong, 0}, {kBurstLong, 2}, {kBurstLong, 332}},
         {every}},
        {"one burst frame, then a second of other frames",
         {{kBurstLong, 0}, {kRequest, 400}, {kReply, 999}, {kRequest, 1000}, {kReply, 1100}},
         {"The device is in burst mode: command 3."}},
    };
    for (const auto& c : cases) {
        // A new watch for each case, since a notice already given would silence the next case.
        BurstWatch watch;
        std::vector<std::string> told;
        for (const auto& heard : c.frames) {
            if (auto notice = watch.Heard(
                    heard.frame, BurstWatch::Clock::time_point{} + milliseconds{heard.atMs})) {
                told.push_back(*notice);
            }
        }
        EXPECT_EQ(told, c.told) << c.name;
    }
}

}  // namespace
}  // namespace tsl::session
