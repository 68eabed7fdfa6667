/*
 * Checks the command table without a device and then through one. The first test walks the rows
 * and looks at their order, the lookup and the command each row builds. The second sends each
 * accepted write to a simulated device, reads the values back into an emptied model and encodes
 * the write again, which must give the same bytes. The tables between the tests say which reads
 * answer a write, which commands a QTX lacks and which trims need a fixed current.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "device/command_table.h"
#include "every_field_set.h"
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
        // The first row has no predecessor and passes by the size of the set: with previous still
        // 0, a first row numbered 0 would fail the comparison.
        EXPECT_TRUE(seen.size() == 1 || row.number > previous) << "out of order";
        previous = row.number;
        // Compares addresses, so the lookup must return the very row in the table, and Commands()
        // must hand out a view of that storage, not a copy.
        EXPECT_EQ(FindCommand(row.number), &row);
        EXPECT_NE(std::string(row.name), "");
        EXPECT_EQ(QTXHartHelper::IsSendable(row.number), row.build != nullptr);
        if (row.build == nullptr) {
            // A row without a builder is only a name: it cannot be sent, so it must not offer to
            // decode a reply either.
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
        // A new loop for each row brings a new device and model, so no write can pass on values
        // left by an earlier one.
        SimulatedLoop loop;
        ASSERT_TRUE(loop.run(cmd::ReadUniqueIdentifier).result);
        testing::SetEveryField(loop.model);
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
        // The index is an input of the curve point read, not a result: with the default index the
        // device would be asked for another point than the 3 just written.
        const auto index = loop.model.curvePointIndex;
        const auto identity = loop.model;
        // Emptied so that the values compared below can come only from the device's replies; left
        // as it was, the model would match even if a read decoded nothing.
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
    // A write in kReadBack that is missing from the table, or skipped by the filter above, leaves
    // the count short of the map's size.
    EXPECT_EQ(roundTrips, static_cast<int>(kReadBack.size()));
}

}  // namespace
}  // namespace tsl::device
