/*
 * Tests the trace file option by running qtx against its demo device. One test decodes a finished
 * capture with tshark and checks the commands, their replies and the frame times. The others give
 * a path that cannot be created and a device that is always full, and expect file status 4 with a
 * message naming the problem.
 */
#include <chrono>
#include <cstdlib>

#include "qtx_process_fixture.h"

namespace tsl::cli {
namespace {

using testing::kTshark;
using testing::lines;
using testing::QtxCommand;
using testing::readFile;

TEST_F(QtxCommand, ACaptureOpensInTsharkWithEveryCommandInOrder) {
    if (::access(kTshark, X_OK) != 0) {
        GTEST_SKIP() << "tshark is not installed (Debian package tshark)";
    }
    const auto capture = dir / "upload.pcapng";
    const auto before = std::chrono::system_clock::now();
    const auto r = qtx({"--demo", "--trace-file", capture.string(), "upload"});
    ASSERT_EQ(r.status, 0) << r.err;

    // The short-frame identification, then the upload's chain.
    const std::vector<std::string> upload{"0",   "0",   "128", "14", "15",  "145", "148", "172",
                                          "133", "136", "12",  "13", "153", "164", "160", "48"};
    // EXPECT is used because ASSERT returns without a value and would not compile in a lambda that
    // returns the lines.
    auto commands = [&](const char* filter) {
        const auto t = run(kTshark, {"-r", capture.string(), "-Y", filter, "-T", "fields", "-e",
                                     "hart_ip.pt.command"});
        EXPECT_EQ(t.status, 0) << t.err;
        return lines(t.out);
    };
    // HART-IP uses port 5094: requests go to it and replies come from it. Both lists must match,
    // so every command is answered, in order.
    EXPECT_EQ(commands("udp.dstport == 5094 && hart_ip.message_type == 0"), upload);
    EXPECT_EQ(commands("udp.srcport == 5094 && hart_ip.message_type == 1"), upload);

    const auto t = run(kTshark, {"-r", capture.string(), "-T", "fields", "-e", "frame.time_epoch"});
    const auto times = lines(t.out);
    // One request and one reply for each of the 16 commands makes 32 frames. ASSERT also protects
    // front() below from an empty list.
    ASSERT_EQ(times.size(), 2 * upload.size());
    const double first = std::strtod(times.front().c_str(), nullptr);
    const double start = std::chrono::duration<double>(before.time_since_epoch()).count();
    EXPECT_NEAR(first, start, 60.0) << "frames keep the time they passed";
    for (std::size_t i = 1; i < times.size(); ++i) {
        // Equal times are allowed, since two frames can fall within the clock's resolution.
        EXPECT_LE(std::strtod(times[i - 1].c_str(), nullptr),
                  std::strtod(times[i].c_str(), nullptr));
    }
}

TEST_F(QtxCommand, ACaptureThatCannotBeWrittenIsToldBeforeTheLineIsUsed) {
    const auto r =
        qtx({"--demo", "--trace-file", (dir / "no/such/dir/x.pcapng").string(), "upload"});
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("cannot write the capture to"), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
}

// A trace or capture on a full disk loses frames: the command says so and
// ends with the file's status, never 0.
TEST_F(QtxCommand, ATraceThatRunsOutOfDiskEndsWithTheFileStatus) {
    const auto capture = dir / "full.pcapng";
    // Opening /dev/full succeeds and writing to it fails for lack of space. The link gives it a
    // .pcapng name, so the same device is tried as a capture as well as a plain trace.
    std::filesystem::create_symlink("/dev/full", capture);
    for (const auto& [path, what] :
         {std::pair{std::string("/dev/full"), "trace"}, std::pair{capture.string(), "capture"}}) {
        const auto r = qtx({"--demo", "--trace-file", path, "identify"});
        EXPECT_EQ(r.status, 4) << what << ": " << r.err;
        EXPECT_NE(r.err.find(std::string("cannot write the ") + what + " to " + path),
                  std::string::npos)
            << r.err;
    }
}

}  // namespace
}  // namespace tsl::cli
