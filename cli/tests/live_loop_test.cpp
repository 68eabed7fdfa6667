// qtx on a shared simulated bus beside other parties: a control system's
// primary master and a device in burst mode. The simulator's bus counts
// collisions and the other master's answered transactions.
#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "qtx_process_fixture.h"

namespace {

using tsl::cli::testing::QtxCommand;
using tsl::cli::testing::readFile;

class LiveLoop : public QtxCommand {
  protected:
    // The bus log's last line: the counts of the whole run.
    nlohmann::json busSummary() {
        stopSimulator();
        std::ifstream log(dir / "bus.jsonl");
        nlohmann::json last;
        for (std::string line; std::getline(log, line);) {
            last = nlohmann::json::parse(line);
        }
        return last;
    }
    // How many requests the program sent, as its trace shows them.
    static std::size_t requests(const std::string& trace) {
        std::size_t count = 0;
        for (std::size_t at = 0; (at = trace.find(" ms -> ", at)) != std::string::npos; ++at) {
            ++count;
        }
        return count;
    }
};

struct BusScenario {
    const char* name;
    std::vector<std::string> bus;   // the simulator's other parties
    std::vector<std::string> role;  // qtx's global options
    int status;                     // of every command
    bool programSends;
};

void PrintTo(const BusScenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

class BusScenarios : public LiveLoop, public ::testing::WithParamInterface<BusScenario> {};

// Identify, upload, download and a table transfer on the bus: each command
// ends as the scenario says, nothing collides, the other master's every
// transaction is answered, and the program asks no question twice (no
// exchange failed) against the same commands on a quiet line.
TEST_P(BusScenarios, TheProgramAndTheOtherPartiesShareTheLine) {
    const auto& s = GetParam();
    const auto image = (dir / "plant.qtx").string();
    const auto csv = (dir / "curve.csv").string();
    std::ofstream(csv) << "0,0\n50,10\n100,100\n";
    const std::vector<std::vector<std::string>> commands = {
        {"identify"}, {"upload", "-o", image}, {"download", image}, {"table", "download", csv}};

    // The same commands on a quiet line, unpaced: how many requests each takes.
    startSimulator();
    std::vector<std::size_t> quietRequests;
    for (const auto& command : commands) {
        auto args = command;
        args.insert(args.begin(), "--trace");
        const auto r = qtx(onDevice(args));
        ASSERT_EQ(r.status, 0) << r.err;
        quietRequests.push_back(requests(r.err));
    }
    stopSimulator();

    auto simulator = s.bus;
    simulator.insert(simulator.end(), {"--bus-log", (dir / "bus.jsonl").string()});
    startSimulator(simulator);
    // Refused, the upload leaves no image to download.
    const std::size_t run = s.status == 0 ? commands.size() : 2;
    for (std::size_t i = 0; i < run; ++i) {
        auto args = s.role;
        args.push_back("--trace");
        args.insert(args.end(), commands[i].begin(), commands[i].end());
        const auto r = qtx(onDevice(args));
        ASSERT_EQ(r.status, s.status) << commands[i][0] << ": " << r.err;
        if (s.status == 0) {
            EXPECT_EQ(requests(r.err), quietRequests[i]) << commands[i][0] << ": " << r.err;
        } else {
            EXPECT_NE(r.err.find("qtx: Another primary master is talking on this loop. Choose "
                                 "Secondary (Comms \u203a Master Role, or --master secondary)."),
                      std::string::npos)
                << r.err;
        }
    }
    const auto bus = busSummary();
    ASSERT_EQ(bus.value("event", ""), "summary") << bus.dump();
    EXPECT_EQ(bus["collisions"], 0) << bus.dump();
    EXPECT_EQ(bus["otherMasterAnswered"], bus["otherMasterTransactions"]) << bus.dump();
    EXPECT_EQ(bus["programBytes"].get<int>() > 0, s.programSends) << bus.dump();
}

INSTANTIATE_TEST_SUITE_P(
    Roles, BusScenarios,
    ::testing::Values(
        BusScenario{"SecondaryBesideAPrimaryPollingEveryHalfSecond",
                    {"--other-master", "primary:0.5:3"},
                    {"--master", "secondary"},
                    0,
                    true},
        BusScenario{"PrimaryAlone", {}, {}, 0, true},
        BusScenario{"PrimaryBesideAPrimary", {"--other-master", "primary:0.5:3"}, {}, 5, false},
        BusScenario{
            "PrimaryBesideADeviceBurstingThreeTimesASecond", {"--burst", "3:0.33"}, {}, 0, true},
        BusScenario{"SecondaryBesideAPrimaryAndABurstingDevice",
                    {"--other-master", "primary:0.5:3", "--burst", "3:0.33"},
                    {"--master", "secondary"},
                    0,
                    true}),
    [](const ::testing::TestParamInfo<BusScenario>& scenario) { return scenario.param.name; });

}  // namespace

namespace {

// A QTX cannot report its burst mode (no command 105): the line tells. It
// stops at burst off and bursts the command it is given at burst on.
TEST_F(LiveLoop, BurstModeIsReadStoppedAndStartedAgain) {
    startSimulator({"--burst", "3:0.33"});
    const auto status = [this] {
        const auto r = qtx(onDevice({"--json", "burst", "status"}));
        EXPECT_EQ(r.status, 0) << r.err;
        return nlohmann::json::parse(r.out.empty() ? "{}" : r.out);
    };
    const auto bursting = status();
    EXPECT_EQ(bursting["on"], true) << bursting.dump();
    EXPECT_EQ(bursting["command"], 3) << bursting.dump();
    EXPECT_EQ(bursting["source"], "line");

    const auto off = qtx(onDevice({"burst", "off"}));
    ASSERT_EQ(off.status, 0) << off.err;
    EXPECT_EQ(off.out, "Burst mode: off.\n");
    const auto quiet = status();
    EXPECT_EQ(quiet["on"], false) << quiet.dump();

    const auto on = qtx(onDevice({"burst", "on", "--command", "1"}));
    ASSERT_EQ(on.status, 0) << on.err;
    EXPECT_EQ(on.out, "Burst mode: on, command 1.\n");
    const auto again = status();
    EXPECT_EQ(again["on"], true) << again.dump();
    EXPECT_EQ(again["command"], 1) << again.dump();
}

}  // namespace

namespace {

using tsl::cli::testing::kTshark;
using tsl::cli::testing::lines;

// Listening beside a primary that polls and a bursting device: not a byte
// goes out, every party's frames are told with their sender, and the
// capture of the same frames decodes in tshark to the same types and
// commands.
TEST_F(LiveLoop, ListeningSendsNothingAndDecodesAsTsharkDoes) {
    startSimulator({"--burst", "3:0.33", "--other-master", "primary:0.5:1", "--bus-log",
                    (dir / "bus.jsonl").string()});
    const auto capture = dir / "heard.pcapng";
    const auto r = qtx({"--device", devicePath, "--json", "--trace-file", capture.string(),
                        "listen", "--duration", "3"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto bus = busSummary();
    EXPECT_EQ(bus["programBytes"], 0) << bus.dump();

    std::vector<std::string> ours;
    std::set<std::string> senders;
    for (const auto& line : lines(r.out)) {
        const auto frame = nlohmann::json::parse(line);
        const std::string type = frame["type"];
        ours.push_back(std::string(type == "STX"   ? "0"
                                   : type == "ACK" ? "1"
                                                   : "2") +
                       " " + std::to_string(frame["command"].get<int>()));
        senders.insert(frame["sender"].get<std::string>());
        if (frame["command"] == 3) {
            EXPECT_NEAR(frame["pv"].get<double>(), 500.0, 1e-3) << line;
        }
    }
    EXPECT_EQ(senders, (std::set<std::string>{"primary", "device>primary", "device>secondary"}));
    EXPECT_NE(r.err.find("nothing was sent"), std::string::npos) << r.err;

    if (::access(kTshark, X_OK) != 0) {
        GTEST_SKIP() << "tshark is not installed (Debian package tshark)";
    }
    const auto t = run(kTshark, {"-r", capture.string(), "-T", "fields", "-E", "separator=/s", "-e",
                                 "hart_ip.message_type", "-e", "hart_ip.pt.command"});
    ASSERT_EQ(t.status, 0) << t.err;
    EXPECT_EQ(lines(t.out), ours) << t.out;
}

}  // namespace
