/*
 * Feeds hand-written HART byte streams to the master frame parser one byte at a time and checks
 * which frames come out and what they hold. The streams cover short and long addresses, request
 * data, and input that must yield no frame. A parser keeps its state between bytes, so some tests
 * reuse one to show that it recovers after a frame, while the table of cases starts a new one for
 * each entry.
 */
#include <gtest/gtest.h>

#include "sim/master_frame_parser.h"

namespace tsl::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Collects a frame whenever a byte completes one. Parser state outlives the call, so a stream may
// be split over several calls.
std::vector<MasterFrame> feedAll(MasterFrameParser& parser, const Bytes& bytes) {
    std::vector<MasterFrame> frames;
    for (auto b : bytes) {
        if (auto frame = parser.feed(b)) {
            frames.push_back(*frame);
        }
    }
    return frames;
}

// Frames written out by hand, so the parser is not checked against a builder
// that might share its mistakes.
const Bytes kCommandZero{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00, 0x82};
// The checksum is the XOR of the bytes from the delimiter 0x82 up to the data count, which gives
// 0x46 here.
const Bytes kCommandOne{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0xA6,
                        0x04, 0x01, 0x23, 0x45, 0x01, 0x00, 0x46};

TEST(MasterFrameParser, TakesShortAndLongFrames) {
    MasterFrameParser parser;
    auto frames = feedAll(parser, kCommandZero);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_FALSE(frames[0].longFrame);
    EXPECT_EQ(frames[0].address[0], 0x80);
    EXPECT_EQ(frames[0].command, 0);
    EXPECT_EQ(frames[0].raw, kCommandZero);

    // Goes through the same parser on purpose: nothing of the short frame may leak into the long
    // one.
    frames = feedAll(parser, kCommandOne);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(frames[0].longFrame);
    EXPECT_EQ(frames[0].address, (std::array<std::uint8_t, 5>{0xA6, 0x04, 0x01, 0x23, 0x45}));
    EXPECT_EQ(frames[0].command, 1);
    EXPECT_TRUE(frames[0].data.empty());
}

TEST(MasterFrameParser, DropsWhatARealReceiverDrops) {
    struct Case {
        const char* name;
        Bytes bytes;
        std::size_t frames;
    };
    Bytes badChecksum = kCommandOne;
    // Flips one bit, 0x46 to 0x47, so the checksum is the sole difference from a good frame.
    badChecksum.back() ^= 1;
    Bytes fourPreambles(kCommandZero.begin() + 1, kCommandZero.end());
    // The checksum is right, 0x06 ^ 0x80 ^ 0x02 = 0x84, so the frame can fall only to its
    // delimiter, 0x06.
    Bytes slaveFrame{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x06, 0x80, 0x00, 0x02, 0x00, 0x00, 0x84};
    Bytes noiseFirst{0x13, 0x37};
    noiseFirst.insert(noiseFirst.end(), kCommandZero.begin(), kCommandZero.end());
    Bytes twoInARow = kCommandZero;
    twoInARow.insert(twoInARow.end(), kCommandOne.begin(), kCommandOne.end());
    const Case cases[] = {
        {"bad checksum", badChecksum, 0},
        {"four preambles", fourPreambles, 0},
        {"a slave's frame", slaveFrame, 0},
        {"noise before the frame", noiseFirst, 1},
        {"two frames back to back", twoInARow, 2},
        {"bad frame then a good one",
         [&] {
             Bytes b = badChecksum;
             b.insert(b.end(), kCommandZero.begin(), kCommandZero.end());
             return b;
         }(),
         1},
    };
    for (const auto& c : cases) {
        MasterFrameParser parser;
        EXPECT_EQ(feedAll(parser, c.bytes).size(), c.frames) << c.name;
    }
}

TEST(MasterFrameParser, ReadsTheRequestData) {
    // Command 35, units 32, upper 100.0, lower 0.0.
    Bytes frame{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0xA6, 0x04, 0x01, 0x23, 0x45,
                35,   9,    0x20, 0x42, 0xC8, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00};
    std::uint8_t parity = 0;
    // Starts at 5 because preambles are not part of the checksum, which comes to 0xC7 for these
    // bytes.
    for (std::size_t i = 5; i < frame.size(); ++i) {
        parity ^= frame[i];
    }
    frame.push_back(parity);
    MasterFrameParser parser;
    const auto frames = feedAll(parser, frame);
    ASSERT_EQ(frames.size(), 1u);
    // Nine bytes are one unit code and two big-endian floats; 0x42C80000 is 100.0.
    EXPECT_EQ(frames[0].data, (Bytes{0x20, 0x42, 0xC8, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
}  // namespace tsl::sim
