/*
 * Tests single command classes on plain byte vectors, with no model, loop or device involved.
 * Write commands get their fields set and EncodeRequest fills requestData; read commands get
 * replyData, either directly or from a finished HARTCommand, and InterpretReply fills the fields.
 * Numbers travel with the most significant byte first.
 */
#include <gtest/gtest.h>

#include <memory>

#include "device/qtx_commands.h"

namespace tsl::device {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(DeviceCommands, SensorLayoutsMoveTheDebounceByte) {
    QTX129_WriteSensorType write;
    write.measurementMode = 1;
    write.inputConfig = 0x10;
    write.averagingFilter = 8;
    write.inputTimeout = 0x0102;
    write.inputThreshold = 0x0304;
    write.inputHysteresis = 0x0506;
    write.debouncePeriod = 2;
    write.EncodeRequest();
    // An encoder that appended to the old request would now hold twenty bytes instead of ten.
    write.EncodeRequest();  // from scratch each time
    EXPECT_EQ(write.requestData, (Bytes{1, 0x10, 8, 1, 2, 3, 4, 5, 6, 2}));

    QTX128_ReadSensorType read;
    // The reply has two extra bytes, 0xAA and 0xBB, in front of the debounce value: it is the
    // tenth byte when written but the twelfth when read.
    read.replyData = {1, 0x10, 8, 1, 2, 3, 4, 5, 6, 0xAA, 0xBB, 2};
    read.InterpretReply();
    EXPECT_EQ(read.debouncePeriod, 2);
    EXPECT_EQ(read.unusedValue, 0xAABB);
    EXPECT_EQ(read.inputHysteresis, 0x0506);

    // A short reply leaves the missing values alone.
    QTX128_ReadSensorType cut;
    cut.debouncePeriod = 9;
    // Only the first two single-byte fields are present, so the 9 set above has to survive.
    cut.replyData = {3, 0x10};
    cut.InterpretReply();
    EXPECT_EQ(cut.measurementMode, 3);
    EXPECT_EQ(cut.debouncePeriod, 9);
}

TEST(DeviceCommands, LabelsAreFivePlainCharacters) {
    QTX132_WriteScalingInformation scaling;
    scaling.scalingEnabled = true;
    scaling.scalingUpper = 100.0f;
    scaling.scalingLabel = "GP";
    scaling.EncodeRequest();
    // One flag byte, two four-byte floats and five label characters: 1 + 4 + 4 + 5 = 14, with the
    // label starting at 9.
    ASSERT_EQ(scaling.requestData.size(), 14u);
    EXPECT_EQ(scaling.requestData[0], 1);
    EXPECT_EQ(Bytes(scaling.requestData.begin() + 9, scaling.requestData.end()),
              (Bytes{'G', 'P', ' ', ' ', ' '}));
    scaling.scalingLabel = "LITRES";
    scaling.EncodeRequest();
    EXPECT_EQ(Bytes(scaling.requestData.begin() + 9, scaling.requestData.end()),
              (Bytes{'L', 'I', 'T', 'R', 'E'}));

    HARTCommand finished;
    // The flag is 7 and not 1, 0x42C80000 is 100.0f, and the label stops after three characters,
    // to be filled up with blanks.
    finished.replyData = {7, 0x42, 0xC8, 0, 0, 0, 0, 0, 0, 'r', 'p', 'm'};
    QTX133_ReadScalingInformation read(finished);
    read.InterpretReply();
    EXPECT_TRUE(read.scalingEnabled);  // any nonzero byte
    EXPECT_FLOAT_EQ(read.scalingUpper, 100.0f);
    EXPECT_EQ(read.scalingLabel, "rpm  ");

    QTX152_WriteCustomCurveRange curve;
    curve.curveLower = 0.0f;
    curve.curveUpper = 4.0f;
    curve.curveUnits = 57;
    curve.curveLabel = "%";
    curve.EncodeRequest();
    EXPECT_EQ(curve.requestData,
              (Bytes{0, 0, 0, 0, 0x40, 0x80, 0, 0, 57, '%', ' ', ' ', ' ', ' '}));
}

TEST(DeviceCommands, PassThroughBlocks) {
    QTX138_PassCommand pass;
    pass.passRequestLength = 2;
    pass.passRequest = {0x11, 0x22};
    pass.EncodeRequest();
    // The block has a fixed size: one length byte and twenty data bytes, zero after the part in
    // use.
    ASSERT_EQ(pass.requestData.size(), 21u);
    EXPECT_EQ(pass.requestData[0], 2);
    EXPECT_EQ(pass.requestData[2], 0x22);
    EXPECT_EQ(pass.requestData[20], 0);

    // kept is the smallest of the announced count, the bytes that really follow and the block size
    // of 20. For example, 40 announced with 25 present keeps 20, and 5 announced with 2 present
    // keeps 2.
    struct Case {
        std::uint8_t count;
        std::size_t further;
        std::size_t kept;
    };
    for (const auto& c : {Case{3, 10, 3}, Case{40, 25, 20}, Case{5, 2, 2}, Case{0, 4, 0}}) {
        QTX139_ReadPassResponse response;
        response.replyData = Bytes(c.further + 1, 0x7E);
        response.replyData[0] = c.count;
        response.InterpretReply();
        // The length is reported as the device sent it, so it can exceed passReply.size() and must
        // not be used as a bound for indexing.
        EXPECT_EQ(response.passReplyLength, c.count);
        EXPECT_EQ(response.passReply.size(), c.kept) << int{c.count};
    }
}

TEST(DeviceCommands, PointsAndTrimsRoundTrip) {
    QTX163_WriteCustomCurvePoint point;
    point.curvePointIndex = 127;
    point.curvePointX = 1.0f;
    point.curvePointY = -2.0f;
    point.EncodeRequest();
    EXPECT_EQ(point.requestData, (Bytes{127, 0x3F, 0x80, 0, 0, 0xC0, 0, 0, 0}));
    HARTCommand finished;
    // The write's request and the read's reply share one layout, so one can serve as the other:
    // index, then 1.0f as 3F 80 00 00 and -2.0f as C0 00 00 00.
    finished.replyData = point.requestData;
    QTX162_ReadCustomCurvePoint read(finished);
    read.InterpretReply();
    EXPECT_EQ(read.curvePointIndex, 127);
    EXPECT_FLOAT_EQ(read.curvePointY, -2.0f);

    QTX144_WriteOutputScaling output;
    output.outputLower = 40;
    output.outputUpper = 200;
    output.EncodeRequest();
    EXPECT_EQ(output.requestData, (Bytes{0, 40, 0, 200}));

    QTX134_WriteDeviceId id;
    id.newDeviceId = 0x12345678;
    id.EncodeRequest();
    // A device id is three bytes on the wire; the top byte 0x12 is dropped.
    EXPECT_EQ(id.requestData, (Bytes{0x34, 0x56, 0x78}));
}

}  // namespace
}  // namespace tsl::device
