/*
 * Tests the batch command by running qtx as a process, mostly against a simulated loop, and
 * checking its JSON result, its journal, its certificates and the frames it sent. The BatchCommand
 * fixture prepares a template and a two-row plan, builds the arguments and decodes captures with
 * tshark. BatchResume adds a kill at a chosen journal entry and compares the resumed run with an
 * uninterrupted one on a second simulator. Where tshark is missing, the capture checks are skipped
 * after the other checks have run.
 */
#include <nlohmann/json.hpp>

#include <chrono>
#include <set>
#include <thread>

#include "qtx_process_fixture.h"

namespace tsl::cli {
namespace {

using testing::kTshark;
using testing::lines;
using testing::QtxCommand;
using testing::readFile;
namespace fs = std::filesystem;
using Json = nlohmann::json;

// Two QTX devices on a multidrop loop (poll addresses 1 and 2), another
// maker's device at 5 and the line's own QTX at 0.
const std::vector<std::string> kLoop{"--multidrop", "5", "1", "2"};

// Rows are counted with the header as row 1, so FT-101 is row 2 and FT-102 is row 3 in results,
// journal and messages. The quoted descriptors hold a comma to exercise the CSV reader.
constexpr const char* kPlan =
    "address,tag,descriptor,upperRangeValue,damping\n"
    "1,FT-101,\"FLOW, LINE 1\",1500,2\n"
    "2,FT-102,\"FLOW, LINE 2\",1200,0\n";

// The requests a read sends: the identification, the scan's tag and the upload's chain.
const std::set<std::string> kReads{"0",   "128", "14", "15",  "145", "148", "172", "133",
                                   "136", "12",  "13", "153", "164", "160", "48"};

class BatchCommand : public QtxCommand {
  protected:
    void SetUp() override {
        QtxCommand::SetUp();
        // The template is an upload from the demo device. ASSERT stops the set-up here, since the
        // batches built below name this file.
        ASSERT_EQ(qtx({"--demo", "upload", "-o", (dir / "template.qtx").string()}).status, 0);
        std::ofstream(dir / "plan.csv") << kPlan;
    }
    // Only builds the arguments. A test can pass them to qtx(), or put the program's path in front
    // and spawn the process itself in order to kill it. The extra options land after the batch
    // subcommand.
    std::vector<std::string> batch(const std::string& device, const std::string& journal,
                                   std::vector<std::string> more = {}) {
        std::vector<std::string> args{"--device",
                                      device,
                                      "--yes",
                                      "--fast",
                                      "--json",
                                      "batch",
                                      (dir / "plan.csv").string(),
                                      "--template",
                                      (dir / "template.qtx").string(),
                                      "--journal",
                                      (dir / journal).string()};
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }
    // What each device of the loop holds, as `qtx upload --json` reads it.
    std::vector<Json> deviceStates(const std::string& device) {
        std::vector<Json> states;
        for (const char* address : {"1", "2"}) {
            const auto r = qtx({"--device", device, "--address", address, "--json", "upload"});
            EXPECT_EQ(r.status, 0) << r.err;
            // Parsing without exceptions turns bad output into a discarded value, so the test goes
            // on to its comparison instead of being ended by a throw.
            states.push_back(Json::parse(r.out, nullptr, false));
        }
        return states;
    }
    // The commands a capture sent, each with the device it went to.
    std::vector<std::pair<std::string, std::string>> requests(const fs::path& capture) {
        // Message type 0 selects requests, so the replies in the capture are left out.
        const auto t =
            run(kTshark, {"-r", capture.string(), "-Y", "hart_ip.message_type == 0", "-T", "fields",
                          "-e", "hart_ip.pt.long_address", "-e", "hart_ip.pt.command"});
        EXPECT_EQ(t.status, 0) << t.err;
        std::vector<std::pair<std::string, std::string>> sent;
        for (const auto& line : lines(t.out)) {
            // tshark puts a tab between the two fields. A request without a long address gives a
            // line that starts with the tab, and so an empty address.
            const auto tab = line.find('\t');
            sent.emplace_back(line.substr(0, tab), line.substr(tab + 1));
        }
        return sent;
    }
};

TEST_F(BatchCommand, CommissionsEveryRowAndARerunWritesNothing) {
    startSimulator(kLoop);
    const auto first =
        qtx(batch(devicePath, "first.jsonl", {"--certificates", (dir / "certs").string()}));
    ASSERT_EQ(first.status, 0) << first.err;
    const auto doc = Json::parse(first.out);
    EXPECT_EQ(doc["kind"], "batch");
    EXPECT_EQ(doc["complete"], true);
    ASSERT_EQ(doc["rows"].size(), 2u);
    for (const auto& row : doc["rows"]) {
        EXPECT_EQ(row["state"], "done") << row.dump();
        EXPECT_FALSE(row["changes"].empty());
        EXPECT_TRUE(row["notTaken"].empty());
        // Builds the certificate's name from the result: row 2 with tag FT-101 gives
        // "row-02-FT-101-" and the device ID. The fixed zero fits the single-digit rows of this
        // plan.
        const auto stem =
            dir / "certs" /
            ("row-0" + std::to_string(row["row"].get<int>()) + "-" + row["tag"].get<std::string>() +
             "-" + row["deviceId"].get<std::string>());
        EXPECT_TRUE(fs::exists(stem.string() + ".pdf")) << stem;
        // The JSON beside the PDF must equal the row in the batch document, not merely resemble
        // it.
        EXPECT_EQ(Json::parse(readFile(stem.string() + ".json")), row);
    }
    EXPECT_EQ(doc["rows"][0]["asLeft"]["descriptor"], "FLOW, LINE 1")
        << "the quoted comma read right";
    EXPECT_EQ(doc["rows"][1]["asLeft"]["upperRangeValue"]["value"], 1200.0);

    // Every device already holds its row: a new journal's run only reads.
    const auto capture = dir / "again.pcapng";
    // The journal has a new name, so this run cannot skip rows as already done. The empty changes
    // must come from comparing the plan with the devices.
    const auto again = qtx(batch(devicePath, "again.jsonl", {"--trace-file", capture.string()}));
    ASSERT_EQ(again.status, 0) << again.err;
    const auto againDoc = Json::parse(again.out);
    for (const auto& row : againDoc["rows"]) {
        EXPECT_TRUE(row["changes"].empty()) << row.dump();
    }
    if (::access(kTshark, X_OK) != 0) {
        GTEST_SKIP() << "tshark is not installed (Debian package tshark)";
    }
    const auto sent = requests(capture);
    // An empty capture would pass the loop below without checking anything.
    ASSERT_FALSE(sent.empty());
    for (const auto& [address, command] : sent) {
        EXPECT_EQ(kReads.count(command), 1u) << "command " << command << " to " << address;
    }
}

// Rows bound by device ID: the loop is asked only until each row's device answered.
TEST_F(BatchCommand, ADeviceIdIsFoundByAScanThatStopsOnceEveryRowsDeviceAnswered) {
    startSimulator(kLoop);
    // One ID is hexadecimal and one decimal, so both notations are tried: 0x00A1B3 is 41395, and
    // 41396 is the next ID, 0x00A1B4.
    std::ofstream(dir / "plan.csv") << "deviceId,tag\n0x00A1B3,FT-111\n41396,FT-112\n";
    const auto capture = dir / "scan.pcapng";
    const auto r = qtx(batch(devicePath, "ids.jsonl", {"--trace-file", capture.string()}));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = Json::parse(r.out);
    EXPECT_EQ(doc["rows"][0]["address"], 1);
    EXPECT_EQ(doc["rows"][1]["address"], 2);
    if (::access(kTshark, X_OK) != 0) {
        GTEST_SKIP() << "tshark is not installed (Debian package tshark)";
    }
    // Naming the short address field in the filter keeps the requests that carry one, which are
    // the polls of the scan.
    const auto t = run(kTshark, {"-r", capture.string(), "-Y",
                                 "hart_ip.message_type == 0 && hart_ip.pt.short_addr", "-T",
                                 "fields", "-e", "hart_ip.pt.short_addr"});
    ASSERT_EQ(t.status, 0) << t.err;
    std::set<std::string> asked;
    for (const auto& line : lines(t.out)) {
        asked.insert(line);
    }
    // The loop also has a device at 5. Since both IDs are known after address 2, neither that
    // address nor 3 or 4 may be asked. A set is compared, so repeated polls of one address do not
    // matter.
    EXPECT_EQ(asked, (std::set<std::string>{"0", "1", "2"}));
}

// With a meter the device's loop is checked after its verification; the
// check is in its result, its record and its certificate.
TEST_F(BatchCommand, EachDeviceIsLoopCheckedWhenAMeterIsGiven) {
    startSimulator({"--meter", "0"});
    std::string meterAddress;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The simulator writes the meter's address to its output at a time the test cannot know, so
    // the file is read again every 10 ms for up to five seconds.
    while (meterAddress.empty() && std::chrono::steady_clock::now() < deadline) {
        for (const auto& line : lines(readFile(dir / "sim.out"))) {
            if (line.rfind("meter ", 0) == 0) {
                meterAddress = line.substr(6);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_FALSE(meterAddress.empty()) << readFile(dir / "sim.err");
    std::ofstream(dir / "plan.csv") << "address,tag\n0,FT-301\n";
    const auto r = qtx(batch(
        devicePath, "check.jsonl",
        {"--loopcheck", "scpi:tcp://" + meterAddress, "--certificates", (dir / "certs").string()}));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto row = Json::parse(r.out)["rows"][0];
    EXPECT_EQ(row["state"], "done");
    EXPECT_EQ(row["loopCheck"]["pass"], true) << row["loopCheck"].dump();
    EXPECT_EQ(row["loopCheck"]["asFound"]["points"].size(), 5u);
    // The check must be in the journal as a step of its own, besides the result and the
    // certificate tested around it.
    EXPECT_NE(readFile(dir / "check.jsonl").find("\"step\":\"checked\""), std::string::npos);
    const auto pdf =
        dir / "certs" / ("row-02-FT-301-" + row["deviceId"].get<std::string>() + ".pdf");
    EXPECT_TRUE(fs::exists(pdf)) << pdf;
}

// The first device row is valid and the second is not, which shows that the whole plan is checked
// before anything is sent. The message says row 3 because the header counts as row 1.
TEST_F(BatchCommand, ABadRowRefusesThePlanBeforeAnyFrame) {
    std::ofstream(dir / "plan.csv") << "address,tag,damping\n1,FT-101,2\n2,FT-102,slow\n";
    const auto r =
        qtx({"--demo", "--yes", "batch", (dir / "plan.csv").string(), "--template",
             (dir / "template.qtx").string(), "--trace-file", (dir / "none.txt").string()});
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("row 3, column damping: \"slow\" is not a number"), std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("nothing was sent"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "none.txt")) << "the line was never opened";
}

// Killed after a journal entry, the rerun with the same journal ends where an
// uninterrupted run ends, and never writes a row the journal holds as done.
struct KillPoint {
    // Becomes the last part of the test's name, so it must be unique and hold only characters that
    // GoogleTest accepts there.
    const char* name;
    // The row as the journal counts it, header included: 2 is the plan's first device.
    int row;
    // The journal's own word for the step, searched for as text, so it must match exactly.
    const char* step;
};

class BatchResume : public BatchCommand, public ::testing::WithParamInterface<KillPoint> {};

TEST_P(BatchResume, AKilledBatchGoesOnToTheSameEnd) {
    const auto& kill = GetParam();
    startSimulator(kLoop);
    // The same loop beside it, commissioned without a kill.
    const auto besideDir = dir / "beside";
    fs::create_directories(besideDir);
    std::vector<std::string> simArgs{QtxSimPath()};
    simArgs.insert(simArgs.end(), kLoop.begin(), kLoop.end());
    // A second simulator with the same arguments gives the uninterrupted run devices of its own,
    // so the two batches do not write to each other's.
    const auto beside = sim::StartSimulatorProcess(simArgs, besideDir);
    ASSERT_FALSE(beside.devicePath.empty());
    auto whole = batch(beside.devicePath, "whole.jsonl");
    // A spawned process needs the program's path as its first argument, which the list from
    // batch() does not have.
    whole.insert(whole.begin(), QtxPath());
    const pid_t wholePid = sim::SpawnWithOutputFiles(whole, dir / "whole.out", dir / "whole.err");

    auto killed = batch(devicePath, "resume.jsonl");
    killed.insert(killed.begin(), QtxPath());
    const pid_t pid = sim::SpawnWithOutputFiles(killed, dir / "killed.out", dir / "killed.err");
    // For row 2 and "bound" the mark is {"row":2,"step":"bound". It is matched as plain text, so
    // the journal must write these two keys first, in this order and without spaces.
    const std::string mark =
        "{\"row\":" + std::to_string(kill.row) + ",\"step\":\"" + kill.step + "\"";
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    bool reached = false;
    // Polling every 5 ms means that the kill lands shortly after the entry, not exactly on it; the
    // batch may have gone a little further.
    while (!reached && std::chrono::steady_clock::now() < deadline) {
        reached = readFile(dir / "resume.jsonl").find(mark) != std::string::npos;
        if (!reached) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(reached) << "the batch never journalled " << mark << "\n"
                         << readFile(dir / "killed.err");
    // A batch that ended by itself before the signal would leave nothing to resume, and the rest
    // of the test would prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status)) << "it ended before the kill";
    const auto journalled = readFile(dir / "resume.jsonl");
    std::set<std::string> doneBefore;  // the long addresses of rows finished before the kill
    for (const auto& line : lines(journalled)) {
        // The kill can cut the last line short. Parsing without exceptions and testing for an
        // object passes over such a fragment.
        const auto entry = Json::parse(line, nullptr, false);
        if (entry.is_object() && entry.value("step", "") == "done") {
            const auto id = entry["result"]["deviceId"].get<std::string>();  // "0x00A1B2"
            doneBefore.insert(id.substr(4));
        }
    }

    const auto capture = dir / "rerun.pcapng";
    // The same journal name as the killed run is what makes this a resumption and not a fresh
    // batch.
    const auto rerun = qtx(batch(devicePath, "resume.jsonl", {"--trace-file", capture.string()}));
    ASSERT_EQ(rerun.status, 0) << rerun.err;
    ::waitpid(wholePid, &status, 0);
    // The uninterrupted run must have ended well before its output file is read below, or the
    // comparison could see half a document.
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << readFile(dir / "whole.err");

    // Only the rows are compared, and then the devices themselves, so a result that looks right
    // cannot hide a device left in another state.
    EXPECT_EQ(Json::parse(rerun.out)["rows"], Json::parse(readFile(dir / "whole.out"))["rows"]);
    EXPECT_EQ(deviceStates(devicePath), deviceStates(beside.devicePath));
    // The second simulator has to run until here, because its devices were read just above.
    sim::StopProcess(beside.pid);

    if (::access(kTshark, X_OK) != 0) {
        GTEST_SKIP() << "tshark is not installed (Debian package tshark)";
    }
    for (const auto& [address, command] : requests(capture)) {
        for (const auto& id : doneBefore) {
            EXPECT_EQ(address.find(id), std::string::npos)
                << "a finished row's device was sent command " << command;
        }
    }
}

// Between them the points stop the batch at four steps of the first device's row and two of the
// second's, where the first row is already finished.
INSTANTIATE_TEST_SUITE_P(StepBoundaries, BatchResume,
                         // The last row's last steps end the run before a kill could land.
                         ::testing::Values(KillPoint{"firstRowBound", 2, "bound"},
                                           KillPoint{"firstRowWriting", 2, "writing"},
                                           KillPoint{"firstRowVerified", 2, "verified"},
                                           KillPoint{"firstRowDone", 2, "done"},
                                           KillPoint{"secondRowAsFound", 3, "asFound"},
                                           KillPoint{"secondRowWriting", 3, "writing"}),
                         [](const auto& point) { return std::string(point.param.name); });

}  // namespace
}  // namespace tsl::cli
