/*
 * Drives common practice command objects directly, with no port or device, and pins their
 * constructor values, request bytes and reply parsing. A test fills fields, calls EncodeRequest
 * and compares requestData, or loads requestData or replyData by hand, decodes it and checks the
 * fields. In the burst commands the revision field links both directions: it selects the request
 * layout, and DecodeReply can rewrite it, so the order of calls inside those tests matters.
 */
#include <gtest/gtest.h>

#include <memory>

#include "hart/common_practice/common_practice.h"

namespace tsl::hart::common_practice {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(CommonPractice, ConstructorsFixNumberAndWriteFlag) {
    struct Case {
        // Held by value as the base type, so a derived object is sliced on its way into the table.
        // That is enough here, because the values checked below are read from the base part.
        HARTCommand command;
        std::uint16_t number;
        bool isWrite;
    };
    const Case cases[] = {
        {CommonPractice034_WritePrimaryVariableDampingValue(), 34, true},
        {CommonPractice035_WritePrimaryVariableRangevalues(), 35, true},
        {CommonPractice036_SetPrimaryVariableUpperRangeValue(), 36, true},
        {CommonPractice037_SetPrimaryVariableLowerRangeValue(), 37, true},
        {CommonPractice040_EnterExitFixedCurrentMode(), 40, false},
        {CommonPractice041_PerformSelfTest(), 41, false},
        {CommonPractice042_PerformDeviceReset(), 42, false},
        {CommonPractice044_WritePrimaryVariableUnits(), 44, true},
        {CommonPractice045_TrimLoopCurrentZero(), 45, false},
        {CommonPractice046_TrimLoopCurrentGain(), 46, false},
        {CommonPractice049_WritePrimaryVariableTransducerSerialNumber(), 49, true},
        {CommonPractice108_WriteBurstModeCommandNumber(), 108, true},
        {CommonPractice109_BurstModeControl(), 109, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.command.commandNumber, c.number);
        EXPECT_EQ(c.command.isWrite, c.isWrite) << c.number;
        // In the transport tests mode 4 goes straight to the long address already set, with no
        // identification first.
        EXPECT_EQ(c.command.addressMode, 4u) << c.number;
    }
}

// Each row is encoded, and the request decoded back into a fresh object.
TEST(CommonPractice, RequestsInBothDirections) {
    CommonPractice035_WritePrimaryVariableRangevalues range;
    range.rangeUnitsCode = 32;
    range.upperRangeValue = 100.0f;
    range.lowerRangeValue = 0.0f;
    range.EncodeRequest();
    // The units code comes first, then the upper value, then the lower, floats with the high byte
    // first. 100.0 is 0x42C80000, so 42 C8 00 00 follows the 0x20 of units code 32.
    EXPECT_EQ(range.requestData, (Bytes{0x20, 0x42, 0xC8, 0, 0, 0, 0, 0, 0}));
    CommonPractice035_WritePrimaryVariableRangevalues rangeBack;
    rangeBack.requestData = range.requestData;
    rangeBack.DecodeRequest();
    EXPECT_EQ(rangeBack.rangeUnitsCode, 32);
    EXPECT_FLOAT_EQ(rangeBack.upperRangeValue, 100.0f);

    CommonPractice040_EnterExitFixedCurrentMode fixed;
    fixed.loopCurrent = 4.0f;
    fixed.EncodeRequest();
    EXPECT_EQ(fixed.requestData, (Bytes{0x40, 0x80, 0x00, 0x00}));
    // Zero is encoded like any other level, as four zero bytes and not as an empty request. The
    // second call also has to replace the bytes of 4.0.
    fixed.loopCurrent = 0.0f;
    fixed.EncodeRequest();
    EXPECT_EQ(fixed.requestData, (Bytes{0, 0, 0, 0}));

    CommonPractice045_TrimLoopCurrentZero zero;
    zero.loopCurrent = 4.0f;
    zero.EncodeRequest();
    CommonPractice046_TrimLoopCurrentGain gain;
    gain.loopCurrent = 20.0f;
    gain.EncodeRequest();
    EXPECT_EQ(zero.requestData, (Bytes{0x40, 0x80, 0x00, 0x00}));
    EXPECT_EQ(gain.requestData, (Bytes{0x41, 0xA0, 0x00, 0x00}));

    CommonPractice044_WritePrimaryVariableUnits units;
    units.unitsCode = 38;
    units.EncodeRequest();
    EXPECT_EQ(units.requestData, Bytes{38});

    CommonPractice049_WritePrimaryVariableTransducerSerialNumber serial;
    serial.transducerSerialNumber = 0x123456;
    serial.EncodeRequest();
    // The serial number takes three bytes on the wire, high byte first, although the field is
    // compared as a plain unsigned number.
    EXPECT_EQ(serial.requestData, (Bytes{0x12, 0x34, 0x56}));
    CommonPractice049_WritePrimaryVariableTransducerSerialNumber serialBack;
    serialBack.requestData = serial.requestData;
    serialBack.DecodeRequest();
    EXPECT_EQ(serialBack.transducerSerialNumber, 0x123456u);

    // Called through the base type, as code that knows only HARTCommand would do it.
    std::vector<std::unique_ptr<HARTCommand>> withoutData;
    withoutData.push_back(std::make_unique<CommonPractice036_SetPrimaryVariableUpperRangeValue>());
    withoutData.push_back(std::make_unique<CommonPractice037_SetPrimaryVariableLowerRangeValue>());
    withoutData.push_back(std::make_unique<CommonPractice041_PerformSelfTest>());
    withoutData.push_back(std::make_unique<CommonPractice042_PerformDeviceReset>());
    for (const auto& command : withoutData) {
        command->EncodeRequest();
        EXPECT_TRUE(command->requestData.empty()) << command->commandNumber;
        // Marker bytes: decoding a request that has no data must leave the reply buffer as it was.
        command->replyData = {1, 2, 3};
        command->DecodeRequest();
        EXPECT_EQ(command->replyData, (Bytes{1, 2, 3}));
    }
}

TEST(CommonPractice, DampingOverwritesInPlace) {
    CommonPractice034_WritePrimaryVariableDampingValue damping;
    damping.dampingValue = 2.0f;
    damping.EncodeRequest();
    // If EncodeRequest appended, the result would be eight bytes, 40 00 00 00 for 2.0 and then 3F
    // 00 00 00 for 0.5.
    damping.dampingValue = 0.5f;
    damping.EncodeRequest();
    EXPECT_EQ(damping.requestData, (Bytes{0x3F, 0x00, 0x00, 0x00}));
}

TEST(CommonPractice, BurstConfigurationIsReadInEitherLayout) {
    CommonPractice105_ReadBurstModeConfiguration read;
    read.revision = 6;
    read.EncodeRequest();
    EXPECT_TRUE(read.requestData.empty());
    read.revision = 7;
    read.burstMessageNumber = 2;
    read.EncodeRequest();
    EXPECT_EQ(read.requestData, Bytes{0x02});

    // revision was last set to 7, yet these six bytes are read in the older layout, so the reply
    // itself decides and not the field.
    read.replyData = {0x01, 0x03, 0, 1, 2, 3};  // revision 6: control, command, slots
    read.DecodeReply();
    EXPECT_EQ(read.burstModeControlCode, 1);
    EXPECT_EQ(read.burstCommandNumber, 3);
    // Byte 10 holds the message number 2, and the last four bytes hold the period with the high
    // byte first: 00 00 7D 00 is 32000.
    read.replyData = {0x00, 0x09, 0,    1,    2,    3,    250,  250,
                      250,  250,  0x02, 0x03, 0x00, 0x00, 0x7D, 0x00};
    read.DecodeReply();
    EXPECT_EQ(read.burstModeControlCode, 0);
    EXPECT_EQ(read.burstCommandNumber, 9);
    EXPECT_EQ(read.burstMessageNumber, 2);
    EXPECT_EQ(read.updatePeriod, 32'000u);  // one second in 1/32 ms
}

TEST(CommonPractice, BurstLayoutsFollowTheRevision) {
    CommonPractice108_WriteBurstModeCommandNumber command;
    command.burstCommandNumber = 3;
    command.burstMessageNumber = 1;
    command.revision = 5;
    command.EncodeRequest();
    EXPECT_EQ(command.requestData, Bytes{0x03});
    command.revision = 7;
    command.EncodeRequest();
    // The wide layout gives the command number two bytes, high byte first, so 3 becomes 00 03, and
    // the message number follows it.
    EXPECT_EQ(command.requestData, (Bytes{0x00, 0x03, 0x01}));

    // The one-byte reply takes revision from 7 down to 6 and the three-byte one sets it to 7
    // again, so a later EncodeRequest on the same object sees the changed value.
    command.replyData = {0x09};
    command.DecodeReply();
    EXPECT_EQ(command.burstCommandNumber, 9);
    EXPECT_EQ(command.revision, 6u);
    command.replyData = {0x01, 0x02, 0x04};
    command.DecodeReply();
    EXPECT_EQ(command.burstCommandNumber, 0x0102);
    EXPECT_EQ(command.burstMessageNumber, 4);
    EXPECT_EQ(command.revision, 7u);

    CommonPractice109_BurstModeControl control;
    control.burstModeControlCode = 1;
    control.burstMessageNumber = 2;
    control.revision = 5;
    control.EncodeRequest();
    EXPECT_EQ(control.requestData, Bytes{0x01});
    control.revision = 7;
    control.EncodeRequest();
    EXPECT_EQ(control.requestData, (Bytes{0x01, 0x02}));

    // A two-byte reply raises revision 5 to 7 but leaves 8 alone, and a one-byte reply leaves 5
    // alone. Command 108 differs: there the short reply wrote 6 over 7.
    control.revision = 5;
    control.replyData = {0x00, 0x03};
    control.DecodeReply();
    EXPECT_EQ(control.revision, 7u);
    EXPECT_EQ(control.burstMessageNumber, 3);
    control.revision = 8;
    control.DecodeReply();
    EXPECT_EQ(control.revision, 8u);
    control.revision = 5;
    control.replyData = {0x04};
    control.DecodeReply();
    EXPECT_EQ(control.burstModeControlCode, 4);
    EXPECT_EQ(control.revision, 5u);
}

}  // namespace
}  // namespace tsl::hart::common_practice
