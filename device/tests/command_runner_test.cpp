#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "hart/command_runner.h"
#include "hart/common_practice/common_practice.h"
#include "hart/universal/universal.h"
#include "simulated_loop.h"

namespace tsl::device {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(CommandRunner, SettleTimesFollowTheWriteFlag) {
    hart::Timing timing;  // the real figures: 100 ms after a read, 400 ms after a write
    testing::SimulatedLoop loop(hart::Timing::fast());
    loop.model.timing = timing;
    ASSERT_TRUE(loop.run(0).result);

    struct Case {
        std::uint16_t command;
        std::chrono::milliseconds atLeast;
    };
    for (const auto& c : {Case{34, 400ms}, Case{1, 100ms}}) {
        const auto start = Clock::now();
        const auto done = loop.run(c.command);
        EXPECT_TRUE(done.result) << c.command;
        EXPECT_GE(Clock::now() - start, c.atLeast) << c.command;
    }
}

TEST(CommandRunner, OnlyTheTransactionTravelsAndTheCallersObjectMayGo) {
    testing::SimulatedLoop loop;
    ASSERT_TRUE(loop.run(0).result);
    {
        auto range = std::make_unique<
            hart::common_practice::CommonPractice035_WritePrimaryVariableRangevalues>();
        range->rangeUnitsCode = 38;
        range->upperRangeValue = 2000.0f;
        range->lowerRangeValue = 10.0f;
        hart::StartCommand(*range, loop.loop, loop.model.timing);
        range.reset();  // gone before the worker even starts
    }
    ASSERT_TRUE(loop.loop->RunUntil([&] { return loop.completions.size() == 2; }, 5s));
    const auto& done = loop.completions.back();
    EXPECT_TRUE(done.result);
    EXPECT_EQ(done.command.commandNumber, 35);
    EXPECT_TRUE(done.command.isWrite);
    EXPECT_EQ(done.command.requestData.size(), 9u);
    EXPECT_EQ(done.command.replyData, done.command.requestData);  // the device echoes
    EXPECT_FLOAT_EQ(loop.simulator.transmitter().state().upperRangeValue, 2000.0f);
}

TEST(CommandRunner, NoPortCompletesWithAFailureAndNoMessage) {
    testing::SimulatedLoop loop;
    loop.transport->SetPort(0);
    const auto start = Clock::now();
    const auto done = loop.run(1);
    EXPECT_TRUE(done.hadCommand);
    EXPECT_FALSE(done.result);
    EXPECT_EQ(done.command.outcome.kind, hart::OutcomeKind::PortUnavailable);
    EXPECT_GE(Clock::now() - start, loop.model.timing.settleAfterRead);
    EXPECT_TRUE(loop.openFailures.empty());
}

TEST(CommandRunner, ASecondCommandWhileOneIsOnTheWireIsRefusedAtOnce) {
    testing::SimulatedLoop loop;
    ASSERT_TRUE(loop.run(0).result);
    sim::Faults slow;
    slow.replyDelay = 200ms;
    loop.simulator.setFaults(slow);
    loop.model.SendCommand(1);
    loop.model.SendCommand(12);
    // The refusal comes on the caller's own thread, before SendCommand returned.
    ASSERT_EQ(loop.completions.size(), 2u);
    EXPECT_FALSE(loop.completions[1].result);
    EXPECT_EQ(loop.completions[1].command.commandNumber, 12);
    EXPECT_EQ(loop.completions[1].command.outcome.kind, hart::OutcomeKind::LineBusy);
    ASSERT_TRUE(loop.loop->RunUntil([&] { return loop.completions.size() == 3; }, 5s));
    EXPECT_EQ(loop.completions[2].command.commandNumber, 1);
    for (const auto& frame : loop.framesSeen()) {
        EXPECT_NE(frame.command, 12);  // never reached the wire
    }
}

TEST(CommandRunner, AStoppedCommandIsAbandonedWithinAReadSliceAndNotDelivered) {
    testing::SimulatedLoop loop(hart::Timing{});  // the real waits: 0.7 s to give up alone
    ASSERT_TRUE(loop.run(0, 10s).result);
    sim::Faults silent;
    silent.noReply = true;
    loop.simulator.setFaults(silent);
    const std::size_t before = loop.completions.size();
    loop.model.SendCommand(1);
    std::this_thread::sleep_for(50ms);
    const auto start = Clock::now();
    EXPECT_TRUE(loop.transport->Worker().StopInFlight());
    EXPECT_LT(Clock::now() - start, 100ms);
    loop.loop->RunUntil([] { return false; }, 200ms);
    EXPECT_EQ(loop.completions.size(), before);
    // The line is free again at once.
    loop.simulator.setFaults({});
    EXPECT_TRUE(loop.run(1, 10s).result);
}

TEST(CommandRunner, AClosedReceiverLetsTheTransportGoWhileACommandIsInFlight) {
    auto loop = std::make_unique<testing::SimulatedLoop>();
    ASSERT_TRUE(loop->run(0).result);
    sim::Faults silent;
    silent.noReply = true;
    loop->simulator.setFaults(silent);
    loop->model.SendCommand(1);
    loop->loop->Close();  // the window goes away while the command is in flight
    loop.reset();         // joins the worker; no thread outlives the transport
    SUCCEED();
}

TEST(CommandRunner, ErrorResponsesAndCommunicationErrorsReachTheHandler) {
    testing::SimulatedLoop loop;
    ASSERT_TRUE(loop.run(0).result);

    // Not in fixed-current mode: the device refuses the trim.
    loop.model.trimZeroCurrent = 4.1f;
    const auto refused = loop.run(45);
    EXPECT_FALSE(refused.result);
    EXPECT_EQ(refused.command.responseCode, 9);
    EXPECT_EQ(refused.command.outcome, hart::Outcome::of(hart::OutcomeKind::ResponseCode, 9, 45));
    EXPECT_EQ(refused.command.commError, 0);

    sim::Faults faults;
    faults.communicationError = 0x08;
    loop.simulator.setFaults(faults);
    const auto garbled = loop.run(1);
    EXPECT_TRUE(garbled.result);  // completed; the handler must look at commError first
    EXPECT_EQ(garbled.command.outcome.kind, hart::OutcomeKind::CommunicationError);
    EXPECT_EQ(garbled.command.commError, 1);
    EXPECT_EQ(garbled.command.commStatus, 0x88);
    EXPECT_EQ(garbled.command.responseCode, 0);
}

}  // namespace
}  // namespace tsl::device
