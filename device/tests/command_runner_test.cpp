#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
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
    // The transport tells when the request has gone out; the loop wakes for it.
    std::atomic<bool> sent{false};
    loop.transport->SetFrameObserver([&](hart::FrameDirection direction, const auto&) {
        if (direction == hart::FrameDirection::Sent && !sent.exchange(true)) {
            loop.loop->Post([] {});
        }
    });
    loop.model.SendCommand(1);
    ASSERT_TRUE(loop.loop->RunUntil([&] { return sent.load(); }, 10s));
    // Alone the silent device holds the line for three attempts of 0.7 s;
    // a stop frees it within a read slice, well inside one attempt.
    EXPECT_TRUE(loop.transport->Worker().StopInFlight(500ms));
    // Abandoned, so never delivered: the worker is quiet with nothing handed over.
    EXPECT_TRUE(loop.transport->Worker().Quiet());
    loop.loop->RunPending();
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
    const std::size_t before = loop->completions.size();
    loop->model.SendCommand(1);
    ASSERT_TRUE(loop->transport->Worker().InFlight());
    loop->loop->Close();  // the window goes away while the command is in flight
    // The worker lets go without delivering: the wire is free within a read
    // slice, though the silent device would hold it for its retries.
    EXPECT_TRUE(loop->transport->Worker().StopInFlight());
    EXPECT_FALSE(loop->transport->Worker().InFlight());
    loop->loop->RunPending();
    EXPECT_EQ(loop->completions.size(), before);
    loop.reset();  // joins the worker; no thread outlives the transport
}

// Port work (open, close, a cable's set-up) runs on the worker that owns the
// port, never beside an exchange: it waits for the chain under way.
TEST(CommandRunner, APortTaskRunsOnTheWorkerAfterTheChainUnderWay) {
    testing::SimulatedLoop loop;
    ASSERT_TRUE(loop.run(0).result);
    sim::Faults slow;
    slow.replyDelay = 50ms;
    loop.simulator.setFaults(slow);
    std::vector<std::string> order;
    std::thread::id taskThread;
    // A chain of two: the second command is handed over during the first's delivery.
    loop.loop->SetCompletionHandler([&](bool, hart::HARTCommand* command) {
        order.push_back("command " + std::to_string(command->commandNumber));
        if (command->commandNumber == 1) {
            loop.model.SendCommand(2);
        }
    });
    loop.model.SendCommand(1);
    ASSERT_TRUE(loop.transport->Worker().InFlight());
    std::mutex mutex;
    std::string taskSaw;
    ASSERT_TRUE(loop.transport->Worker().Post([&] {
        std::lock_guard lock(mutex);
        taskThread = std::this_thread::get_id();
        taskSaw = "task after " + std::to_string(order.size());
        loop.transport->SetPort(0);
    }));
    ASSERT_TRUE(loop.loop->RunUntil([&] { return order.size() == 2; }, 5s));
    ASSERT_TRUE(loop.transport->Worker().WaitIdle(5s));
    std::lock_guard lock(mutex);
    EXPECT_EQ(taskSaw, "task after 2");
    EXPECT_NE(taskThread, std::this_thread::get_id());
    EXPECT_NE(taskThread, std::thread::id{});
    EXPECT_FALSE(loop.transport->IsPortOpen());
    // A command after the task finds the port it left: none.
    loop.loop->SetCompletionHandler([&](bool, hart::HARTCommand* command) {
        order.push_back(command ? hart::OutcomeName(command->outcome.kind) : "none");
    });
    loop.model.SendCommand(1);
    ASSERT_TRUE(loop.loop->RunUntil([&] { return order.size() == 3; }, 5s));
    EXPECT_EQ(order.back(), hart::OutcomeName(hart::OutcomeKind::PortUnavailable));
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
