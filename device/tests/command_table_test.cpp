#include <gtest/gtest.h>

#include <map>
#include <set>

#include "device/command_table.h"
#include "simulated_loop.h"

namespace tsl::device {
namespace {

using testing::SimulatedLoop;

TEST(CommandTable, EveryRowBuildsItsOwnCommand) {
    const auto rows = Commands();
    ASSERT_FALSE(rows.empty());
    std::set<std::uint16_t> seen;
    std::uint16_t previous = 0;
    const QTXHartHelper model;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.number);
        EXPECT_TRUE(seen.insert(row.number).second) << "listed twice";
        EXPECT_TRUE(seen.size() == 1 || row.number > previous) << "out of order";
        previous = row.number;
        EXPECT_EQ(FindCommand(row.number), &row);
        EXPECT_NE(std::string(row.name), "");
        EXPECT_EQ(QTXHartHelper::IsSendable(row.number), row.build != nullptr);
        if (row.build == nullptr) {
            EXPECT_EQ(row.apply, nullptr);
            continue;
        }
        const auto command = row.build(model);
        EXPECT_EQ(command->commandNumber, row.number);
        EXPECT_EQ(command->isWrite, row.isWrite);
        const bool identification =
            row.number == cmd::ReadUniqueIdentifier || row.number == cmd::ReadUniqueIdentifierByTag;
        EXPECT_EQ(command->addressMode == 4u, !identification) << command->addressMode;
        EXPECT_EQ(command->revision, 5u);
        EXPECT_TRUE(row.apply == nullptr || !row.isWrite) << "a write is never read back";
    }
    EXPECT_EQ(FindCommand(141), nullptr);
    EXPECT_FALSE(QTXHartHelper::IsSendable(255));
}

// Values a device accepts, none of them the model's default.
void distinctValues(QTXHartHelper& m) {
    m.message = "COMMISSIONED BY THE NIGHT SHIFT";
    m.tag = "FT-101";
    m.descriptor = "FLOW TO TANK 3";
    m.dateDay = 17;
    m.dateMonth = 12;
    m.dateYear = 126;
    m.finalAssemblyNumber = 0x010203;
    m.transducerSerialNumber = 0x040506;
    m.damping = 2.5f;
    m.rangeUnits = 38;
    m.upperRangeValue = 750.0f;
    m.lowerRangeValue = 25.0f;
    m.measurementMode = 1;
    m.inputConfig = 0x10;
    m.averagingFilter = 8;
    m.inputTimeout = 300;
    m.inputThreshold = 1760;
    m.inputHysteresis = 2376;
    m.debouncePeriod = 4;
    m.failMode = 1;
    m.scalingEnabled = 1;
    m.scalingUpper = 200.0f;
    m.scalingLower = 10.0f;
    m.scalingLabel = "LITRE";
    m.displayMode = 2;
    m.outputLower = 38;
    m.outputUpper = 205;
    m.config3 = 0x01;
    m.curveLower = 1.0f;
    m.curveUpper = 40.0f;
    m.curveUnits = 250;
    m.curveLabel = "GAL  ";
    m.curvePointCount = 7;
    m.curvePointIndex = 3;
    m.curvePointX = 300.0f;
    m.curvePointY = 30.0f;
    m.trimPoint1Value = 10.0f;
    m.trimPoint2Value = 900.0f;
    m.trimResetSelector = 1;
    m.underRangeLimit = 3.7f;
    m.overRangeLimit = 20.9f;
}

// What reads back what a write sets (curve points need their index chosen first).
const std::map<std::uint16_t, std::vector<std::uint16_t>> kReadBack = {
    {cmd::WriteMessage, {cmd::ReadMessage}},
    {cmd::WriteTagDescriptorDate, {cmd::ReadTagDescriptorDate}},
    {cmd::WriteFinalAssemblyNumber, {cmd::ReadFinalAssemblyNumber}},
    {cmd::WriteTransducerSerialNumber, {cmd::ReadTransducerInformation}},
    {cmd::WriteDamping, {cmd::ReadDeviceInformation}},
    {cmd::WriteRangeValues, {cmd::ReadDeviceInformation}},
    {cmd::WriteSensorType, {cmd::ReadSensorType}},
    {cmd::WriteFailMode, {cmd::ReadFailMode}},
    {cmd::WriteScaling, {cmd::ReadScaling}},
    {cmd::WriteDisplayMode, {cmd::ReadDisplayMode}},
    {cmd::WriteOutputScaling, {cmd::ReadOutputScaling}},
    {cmd::WriteConfig3, {cmd::ReadConfig3}},
    {cmd::WriteCurveRange, {cmd::ReadCurveRange}},
    {cmd::WriteCurvePointCount, {cmd::ReadCurvePointCount}},
    {cmd::WriteCurvePoint, {cmd::SelectCurvePointToRead, cmd::ReadCurvePoint}},
    {cmd::WriteSensorTrimPoints, {cmd::ReadSensorTrimPoints}},
    {cmd::WriteAlarmConfig, {cmd::ReadAlarmConfig}},
};

// Reads of other makers' devices (HART 6 and on) that a QTX does not implement.
const std::set<std::uint16_t> kNotInAQtx = {cmd::ReadLongTag, cmd::ReadBurstModeConfiguration};

const std::set<std::uint16_t> kOutputTrims = {cmd::TrimLoopCurrentZero, cmd::TrimLoopCurrentGain,
                                              cmd::TrimOutputZero, cmd::TrimOutputFull};

hart::Bytes encoded(const CommandRow& row, const QTXHartHelper& model) {
    auto command = row.build(model);
    command->EncodeRequest();
    return command->requestData;
}

// Every write the device accepts; where the device can be asked, the values
// come back so that building the write again from them sends the same bytes.
TEST(CommandTable, EveryWriteRoundTripsThroughTheDevice) {
    int roundTrips = 0;
    for (const auto& row : Commands()) {
        if (row.apply != nullptr || row.build == nullptr || kNotInAQtx.count(row.number) != 0) {
            continue;  // a read, only a name, or another device's
        }
        SCOPED_TRACE(row.name);
        SimulatedLoop loop;
        ASSERT_TRUE(loop.run(cmd::ReadUniqueIdentifier).result);
        distinctValues(loop.model);
        if (kOutputTrims.count(row.number) != 0) {
            loop.model.fixedCurrent = 4.0f;  // a trim needs the current fixed
            ASSERT_TRUE(loop.run(cmd::FixCurrent).result);
        }
        const auto sent = encoded(row, loop.model);
        const auto written = loop.run(row.number);
        EXPECT_TRUE(written.result);
        EXPECT_TRUE(hart::IsSuccess(written.command.responseCode))
            << int{written.command.responseCode};
        const auto reads = kReadBack.find(row.number);
        if (reads == kReadBack.end()) {
            continue;
        }
        const auto index = loop.model.curvePointIndex;
        const auto identity = loop.model;
        loop.model = QTXHartHelper{};
        loop.model.notifyWindow = identity.notifyWindow;
        loop.model.timing = identity.timing;
        loop.model.curvePointIndex = index;
        for (std::uint16_t read : reads->second) {
            ASSERT_TRUE(loop.run(read).result) << read;
        }
        EXPECT_EQ(encoded(row, loop.model), sent);
        ++roundTrips;
    }
    EXPECT_EQ(roundTrips, static_cast<int>(kReadBack.size()));
}

}  // namespace
}  // namespace tsl::device
