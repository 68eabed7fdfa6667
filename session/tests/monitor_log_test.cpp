/*
 * Checks periodic logging of a device's values: the slot arithmetic, the text of a row, and a
 * whole log run against the simulated device. In the log runs time moves when a test moves it: one
 * counter feeds the steady clock, the wall clock and the device's script, and pending timers wait
 * in a list until advanceTo fires them. Replies still need the event loop, so a test moves the
 * clock and then waits for the samples. The last test watches the controller's own monitoring
 * instead, without that clock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <locale>

#include "session/monitor/interval_log.h"
#include "session/monitor/monitor_log.h"
#include "session/operations/operation_runner.h"
#include "session_harness.h"

namespace tsl::session {
namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

// An arbitrary origin for the steady clock; the schedule and log tests give their times as offsets
// from it.
const SteadyClock::time_point kStart{std::chrono::hours(1000)};

TEST(PollSchedule, SlotsAreCountedFromTheStartSoALongRunDoesNotDrift) {
    const PollSchedule schedule(kStart, 1500ms);
    EXPECT_EQ(schedule.due(0), kStart);
    // Slot times are a multiple of the interval and not a sum of delays: 1,000,000 x 1500 ms is
    // 1,500,000,000 ms exactly, however late single polls were.
    EXPECT_EQ(schedule.due(1000000) - kStart, 1500000000ms);

    struct Case {
        std::uint64_t last;
        milliseconds now;  // since the start
        std::uint64_t next;
    } cases[] = {
        {0, 10ms, 1},    // on time
        {0, 1500ms, 1},  // ends just at the next slot's time
        {0, 1501ms, 2},  // overran by a millisecond: slot 1 is missed
        {3, 9100ms, 7},  // three slots missed
        {7, 100ms, 8},   // a clock that seems early never goes back
    };
    for (const auto& c : cases) {
        // The next slot is the elapsed time rounded up to a whole slot, but at least one past the
        // last: 9100 / 1500 is 6.07 and gives 7, exactly 1500 gives 1, and 100 ms after slot 7
        // still gives 8.
        EXPECT_EQ(schedule.nextSlot(c.last, kStart + c.now), c.next)
            << "after slot " << c.last << " at " << c.now.count() << " ms";
    }
    // The end of the span is exclusive: slot 6 is due at 9 s, so it counts within 10 s and not
    // within 9 s.
    EXPECT_EQ(schedule.slotsWithin(10s), 7u);  // 0, 1.5, ... 9 s
    EXPECT_EQ(schedule.slotsWithin(9s), 6u);
    EXPECT_EQ(schedule.slotsWithin(0s), 0u);
}

TEST(MonitorLog, TheShortestIntervalIsWhatOnePollNeedsOnTheWire) {
    // Two exchanges at 1200 bit/s and the runner's 100 ms settle after each.
    EXPECT_EQ(MinimumPollInterval(hart::Timing{}), 1000ms);
    // The settle time counts twice, once after each exchange: 400 ms more than the default adds
    // 800 ms to the 1000 ms above.
    hart::Timing slow;
    slow.settleAfterRead = 500ms;
    EXPECT_EQ(MinimumPollInterval(slow), 1800ms);
}

// Without a pv the other readings stay unset too, as in the row of a poll that failed.
MonitorSample Sample(std::optional<float> pv, std::string outcome = "completed") {
    MonitorSample s;
    s.time = WallClock::time_point(milliseconds(1797474601123));  // 2026-12-17 02:30:01.123
    s.elapsed = 61250ms;
    s.outcome = std::move(outcome);
    s.pv = pv;
    if (pv) {
        s.pvUnit = "Hz";
        s.loopCurrent = 12.5f;
        // Matches the current: (12.5 - 4) / 16 is 53.125 %. The value is exact in binary and so a
        // tie at two decimals, which the text line shows as 53.12 while the CSV row keeps all its
        // digits.
        s.percentRange = 53.125f;
        s.deviceStatus = 0x40;
    }
    return s;
}

TEST(MonitorLog, RowsCarryTheValuesOrTheOutcomeAndNothingElse) {
    EXPECT_STREQ(MonitorCsvHeader(),
                 "time,elapsed_s,pv,pv_unit,loop_current_ma,percent_range,device_status,outcome");
    struct Case {
        MonitorSample sample;
        const char* row;
        const char* text;
    } cases[] = {
        {Sample(531.25f), "2026-12-17T02:30:01.123Z,61.250,531.25,Hz,12.5,53.125,0x40,completed",
         "2026-12-17T02:30:01.123Z\t531.25000 Hz\t12.50 mA\t53.12 %\tstatus 0x40"},
        {Sample(std::nullopt, "no-response"), "2026-12-17T02:30:01.123Z,61.250,,,,,,no-response",
         "2026-12-17T02:30:01.123Z\tno-response"},
        {Sample(0.1f), "2026-12-17T02:30:01.123Z,61.250,0.1,Hz,12.5,53.125,0x40,completed",
         nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MonitorCsvRow(c.sample), c.row);
        // The 0.1 row is there for the CSV alone: the float must come out as 0.1 and not with the
        // digits it gains when widened to double.
        if (c.text != nullptr) {
            EXPECT_EQ(MonitorTextLine(c.sample), c.text);
        }
    }
    // A unit text with the separator in it stays one field.
    auto odd = Sample(1.0f);
    // CSV quoting puts the whole field in quotes and doubles the quotes inside it.
    odd.pvUnit = "m3,\"h\"";
    EXPECT_NE(MonitorCsvRow(odd).find(",\"m3,\"\"h\"\"\","), std::string::npos);
}

TEST(MonitorLog, NumbersKeepTheirPointOnAGermanDesktop) {
    // Copied into a string, because a later setlocale call may overwrite the buffer the pointer
    // refers to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) {
        GTEST_SKIP() << "no de_DE.UTF-8 locale on this machine";
    }
    const std::locale global = std::locale::global(std::locale(""));
    const std::string row = MonitorCsvRow(Sample(2.5f));
    const std::string text = MonitorTextLine(Sample(2.5f));
    // Both locales are put back before the checks, so that later tests find them as they were. The
    // C locale comes last, since std::locale::global also sets it when the locale has a name.
    std::locale::global(global);
    std::setlocale(LC_ALL, before.c_str());
    EXPECT_NE(row.find(",2.5,Hz,12.5,53.125,"), std::string::npos) << row;
    EXPECT_NE(text.find("2.50000 Hz\t12.50 mA"), std::string::npos) << text;
}

// The log on the runner against the simulated device, both on a clock the
// test moves: the device's input ramps by 10 Hz a second from 500 Hz and it
// is mute from 2.5 s to 6 s.
class IntervalLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The upload fills the controller's model, from which the log and the runner's timing are
        // taken below.
        h.controller.Upload();
        ASSERT_TRUE(h.runUntilIdle());
        ASSERT_TRUE(h.controller.lastEnd().outcome.ok());
        sim::PvScript script;
        script.shape = sim::PvScript::Shape::Ramp;
        script.rate = 10.0;
        script.period = 1000.0;
        // Slots 3, 4 and 5 of a one-second log fall in this window. Slot 6, at 6 s exactly, is
        // answered again.
        script.muteFrom = 2.5;
        script.muteUntil = 6.0;
        h.setState([](sim::TransmitterState& s) { s.inputValue = 500.0f; });
        h.simulator.transmitter().setScript(script, [this] { return steadyNow(); });
        // From here on the loop's completions go to this runner; the upload has ended by then.
        h.loop->SetCompletionHandler(
            [this](bool result, hart::HARTCommand* command) { runner.Deliver(result, command); });
        runner.SetTiming(h.controller.model().timing);
    }

    // Starts a log of `slots` rows (none: no end) at 1 s.
    std::shared_ptr<IntervalLog> start(std::optional<std::uint64_t> slots = {}) {
        // With the last member of the plan false, the first poll goes out without a command 0
        // before it.
        auto log = std::make_shared<IntervalLog>(
            h.controller.model(), IntervalLog::Plan{1000ms, slots, false},
            [this](const MonitorSample& sample) {
                samples.push_back(sample);
                return true;
            },
            PollClocks{[this] { return steadyNow(); },
                       [this] {
                           return WallClock::time_point(milliseconds(1797474600000 + m_now.load()));
                       }});
        // EXPECT and not ASSERT, as a fatal assertion cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(runner.Run(log));
        return log;
    }

    SteadyClock::time_point steadyNow() const { return kStart + milliseconds(m_now.load()); }
    void setTime(milliseconds sinceStart) { m_now = sinceStart.count(); }
    // Runs the loop until `count` samples are out.
    bool waitForSamples(std::size_t count) {
        return h.runUntil([&] { return samples.size() >= count; });
    }
    // Moves the clock on and fires the timers due by then, in their order.
    void advanceTo(milliseconds sinceStart) {
        setTime(sinceStart);
        // The list is searched afresh on each round, because a task may add timers that are
        // themselves due by now.
        for (;;) {
            auto due = std::min_element(timers.begin(), timers.end(),
                                        [](auto& a, auto& b) { return a.first < b.first; });
            if (due == timers.end() || due->first > steadyNow()) {
                return;
            }
            // The task is moved out and its entry erased before it runs: running it may append to
            // the list, which would invalidate the iterator.
            auto task = std::move(due->second);
            timers.erase(due);
            task();
        }
    }
    // The command numbers the device received since the call before.
    std::vector<int> newCommands() {
        // The harness hands back the whole history, so m_seen marks how much of it earlier calls
        // have returned.
        auto all = h.commands();
        std::vector<int> fresh(all.begin() + static_cast<std::ptrdiff_t>(m_seen), all.end());
        m_seen = all.size();
        return fresh;
    }
    std::size_t m_seen = 0;

    testing::SessionHarness h;
    // Milliseconds since kStart. Both clocks of the log are computed from it, so a row's elapsed
    // time and its wall time move together.
    std::atomic<long long> m_now{0};
    std::vector<std::pair<SteadyClock::time_point, std::function<void()>>> timers;
    std::vector<MonitorSample> samples;
    // Declared after the harness and the timer list, which its callbacks use, so it is destroyed
    // before them. A delay is stored as an absolute time on the test's clock.
    OperationRunner runner{[this](hart::HARTCommand& request, const hart::Timing& timing) {
                               hart::StartCommand(request, h.loop, timing);
                           },
                           [] { hart::StopActiveCommand(); },
                           [this](milliseconds delay, std::function<void()> task) {
                               timers.emplace_back(steadyNow() + delay, std::move(task));
                           }};
};

TEST_F(IntervalLogTest, EachSlotIsOneRowOfWhatTheDeviceSaidThenOrWhyItSaidNothing) {
    // Discards the commands of the upload in SetUp, so that the next call returns those of the
    // log.
    newCommands();
    const auto log = start(8);
    ASSERT_TRUE(waitForSamples(1));
    EXPECT_EQ(newCommands(), (std::vector<int>{1, 2}));
    // Each row is awaited before the clock moves on; otherwise the poll would still be open when
    // the next slot comes due.
    for (int slot = 1; slot <= 2; ++slot) {
        advanceTo(milliseconds(slot * 1000));
        ASSERT_TRUE(waitForSamples(static_cast<std::size_t>(slot) + 1));
    }
    // Slot 3 falls in the mute window: its poll ends with the device's
    // silence, and outlasts slots 4 and 5 as the clock moves on.
    advanceTo(3000ms);
    // Moves the clock without firing timers while the poll of slot 3 is open. When that poll ends
    // at 5.2 s the next slot is 6, so the rows for 3, 4 and 5 come out together and make six.
    setTime(5200ms);
    ASSERT_TRUE(waitForSamples(6));
    advanceTo(6000ms);  // slot 6, after the mute
    ASSERT_TRUE(waitForSamples(7));
    // Slot 7's poll is still unanswered when slot 8 would be due: the row
    // does not wait for a value from another time.
    sim::Faults slow;
    slow.replyDelay = 300ms;
    h.simulator.setFaults(slow);
    advanceTo(7000ms);
    advanceTo(8000ms);
    ASSERT_TRUE(waitForSamples(8));
    EXPECT_TRUE(log->finished());
    EXPECT_TRUE(runner.Idle());
    h.simulator.setFaults(sim::Faults{});

    struct Expected {
        long long elapsedMs;
        const char* outcome;
        std::optional<float> pv;
    } expected[] = {
        {0, "completed", 500.0f},    {1000, "completed", 510.0f}, {2000, "completed", 520.0f},
        {3000, "no-response", {}},   {4000, "skipped", {}},       {5000, "skipped", {}},
        {6000, "completed", 560.0f}, {7000, "no-response", {}},
    };
    ASSERT_EQ(samples.size(), std::size(expected));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto& s = samples[i];
        SCOPED_TRACE("row " + std::to_string(i));
        // A row carries the time of its slot and not of its writing: row 4 says 4000 ms although
        // it was written with the clock at 5200 ms.
        EXPECT_EQ(s.elapsed.count(), expected[i].elapsedMs);
        EXPECT_EQ(s.time.time_since_epoch(), milliseconds(1797474600000 + expected[i].elapsedMs));
        EXPECT_EQ(s.outcome, expected[i].outcome);
        ASSERT_EQ(s.pv.has_value(), expected[i].pv.has_value());
        if (s.pv) {
            // The device's value at the poll's time: nothing in between is made up.
            EXPECT_FLOAT_EQ(*s.pv, *expected[i].pv);
            EXPECT_EQ(s.pvUnit, "Hz");
            // The range is 0 to 1000 Hz, so 560 Hz is 56 % and 4 + 16 x 0.56 = 12.96 mA.
            EXPECT_NEAR(*s.percentRange, *s.pv / 10.0f, 1e-3);
            EXPECT_NEAR(*s.loopCurrent, 4.0f + 16.0f * *s.pv / 1000.0f, 1e-3);
            EXPECT_TRUE(s.deviceStatus.has_value());
        } else {
            EXPECT_FALSE(s.loopCurrent || s.percentRange || s.deviceStatus);
        }
    }
}

TEST_F(IntervalLogTest, StopEndsTheLogAndALateTimerPollsNothing) {
    const auto log = start();
    ASSERT_TRUE(waitForSamples(1));
    runner.Stop();
    EXPECT_TRUE(runner.Idle());
    const auto sent = h.commands().size();
    // Fires whatever timer the stopped log left in the list; neither a command nor a row may come
    // of it.
    advanceTo(5000ms);
    h.settle();
    EXPECT_EQ(h.commands().size(), sent);
    EXPECT_EQ(samples.size(), 1u);
}

TEST_F(IntervalLogTest, ItAsksWhoAnswersFirstAndARowThatCannotBeKeptEndsIt) {
    newCommands();
    int kept = 0;
    auto log = std::make_shared<IntervalLog>(
        h.controller.model(), IntervalLog::Plan{1000ms, {}, true},
        [&](const MonitorSample&) { return ++kept < 2; },
        PollClocks{[this] { return steadyNow(); }, [] { return WallClock::now(); }});
    ASSERT_TRUE(runner.Run(log));
    ASSERT_TRUE(h.runUntil([&] { return kept == 1; }));
    advanceTo(1000ms);
    ASSERT_TRUE(h.runUntil([&] { return runner.Idle(); }));
    EXPECT_EQ(kept, 2);
    EXPECT_TRUE(log->sinkRefused());
    // A refused row is told through sinkRefused and does not count as a failure on the line.
    EXPECT_FALSE(log->Failure());
    // Command 0 is asked once, ahead of the first poll; the second poll goes straight to 1 and 2.
    EXPECT_EQ(newCommands(), (std::vector<int>{0, 1, 2, 1, 2}));
    advanceTo(5000ms);
    h.settle();
    EXPECT_EQ(kept, 2);
}

TEST(MonitoringSamples, EachPollOfMonitoringIsASampleAndTheOneThatFailedSaysWhy) {
    testing::SessionHarness h;
    h.setState([](sim::TransmitterState& s) { s.inputValue = 250.0f; });
    h.controller.Monitor();
    ASSERT_TRUE(h.runUntil([&] { return h.ui.liveSamples.size() >= 3; }));
    EXPECT_TRUE(h.ui.liveSamples.front().ok());
    EXPECT_FLOAT_EQ(*h.ui.liveSamples.front().pv, 250.0f);
    EXPECT_EQ(h.ui.liveSamples.front().pvUnit, "Hz");
    EXPECT_FLOAT_EQ(*h.ui.liveSamples.front().percentRange, 25.0f);
    EXPECT_LE(h.ui.liveSamples[0].elapsed, h.ui.liveSamples[1].elapsed);

    sim::Faults silent;
    silent.noReply = true;
    h.simulator.setFaults(silent);
    // A poll without an answer ends monitoring by itself, so the controller becomes idle without a
    // stop and the last sample holds the reason.
    ASSERT_TRUE(h.runUntilIdle());
    ASSERT_FALSE(h.ui.liveSamples.back().ok());
    EXPECT_EQ(h.ui.liveSamples.back().outcome, "no-response");
}

}  // namespace
}  // namespace tsl::session
