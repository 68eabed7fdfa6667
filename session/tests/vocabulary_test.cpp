// The vocabulary holds together: every command a chain or an operation sends
// is a row of the command table, and every field a write records is a field
// of the configuration.
#include <gtest/gtest.h>

#include <set>
#include <string_view>

#include "device/command_table.h"
#include "session/controller/chain_table.h"
#include "session/devices/burst_control.h"
#include "session/devices/universal_device.h"
#include "session/operations/operation_runner.h"
#include "session/record/configuration_fields.h"
#include "session_harness.h"
#include "sim/foreign_device.h"

namespace tsl::session {
namespace {

using namespace std::chrono_literals;

TEST(Vocabulary, EveryChainRowNamesKnownCommandsAndCanBeChosen) {
    const auto rows = ChainRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        SCOPED_TRACE(::testing::Message() << "row " << i << ", reply " << row.reply);
        EXPECT_NE(device::FindCommand(row.reply), nullptr);
        if (row.next != kNoCommand) {
            const auto* next = device::FindCommand(row.next);
            ASSERT_NE(next, nullptr);
            EXPECT_NE(next->build, nullptr) << "the next command cannot be built";
        }
        // Rows of one reply are tried in order: one whose activities the rows
        // before it all hold already is never chosen.
        ActivitySet before = 0;
        for (std::size_t j = 0; j < i; ++j) {
            if (rows[j].reply == row.reply) {
                before |= rows[j].activities;
            }
        }
        EXPECT_TRUE(row.activities == 0 || (row.activities & ~before) != 0)
            << "shadowed by the rows before it";
    }
}

TEST(Vocabulary, EveryFieldAWriteRecordsIsAConfigurationField) {
    std::set<std::string_view> keys;
    for (const auto& field : ConfigurationFields()) {
        keys.insert(field.key);
    }
    int writes = 0;
    for (const auto& row : device::Commands()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.fields.empty(), row.take == nullptr);
        if (!row.fields.empty()) {
            ++writes;
            EXPECT_EQ(row.recorded, device::Recorded::Write);
        }
        for (const char* key : row.fields) {
            EXPECT_EQ(keys.count(key), 1u) << key;
        }
        // A write the wire settles after is one the record tells.
        if (row.isWrite) {
            EXPECT_NE(row.recorded, device::Recorded::Nothing);
        }
    }
    EXPECT_GT(writes, 0);
}

TEST(Vocabulary, EveryCommandAnOperationSendsHasAName) {
    testing::SessionHarness h;
    h.simulator.addDevice(std::make_shared<sim::Transmitter>(sim::ForeignDeviceState(5)));
    auto loop = std::make_shared<hart::EventLoop>();
    OperationRunner runner(
        [&loop](hart::HARTCommand& request, const hart::Timing& timing) {
            hart::StartCommand(request, loop, timing);
        },
        [] { hart::StopActiveCommand(); });
    runner.SetTiming(hart::Timing::fast());
    loop->SetCompletionHandler(
        [&runner](bool result, hart::HARTCommand* command) { runner.Deliver(result, command); });
    std::set<int> sent;
    runner.SetCommandObserver(
        [&sent](bool, const hart::HARTCommand& command) { sent.insert(command.commandNumber); });
    const std::shared_ptr<Operation> operations[] = {
        std::make_shared<UniversalRead>(5),  // a HART 7 device: the long tag too
        std::make_shared<UniversalRead>(0),
        std::make_shared<LoopScan>(0, 5),
        std::make_shared<BurstControl>(5, BurstAction::Status),
        std::make_shared<BurstControl>(0, BurstAction::On, 3),
    };
    for (const auto& operation : operations) {
        ASSERT_TRUE(runner.Run(operation));
        ASSERT_TRUE(loop->RunUntil([&] { return runner.Idle(); }, 20s));
        h.settle();
    }
    loop->Close();
    EXPECT_EQ(sent.count(20), 1u);
    for (const int number : sent) {
        const auto* row = device::FindCommand(static_cast<std::uint16_t>(number));
        EXPECT_NE(row, nullptr) << "command " << number << " has no name";
    }
}

}  // namespace
}  // namespace tsl::session
