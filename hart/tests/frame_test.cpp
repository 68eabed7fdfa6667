/*
 * Pins down the bytes of master frames, the size limit for requests, the modem line changes made
 * before sending, and how a long address is derived from an identity reply.
 */
#include <gtest/gtest.h>

#include "hart/frame.h"
#include "serial/memory_pair.h"

namespace tsl::hart {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(Frame, MasterFramesAreByteExact) {
    // The last byte is the XOR of everything after the five preambles: 02 ^ 80 ^ 00 ^ 00 is 82.
    EXPECT_EQ(BuildShortFrame(0, 0, {}),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x80, 0x00, 0x00, 0x82}));
    EXPECT_EQ(BuildLongFrame({0xA6, 0x04, 0x01, 0x23, 0x45}, 1, {}),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x82, 0xA6, 0x04, 0x01, 0x23, 0x45, 0x01, 0x00,
                     0x46}));
    const Bytes data{0x12, 0x34};
    const Bytes withData = BuildShortFrame(2, 6, data);
    EXPECT_EQ(withData, (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x02, 0x82, 0x06, 0x02, 0x12, 0x34,
                               0x02 ^ 0x82 ^ 0x06 ^ 0x02 ^ 0x12 ^ 0x34}));
}

// Both limits come to a 52-byte frame: 10 bytes of overhead with 42 of data, or 14 with 38. One
// byte more gives an empty result.
TEST(Frame, RequestsBeyondTheTransmitBufferAreNotBuilt) {
    EXPECT_FALSE(BuildShortFrame(0, 1, Bytes(42)).empty());
    EXPECT_TRUE(BuildShortFrame(0, 1, Bytes(43)).empty());
    EXPECT_FALSE(BuildLongFrame({}, 1, Bytes(38)).empty());
    EXPECT_TRUE(BuildLongFrame({}, 1, Bytes(39)).empty());
}

TEST(Frame, SendRaisesRtsAndDropsDtrBeforeWriting) {
    auto [master, device] = serial::makeMemoryPair();
    ASSERT_TRUE(SendShortFrame(*master, 0, 0, {}));
    // Events are kept in order, so the indexes below also check that RTS changes before DTR.
    const auto events = device->takePeerEvents();
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, serial::LineEventKind::Rts);
    EXPECT_TRUE(events[0].on);
    EXPECT_EQ(events[1].kind, serial::LineEventKind::Dtr);
    EXPECT_FALSE(events[1].on);
    Bytes got(10);
    EXPECT_EQ(device->read(got).count, 10u);
    EXPECT_EQ(got.back(), 0x82);
}

TEST(Frame, LongAddressFromIdentity) {
    // Status bytes, then 254, manufacturer 0x26, device type 0x04, ..., id 01 23 45.
    const Bytes reply{0x00, 0x00, 0xFE, 0x26, 0x04, 5, 5, 1, 5, 8, 0, 0x01, 0x23, 0x45};
    LongAddress address{};
    ASSERT_TRUE(LongAddressFromIdentity(reply, 14, address));
    // The first byte is the manufacturer with the top bit set: 0x26 becomes 0xA6.
    EXPECT_EQ(address, (LongAddress{0xA6, 0x04, 0x01, 0x23, 0x45}));

    // Only the low six bits of the manufacturer survive.
    const Bytes highBits{0x00, 0x00, 0xFE, 0xDF, 0x04, 5, 5, 1, 5, 8, 0, 0x01, 0x23, 0x45};
    ASSERT_TRUE(LongAddressFromIdentity(highBits, 14, address));
    EXPECT_EQ(address[0], 0x80 | (0xDF & 0x3F));

    LongAddress untouched{1, 2, 3, 4, 5};
    // One byte short of the 14 needed: the call fails and leaves the output as it was.
    EXPECT_FALSE(LongAddressFromIdentity(reply, 13, untouched));
    EXPECT_EQ(untouched, (LongAddress{1, 2, 3, 4, 5}));
}

}  // namespace
}  // namespace tsl::hart
