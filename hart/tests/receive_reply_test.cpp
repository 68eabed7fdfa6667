/*
 * Checks how ReceiveReply turns raw line bytes into an outcome, a parsed frame and a filled reply
 * area. Small builders make good frames or damage them in one place, and receive() queues the
 * bytes on the device end of an in-memory port pair before reading from the master end, so no
 * second thread is needed. The area is prefilled with a marker, which shows what was written and
 * what was not. The last test leaves the line out and looks at the capture packets built from the
 * same frames.
 */
#include <gtest/gtest.h>

#include "hart/frame.h"
#include "hart/pcapng_writer.h"
#include "scripted_slave.h"
#include "serial/memory_pair.h"

namespace tsl::hart {
namespace {

using testing::ackFrame;
using testing::Frame;

const Frame kLongAddress{0xA6, 0x04, 0x01, 0x23, 0x45};

// Breaks one field of a good frame and repairs nothing else.
Frame withByte(Frame frame, std::size_t index, std::uint8_t value) {
    // at() throws on an index outside the frame, so a wrong index in a test row fails loudly and
    // does not write past the end.
    frame.at(index) = value;
    return frame;
}

Frame withoutLast(Frame frame, std::size_t count = 1) {
    // count must not exceed the frame's size, because the subtraction is unsigned and would wrap.
    frame.resize(frame.size() - count);
    return frame;
}

Frame concat(Frame a, const Frame& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A frame with a given byte count and a correct checksum, whatever its data.
Frame rawReply(std::uint8_t byteCount, std::size_t dataBytes) {
    // Five preambles, a short acknowledge delimiter, polling address 0 with the master bit,
    // command 1. The first two of the data bytes appended next stand where a reply has its status
    // bytes.
    Frame frame{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x06, 0x80, 0x01, byteCount};
    for (std::size_t i = 0; i < dataBytes; ++i) {
        frame.push_back(static_cast<std::uint8_t>(i));
    }
    std::uint8_t checksum = 0;
    // The checksum is the XOR from the delimiter at index 5 onwards, preambles left out. For
    // rawReply(0, 0) it is 06 ^ 80 ^ 01 ^ 00 = 87.
    for (std::size_t i = 5; i < frame.size(); ++i) {
        checksum ^= frame[i];
    }
    frame.push_back(checksum);
    return frame;
}

struct ReceiveResult {
    ReceiveOutcome outcome;
    ReplyFrame frame;
    Frame area;
};

ReceiveResult receive(const Frame& incoming, std::size_t areaSize = kCommandReplyArea) {
    auto [master, device] = serial::makeMemoryPair();
    const Timing timing = Timing::fast();
    // ReceiveReply is handed a bare port, so the timeouts that end a silent read have to be set
    // here, before the call.
    master->setReadTimeouts({timing.readTimeoutPerByte, milliseconds{0}});
    device->write(incoming);
    // 0xEE marks area bytes that ReceiveReply has not written.
    ReceiveResult result{ReceiveOutcome::Ok, {}, Frame(areaSize, 0xEE)};
    result.outcome = ReceiveReply(*master, timing, result.area, result.frame);
    return result;
}

TEST(ReceiveReply, AcceptsShortAndLongAcknowledgeFrames) {
    const auto shortReply = receive(ackFrame({0x80}, 0, 0x00, 0x40, {0xFE, 0x5F, 0x04}));
    ASSERT_EQ(shortReply.outcome, ReceiveOutcome::Ok);
    // The byte count covers the two status bytes as well as the data, so three data bytes give 5.
    EXPECT_EQ(shortReply.frame.byteCount, 5);
    EXPECT_EQ(shortReply.frame.address[0], 0x00);  // polling address, master bit masked off
    EXPECT_EQ(shortReply.frame.firstStatus, 0x00);
    EXPECT_EQ(shortReply.frame.secondStatus, 0x40);
    EXPECT_EQ(Frame(shortReply.area.begin(), shortReply.area.begin() + 5),
              (Frame{0x00, 0x40, 0xFE, 0x5F, 0x04}));
    EXPECT_EQ(shortReply.area[5], 0xEE);  // nothing written beyond the frame's bytes

    const auto longReply = receive(ackFrame(kLongAddress, 1, 0x08, 0x00, {1, 2, 3, 4, 5}));
    ASSERT_EQ(longReply.outcome, ReceiveOutcome::Ok);
    // Unlike the short address, the long one keeps its master bit: 0xA6 comes back, not 0x26.
    EXPECT_EQ(longReply.frame.address, (LongAddress{0xA6, 0x04, 0x01, 0x23, 0x45}));
    EXPECT_EQ(longReply.frame.byteCount, 7);
    EXPECT_EQ(longReply.frame.firstStatus, 0x08);
}

TEST(ReceiveReply, RejectsEachBrokenField) {
    // 18 bytes: 5 preambles, delimiter at index 5, address at 6 to 10, command at 11, byte count
    // at 12, 2 status bytes, 2 data bytes and the checksum. Dropping the last 5 therefore leaves a
    // header that ends exactly with its byte count.
    const Frame good = ackFrame(kLongAddress, 1, 0x00, 0x00, {0x0A, 0x0B});
    const Frame goodShort = ackFrame({0x80}, 0, 0x00, 0x00, {0x0A, 0x0B});
    struct Case {
        const char* name;
        Frame incoming;
        ReceiveOutcome expected;
    };
    // After 20 preambles the byte count of a long frame is byte 28 (20 + 1 + 5 + 1 + 1) and is
    // still reached; after 21 it is byte 29 and is not. An echoed master frame ends the read with
    // NotAcknowledge even though a good reply follows it. A byte count of 1 has no room for both
    // status bytes and gives Truncated in spite of its correct checksum.
    const Case cases[] = {
        {"silence", {}, ReceiveOutcome::NoDelimiter},
        // A slave may send 5 to 20 preambles.
        {"long reply after 5 preambles", ackFrame(kLongAddress, 1, 0, 0, {1}, 5),
         ReceiveOutcome::Ok},
        {"long reply after 20 preambles", ackFrame(kLongAddress, 1, 0, 0, {1}, 20),
         ReceiveOutcome::Ok},
        {"long reply after 21 preambles", ackFrame(kLongAddress, 1, 0, 0, {1}, 21),
         ReceiveOutcome::NoByteCount},
        {"short reply after 20 preambles", ackFrame({0x80}, 1, 0, 0, {1}, 20), ReceiveOutcome::Ok},
        {"delimiter beyond the header budget", ackFrame({0x80}, 1, 0, 0, {1}, 29),
         ReceiveOutcome::NoDelimiter},
        {"burst frame", withByte(good, 5, 0x81), ReceiveOutcome::NoDelimiter},
        {"short burst frame", withByte(goodShort, 5, 0x01), ReceiveOutcome::NoDelimiter},
        {"echo of the master frame first", concat(BuildShortFrame(0, 0, {}), goodShort),
         ReceiveOutcome::NotAcknowledge},
        {"stray byte before the delimiter",
         concat(Frame{0xFF, 0xFF, 0x00}, Frame(goodShort.begin() + 5, goodShort.end())),
         ReceiveOutcome::NotAcknowledge},
        {"byte count 0", rawReply(0, 0), ReceiveOutcome::NoByteCount},
        {"byte count 1", rawReply(1, 1), ReceiveOutcome::Truncated},
        {"checksum missing", withoutLast(good), ReceiveOutcome::Truncated},
        {"only the header", withoutLast(good, 5), ReceiveOutcome::NoData},
        {"wrong checksum", withByte(good, good.size() - 1, good.back() ^ 0x01),
         ReceiveOutcome::ChecksumMismatch},
        {"data byte changed", withByte(good, good.size() - 2, 0x0C),
         ReceiveOutcome::ChecksumMismatch},
        {"byte count beyond the reply area", rawReply(53, 53), ReceiveOutcome::TooLong},
    };
    // receive() makes a new port pair for each row, so bytes left unread by one cannot leak into
    // the next.
    for (const auto& c : cases) {
        EXPECT_EQ(receive(c.incoming).outcome, c.expected) << c.name;
    }
}

TEST(ReceiveReply, IdentificationReplyAreaIsSmaller) {
    EXPECT_EQ(receive(rawReply(40, 40), kIdentifyReplyArea).outcome, ReceiveOutcome::Ok);
    const auto tooLong = receive(rawReply(41, 41), kIdentifyReplyArea);
    EXPECT_EQ(tooLong.outcome, ReceiveOutcome::TooLong);
    // The length is refused before anything is stored, so the markers are all intact.
    EXPECT_EQ(tooLong.area, Frame(kIdentifyReplyArea, 0xEE));
}

TEST(ReceiveReply, FrameByteCountBeyondTheAreaNeverOverwritesIt) {
    // 0x46 is no delimiter to the header reader but is one to the parser, so
    // the header's small count passes and the frame's own count (9) does not fit.
    const Frame sneaky{0xFF, 0x46, 0x80, 0x01, 0x09, 0x06, 0x80, 0x01, 0x02, 0x00, 0x00, 0x00};
    // Counted from 0x06 at index 5, the byte count is the 0x02 at index 8, which fits the 4-byte
    // area. Counted from 0x46 at index 1, it is the 0x09 at index 4, which does not.
    const auto result = receive(sneaky, 4);
    EXPECT_EQ(result.outcome, ReceiveOutcome::TooLong);
    EXPECT_EQ(result.area, Frame(4, 0xEE));
}

// The BACK frame a bursting device sends: an acknowledge frame's bytes under
// a burst delimiter, checksum repaired.
Frame burstFrame(const Frame& address, std::uint8_t command, const Frame& data) {
    Frame frame = ackFrame(address, command, 0x00, 0x00, data);
    const std::uint8_t burst = address.size() == 5 ? kBurstLongDelimiter : kBurstShortDelimiter;
    // XOR takes the old delimiter out of the checksum and puts the new one in: going from 0x86 to
    // 0x81 changes it by 0x07. This has to run before frame[5] is overwritten.
    frame.back() ^= static_cast<std::uint8_t>(frame[5] ^ burst);
    frame[5] = burst;
    return frame;
}

TEST(ReceiveReply, ABurstFrameIsHeardAndTheReplyAfterItTaken) {
    const Frame pv{0x20, 0x41, 0x20, 0x00, 0x00};
    const Frame reply = ackFrame(kLongAddress, 1, 0x00, 0x00, {0x07, 0x42, 0x48, 0x00, 0x00});
    struct Case {
        const char* name;
        Frame incoming;
        ReceiveOutcome outcome;
        std::size_t bursts;
    };
    const Case cases[] = {
        {"short burst, then the reply", concat(burstFrame({0x80}, 3, pv), reply),
         ReceiveOutcome::Ok, 1},
        {"long burst, then the reply", concat(burstFrame(kLongAddress, 3, pv), reply),
         ReceiveOutcome::Ok, 1},
        {"two bursts, then the reply",
         concat(concat(burstFrame(kLongAddress, 3, pv), burstFrame(kLongAddress, 3, pv)), reply),
         ReceiveOutcome::Ok, 2},
        {"a burst and no reply", burstFrame(kLongAddress, 3, pv), ReceiveOutcome::NoDelimiter, 1},
    };
    for (const auto& c : cases) {
        const auto result = receive(c.incoming);
        EXPECT_EQ(result.outcome, c.outcome) << c.name;
        // Stops the test on a wrong count, because front() below needs at least one burst. The
        // last row also shows that a burst is kept when no reply follows.
        ASSERT_EQ(result.frame.bursts.size(), c.bursts) << c.name;
        // Delimiter to checksum, as the trace shows it.
        EXPECT_EQ(
            result.frame.bursts.front(),
            Frame(c.incoming.begin() + 5,
                  c.incoming.begin() + 5 + static_cast<long>(result.frame.bursts.front().size())))
            << c.name;
        if (c.outcome == ReceiveOutcome::Ok) {
            EXPECT_EQ(result.frame.command, 1) << c.name;
            // area[2] is the first byte after the two status bytes. 0x07 belongs to the reply,
            // while the burst has 0x20 there, so the burst has not been left in the area.
            EXPECT_EQ(result.area[2], 0x07) << c.name;
        }
    }
}

TEST(ReceiveReply, ACaptureShowsABurstFrameAsAPublishMessage) {
    const Frame burst = burstFrame(kLongAddress, 3, {0x20, 0x41, 0x20, 0x00, 0x00});
    const Frame reply = ackFrame(kLongAddress, 3, 0, 0, {0x20, 0x41, 0x20, 0x00, 0x00});
    // IPv4's 20 bytes and UDP's 8, then the HART-IP header: version, type.
    constexpr std::size_t kMessageType = 20 + 8 + 1;
    // For received frames the delimiter decides between 2 and 1. The same acknowledge bytes marked
    // as sent give 0, so the direction counts before the delimiter.
    EXPECT_EQ(PcapngWriter::Packet(FrameDirection::Received, 1, burst)[kMessageType], 2);
    EXPECT_EQ(PcapngWriter::Packet(FrameDirection::Received, 1, reply)[kMessageType], 1);
    EXPECT_EQ(PcapngWriter::Packet(FrameDirection::Sent, 1, reply)[kMessageType], 0);
}

}  // namespace
}  // namespace tsl::hart
