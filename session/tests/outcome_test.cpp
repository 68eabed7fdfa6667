// How activities end: what the session reports for completions, failures and
// stops, and that it never calls unfinished work complete.
#include <gtest/gtest.h>

#include "session/controller/activity_end_text.h"
#include "session_harness.h"

namespace tsl::session {
namespace {

using hart::Outcome;
using hart::OutcomeKind;
using testing::SessionHarness;

// Each row injects one fault and expects its outcome kind, the start of its end text and no
// configuration marked as uploaded. A new harness per row keeps one fault from reaching the next.
TEST(ActivityEnds, FailuresCarryTheirCauseFromTheReceivePath) {
    struct Case {
        const char* name;
        sim::Faults faults;
        OutcomeKind outcome;
        const char* text;
    };
    // Builds a Faults value that differs from the defaults only in what the passed function sets,
    // so that a row can name its single fault inside a const table.
    auto with = [](auto set) {
        sim::Faults f;
        set(f);
        return f;
    };
    const Case cases[] = {
        {"silent", with([](sim::Faults& f) { f.noReply = true; }), OutcomeKind::NoResponse,
         "Upload failed: no response from the device (command 0): the configuration was not "
         "read completely"},
        {"busy", with([](sim::Faults& f) { f.busy = true; }), OutcomeKind::Busy,
         "Upload failed: the device is busy (response code 32) (command 0)"},
        {"checksum", with([](sim::Faults& f) { f.wrongChecksum = true; }), OutcomeKind::BadFrame,
         "Upload failed: the reply was damaged (bad checksum or framing) (command 0)"},
        {"too long", with([](sim::Faults& f) { f.extraDataBytes = 100; }),
         OutcomeKind::ReplyTooLong, "Upload failed: the reply was too long (command 0)"},
        {"wrong command", with([](sim::Faults& f) { f.wrongCommand = true; }),
         OutcomeKind::WrongReply, "Upload failed: the reply answered another command"},
        {"foreign", with([](sim::Faults& f) { f.foreignManufacturer = 0x26; }),
         OutcomeKind::WrongDevice, "Upload failed: the device is not a Tessaline QTX"},
    };
    for (const auto& c : cases) {
        SessionHarness h;
        // Must precede Upload: with no retries allowed, the first failed exchange decides the
        // outcome.
        h.transport->SetRetries(0);
        h.simulator.setFaults(c.faults);
        h.controller.Upload();
        ASSERT_TRUE(h.runUntilIdle()) << c.name;
        // An assertion rather than an expectation, because the lines below read ends[0].
        ASSERT_EQ(h.ui.ends.size(), 1u) << c.name;
        EXPECT_EQ(h.ui.ends[0].outcome.kind, c.outcome) << c.name;
        // rfind with start position 0 can match only at index 0, so this is a prefix test. Rows
        // may therefore leave out the tail of a long text, and the actual text is printed on a
        // mismatch.
        EXPECT_EQ(h.ui.ends[0].text.rfind(c.text, 0), 0u) << c.name << ": " << h.ui.ends[0].text;
        EXPECT_FALSE(h.controller.configurationUploaded()) << c.name;
    }
}

TEST(ActivityEnds, ACompletedUploadSaysSo) {
    SessionHarness h;
    h.controller.Upload();
    ASSERT_TRUE(h.runUntilIdle());
    ASSERT_EQ(h.ui.ends.size(), 1u);
    EXPECT_TRUE(h.ui.ends[0].outcome.ok());
    EXPECT_EQ(h.ui.ends[0].text, "Upload complete.");
}

TEST(ActivityEnds, StoppedTableDownloadNamesThePointAndTheMixedTable) {
    SessionHarness h;
    h.controller.model().timing.settleAfterWrite = std::chrono::milliseconds(20);
    h.controller.OpenCustomTableDialog();
    h.ui.tableControls.count = 60;
    // Fills exactly the 60 points announced in count; the end texts below repeat that number as
    // "of 60".
    for (std::size_t i = 0; i < 60; ++i) {
        h.ui.tableControls.x[i] = static_cast<float>(i);
        h.ui.tableControls.y[i] = static_cast<float>(2 * i);
    }
    h.controller.TableDownload();
    // Two commands precede the first point, so 17 commands mean that 15 points have been sent and
    // the stop falls well inside the table.
    ASSERT_TRUE(h.runUntil([&] { return h.commands().size() >= 2 + 15; }));
    h.controller.Stop();
    // The event loop is not run between Stop and this line: the end has to be reported before Stop
    // returns, not when the outstanding reply arrives.
    ASSERT_EQ(h.ui.ends.size(), 1u);
    const auto& end = h.ui.ends[0];
    EXPECT_EQ(end.outcome.kind, OutcomeKind::Stopped);
    // Taken from the real command count, since more than 17 may have gone out by now. With 17,
    // written is 15 and the text may name point 14 (confirmed) or 15 (still in flight).
    const int written = static_cast<int>(h.commands().size()) - 2;
    // The point in flight when Stop came may or may not have reached the device.
    const std::string confirmed = "Stopped after point " + std::to_string(written - 1) +
                                  " of 60: the device holds a "
                                  "mixed table — download it again";
    const std::string inFlight = "Stopped after point " + std::to_string(written) +
                                 " of 60: the device holds a mixed table — download it again";
    EXPECT_TRUE(end.text == confirmed || end.text == inFlight) << end.text;
    EXPECT_NE(h.ui.tableControls.status, "Download complete.");
    // Nothing more goes on the wire, and no late completion revives the activity.
    const auto sent = h.commands().size();
    // Gives outstanding replies and timers a chance to run after the count was taken. A completion
    // handled now must not send a command, leave idle or report a second end.
    h.settle();
    h.settle();
    EXPECT_EQ(h.commands().size(), sent);
    EXPECT_EQ(h.controller.activity(), kIdle);
    EXPECT_EQ(h.ui.ends.size(), 1u);
}

// Stops two downloads at different moments. The first has already written to the device and must
// warn of a mixed configuration; the second has written nothing and must say so.
TEST(ActivityEnds, StoppedDownloadSaysWhetherAnythingWasWritten) {
    SessionHarness h;
    h.controller.model().timing.settleAfterWrite = std::chrono::milliseconds(30);
    h.controller.Download();
    // Four commands are enough for the download to have got past its reads and into its writes,
    // which the "mixed configuration" text depends on.
    ASSERT_TRUE(h.runUntil([&] { return h.commands().size() >= 4; }));
    h.controller.Stop();
    ASSERT_EQ(h.ui.ends.size(), 1u);
    EXPECT_EQ(h.ui.ends[0].outcome.kind, OutcomeKind::Stopped);
    EXPECT_EQ(h.ui.ends[0].text,
              "Download stopped: the device holds a mixed configuration — download it again");

    // Drops the first download's end so that size 1 and ends[0] below refer to the second.
    h.ui.ends.clear();
    sim::Faults slow;
    slow.noReply = true;
    h.simulator.setFaults(slow);
    h.controller.Download();
    // Follows Download directly, without running the loop, and the device is silent as well. No
    // write can have been confirmed, so the text may state that the configuration is unchanged.
    h.controller.Stop();
    ASSERT_EQ(h.ui.ends.size(), 1u);
    EXPECT_EQ(h.ui.ends[0].text,
              "Download stopped: nothing was written: the device's configuration is unchanged");
}

// Calls the text function directly, without a harness or a device, so that ends which are awkward
// to time in a real transfer can be compared word for word.
TEST(ActivityEnds, TextsForEachEnd) {
    struct Case {
        int activity;
        // For failures, the second argument of Outcome::of is the response code and the third the
        // command: (ResponseCode, 7, 134) gives "response code 7" and "(command 134)".
        Outcome outcome;
        // Filled by position. Table downloads count their points in the second number, table
        // uploads in the third, and the fourth is the total: {0, 15, 0, 60} reads "after point 15
        // of 60".
        ActivityProgress progress;
        const char* text;
    };
    const Case cases[] = {
        {kDownloadTable,
         Outcome::completed(),
         {0, 60, 0, 60},
         "Table download complete: 60 points."},
        {kUploadTable,
         Outcome::completed(),
         {0, 0, 128, 128},
         "Table upload complete: 128 points."},
        {kDownloadTable,
         Outcome::of(OutcomeKind::Stopped),
         {0, 0, 0, 60},
         "Table download stopped: no point was written, but the point count may have changed — "
         "download the table again"},
        {kUploadTable,
         Outcome::of(OutcomeKind::Stopped),
         {0, 0, 7, 20},
         "Stopped after point 7 of 20: the table was not read completely"},
        {kDownloadTable,
         Outcome::of(OutcomeKind::NoResponse, 0, 163),
         {0, 15, 0, 60},
         "Table download failed: no response from the device (command 163) after point 15 of 60: "
         "the device holds a mixed table — download it again"},
        {kMonitor, Outcome::of(OutcomeKind::Stopped), {}, "Monitoring stopped."},
        {kSetDeviceId,
         Outcome::of(OutcomeKind::ResponseCode, 7, 134),
         {},
         "Setting the device ID failed: response code 7: In Write Protect Mode: The field device "
         "is Write Protected and cannot accept this write command (command 134)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ActivityEndText(c.activity, c.outcome, c.progress), c.text) << c.activity;
    }
}

// Runs the largest table and the one just below it, because the read loop ends differently for the
// two.
TEST(Tables, AFullTableOf128PointsIsRead) {
    for (int count : {127, 128}) {
        SessionHarness h;
        h.setState([count](sim::TransmitterState& s) {
            s.curvePointCount = static_cast<std::uint8_t>(count);
            // Fills the whole curve, not just count points. Each x equals its index, so the last
            // point read must have x = count - 1, for example 126 for 127 points.
            for (std::size_t i = 0; i < s.curve.size(); ++i) {
                s.curve[i] = {static_cast<float>(i), static_cast<float>(i) / 2.0f};
            }
        });
        h.controller.OpenCustomTableDialog();
        h.controller.TableUpload();
        ASSERT_TRUE(h.runUntilIdle(std::chrono::seconds(30))) << count;
        ASSERT_EQ(h.ui.ends.size(), 1u) << count;
        EXPECT_TRUE(h.ui.ends[0].outcome.ok()) << count << ": " << h.ui.ends[0].text;
        EXPECT_EQ(h.ui.tableControls.status, "Upload complete.") << count;
        EXPECT_EQ(h.ui.tableControls.count, count);
        EXPECT_FLOAT_EQ(h.ui.tableControls.x[static_cast<std::size_t>(count - 1)],
                        static_cast<float>(count - 1));
        // Below 128 the closing 170/162 pair stays; a full table has no index 128.
        const auto sent = h.commands();
        const long pairs = std::count(sent.begin(), sent.end(), 170);
        // Both sizes come to 128 pairs: 127 points plus the closing pair, or 128 points without
        // one. Counting command 170 is enough to count the pairs.
        EXPECT_EQ(pairs, count == 128 ? 128 : count + 1) << count;
    }
}

TEST(Tables, AStoppedUploadLeavesTheTableAsItWas) {
    SessionHarness h;
    h.setState([](sim::TransmitterState& s) {
        s.curvePointCount = 60;
        for (std::size_t i = 0; i < 60; ++i) {
            // The offset of 1000 makes points that come from the device easy to recognise in the
            // table.
            s.curve[i] = {static_cast<float>(i + 1000), 1.0f};
        }
    });
    h.controller.OpenCustomTableDialog();
    // A copy, not a reference, taken after the dialog has opened and before the upload starts, so
    // it holds what the user saw.
    const auto before = h.ui.tableControls;
    sim::Faults slow;
    slow.replyDelay = std::chrono::milliseconds(5);
    h.simulator.setFaults(slow);
    h.controller.TableUpload();
    // At one 170/162 pair per point, 20 commands cover only a small part of the 60 points, so the
    // stop comes when some points are read and many are not.
    ASSERT_TRUE(h.runUntil([&] { return h.commands().size() >= 20; }));
    h.controller.Stop();
    h.settle();
    EXPECT_EQ(h.ui.tableControls.count, before.count);
    EXPECT_EQ(h.ui.tableControls.x, before.x);
    EXPECT_EQ(h.ui.tableControls.status, "Transfer Cancelled.");
    ASSERT_EQ(h.ui.ends.size(), 1u);
    EXPECT_EQ(h.ui.ends[0].outcome.kind, OutcomeKind::Stopped);
}

TEST(Tables, ADevicesPointCountBeyondTheTableIsRefused) {
    SessionHarness h;
    // 200 fits the device's one-byte count but exceeds the 128 points a table can hold, so it must
    // be caught before it is used as a loop bound or index.
    h.setState([](sim::TransmitterState& s) { s.curvePointCount = 200; });
    h.controller.OpenCustomTableDialog();
    const auto before = h.ui.tableControls;
    h.controller.TableUpload();
    ASSERT_TRUE(h.runUntilIdle());
    ASSERT_EQ(h.ui.ends.size(), 1u);
    EXPECT_EQ(h.ui.ends[0].outcome.kind, OutcomeKind::InvalidReply);
    EXPECT_EQ(h.ui.messageTexts().back(),
              "The device reports 200 custom points; a custom table holds at most 128. The table "
              "was not read.");
    EXPECT_EQ(h.ui.tableControls.count, before.count);
    const auto sent = h.commands();
    // Command 162 is half of the pair sent for each point. None on the wire shows that the count
    // was refused before any point was requested.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 162), 0);
}

TEST(Chains, TheStartupSearchWaitsForTheUsersOwnOperation) {
    SessionHarness h;
    h.controller.Upload();
    h.controller.OnStartupTimer();  // fires while the upload runs
    // Checked straight after the timer call: the upload must still own the session, neither
    // replaced nor cancelled.
    EXPECT_EQ(h.controller.activity(), kUpload);
    ASSERT_TRUE(h.runUntilIdle());
    const auto sent = h.commands();
    // The upload sends command 0 itself. A search started alongside it or after it would add a
    // second one.
    EXPECT_EQ(std::count(sent.begin(), sent.end(), 0), 1);  // one identification only
    EXPECT_TRUE(h.controller.configurationUploaded());
}

}  // namespace
}  // namespace tsl::session
