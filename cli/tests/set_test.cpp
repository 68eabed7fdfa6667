#include <nlohmann/json.hpp>

#include "qtx_process_fixture.h"

namespace tsl::cli {
namespace {

using testing::kTshark;
using testing::lines;
using testing::QtxCommand;
using Json = nlohmann::json;

// The other maker's device on the demonstration line keeps at most 2 s of
// damping: the read-back tells it, and the command ends with exit 6.
TEST_F(QtxCommand, SetWritesAnyDeviceReadsItBackAndTellsWhatItHolds) {
    const auto r = qtx({"--demo", "--address", "5", "--yes", "--json", "set", "tag=FT-101",
                        "damping=2.5", "upperRangeValue=150"});
    EXPECT_EQ(r.status, 6) << r.err;
    const auto doc = Json::parse(r.out);
    EXPECT_EQ(doc["kind"], "set");
    ASSERT_EQ(doc["writes"].size(), 3u);
    for (const auto& w : doc["writes"]) {
        EXPECT_EQ(w["taken"], true) << w.dump();
    }
    ASSERT_EQ(doc["heldOtherwise"].size(), 1u);
    EXPECT_EQ(doc["heldOtherwise"][0],
              (Json{{"field", "damping"}, {"sent", "2.5 s"}, {"held", "2 s"}}));
    EXPECT_EQ(doc["device"]["tag"], "FT-101");
    EXPECT_EQ(doc["device"]["upperRangeValue"], 150.0);
    EXPECT_EQ(doc["device"]["damping"], 2.0);
    EXPECT_EQ(doc["complete"], false);
    // The commissioning record holds each write with old and new, and how it ended.
    const auto record = qtx({"record", "show", "--device", "3951966"});
    EXPECT_NE(record.out.find("write tag, descriptor, date: tag \"FT-105\" -> \"FT-101\""),
              std::string::npos)
        << record.out << record.err;
    EXPECT_NE(record.out.find("outcome  set: damping: sent 2.5 s, the device holds 2 s"),
              std::string::npos)
        << record.out;

    const auto text = qtx({"--demo", "--address", "5", "--yes", "set", "damping=1.5"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_NE(text.out.find("Read back: the device holds every field sent."), std::string::npos)
        << text.out;
}

TEST_F(QtxCommand, SetRefusesBeforeAnythingIsSent) {
    // A value its command cannot hold: the line is not even opened.
    const auto trace = dir / "none.txt";
    const auto bad = qtx({"--demo", "--address", "5", "--yes", "--trace-file", trace.string(),
                          "set", "tag=FT-101", "damping=2,5"});
    EXPECT_EQ(bad.status, 1);
    EXPECT_NE(bad.err.find("set: damping: \"2,5\" is not a number"), std::string::npos) << bad.err;
    EXPECT_FALSE(std::filesystem::exists(trace));

    // A write-protected device: read, then refused in one line, no write sent.
    startSimulator({"--multidrop", "5", "--write-protect"});
    const auto capture = dir / "protected.pcapng";
    const auto r = qtx({"--device", devicePath, "--address", "5", "--yes", "--trace-file",
                        capture.string(), "set", "tag=FT-101", "damping=1"});
    EXPECT_EQ(r.status, 5) << r.err;
    EXPECT_NE(r.err.find("The device is write-protected; nothing was sent."), std::string::npos)
        << r.err;
    if (::access(kTshark, X_OK) != 0) {
        GTEST_SKIP() << "tshark is not installed (Debian package tshark)";
    }
    const auto t = run(kTshark, {"-r", capture.string(), "-Y", "hart_ip.message_type == 0", "-T",
                                 "fields", "-e", "hart_ip.pt.command"});
    ASSERT_EQ(t.status, 0) << t.err;
    const auto sent = lines(t.out);
    ASSERT_FALSE(sent.empty());
    for (const auto& command : sent) {
        EXPECT_TRUE(command != "18" && command != "34") << "a write went out: " << command;
    }
}

// A write the device refuses is told in the response code's words, or as a
// command it lacks; a locked device is refused before anything is sent.
TEST_F(QtxCommand, SetTellsEachRefusalInItsOwnWords) {
    struct Refusal {
        std::vector<std::string> args;
        int status;
        const char* text;
    };
    const std::vector<Refusal> refusals{
        {{"--address", "0", "set", "transferFunction=1"},
         2,
         "command 47: command 47 is not supported by this device\n"},
        {{"--address", "5", "set", "damping=100", "tag=X"}, 2, "command 34: response code 3: "},
        {{"--address", "5", "set", "upperRangeValue=99999"},
         2,
         "command 35: response code 11: Upper Range Value Too High"},
    };
    for (const auto& r : refusals) {
        std::vector<std::string> args{"--demo", "--yes"};
        args.insert(args.end(), r.args.begin(), r.args.end());
        const auto result = qtx(args);
        EXPECT_EQ(result.status, r.status) << r.text << result.err;
        EXPECT_NE(result.err.find(r.text), std::string::npos) << result.err;
    }
    startSimulator({"--multidrop", "5", "--lock"});
    const auto locked =
        qtx({"--device", devicePath, "--address", "5", "--yes", "set", "damping=1"});
    EXPECT_EQ(locked.status, 5) << locked.err;
    EXPECT_NE(locked.err.find("The device is write-protected; nothing was sent."),
              std::string::npos)
        << locked.err;
}

// Over HART-IP the same writes go through the server to the device behind it,
// and tshark reads each write frame with the fields sent.
TEST_F(QtxCommand, SetWorksOverHartIpAndEachWriteFrameDecodes) {
    startSimulator({"--hartip", "0", "--multidrop", "5"});
    const auto capture = dir / "set.pcapng";
    const auto r = qtx({"--hartip", devicePath, "--address", "5", "--yes", "--trace-file",
                        capture.string(), "set", "damping=1.5", "message=COMMISSIONED"});
    EXPECT_EQ(r.status, 0) << r.err;
    if (::access(kTshark, X_OK) != 0) {
        GTEST_SKIP() << "tshark is not installed (Debian package tshark)";
    }
    const auto t = run(kTshark, {"-r", capture.string(), "-Y",
                                 "hart_ip.message_type == 0 && hart_ip.pt.command == 34", "-T",
                                 "fields", "-e", "hart_ip.pt.payload"});
    ASSERT_EQ(t.status, 0) << t.err;
    EXPECT_EQ(lines(t.out), std::vector<std::string>{"3fc00000"});  // 1.5 as the request's float
    // The message as tshark unpacks the device's answer to the write.
    const auto m = run(kTshark, {"-r", capture.string(), "-Y",
                                 "hart_ip.message_type == 1 && hart_ip.pt.command == 17", "-T",
                                 "fields", "-e", "hart_ip.pt.rsp.message"});
    ASSERT_EQ(m.status, 0) << m.err;
    ASSERT_EQ(lines(m.out).size(), 1u) << m.out;
    EXPECT_EQ(lines(m.out)[0].substr(0, 12), "COMMISSIONED");
}

}  // namespace
}  // namespace tsl::cli
