// qtx over HART-IP against qtx-sim --hartip, both processes, on loopback.
#include <nlohmann/json.hpp>

#include "qtx_process_fixture.h"

namespace tsl::cli {
namespace {

using testing::kTshark;
using testing::lines;
using testing::QtxCommand;

// One simulator serves both passes, first over UDP and then over TCP, and the same commands must
// succeed on each.
TEST_F(QtxCommand, EveryCommandRunsOverHartIpOnUdpAndTcp) {
    startSimulator({"--hartip", "0", "--multidrop", "5"});
    const std::string server = devicePath;  // the simulator's address and port
    for (const bool tcp : {false, true}) {
        std::vector<std::string> link{"--hartip", server, "--yes"};
        if (tcp) {
            link.push_back("--tcp");
        }
        // Copies the link options afresh for each call and puts the command after them, so one
        // call's arguments never leak into the next.
        const auto with = [&](std::vector<std::string> command) {
            auto args = link;
            args.insert(args.end(), command.begin(), command.end());
            return args;
        };
        const auto file = (dir / "over-ip.qtx").string();
        auto r = qtx(with({"upload", "-o", file}));
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("Tag: QTX"), std::string::npos) << r.out;
        // Sends back the file the upload has just saved, so the pass covers writing as well as
        // reading.
        r = qtx(with({"download", file}));
        EXPECT_EQ(r.status, 0) << r.err;

        r = qtx(with({"--json", "scan", "--last", "7"}));
        ASSERT_EQ(r.status, 0) << r.err;
        const auto scan = nlohmann::json::parse(r.out);
        // Two devices must be found within the scanned range, and the second is the one
        // --multidrop put at address 5.
        ASSERT_EQ(scan["devices"].size(), 2u) << r.out;
        EXPECT_EQ(scan["devices"][1]["address"], 5);

        r = qtx(with({"--address", "5", "--json", "info"}));
        ASSERT_EQ(r.status, 0) << r.err;
        // This tag differs from the QTX seen in the upload, which shows that --address reached the
        // other device.
        EXPECT_EQ(nlohmann::json::parse(r.out)["tag"], "FT-105");
    }
    // Nobody listens there: told as a failed session, not a hang.
    const auto r = qtx({"--hartip", "127.0.0.1:1", "identify"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no HART-IP session"), std::string::npos) << r.err;
    // 99999 is above 65535, the highest port number, so this is a usage error with status 1 and
    // not a failed session. The next line is refused the same way: --tcp is given with --demo and
    // no HART-IP server.
    EXPECT_EQ(qtx({"--hartip", "host:99999", "identify"}).status, 1);
    EXPECT_EQ(qtx({"--tcp", "--demo", "identify"}).status, 1);
}

// Wireshark's dissector reads the messages as they went: the session opens,
// the upload's commands follow in order, each answer carries its request's
// sequence number, and the session closes.
TEST_F(QtxCommand, TsharkDecodesTheHartIpTrafficOfAnUpload) {
    if (::access(kTshark, X_OK) != 0) {
        GTEST_SKIP() << "tshark is not installed (Debian package tshark)";
    }
    startSimulator({"--hartip", "0"});
    const auto capture = dir / "hartip.pcapng";
    auto r = qtx({"--hartip", devicePath, "--trace-file", capture.string(), "upload"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Each name becomes its own -e option, and tshark prints one line for each message that passes
    // the filter.
    const auto fields = [&](const char* filter, std::vector<std::string> names) {
        std::vector<std::string> args{"-r", capture.string(), "-Y", filter, "-T", "fields"};
        for (const auto& name : names) {
            args.push_back("-e");
            args.push_back(name);
        }
        const auto t = run(kTshark, args);
        EXPECT_EQ(t.status, 0) << t.err;
        return lines(t.out);
    };
    const auto ids = fields("hart_ip.message_type == 0", {"hart_ip.message_id"});
    // The least a session can hold: the initiate, one command and the close.
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids.front(), "0");  // session initiate
    EXPECT_EQ(ids.back(), "1");   // session close

    const std::vector<std::string> upload{"0",   "0",   "128", "14", "15",  "145", "148", "172",
                                          "133", "136", "12",  "13", "153", "164", "160", "48"};
    // Message id 3 carries the HART commands themselves; the filter leaves out the messages that
    // open and close the session.
    EXPECT_EQ(
        fields("hart_ip.message_type == 0 && hart_ip.message_id == 3", {"hart_ip.pt.command"}),
        upload);
    const auto requests =
        fields("hart_ip.message_type == 0 && hart_ip.message_id == 3", {"hart_ip.transaction_id"});
    const auto answers =
        fields("hart_ip.message_type == 1 && hart_ip.message_id == 3", {"hart_ip.transaction_id"});
    // Comparing whole lists checks count and order together: a lost, repeated or swapped answer
    // would make them differ.
    EXPECT_EQ(answers, requests);
}

}  // namespace
}  // namespace tsl::cli
