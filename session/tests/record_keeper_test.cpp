/*
 * Runs whole operations of the session controller against the simulated transmitter and checks the
 * commissioning record they leave on disk, then checks how record entries are turned into lines
 * and report pages. Recording switches the record on before the test's first operation, and its
 * entries() flushes and reads the folder back through the real reader, so writer and reader are
 * tested together. The later RecordText cases mostly skip the session and feed parsed JSON
 * straight to the text functions. In the session tests an operation has to run until idle or
 * settle before its entries are compared.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "device/command_table.h"
#include "record/record_reader.h"
#include "session/record/record_text.h"
#include "session_harness.h"

namespace tsl::session {
namespace {

using testing::SessionHarness;
using Json = nlohmann::ordered_json;

// A harness whose session records into its own folder.
struct Recording : SessionHarness {
    // Enabling in the constructor means that the very first upload is already recorded. The folder
    // lies inside the harness's own directory, so two Recording objects do not share a record.
    Recording() {
        RecordContext context{"qtx-test", "9.9", "tech", "laptop", dir() / "records", {}};
        controller.record().enable(context);
    }
    // Flushes first, so that the read sees everything recorded so far. The folder is read again at
    // each call, and any notice from the reader fails the test, even one that checks something
    // else.
    std::vector<Json> entries() {
        controller.record().flush();
        auto read =
            record::ReadDeviceRecord(dir() / "records", simulator.transmitter().state().deviceId);
        EXPECT_TRUE(read.notices.empty());
        return read.entries;
    }
    // The entries are the outer loop, so the result keeps the order of the record and not that of
    // kinds. A kind named twice would list its entries twice.
    std::vector<Json> entriesOf(std::initializer_list<const char*> kinds) {
        std::vector<Json> found;
        for (auto& entry : entries()) {
            for (const char* kind : kinds) {
                if (entry["kind"] == kind) {
                    found.push_back(entry);
                }
            }
        }
        return found;
    }
    // Commands that change the device, as the device received them.
    std::vector<int> changingFramesReceived() {
        // Fixing the current and trimming the current zero are named beside isWrite, so they count
        // whatever the table says of them. Commands missing from the table are left out.
        std::vector<int> numbers;
        for (int n : commands()) {
            const auto* row = device::FindCommand(static_cast<std::uint16_t>(n));
            if (row != nullptr && (row->isWrite || n == device::cmd::FixCurrent ||
                                   n == device::cmd::TrimLoopCurrentZero)) {
                numbers.push_back(n);
            }
        }
        return numbers;
    }
    // The answer is set anew for each download, ready for the question it asks. A failed ASSERT
    // leaves this helper but not the test that called it, so the test goes on to its own checks.
    void download() {
        ui.answers = {Answer::Yes};
        controller.Download();
        ASSERT_TRUE(runUntilIdle());
        ASSERT_TRUE(controller.lastEnd().outcome.ok()) << controller.lastEnd().text;
    }
    void upload() {
        controller.Upload();
        ASSERT_TRUE(runUntilIdle());
        ASSERT_TRUE(controller.lastEnd().outcome.ok()) << controller.lastEnd().text;
    }
    // Puts the value in the page's control and makes that page the active one; the model is not
    // touched here. The edit reaches the model through the controller, as one typed by a user
    // would.
    void setDamping(float seconds) {
        ui.active = Page::Output;
        ui.controls.output.damping = seconds;
    }
};

// Expects a command with a number in every entry passed in, as write and trim entries have. Filter
// with entriesOf first, since a session or outcome entry would not do.
std::vector<int> CommandNumbers(const std::vector<Json>& entries) {
    std::vector<int> numbers;
    for (const auto& entry : entries) {
        numbers.push_back(entry["command"]["number"].get<int>());
    }
    return numbers;
}

TEST(Record, AnUploadAndADownloadLeaveFoundWritesLeftAndOutcomes) {
    Recording h;
    h.upload();
    h.setDamping(4.0f);
    h.download();

    const auto all = h.entries();
    ASSERT_GE(all.size(), 4u);
    EXPECT_EQ(all.front()["kind"], "session");
    // The fields that name who, where and which device are repeated in each entry, so one can be
    // understood without the rest. Both operations share a session value because the record was
    // enabled once.
    for (const auto& entry : all) {
        EXPECT_EQ(entry["schema"], 1);
        EXPECT_EQ(entry["device"]["deviceId"], h.simulator.transmitter().state().deviceId);
        EXPECT_EQ(entry["user"], "tech");
        EXPECT_EQ(entry["host"], "laptop");
        EXPECT_EQ(entry["version"], "9.9");
        EXPECT_EQ(entry["session"], all.front()["session"]);
        EXPECT_EQ(entry["time"].get<std::string>().size(), 24u);  // 2026-12-17T08:00:00.000Z
    }
    const auto found = h.entriesOf({"as-found"});
    // The download after the upload must not add a second as-found, or the record would show the
    // values in place before the change twice.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]["configuration"]["damping"]["value"], 1.0);

    // One write entry for each write the device received, in order.
    const auto writes = h.entriesOf({"write", "trim"});
    // Comparing the whole lists of numbers catches a missing entry, an extra one and a changed
    // order alike.
    EXPECT_EQ(CommandNumbers(writes), h.changingFramesReceived());
    // Without this flag the loop would pass when no write mentions damping at all.
    bool dampingSeen = false;
    for (const auto& write : writes) {
        for (const auto& field : write["fields"]) {
            if (field["field"] == "damping") {
                dampingSeen = true;
                EXPECT_EQ(field["old"]["value"], 1.0);
                EXPECT_EQ(field["new"]["value"], 4.0);
                EXPECT_EQ(field["new"]["unit"], "s");
            }
        }
    }
    EXPECT_TRUE(dampingSeen);
    const auto left = h.entriesOf({"as-left"});
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]["configuration"]["damping"]["value"], 4.0);

    const auto outcomes = h.entriesOf({"outcome"});
    // Outcomes stand in the order the operations ran, one for each.
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[0]["activity"], "upload");
    EXPECT_EQ(outcomes[1]["activity"], "download");
    EXPECT_EQ(outcomes[1]["completed"], true);
    EXPECT_EQ(outcomes[1]["stopped"], false);
}

TEST(Record, AStoppedTableDownloadRecordsExactlyThePointsAcknowledged) {
    // Stops early and further on, so that a count that is right by chance for one point does not
    // pass.
    for (int stopAfter : {1, 4}) {
        Recording h;
        h.controller.OpenCustomTableDialog();
        h.ui.tableControls.count = 10;
        for (int i = 0; i < 10; ++i) {
            // Point i gets x = 100 * (i + 1) and y = i + 1, so an x value tells which point it
            // belongs to: the third point, index 2, has x 300.
            h.ui.tableControls.x[static_cast<std::size_t>(i)] = 100.0f * static_cast<float>(i + 1);
            h.ui.tableControls.y[static_cast<std::size_t>(i)] = static_cast<float>(i + 1);
        }
        h.controller.TableDownload();
        // The point under way is sent once the one before is acknowledged.
        ASSERT_TRUE(h.runUntil([&] { return h.controller.tablePoints().first > stopAfter; }));
        // The point under way may still be acknowledged after the stop. The exact number is
        // therefore taken from the closing text below, and stopAfter is just its lower bound.
        h.controller.Stop();
        h.settle();
        int acknowledged = 0;
        const auto at = h.controller.lastEnd().text.find("after point ");
        ASSERT_NE(at, std::string::npos) << h.controller.lastEnd().text;
        // "after point " is 12 characters long, so this starts at the number. Changing that
        // wording means changing both the search text and the 12.
        acknowledged = std::atoi(h.controller.lastEnd().text.c_str() + at + 12);
        ASSERT_GE(acknowledged, stopAfter);

        const auto writes = h.entriesOf({"write"});
        // One write announces the point count, and one follows for each acknowledged point: 4
        // acknowledged points make 5 entries.
        ASSERT_EQ(writes.size(), static_cast<std::size_t>(acknowledged + 1)) << stopAfter;
        EXPECT_EQ(writes[0]["values"]["pointCount"], 10);
        for (int k = 0; k < acknowledged; ++k) {
            const auto& values = writes[static_cast<std::size_t>(k + 1)]["values"];
            // The record counts points from 0 while the closing text counts from 1, so "after
            // point 4" goes with points 0 to 3.
            EXPECT_EQ(values["point"], k);
            EXPECT_EQ(values["x"], 100.0 * (k + 1));
            // What the record says was taken, the device holds.
            EXPECT_FLOAT_EQ(h.simulator.transmitter().state().curve[static_cast<std::size_t>(k)].x,
                            100.0f * static_cast<float>(k + 1));
        }
        const auto outcomes = h.entriesOf({"outcome"});
        ASSERT_EQ(outcomes.size(), 1u);
        EXPECT_EQ(outcomes[0]["activity"], "table download");
        EXPECT_EQ(outcomes[0]["stopped"], true);
        EXPECT_EQ(outcomes[0]["completed"], false);
        // Holds the name of the last acknowledged command, not a point number.
        EXPECT_EQ(outcomes[0]["lastAcknowledged"], "write custom curve point");
    }
}

TEST(Record, AUserTrimRecordsTheSetValueAndTheReading) {
    Recording h;
    // The first call brings up the trimming page, and the second one, made with a reading typed
    // in, carries out the trim. The reading must be set between them.
    h.controller.UserTrimLow();
    ASSERT_TRUE(h.runUntil([&] { return h.controller.view().caption == "OUTPUT TRIMMING"; }));
    h.ui.controls.trimming.readCurrent = "4.02";
    // The count is taken before the call, so the wait below ends with this trim's completion and
    // not with an earlier one.
    const int before = h.completions;
    h.controller.UserTrimLow();
    ASSERT_TRUE(h.runUntil([&] { return h.completions > before; }));
    h.controller.Stop();
    h.settle();
    const auto trims = h.entriesOf({"trim"});
    ASSERT_EQ(trims.size(), 1u);
    EXPECT_EQ(trims[0]["setValue"]["value"], 4.0);
    // 4.02 has no exact float value, so a reading that has passed through a float differs slightly
    // from the double; 4.0 is exact and is compared directly above.
    EXPECT_NEAR(trims[0]["referenceReading"]["value"].get<double>(), 4.02, 1e-6);
    EXPECT_EQ(trims[0]["referenceReading"]["unit"], "mA");
}

TEST(Record, NothingIsRecordedForADeviceThatNeverAnswered) {
    Recording h;
    sim::Faults silent;
    silent.noReply = true;
    h.simulator.setFaults(silent);
    h.controller.Upload();
    ASSERT_TRUE(h.runUntilIdle(std::chrono::seconds(30)));
    // The folder itself must be absent, not merely empty: nothing may be created on disk before a
    // device has answered.
    EXPECT_FALSE(std::filesystem::exists(h.dir() / "records"));
}

TEST(Record, AFailureToWriteTheRecordIsToldOnceAndTheOperationGoesOn) {
    SessionHarness h;
    // A plain file called blocker stands where a folder is needed, so blocker/records cannot be
    // created. The temporary stream closes at the end of the statement, which leaves the file in
    // place before the record is enabled.
    std::ofstream(h.dir() / "blocker") << "a file where the folder should be";
    h.controller.record().enable(
        {"qtx-test", "9.9", "tech", "laptop", h.dir() / "blocker" / "records", {}});
    h.controller.Upload();
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_TRUE(h.controller.lastEnd().outcome.ok());
    // Told at the end of the operation at the latest, and only once.
    h.controller.record().flush();
    // Asks for the message again on purpose: a failure that was already told must not add a second
    // one.
    h.controller.TellRecordFailure();
    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(h.ui.messages[0].message.title, "Commissioning Record");
    EXPECT_NE(h.ui.messages[0].message.text.find("blocker"), std::string::npos);
}

TEST(ReviewChanges, AgainstTheDevicesLastReadAndAFreshReadThatKeepsTheForm) {
    Recording h;
    EXPECT_FALSE(h.controller.PendingChanges());  // this session has not read the device

    h.upload();
    // A port change forgets the device until it is read again.
    h.controller.record().forgetDevice();
    EXPECT_FALSE(h.controller.PendingChanges());
    h.upload();
    h.setDamping(4.0f);
    // An empty optional means there is no device read to compare with, while an empty list means
    // that device and form agree. The two must not be mixed up, as the second says a download
    // would change nothing.
    auto changes = h.controller.PendingChanges();
    ASSERT_TRUE(changes);
    std::vector<std::string> keys;
    for (const auto& change : *changes) {
        keys.push_back(change.key);
    }
    // Only what was edited: the page's half seconds leave the device's 141 counts alone.
    EXPECT_EQ(keys, (std::vector<std::string>{"date", "damping"}));
    // Left is what the device holds and right is what the form would send. Index 1 relies on the
    // date coming before damping, as checked above.
    EXPECT_EQ(FieldText((*changes)[1].left), "1 s");
    EXPECT_EQ(FieldText((*changes)[1].right), "4 s");

    // After the download the device holds the form: only the date would change tomorrow.
    h.download();
    changes = h.controller.PendingChanges();
    ASSERT_TRUE(changes);
    EXPECT_TRUE(changes->empty());

    // Another program changes the device; a fresh read sees it and the form stays.
    h.setState([](sim::TransmitterState& s) { s.damping = 3.0f; });
    // This read renews what the form is compared with but not the form itself, so damping in the
    // model stays 4 while the device side becomes 3.
    h.controller.ReadForReview();
    EXPECT_TRUE(h.controller.readingForReview());
    ASSERT_TRUE(h.runUntilIdle());
    EXPECT_FALSE(h.controller.readingForReview());
    EXPECT_FLOAT_EQ(h.controller.model().damping, 4.0f);
    changes = h.controller.PendingChanges();
    ASSERT_TRUE(changes);
    ASSERT_EQ(changes->size(), 1u);
    EXPECT_EQ((*changes)[0].key, "damping");
    EXPECT_EQ(FieldText((*changes)[0].left), "3 s");
}

}  // namespace
}  // namespace tsl::session

namespace tsl::session {
namespace {

// Throws on text that is not valid JSON, so the odd entries below are well-formed JSON whose
// members have unexpected types.
Json Parse(const char* text) {
    return Json::parse(text);
}

TEST(RecordText, EntriesReadAsLinesAndStrangeOnesDoNotStopTheReader) {
    struct Case {
        const char* entry;
        const char* line;  // the first line, after the time
    };
    const Case cases[] = {
        {R"({"kind":"write","time":"2026-12-17T08:00:00.123Z","command":{"name":"write primary variable damping value"},"fields":[{"field":"damping","old":{"value":1,"unit":"s"},"new":{"value":4,"unit":"s"}}]})",
         "  write  write primary variable damping value: damping 1 s -> 4 s"},
        {R"({"kind":"write","time":"2026-12-17T08:00:00.123Z","command":{"name":"write custom curve point"},"fields":[],"values":{"point":3,"x":400,"y":4.5}})",
         "  write  write custom curve point: point 3, x 400, y 4.5"},
        {R"({"kind":"trim","time":"2026-12-17T08:00:00.123Z","command":{"name":"trim loop current zero"},"setValue":{"value":4,"unit":"mA"},"referenceReading":{"value":4.02,"unit":"mA"}})",
         "  trim  trim loop current zero: set 4 mA, read 4.02 mA"},
        {R"({"kind":"verify","time":"2026-12-17T08:00:00.123Z","verified":false,"notTaken":[{"field":"damping","sent":{"value":5,"unit":"s"},"holds":{"value":2,"unit":"s"}}]})",
         "  verify  not taken: damping sent 5 s, holds 2 s"},
        {R"({"kind":"loop-test","time":"2026-12-17T08:00:00.123Z","fixed":true,"current":{"value":12,"unit":"mA"}})",
         "  loop-test  current fixed at 12 mA"},
        {R"({"kind":"as-found","time":"2026-12-17T08:00:00.123Z","configuration":{"tag":"PT-101","measurementMode":{"code":0,"name":"frequency"}}})",
         "  as-found  2 fields read"},
        // Hostile or damaged members read as empty.
        {R"({"kind":"write","time":7,"fields":3,"values":"x","command":[]})", "  write  "},
        {R"({"kind":"verify","notTaken":{"a":1},"verified":"yes"})", "  verify  not taken:"},
        {R"({"kind":"loop-test","fixed":"yes"})", "  loop-test  fixed current released"},
    };
    for (const auto& c : cases) {
        const auto lines = RecordEntryLines(Parse(c.entry));
        ASSERT_FALSE(lines.empty());
        // The time contains single spaces only, so the first double space marks its end:
        // "2026-12-17 08:00:00.123 UTC  write" is cut just after UTC. If there were no double
        // space, substr would throw and fail the test.
        const auto at = lines[0].find("  ");
        EXPECT_EQ(lines[0].substr(at), c.line) << c.entry;
    }
    // Index 5 is the as-found case, so a case added before it moves it. After the summary line
    // comes one line for each field, with a code shown behind its name.
    const auto lines = RecordEntryLines(Parse(cases[5].entry));
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "2026-12-17 08:00:00.123 UTC  as-found  2 fields read",
                         "    tag: \"PT-101\"", "    measurementMode: frequency (0)"}));

    // The same entries go through the report too, where it is enough that they neither throw nor
    // leave it without pages.
    record::RecordEntries strange;
    for (const auto& c : cases) {
        strange.entries.push_back(Parse(c.entry));
    }
    strange.entries.push_back(Parse(R"({"kind":"as-left","configuration":"none","device":5})"));
    EXPECT_FALSE(RecordReportPages(strange, 7, "A. Tech").empty());
}

// The record's PDF is a document: nothing cut, times with their zone, the
// tag in the heading, pages numbered, values in the pages' units, a failed
// read-back and a simulated run said as such, and lines to sign.
TEST(RecordText, TheReportIsADocumentThatKeepsEveryWord) {
    record::RecordEntries record;
    // With END this makes 153 characters without a space, so the report has to break inside the
    // word; END on a page then proves that the tail was not cut.
    const std::string longName(150, 'x');
    record.entries.push_back(Parse(
        R"({"kind":"session","session":"s1","simulated":true,"time":"2026-12-17T08:00:00.123Z"})"));
    // The tag is padded with spaces, which the heading must drop, and the numeric fields are raw
    // counts that the report has to convert.
    record.entries.push_back(Parse(
        R"({"kind":"as-found","session":"s1","time":"2026-12-17T08:00:01.000Z","configuration":{"tag":"PT-101  ","inputTimeout":141,"inputThreshold":1760,"inputOptionBits":16,"inputHysteresis":19}})"));
    // Enough long writes to run past one page, so that the page numbering has something to count.
    for (int i = 0; i < 80; ++i) {
        const std::string write =
            R"({"kind":"write","session":"s1","time":"2026-12-17T08:00:02.000Z","command":{"name":")" +
            longName + R"(END"}})";
        record.entries.push_back(Parse(write.c_str()));
    }
    record.entries.push_back(Parse(
        R"({"kind":"verify","session":"s1","time":"2026-12-17T08:00:03.000Z","verified":false,"readBack":false,"reason":"no response from the device"})"));
    const auto pages = RecordReportPages(record, 7, "A. Tech");
    ASSERT_GE(pages.size(), 2u);
    std::string all;
    for (std::size_t p = 0; p < pages.size(); ++p) {
        bool numbered = false;
        for (const auto& run : pages[p]) {
            // Each run is followed by a newline, so a searched text containing one also checks
            // where a line was broken.
            all += run.text + "\n";
            // No line may be longer than 82 characters, and the 20 added to y below keeps the
            // lowest line on the page.
            EXPECT_LE(run.text.size(), 82u) << run.text;
            EXPECT_LE(run.y + 20, kReportHeight);
            numbered = numbered || run.text == "Page " + std::to_string(p + 1) + " of " +
                                                   std::to_string(pages.size());
        }
        EXPECT_TRUE(numbered) << "page " << p + 1;
    }
    const auto has = [&](const std::string& text) { return all.find(text) != std::string::npos; };
    EXPECT_TRUE(has("Commissioning Record: PT-101\n"));
    EXPECT_TRUE(has("2026-12-17 08:00:00.123 UTC"));
    EXPECT_TRUE(has("(simulated transmitter)"));
    EXPECT_TRUE(has("END"));          // the end of a long line is on the page, wrapped
    EXPECT_TRUE(has("10.026667 s"));  // 141 counts
    EXPECT_TRUE(has("2000 mV"));      // 1760 counts
    EXPECT_TRUE(has("9.59596 mV"));   // 19 counts of a DC input
    EXPECT_TRUE(
        has("could not be verified: the read-back failed (no response from\n"
            "    the device)\n"));  // wrapped at a space, not cut
    EXPECT_TRUE(has("Technician: A. Tech"));
    EXPECT_TRUE(has("Signature: ___"));
    EXPECT_TRUE(has("Witness:   ___"));
}

TEST(RecordText, TheReportPutsFoundBesideLeftAndARunWithoutAReadBesideTheEarlierOne) {
    Recording h;
    h.upload();
    h.setDamping(4.0f);
    // A second program run: it downloads without reading first.
    h.controller.record().enable({"qtx-test", "9.9", "tech", "laptop", h.dir() / "records", {}});
    // The new run has no as-found of its own, so its values can only be set beside those read in
    // the first run.
    h.download();
    h.controller.record().flush();
    const auto read =
        record::ReadDeviceRecord(h.dir() / "records", h.simulator.transmitter().state().deviceId);
    const auto pages =
        RecordReportPages(read, h.simulator.transmitter().state().deviceId, "A. Tech");
    std::vector<std::string> text;
    for (const auto& page : pages) {
        for (const auto& run : page) {
            text.push_back(run.text);
        }
    }
    // Matches at the start of a line only, because rfind from position 0 cannot look further
    // along. The search in the test before this one finds text anywhere.
    const auto has = [&](const std::string& start) {
        return std::any_of(text.begin(), text.end(),
                           [&](const std::string& t) { return t.rfind(start, 0) == 0; });
    };
    EXPECT_TRUE(has("Commissioning Record"));
    // The two headings belong to the two runs: the first run read the device itself, while the
    // second borrows the earlier values.
    EXPECT_TRUE(has("Field                   As found"));
    EXPECT_TRUE(has("Field                   Earlier"));
    // Includes the mark and the column spacing, so a change of the column widths has to be made
    // here as well.
    EXPECT_TRUE(has("* damping               1 s                          4 s"));
    EXPECT_TRUE(has("Writes"));
    EXPECT_TRUE(has("Operations"));
    for (const auto& page : pages) {
        for (const auto& run : page) {
            EXPECT_LE(run.y + 20, kReportHeight);
        }
    }
}

}  // namespace
}  // namespace tsl::session
