/*
 * Runs qtx as a separate process against a simulated device or the demo and checks the
 * commissioning record each run leaves on disk. Uploads and downloads write the record, then
 * "record list", "record show" and "record report" read it back as JSON, text or PDF. The tests
 * cover a device that keeps another value than it was sent, a run killed between writes and a demo
 * run. A record outlives the process that wrote it, so the commands within a test build on each
 * other and their order matters.
 */
#include <signal.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "qtx_process_fixture.h"
#include "sim/child_process.h"

namespace tsl::cli {
namespace {

using testing::PatchFloat;
using testing::QtxCommand;
using testing::readFile;

// Reduces the entries to their kinds in recorded order, so that one comparison checks a run's
// whole sequence.
std::vector<std::string> Kinds(const nlohmann::json& entries) {
    std::vector<std::string> kinds;
    for (const auto& entry : entries) {
        if (entry["kind"] != "write") {  // the writes are counted on their own
            kinds.push_back(entry["kind"]);
        }
    }
    return kinds;
}

class RecordCommand : public QtxCommand {
  protected:
    // The fixture points XDG_DATA_HOME at the test's own folder, so the record files land below
    // it.
    std::filesystem::path records() const { return dir / "Tessaline" / "records"; }
    // The id comes from the JSON list as text, ready to pass to --device. Just one device may be
    // recorded at this point; with none, the EXPECT fails but the test goes on with an empty id.
    // Demo runs are not in this list.
    std::string deviceId() {
        const auto r = qtx({"--json", "record", "list"});
        EXPECT_EQ(r.status, 0) << r.err;
        const auto doc = nlohmann::json::parse(r.out);
        EXPECT_EQ(doc["devices"].size(), 1u) << r.out;
        return doc["devices"].empty() ? ""
                                      : std::to_string(doc["devices"][0]["deviceId"].get<int>());
    }
};

TEST_F(RecordCommand, AVerifiedDownloadToADeviceThatLiesIsRecordedAndReadsBackAsTextJsonAndPdf) {
    startSimulator({"--clamp-damping", "2"});
    const auto plant = dir / "plant.qtx";
    ASSERT_EQ(qtx(onDevice({"upload", "-o", plant.string()})).status, 0);
    // Replaces four bytes of the uploaded image in place, so damping asks for 5 s while the
    // simulator keeps at most 2 s.
    PatchFloat(plant, 11, 5.0f);  // damping
    // Exit 6 is the expected end here: the download went through, but the read-back differs from
    // what was sent.
    ASSERT_EQ(qtx(onDevice({"download", "--verify", plant.string()})).status, 6);

    const std::string id = deviceId();
    auto r = qtx({"--json", "record", "show", "--device", id});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_TRUE(doc["notices"].empty());
    EXPECT_EQ(Kinds(doc["entries"]),
              (std::vector<std::string>{"session", "as-found", "outcome",   // upload
                                        "session", "as-left", "outcome",    // download
                                        "as-left", "outcome", "verify"}));  // read back
    int writes = 0;
    for (const auto& entry : doc["entries"]) {
        if (entry["kind"] == "write") {
            ++writes;
            for (const auto& field : entry["fields"]) {
                if (field["field"] == "damping") {
                    EXPECT_EQ(field["new"]["value"], 5.0);
                    // The downloading run did not read the device first.
                    EXPECT_FALSE(field.contains("old"));
                }
            }
        }
        if (entry["kind"] == "verify") {
            // The size is asserted first because the next lines index element 0, which must exist.
            ASSERT_EQ(entry["notTaken"].size(), 1u);
            EXPECT_EQ(entry["notTaken"][0]["field"], "damping");
            EXPECT_EQ(entry["notTaken"][0]["holds"]["value"], 2.0);
        }
    }
    // A lower bound, so a download that splits into more writes still passes.
    EXPECT_GE(writes, 11);

    r = qtx({"record", "show", "--device", id});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("  verify  not taken: damping sent 5 s, holds 2 s\n"), std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("damping -> 5 s"), std::string::npos) << r.out;

    const auto pdf = dir / "record.pdf";
    r = qtx({"record", "report", "--device", id, "-o", pdf.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readFile(pdf).substr(0, 5), "%PDF-");

    r = qtx({"record", "show", "--device", "999"});
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("nothing is recorded for device 999"), std::string::npos) << r.err;
    // The report's folder does not exist, so the file cannot be created and the command must fail
    // with 4.
    r = qtx({"record", "report", "--device", id, "-o", (dir / "no" / "such" / "r.pdf").string()});
    EXPECT_EQ(r.status, 4) << r.err;
}

TEST_F(RecordCommand, AProgramKilledWhileWritingLeavesARecordThatReadsWithANotice) {
    startSimulator();
    const auto plant = dir / "plant.qtx";
    ASSERT_EQ(qtx(onDevice({"upload", "-o", plant.string()})).status, 0);
    // A download killed once the device has acknowledged its second write.
    auto args = onDevice({"download", plant.string()});
    // Spawned directly because run() waits for the program to end, and this one has to be killed
    // midway.
    args.insert(args.begin(), QtxPath());
    const pid_t pid = tsl::sim::SpawnWithOutputFiles(args, dir / "k.out", dir / "k.err");
    // Searches the raw text instead of parsing it, since the program may be in the middle of
    // writing a line. The folder must already exist or the iterator throws; the upload above has
    // recorded by then.
    const auto countWrites = [&] {
        int writes = 0;
        for (const auto& file : std::filesystem::directory_iterator(records())) {
            const std::string text = readFile(file.path());
            for (auto at = text.find("\"kind\":\"write\""); at != std::string::npos;
                 at = text.find("\"kind\":\"write\"", at + 1)) {
                ++writes;
            }
        }
        return writes;
    };
    // Bounds the polling, so a download that never writes fails the test at the count below
    // instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (countWrites() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    // Once the process is reaped it can add nothing more, so the count and the reads below see a
    // settled file.
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_GE(countWrites(), 2);

    const std::string id = deviceId();
    auto r = qtx({"--json", "record", "show", "--device", id});
    ASSERT_EQ(r.status, 0) << r.err;
    auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["entries"].back()["kind"], "write");  // no outcome: it never ended
    ASSERT_EQ(doc["unfinishedRuns"].size(), 1u);
    // The unfinished run is named by the session its last entry carries.
    EXPECT_EQ(doc["unfinishedRuns"][0], doc["entries"].back()["session"]);
    r = qtx({"record", "show", "--device", id});
    EXPECT_NE(r.out.find("the run ended here without an outcome"), std::string::npos) << r.out;

    // The kill cut the last entry in half.
    for (const auto& file : std::filesystem::directory_iterator(records())) {
        // No newline ends the fragment, just as a cut write would leave it. The temporary stream
        // closes at the end of the statement, so the text is on disk before qtx reads it.
        std::ofstream(file.path(), std::ios::app) << "{\"schema\":1,\"kind\":\"wri";
    }
    r = qtx({"record", "show", "--device", id});
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.err.find("the entry was cut off"), std::string::npos) << r.err;
    r = qtx({"--json", "record", "show", "--device", id});
    doc = nlohmann::json::parse(r.out);
    // The fragment yields one notice and no entry, so the last entry is still the complete write
    // before it.
    EXPECT_EQ(doc["notices"].size(), 1u);
    EXPECT_EQ(doc["entries"].back()["kind"], "write");
    // Entries count from 0, so this size is also the index of the first entry the next run adds:
    // with 8 old entries, entry 8 is the new one.
    const auto before = doc["entries"].size();

    // The next run starts on a line of its own: none of its entries is lost.
    ASSERT_EQ(qtx(onDevice({"upload"})).status, 0);
    r = qtx({"--json", "record", "show", "--device", id});
    doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["notices"].size(), 1u) << r.out;
    ASSERT_GT(doc["entries"].size(), before);
    EXPECT_EQ(doc["entries"][before]["kind"], "session");
    EXPECT_EQ(doc["entries"].back()["kind"], "outcome");
    // Still one: the new upload ended with an outcome, and the killed run stays unfinished.
    EXPECT_EQ(doc["unfinishedRuns"].size(), 1u);
}

// A demo run is recorded as simulated and kept out of the list unless asked;
// the report names who signs it.
TEST_F(RecordCommand, ADemoRunIsMarkedSimulatedAndListedOnlyWithAll) {
    ASSERT_EQ(qtx({"--demo", "upload"}).status, 0);
    auto r = qtx({"--json", "record", "list"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(nlohmann::json::parse(r.out)["devices"].empty()) << r.out;
    r = qtx({"record", "list"});
    EXPECT_NE(r.out.find("demo runs are listed with --all"), std::string::npos) << r.out;
    r = qtx({"--json", "record", "list", "--all"});
    const auto doc = nlohmann::json::parse(r.out);
    ASSERT_EQ(doc["devices"].size(), 1u) << r.out;
    // deviceId() cannot serve here, because its plain list leaves the demo device out.
    const std::string id = std::to_string(doc["devices"][0]["deviceId"].get<int>());
    r = qtx({"--json", "record", "show", "--device", id});
    const auto shown = nlohmann::json::parse(r.out);
    ASSERT_FALSE(shown["entries"].empty()) << r.out;
    for (const auto& entry : shown["entries"]) {
        EXPECT_EQ(entry["simulated"], true) << entry.dump();
    }
    r = qtx({"record", "show", "--device", id});
    EXPECT_NE(r.out.find(" UTC  session  "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("(simulated)"), std::string::npos) << r.out;
    const auto pdf = dir / "demo.pdf";
    r = qtx({"record", "report", "--device", id, "--technician", "A. Tech", "-o", pdf.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // rfind from position 0 can match only at the very start, so 0 means the file begins with the
    // PDF signature.
    EXPECT_EQ(readFile(pdf).rfind("%PDF-", 0), 0u);
}

}  // namespace
}  // namespace tsl::cli
