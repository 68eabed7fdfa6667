/*
 * Tests how the model turns replies into fields and numbers into commands. The decoding tests hand
 * finished commands straight to ApplyReply, with no device or thread involved, and check both what
 * changes and what has to stay. The later tests send through a simulated loop and look at the
 * completions and at the frames that reached the wire.
 */
#include <gtest/gtest.h>

#include "device/command_table.h"
#include "device/qtx_hart_helper.h"
#include "simulated_loop.h"

namespace tsl::device {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Plays a command the transport has completed. The response code travels apart from the data;
// commError keeps its default, so a test of line errors sets it afterwards.
hart::HARTCommand finished(std::uint16_t number, Bytes reply, std::uint8_t code = 0) {
    hart::HARTCommand command;
    command.commandNumber = number;
    command.replyData = std::move(reply);
    command.responseCode = code;
    command.succeeded = hart::IsSuccess(code);
    return command;
}

TEST(Dispatch, TheModelSpeaksRevisionFive) {
    // The revision is a global, set to 7 first so that the 5 below can only come from constructing
    // the model.
    hart::DefaultRevision = 7;
    QTXHartHelper model;
    EXPECT_EQ(hart::DefaultRevision, 5);
    EXPECT_EQ(model.deviceId, 0u);
    EXPECT_TRUE(model.tag.empty());
}

TEST(Dispatch, IdentityIsTakenOnlyFromAHartFiveRecord) {
    QTXHartHelper model;
    const Bytes identity{254, 0x5F, 0x04, 5, 5, 3, 6, 0x29, 0x01, 0x12, 0x34, 0x56};
    model.ApplyReply(finished(0, identity));
    EXPECT_EQ(model.manufacturerCode, 0x5F);
    EXPECT_EQ(model.deviceType, 0x04);
    EXPECT_EQ(model.preambleCount, 5);
    EXPECT_EQ(model.universalRevision, 5);
    EXPECT_EQ(model.deviceRevision, 3);
    EXPECT_EQ(model.softwareRevision, 6);
    // The byte 0x29 is 00101 001 in bits: the upper five give hardware revision 5, and the lower
    // three must not leak into it.
    EXPECT_EQ(model.hardwareRevision, 5);
    EXPECT_EQ(model.deviceFlags, 1);
    EXPECT_EQ(model.deviceId, 0x123456u);

    Bytes old = identity;
    // Without the leading 254 the record is refused whole: neither the 9 nor the hardware revision
    // 1 in 0x08 may arrive. Command 11 is not the reason, since the next reply under that number
    // is taken.
    old[0] = 0;
    old[5] = 9;
    old[7] = 0x08;
    model.ApplyReply(finished(11, old));
    EXPECT_EQ(model.deviceRevision, 3);
    EXPECT_EQ(model.hardwareRevision, 5);

    Bytes eleven = identity;
    eleven[9] = 0x77;
    model.ApplyReply(finished(11, eleven));
    EXPECT_EQ(model.deviceId, 0x773456u);
}

TEST(Dispatch, RepliesFillTheirFieldsAndNothingElse) {
    QTXHartHelper model;
    model.svUnits = 99;
    model.tvValue = 7.0f;
    // Loop current and one variable only.
    model.ApplyReply(finished(3, {0x41, 0x40, 0, 0, 38, 0x43, 0x7A, 0, 0}));
    // The nine bytes are a float, a unit and a float, most significant byte first: 0x41400000 is
    // 12.0 and 0x437A0000 is 250.0.
    EXPECT_FLOAT_EQ(model.loopCurrent, 12.0f);
    EXPECT_EQ(model.pvUnits, 38);
    EXPECT_FLOAT_EQ(model.pvValue, 250.0f);
    EXPECT_EQ(model.svUnits, 99);
    EXPECT_FLOAT_EQ(model.tvValue, 7.0f);

    model.ApplyReply(finished(48, Bytes(30, 0xA5)));
    EXPECT_EQ(model.additionalStatusLength, 24);
    EXPECT_EQ(model.additionalStatus[23], 0xA5);
    // Cleared so that the 0 expected at index 9 shows that a 9-byte reply writes no further;
    // otherwise 0xA5 from the longer reply could still be there.
    model.additionalStatus.fill(0);
    model.ApplyReply(finished(48, Bytes(9, 0x11)));
    EXPECT_EQ(model.additionalStatusLength, 9);
    EXPECT_EQ(model.additionalStatus[8], 0x11);
    EXPECT_EQ(model.additionalStatus[9], 0);

    model.ApplyReply(finished(
        15, {1, 0, 51, 0x3F, 0x80, 0, 0, 0x3C, 0x23, 0xD7, 0x0A, 0x40, 0, 0, 0, 251, 0x5F}));
    EXPECT_EQ(model.alarmSelection, 1);
    EXPECT_EQ(model.rangeUnits, 51);
    EXPECT_EQ(model.pvUnits, 51);
    EXPECT_FLOAT_EQ(model.upperRangeValue, 1.0f);
    EXPECT_FLOAT_EQ(model.lowerRangeValue, 0.01f);
    EXPECT_FLOAT_EQ(model.damping, 2.0f);
    EXPECT_EQ(model.writeProtect, 251);

    model.upperConformanceLimit = 25000.0f;
    model.ApplyReply(
        finished(14, {0, 0, 7, 38, 0x46, 0x1C, 0x40, 0, 0, 0, 0, 0, 0x41, 0xC8, 0, 0}));
    EXPECT_EQ(model.transducerSerialNumber, 7u);
    EXPECT_FLOAT_EQ(model.upperSensorLimit, 10000.0f);
    EXPECT_FLOAT_EQ(model.minimumSpan, 25.0f);
    EXPECT_FLOAT_EQ(model.upperConformanceLimit, 25000.0f);

    model.ApplyReply(finished(128, {4, 0x1C, 8, 0, 141, 0x06, 0xE0, 0x09, 0x48, 0xAA, 0xBB, 2}));
    EXPECT_EQ(model.measurementMode, 4);
    EXPECT_EQ(model.inputThreshold, 1760u);
    // 0x0948 is 9 * 256 + 72 = 2376. The 0xAA and 0xBB after it have to be stepped over to reach
    // the debounce period of 2.
    EXPECT_EQ(model.inputHysteresis, 2376u);
    EXPECT_EQ(model.debouncePeriod, 2);

    model.ApplyReply(finished(136, {3}));
    EXPECT_EQ(model.displayMode, 3);
    model.ApplyReply(finished(137, {1}));
    EXPECT_EQ(model.displayMode, 3);
    EXPECT_EQ(model.passThroughControl, 0);

    // The first byte counts what follows: 3 takes in 9, 8 and 7, and the surplus 6 and 5 stay out.
    model.ApplyReply(finished(139, {3, 9, 8, 7, 6, 5}));
    EXPECT_EQ(model.passReplyLength, 3);
    EXPECT_EQ(model.passReply[2], 7);
    EXPECT_EQ(model.passReply[3], 0);

    model.ApplyReply(finished(153, {0, 0, 0, 0, 0x42, 0xC8, 0, 0, 57, 'G', 'P', 'M'}));
    EXPECT_FLOAT_EQ(model.curveUpper, 100.0f);
    EXPECT_EQ(model.curveUnits, 57);
    EXPECT_EQ(model.curveLabel, "GPM  ");

    // Packed ASCII puts four 6-bit characters into three bytes: 04 20 C4 splits into 1, 2, 3, 4,
    // which is ABCD, and 82 08 20 into four times 32, the blank.
    model.ApplyReply(finished(13, {0x04, 0x20, 0xC4, 0x82, 0x08, 0x20, 0x82, 0x08, 0x20, 0x82, 0x08,
                                   0x20, 0x82, 0x08, 0x20, 0x82, 0x08, 0x20, 16,   12,   126}));
    // The trailing blanks come out as NULs, yet the tag stays 8 long; the explicit length keeps
    // std::string from stopping at the first NUL.
    EXPECT_EQ(model.tag, std::string("ABCD\0\0\0\0", 8));
    EXPECT_EQ(model.dateDay, 16);
    EXPECT_EQ(model.dateMonth, 12);
    EXPECT_EQ(model.dateYear, 126);
}

TEST(Dispatch, WritesAreNeverReadBackAndFailuresChangeNothing) {
    QTXHartHelper model;
    model.measurementMode = 0;
    model.ApplyReply(finished(129, {3, 0x10, 8, 0, 1, 0, 2, 0, 3, 4}));
    EXPECT_EQ(model.measurementMode, 0);
    EXPECT_EQ(model.inputConfig, 0);

    auto busy = finished(148, {0x81}, 32);
    model.ApplyReply(busy);
    EXPECT_EQ(model.config3, 0);
    // The response code is 0 here, so succeeded is true and only commError can hold the reply
    // back. The same bytes are taken below once neither error is set.
    auto commError = finished(148, {0x81});
    commError.commError = 1;
    model.ApplyReply(commError);
    EXPECT_EQ(model.config3, 0);
    model.ApplyReply(finished(148, {0x81}));
    EXPECT_EQ(model.config3, 0x81);

    // A universal reply with an error code is not decoded.
    model.ApplyReply(finished(1, {51, 0x3F, 0x80, 0, 0}, 64));
    EXPECT_EQ(model.pvUnits, 0);
}

TEST(Dispatch, EverySendableNumberGoesOutAsItselfAndCompletesOnce) {
    testing::SimulatedLoop loop;
    loop.applyReplies = false;
    // Identify first so that long frames have an address.
    ASSERT_TRUE(loop.run(0).result);
    std::vector<std::uint16_t> sendable;
    // Runs past 255 so that a number cut to one byte would show: 256 would pass as 0, which is
    // sendable.
    for (std::uint16_t n = 0; n <= 260; ++n) {
        if (QTXHartHelper::IsSendable(n)) {
            sendable.push_back(n);
        }
    }
    // Exactly the rows of the command table that build a command.
    std::vector<std::uint16_t> built;
    for (const auto& row : Commands()) {
        if (row.build != nullptr) {
            built.push_back(row.number);
        }
    }
    EXPECT_EQ(sendable, built);
    for (std::uint16_t n : sendable) {
        // These would move the simulated device away from the master's address.
        if (n == 6 || n == 134 || n == 11) {
            continue;
        }
        const auto framesBefore = loop.framesSeen().size();
        const auto completionsBefore = loop.completions.size();
        const auto done = loop.run(n);
        ASSERT_EQ(loop.completions.size(), completionsBefore + 1) << n;
        EXPECT_TRUE(done.hadCommand) << n;
        EXPECT_EQ(done.command.commandNumber, n);
        const auto frames = loop.framesSeen();
        ASSERT_GT(frames.size(), framesBefore) << n;
        EXPECT_EQ(frames.back().command, n) << n;
        EXPECT_TRUE(frames.back().longFrame) << n;
    }
}

TEST(Dispatch, NumbersOutsideTheVocabularySendNothing) {
    testing::SimulatedLoop loop;
    for (const int number : {4, 5, 33, 141, 151, 155, 173, 200, 255, 256}) {
        const auto n = static_cast<std::uint16_t>(number);
        EXPECT_FALSE(QTXHartHelper::IsSendable(n)) << n;
        loop.model.SendCommand(n);
    }
    // The condition never holds, so this runs for the full 100 ms and gives a stray frame or
    // completion time to turn up.
    loop.loop->RunUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_TRUE(loop.completions.empty());
    EXPECT_TRUE(loop.framesSeen().empty());
}

TEST(Dispatch, IdentificationAlwaysPollsAddressZero) {
    testing::SimulatedLoop loop;
    loop.model.pollingAddress = 7;
    loop.transport->SetPollingAddress(7);
    const auto done = loop.run(0);
    ASSERT_TRUE(done.result);
    const auto frames = loop.framesSeen();
    ASSERT_FALSE(frames.empty());
    EXPECT_FALSE(frames.front().longFrame);
    // 0x80 is the primary master's bit over address 0; polling address 7 would have given 0x87.
    EXPECT_EQ(frames.front().address[0], 0x80);
    EXPECT_EQ(loop.model.manufacturerCode, 0x5F);
}

}  // namespace
}  // namespace tsl::device
