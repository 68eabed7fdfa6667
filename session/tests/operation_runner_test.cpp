/*
 * Checks the runner that drives one operation at a time over the line. The runner asks an
 * operation for its next step, carries it out as a request, a controller activity or a wait, hands
 * the result back and asks again until the operation is done, has failed or is stopped. Two
 * fixtures wire it up: one sends real requests through an event loop of its own, the other starts
 * controller activities and hears of their ends. Some tests use bare callbacks instead, to control
 * exactly when a completion arrives. The rest covers which controls are enabled for each holder of
 * the line.
 */
#include "session/operations/operation_runner.h"
#include "session/operations/download_and_verify.h"
#include "session/operations/line_enabling.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <mutex>

#include "hart/common_practice/loop_current.h"
#include "hart/universal/process_values.h"
#include "session/devices/universal_device.h"
#include "session/devices/universal_write.h"
#include "session_harness.h"
#include "sim/foreign_device.h"

namespace tsl::session {
namespace {

using namespace std::chrono_literals;
using testing::SessionHarness;

// The runner on the harness's line with a loop of its own, as a front end wires it.
struct RunnerOnTheLine {
    // The loop's handler refers to the runner, which is constructed after the loop. That works
    // because the handler is first called when the loop delivers a completion, by which time both
    // members exist.
    explicit RunnerOnTheLine(SessionHarness& harness)
        : h(harness),
          loop(std::make_shared<hart::EventLoop>([this](bool result, hart::HARTCommand* command) {
              runner.Deliver(result, command);
          })),
          runner([this](hart::HARTCommand& request,
                        const hart::Timing& timing) { hart::StartCommand(request, loop, timing); },
                 [] { hart::StopActiveCommand(); }) {
        runner.SetTiming(hart::Timing::fast());
        // Notes each command the runner reports, answered or not, so silent addresses show up in
        // the list as well.
        runner.SetCommandObserver([this](bool, const hart::HARTCommand& command) {
            seen.push_back(command.commandNumber);
        });
        runner.SetStateObserver([this](const LineState& state) { states.push_back(state); });
    }
    // The loop is shared and may outlive this object, while its handler points back into it; it is
    // closed while the runner still exists.
    ~RunnerOnTheLine() { loop->Close(); }
    bool runUntilIdle() {
        // The result is false when ten seconds pass without the runner becoming idle, so callers
        // assert on it.
        const bool idle = loop->RunUntil([&] { return runner.Idle(); }, 10s);
        h.settle();
        return idle;
    }

    SessionHarness& h;
    std::shared_ptr<hart::EventLoop> loop;
    OperationRunner runner;
    std::vector<int> seen;
    std::vector<LineState> states;
};

TEST(OperationRunner, AScanAsksASilentAddressOnceAndTellsEveryCommand) {
    SessionHarness h;
    // Guards the count both here in the frame observer and where the test reads it, as frames may
    // be reported from another thread.
    std::mutex sentMutex;
    std::map<int, int> asked;  // command 0 requests per poll address, as sent
    h.transport->SetFrameObserver([&](hart::FrameDirection direction,
                                      const std::vector<std::uint8_t>& bytes) {
        // Skips the 0xFF preamble to find the delimiter of the frame.
        auto delimiter = std::find_if(bytes.begin(), bytes.end(), [](auto b) { return b != 0xFF; });
        // The length is checked first, as bytes 1 and 2 after the delimiter are read next. 0x02
        // opens a short frame from a master; the address byte follows, then the command number.
        if (direction == hart::FrameDirection::Sent && bytes.end() - delimiter >= 3 &&
            *delimiter == 0x02 && delimiter[2] == 0) {
            const std::lock_guard lock(sentMutex);
            // The low six bits are the poll address and the upper two are flags: an address byte
            // of 0x82 counts for address 2.
            ++asked[delimiter[1] & 0x3F];
        }
    });
    RunnerOnTheLine line(h);
    auto scan = std::make_shared<LoopScan>(0, 2);
    int finished = 0;
    ASSERT_TRUE(line.runner.Run(scan, [&](Operation& ended) {
        ++finished;
        EXPECT_EQ(&ended, scan.get());
    }));
    // Run returns once the first request is under way; the scan itself goes on as the loop runs.
    EXPECT_FALSE(line.runner.Idle());
    EXPECT_EQ(line.runner.State().operation, "Scanning the loop");
    ASSERT_TRUE(line.runUntilIdle());

    EXPECT_EQ(finished, 1);
    ASSERT_EQ(scan->Found().size(), 1u);
    EXPECT_EQ(scan->Found().front().address, 0);
    EXPECT_TRUE(scan->Complete());
    // No retries for the scan: one short frame per silent address.
    const std::lock_guard lock(sentMutex);
    EXPECT_EQ(asked, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}}));
    // Address 0 answers command 0 and is then asked for command 13; addresses 1 and 2 are silent
    // and cost one command 0 each.
    EXPECT_EQ(line.seen, (std::vector<int>{0, 13, 0, 0}));
    // The scan's single attempt must not leave the transport's own retry count changed.
    EXPECT_EQ(h.transport->GetRetries(), 2);
    ASSERT_FALSE(line.states.empty());
    EXPECT_TRUE(line.states.back().idle());
}

// Fixes the loop current, then reads the PV until stopped; stopping leaves fixed current.
class FixedCurrentWatch final : public Operation {
  public:
    // The step counter picks the request: 0 identifies the device, 1 fixes the current at 12 mA,
    // and each later one reads the PV. There is no last step, so this ends through a failure or a
    // stop.
    OperationStep Next() override {
        if (m_failure) {
            return OperationStep::Done();
        }
        std::unique_ptr<hart::HARTCommand> command;
        if (m_step == 0) {
            command = std::make_unique<hart::universal::Universal00_ReadUniqueIdentifier>();
        } else if (m_step == 1) {
            auto fix = std::make_unique<
                hart::common_practice::CommonPractice040_EnterExitFixedCurrentMode>();
            fix->loopCurrent = 12.0f;
            command = std::move(fix);
        } else {
            command = std::make_unique<hart::universal::Universal01_ReadPrimaryVariable>();
        }
        // The identification goes out with address mode 0, before anything is known of the device.
        // In HART its answer supplies the unique address that later requests are sent to.
        command->addressMode = m_step == 0 ? 0 : 1;
        return OperationStep::Send(std::move(command));
    }
    // The step advances on a failed outcome too, but the failure is kept and makes the following
    // Next end the operation.
    void Take(const hart::Outcome& outcome, const hart::HARTCommand&) override {
        ++m_step;
        taken.push_back(outcome.kind);
        if (!outcome.ok()) {
            m_failure = outcome;
        }
    }
    std::optional<hart::Outcome> Failure() const override { return m_failure; }
    std::string Name() const override { return "Watching at a fixed current"; }
    // The runner asks for this when the operation is stopped and sends it on its own account: its
    // outcome is not added to taken.
    std::unique_ptr<hart::HARTCommand> StopRequest() override {
        auto leave =
            std::make_unique<hart::common_practice::CommonPractice040_EnterExitFixedCurrentMode>();
        leave->addressMode = 1;
        return leave;
    }
    std::vector<hart::OutcomeKind> taken;

  private:
    int m_step = 0;
    std::optional<hart::Outcome> m_failure;
};

TEST(OperationRunner, StopAbandonsTheRequestAndSendsWhatPutsTheDeviceBack) {
    SessionHarness h;
    RunnerOnTheLine line(h);
    auto watch = std::make_shared<FixedCurrentWatch>();
    int finished = 0;
    // The stop comes from inside the runner's own callback, after the fourth outcome:
    // identification, command 40 and two reads. Nothing may be taken after that, so taken must
    // still hold four at the end.
    line.runner.SetStepObserver([&](const Operation&) {
        if (watch->taken.size() == 4) {
            line.runner.Stop();
        }
    });
    ASSERT_TRUE(line.runner.Run(watch, [&](Operation&) { ++finished; }));
    ASSERT_TRUE(line.runUntilIdle());

    EXPECT_EQ(finished, 1);
    ASSERT_EQ(watch->taken.size(), 4u);
    // A stop between two outcomes is not a failure of the operation.
    EXPECT_EQ(watch->Failure(), std::nullopt);
    const auto commands = h.commands();
    // The exact number of reads the device heard is left open, as the stop may catch one more on
    // its way; the second and the last command are what count.
    ASSERT_GE(commands.size(), 4u);
    EXPECT_EQ(commands[1], 40);
    EXPECT_EQ(commands.back(), 40);  // the stop request, sent after the last read
    EXPECT_EQ(line.seen.back(), 40);
}

TEST(OperationRunner, AStopWhileARequestIsOnTheWireIsHeardAsStopped) {
    SessionHarness h;
    RunnerOnTheLine line(h);
    auto watch = std::make_shared<FixedCurrentWatch>();
    ASSERT_TRUE(line.runner.Run(watch));
    line.runner.Stop();  // the identification is still on the wire
    ASSERT_TRUE(line.runUntilIdle());
    // The request under way is not dropped silently: the operation gets one outcome for it, of
    // kind Stopped, and no further request follows.
    ASSERT_EQ(watch->taken.size(), 1u);
    EXPECT_EQ(watch->taken.front(), hart::OutcomeKind::Stopped);
}

// A wire that answers from inside Send, as StartCommand does when it refuses.
TEST(OperationRunner, ARefusalDeliveredInsideSendEndsTheOperationOnce) {
    // The send callback needs the runner it belongs to, so the pointer is filled in after
    // construction and before Run.
    OperationRunner* self = nullptr;
    int sends = 0;
    OperationRunner runner(
        [&](hart::HARTCommand& request, const hart::Timing&) {
            ++sends;
            // Copied from the request so that it carries the same sender tag; the runner ignores a
            // completion whose tag is not that of its open request.
            hart::HARTCommand refused(request);
            refused.outcome = hart::Outcome::of(hart::OutcomeKind::PortUnavailable, 0, 0);
            self->Deliver(false, &refused);
        },
        [] {});
    self = &runner;
    auto read = std::make_shared<UniversalRead>(0);
    int finished = 0;
    ASSERT_TRUE(runner.Run(read, [&](Operation&) { ++finished; }));
    // The completion arrives before the send callback has returned. The runner must not take this
    // re-entry for another turn, which would send again or finish twice.
    EXPECT_EQ(sends, 1);
    EXPECT_EQ(finished, 1);
    ASSERT_TRUE(read->Failure().has_value());
    EXPECT_EQ(read->Failure()->kind, hart::OutcomeKind::PortUnavailable);
    EXPECT_TRUE(runner.Idle());
}

TEST(OperationRunner, AStaleCompletionIsNotTakenForTheRequestOnTheWire) {
    std::vector<std::uint32_t> tags;
    // Records the tag of each request and answers nothing, so the first request stays open.
    OperationRunner runner(
        [&](hart::HARTCommand& request, const hart::Timing&) { tags.push_back(request.senderTag); },
        [] {});
    auto read = std::make_shared<UniversalRead>(0);
    ASSERT_TRUE(runner.Run(read));
    ASSERT_EQ(tags.size(), 1u);
    hart::HARTCommand stale;
    stale.senderTag = tags.front() + 7;
    runner.Deliver(true, &stale);
    // A completion taken by mistake would have led to a second request or to the end of the
    // operation; one tag and a busy runner show that neither happened.
    EXPECT_EQ(tags.size(), 1u);
    EXPECT_FALSE(runner.Idle());
}

TEST(OperationRunner, WorkOfOtherEnginesHoldsTheLineUntilEveryHoldIsReleased) {
    OperationRunner runner([](hart::HARTCommand&, const hart::Timing&) {}, [] {});
    int changes = 0;
    runner.SetStateObserver([&](const LineState&) { ++changes; });
    // Holds are counted for each kind of work, so two of PortWork need two releases.
    runner.Hold(LineWork::PortWork);
    runner.Hold(LineWork::PortWork);
    runner.Hold(LineWork::Listen);
    // Run returns false and starts nothing while a hold is left.
    EXPECT_FALSE(runner.Run(std::make_shared<UniversalRead>(0)));
    runner.Release(LineWork::PortWork);
    runner.Release(LineWork::Listen);
    EXPECT_FALSE(runner.Idle());
    EXPECT_TRUE(runner.State().holds(LineWork::PortWork));
    runner.Release(LineWork::PortWork);
    runner.Release(LineWork::PortWork);  // one release too many changes nothing
    EXPECT_TRUE(runner.Idle());
    // Three holds and three releases that had something to release make six; the fourth release
    // and the refused Run are not reported.
    EXPECT_EQ(changes, 6);
    EXPECT_TRUE(runner.Run(std::make_shared<UniversalRead>(0)));
}

// The runner with a timer and the controller's activity ends, as the front ends wire it.
struct ActivityRunner {
    // The send callback is empty because these operations work through the controller, which does
    // its own sending. The runner learns that an activity is over from the observer set below, and
    // its waits go through the harness's loop.
    explicit ActivityRunner(SessionHarness& harness)
        : h(harness),
          runner([](hart::HARTCommand&, const hart::Timing&) {}, [] {},
                 [this](std::chrono::milliseconds delay, std::function<void()> task) {
                     h.loop->PostDelayed(delay, std::move(task));
                 }) {
        h.controller.setActivityEndObserver(
            [this](const ActivityEnd& end) { runner.ActivityEnded(end); });
    }
    // The controller belongs to the harness and outlives this object, so the observer that points
    // here is taken away first.
    ~ActivityRunner() { h.controller.setActivityEndObserver(nullptr); }
    bool runUntilIdle() {
        const bool idle = h.runUntil([&] { return runner.Idle(); });
        h.settle();
        return idle;
    }
    SessionHarness& h;
    OperationRunner runner;
};

TEST(OperationRunner, AnOperationRunsTheControllersActivitiesInTurn) {
    SessionHarness h;
    ActivityRunner line(h);
    // The device will hold no more than 2 s of damping, whatever is written to it.
    h.setState([](sim::TransmitterState& s) { s.dampingClamp = 2.0f; });
    h.controller.Upload();  // what a download does not write is the device's own
    ASSERT_TRUE(h.runUntilIdle());
    h.controller.model().damping = 5.0f;
    h.controller.RefreshForm();
    auto download = std::make_shared<DownloadAndVerify>(h.controller, true);
    ASSERT_TRUE(line.runner.Run(download));
    ASSERT_TRUE(line.runUntilIdle());

    EXPECT_TRUE(download->downloaded());
    EXPECT_EQ(download->downloadEnd().activity, kDownload);
    ASSERT_TRUE(download->verification().has_value());
    ASSERT_TRUE(download->verification()->readBack);
    std::vector<std::string> notTaken;
    for (const auto& d : download->verification()->notTaken) {
        notTaken.push_back(NotTakenText(d));
    }
    // The plan says 5 s and the device clamps it to 2 s. The other values came from the upload
    // above and read back as they were, so this is the single difference.
    EXPECT_EQ(notTaken, std::vector<std::string>{"damping: sent 5 s, it holds 2 s"});
    EXPECT_EQ(h.controller.lastEnd().activity, kUpload);  // the read-back came after the writes
    EXPECT_EQ(h.controller.model().damping, 5.0f);        // the form keeps the plan
    // A value the device did not take is reported through the verification and is not a failure of
    // the operation.
    EXPECT_EQ(download->Failure(), std::nullopt);
}

TEST(OperationRunner, AStopDuringAnActivityStopsItAndNothingFollows) {
    SessionHarness h;
    ActivityRunner line(h);
    auto download = std::make_shared<DownloadAndVerify>(h.controller, true);
    ASSERT_TRUE(line.runner.Run(download));
    // Three completions put the stop in the middle of the download; the next assertion makes sure
    // it has not ended already, or the stop would prove nothing.
    ASSERT_TRUE(h.runUntil([&] { return h.completions >= 3; }));
    ASSERT_EQ(h.controller.activity(), kDownload);
    line.runner.Stop();
    // Both are idle as soon as Stop returns, without another turn of the loop.
    EXPECT_TRUE(line.runner.Idle());
    EXPECT_EQ(h.controller.activity(), kIdle);
    h.settle();
    EXPECT_FALSE(download->downloaded());
    EXPECT_EQ(download->downloadEnd().outcome.kind, hart::OutcomeKind::Stopped);
    EXPECT_FALSE(download->verification().has_value());
    // Had the read-back started after the stop, the last activity to end would be an upload.
    EXPECT_EQ(h.controller.lastEnd().activity, kDownload);
}

TEST(OperationRunner, ADownloadTheUserSaysNoToStartsNothing) {
    SessionHarness h;
    ActivityRunner line(h);
    // Answers the question the download asks before it starts; after a No, not even an
    // identification reaches the device.
    h.ui.answers = {Answer::No};
    auto download = std::make_shared<DownloadAndVerify>(h.controller, true);
    ASSERT_TRUE(line.runner.Run(download));
    ASSERT_TRUE(line.runUntilIdle());
    EXPECT_TRUE(download->refused());
    EXPECT_TRUE(h.commands().empty());
}

// Waits, then is over.
class Pause final : public Operation {
  public:
    OperationStep Next() override {
        // An hour cannot pass within the test, so a stop is what ends this wait.
        return waited ? OperationStep::Done() : OperationStep::Pause(std::chrono::hours(1));
    }
    // Called when the wait is over, with true if a stop cut it short. Setting waited lets the
    // following Next report that the operation is done.
    void Waited(bool stopped) override {
        waited = true;
        cutShort = stopped;
    }
    std::optional<hart::Outcome> Failure() const override { return std::nullopt; }
    std::string Name() const override { return "Waiting"; }
    bool waited = false;
    bool cutShort = false;
};

TEST(OperationRunner, AWaitIsCutShortByAStop) {
    SessionHarness h;
    ActivityRunner line(h);
    auto pause = std::make_shared<Pause>();
    ASSERT_TRUE(line.runner.Run(pause));
    // Runs what is ready now; the timer is an hour away, so the runner must still be waiting.
    h.loop->RunPending();
    EXPECT_FALSE(line.runner.Idle());
    line.runner.Stop();
    EXPECT_TRUE(line.runner.Idle());
    EXPECT_TRUE(pause->waited);
    EXPECT_TRUE(pause->cutShort);
}

TEST(LineEnabling, WhatTheWindowOffersFollowsWhoHoldsTheLine) {
    // Builds a line state by counting one hold for each kind of work named, as the runner's own
    // holds are counted.
    const auto held = [](std::initializer_list<LineWork> works) {
        LineState state;
        for (auto work : works) {
            ++state.held[static_cast<std::size_t>(work)];
        }
        return state;
    };
    LineState scanning;
    scanning.operation = "Scanning the loop";
    scanning.operationMayStop = true;
    LineState restoringBurst;
    // Leaves operationMayStop as it is by default, and the table expects no stop to be offered for
    // it.
    restoringBurst.operation = "Burst mode";
    struct Case {
        const char* what;
        LineState line;
        int activity;
        bool closing;
        LineEnabling expected;  // start, stop, listen, comms
    };
    // The activity alone does not decide: port set-up and a listen both run as kPortSetup, but the
    // Listen hold is what makes stopping possible and keeps the listen control enabled. A pending
    // close turns everything off even with a free line.
    const Case cases[] = {
        {"nothing holds the line", {}, kIdle, false, {true, false, true, true}},
        {"an upload", held({LineWork::Activity}), kUpload, false, {false, true, false, false}},
        {"port set-up",
         held({LineWork::Activity, LineWork::PortWork}),
         kPortSetup,
         false,
         {false, false, false, false}},
        {"a listen (port work of its own)",
         held({LineWork::PortWork, LineWork::Listen}),
         kPortSetup,
         false,
         {false, true, true, false}},
        {"a scan", scanning, kIdle, false, {false, true, false, false}},
        {"an operation that may not be stopped",
         restoringBurst,
         kIdle,
         false,
         {false, false, false, false}},
        {"a close that waits", {}, kIdle, true, {false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto got = EnablingFor(c.line, c.activity, c.closing);
        EXPECT_EQ(got.start, c.expected.start);
        EXPECT_EQ(got.stop, c.expected.stop);
        EXPECT_EQ(got.listen, c.expected.listen);
        EXPECT_EQ(got.comms, c.expected.comms);
    }
}

// A HART 7 device counts each change of its configuration: a change between
// the read before a write and the read after that the write did not make is
// another master's, and is told.
TEST(UniversalWriteOnTheLine, AChangeTheWriteDidNotMakeIsTold) {
    SessionHarness h;
    // Replaces the whole state of the simulated device, so that the harness's line now leads to
    // the foreign one.
    h.simulator.transmitter().update(
        [](sim::TransmitterState& s) { s = sim::ForeignDeviceState(0); });
    RunnerOnTheLine line(h);
    bool plant = true;
    // Takes the place of the fixture's observer, so line.seen stays empty in this test.
    line.runner.SetCommandObserver([&](bool, const hart::HARTCommand& command) {
        // Command 34 writes the damping, so the change lands after our write and before the read
        // that follows it.
        if (plant && command.commandNumber == 34) {
            h.simulator.transmitter().update([](sim::TransmitterState& s) {
                s.descriptor = "CHANGED";
                // A real change moves the counter along with the value; the counter is what gives
                // the other master away.
                ++s.configChangeCounter;
            });
        }
    });
    UniversalSettings settings;
    settings.damping = 1.5f;
    auto write = std::make_shared<UniversalWrite>(0, settings);
    ASSERT_TRUE(line.runner.Run(write));
    ASSERT_TRUE(line.runUntilIdle());
    ASSERT_TRUE(write->after().has_value());
    // The damping was taken as written, so the foreign change is not blamed on this write.
    EXPECT_TRUE(write->heldOtherwise().empty());
    // One step of the counter is our write and the other is the planted change: 17 + 2 = 19, with
    // one write of ours to account for.
    EXPECT_EQ(write->after()->identity.configChangeCounter,
              write->before().identity.configChangeCounter + 2);
    EXPECT_EQ(write->changedElsewhere(),
              "the configuration changed while this session ran: another master wrote to it "
              "(change counter 17 as found, 19 as left, 1 write of ours)");

    // Without the planted change there is nothing beyond what the write accounts for, and the
    // message stays empty.
    plant = false;
    auto again = std::make_shared<UniversalWrite>(0, settings);
    ASSERT_TRUE(line.runner.Run(again));
    ASSERT_TRUE(line.runUntilIdle());
    ASSERT_TRUE(again->after().has_value());
    EXPECT_EQ(again->changedElsewhere(), "");
    EXPECT_TRUE(again->complete());
}

}  // namespace
}  // namespace tsl::session
