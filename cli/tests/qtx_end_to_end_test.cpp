// qtx against qtx-sim, both as separate processes on a pseudo-terminal.
#include <signal.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "qtx_process_fixture.h"

namespace {

using tsl::cli::testing::QtxCommand;
using tsl::cli::testing::readFile;
namespace fs = std::filesystem;

// The device ID is given in hex and shown in decimal: ABCDEF is 11259375. In the 140-byte image
// the tag fills the eight bytes from offset 58, so FT-9 is followed by four blanks.
TEST_F(QtxCommand, UploadSavesTheImageWithTheSimulatorsValues) {
    startSimulator({"--tag", "FT-9", "--device-id", "ABCDEF"});
    const auto file = (dir / "plant.qtx").string();
    const auto r = qtx(onDevice({"upload", "-o", file}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Device ID = 11259375"), std::string::npos);
    EXPECT_NE(r.out.find("Tag: FT-9"), std::string::npos);
    EXPECT_NE(r.out.find("Mode: Frequency"), std::string::npos);
    const std::string image = readFile(file);
    ASSERT_EQ(image.size(), 140u);
    EXPECT_EQ(image.substr(58, 4), "FT-9");
    EXPECT_EQ(image.substr(62, 4), "    ");  // padded to 8
}

TEST_F(QtxCommand, DownloadThenUploadRoundTrip) {
    startSimulator();
    const auto file = (dir / "plant.qtx").string();
    ASSERT_EQ(qtx(onDevice({"upload", "-o", file})).status, 0);
    std::string image = readFile(file);
    // Eight characters replace eight, so the image keeps its size and the fields behind the tag
    // keep their offsets.
    image.replace(58, 8, "LOOP-7  ");
    image[25] = 3;  // display mode
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // qtx opens it.
    std::ofstream(file, std::ios::binary) << image;

    const auto written = qtx(onDevice({"download", file}));
    ASSERT_EQ(written.status, 0) << written.err;
    const auto back = qtx(onDevice({"--json", "upload"}));
    ASSERT_EQ(back.status, 0) << back.err;
    // The two padding blanks are gone from the tag when it is shown.
    EXPECT_NE(back.out.find("\"tag\":\"LOOP-7\""), std::string::npos) << back.out;
}

// A download with its read-back is two operations in one session: the fast
// profile asks the known device for its identity in the long frame once, and
// loses nothing.
TEST_F(QtxCommand, TheFastProfileIdentifiesAKnownDeviceOnceAndLosesNothing) {
    startSimulator();
    const auto file = (dir / "plant.qtx").string();
    ASSERT_EQ(qtx(onDevice({"upload", "-o", file})).status, 0);
    // Counts the traced long-frame requests that carry command 0. The search for the command stops
    // at the end of the same line, so a command 0 further down is not credited to an earlier
    // frame.
    const auto longIdentifications = [](const std::string& trace) {
        std::size_t count = 0;
        for (std::size_t at = 0; (at = trace.find("STX long", at)) != std::string::npos; ++at) {
            const auto end = trace.find('\n', at);
            count += trace.substr(at, end - at).find(" cmd 0 ") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    const auto plain = qtx(onDevice({"--yes", "--trace", "download", "--verify", file}));
    ASSERT_EQ(plain.status, 0) << plain.err;
    // One identification for the write and one for the read-back.
    EXPECT_EQ(longIdentifications(plain.err), 2u) << plain.err;
    const auto fast = qtx(onDevice({"--yes", "--fast", "--trace", "download", "--verify", file}));
    ASSERT_EQ(fast.status, 0) << fast.err;
    // The second operation relies on the identity the first one got, and the verification below
    // shows that the fields still arrived.
    EXPECT_EQ(longIdentifications(fast.err), 1u) << fast.err;
    EXPECT_NE(fast.out.find("Verified: the device holds every field sent."), std::string::npos)
        << fast.out;
}

// As the secondary master every request goes out with the master bit clear,
// and the device's answers, which echo it, are taken.
TEST_F(QtxCommand, AsSecondaryMasterEveryRequestCarriesItsMasterBit) {
    startSimulator();
    const auto secondary = qtx(onDevice({"--master", "secondary", "--trace", "upload"}));
    ASSERT_EQ(secondary.status, 0) << secondary.err;
    const auto primary = qtx(onDevice({"--trace", "upload"}));
    ASSERT_EQ(primary.status, 0) << primary.err;
    // The choice of master must not show in the result, only in the trace.
    EXPECT_EQ(secondary.out, primary.out);
    // The decode shows each request's first address byte in hex after its kind.
    const auto masterBits = [](const std::string& trace) {
        std::vector<int> bits;
        std::istringstream lines(trace);
        for (std::string line; std::getline(lines, line);) {
            for (const std::string kind : {"STX short ", "STX long "}) {
                if (const auto at = line.find(kind); at != std::string::npos) {
                    // The two hex digits after the kind are the address byte, whose top bit marks
                    // the master: 82 gives 0x80 for the primary, 02 gives 0 for the secondary.
                    bits.push_back(std::stoi(line.substr(at + kind.size(), 2), nullptr, 16) & 0x80);
                }
            }
        }
        return bits;
    };
    // Comparing whole vectors checks the number of requests, sixteen, as well as the bit in each
    // one.
    EXPECT_EQ(masterBits(secondary.err), std::vector<int>(16, 0x00)) << secondary.err;
    EXPECT_EQ(masterBits(primary.err), std::vector<int>(16, 0x80)) << primary.err;
    // An unknown master is a usage error, with exit status 1.
    EXPECT_EQ(qtx(onDevice({"--master", "tertiary", "identify"})).status, 1);
}

// A device bursting three times a second: the uploads complete as primary
// and as secondary; the secondary, which listens before it talks, hears the
// burst frames, says the device bursts and shows them in the trace.
TEST_F(QtxCommand, BesideABurstingDeviceTheUploadsCompleteAndTheBurstIsTold) {
    startSimulator({"--burst", "3:0.33"});
    const auto primary = qtx(onDevice({"upload"}));
    ASSERT_EQ(primary.status, 0) << primary.err;
    const auto secondary = qtx(onDevice({"--master", "secondary", "--trace", "upload"}));
    ASSERT_EQ(secondary.status, 0) << secondary.err;
    // Equal output shows that no burst frame was taken for the answer to a request.
    EXPECT_EQ(secondary.out, primary.out);
    EXPECT_NE(secondary.err.find("qtx: The device is in burst mode: command 3"), std::string::npos)
        << secondary.err;
    EXPECT_NE(secondary.err.find("BACK long"), std::string::npos) << secondary.err;
    // --quiet drops the notice about the burst, but the command still succeeds.
    const auto quiet = qtx(onDevice({"--master", "secondary", "--quiet", "identify"}));
    ASSERT_EQ(quiet.status, 0) << quiet.err;
    EXPECT_EQ(quiet.err.find("burst mode"), std::string::npos) << quiet.err;
}

TEST_F(QtxCommand, MonitorPrintsOneLinePerPoll) {
    // The input range is 0 to 1000 Hz, so 250 Hz is 25 % of range and 4 + 0.25 * 16 = 8 mA.
    startSimulator({"--input", "250"});
    const auto r = qtx(onDevice({"monitor", "--count", "3"}));
    EXPECT_EQ(r.err.find("stopped"), std::string::npos) << r.err;  // the count is a normal end
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<std::string> polls;
    for (std::string line; std::getline(lines, line);) {
        polls.push_back(line);
    }
    ASSERT_EQ(polls.size(), 3u) << r.out;
    // The host's time, then the values.
    const auto tab = polls[0].find('\t');
    // The sample time stands for the format: the length is compared, not the moment.
    EXPECT_EQ(polls[0].substr(0, tab).size(), std::string("2026-12-17T02:30:01.123Z").size());
    // The values follow the time, separated by tabs, in the order input, loop current, percent of
    // range.
    EXPECT_EQ(polls[0].substr(tab + 1), "250.00 Hz\t8.00 mA\t25.00 %");
}

TEST_F(QtxCommand, TableRoundTrip) {
    startSimulator();
    const auto csv = dir / "curve.csv";
    std::ofstream(csv) << "0,0\n50.5,10\n100,100\n";
    const auto down = qtx(onDevice({"table", "download", csv.string()}));
    ASSERT_EQ(down.status, 0) << down.err;
    const auto back = dir / "back.csv";
    const auto up = qtx(onDevice({"table", "upload", "-o", back.string()}));
    ASSERT_EQ(up.status, 0) << up.err;
    // The upload writes its own form, not a copy of the input: six decimals and CRLF line ends.
    // That is why 50.5 comes back as 50.500000.
    EXPECT_EQ(readFile(back),
              "0.000000,0.000000\r\n50.500000,10.000000\r\n100.000000,100.000000\r\n");
}

TEST_F(QtxCommand, PortsAndStatus) {
    // Registers the pseudo-terminal as COM7, which lets the rest of the test find it in the list
    // and open it by number.
    startSimulator({"--register", "7"});
    auto r = qtx({"ports"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string header;
    std::getline(lines, header);
    EXPECT_EQ(header.rfind("PORT   DISPLAY NAME", 0), 0u) << r.out;
    const auto row = r.out.find("COM7   Pseudo-terminal " + devicePath + " (COM7)");
    ASSERT_NE(row, std::string::npos) << r.out;
    // Cuts out the one row, so the checks below cannot match text from another port's row.
    const std::string line = r.out.substr(row, r.out.find('\n', row) - row);
    // Listing opens nothing; --check does.
    EXPECT_NE(line.find(" serial "), std::string::npos) << line;
    EXPECT_NE(line.find(" " + devicePath + " "), std::string::npos) << line;
    // "not checked" is eleven characters long and must end the row.
    EXPECT_EQ(line.substr(line.size() - 11), "not checked") << line;
    r = qtx({"ports", "--check"});
    EXPECT_NE(r.out.find(devicePath + " free"), std::string::npos) << r.out;

    // --port 7 reaches the device through its registration, with no path given.
    r = qtx({"--port", "7", "status"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, 3), "00 ");
    EXPECT_NE(r.out.find("Calibration Data Sum OK"), std::string::npos);
}

// A device at another poll address answers only where it is looked for; the
// whole upload runs there.
TEST_F(QtxCommand, TheAddressOptionFindsADeviceAtItsPollAddress) {
    startSimulator({"--poll-address", "5", "--tag", "DROP-5"});
    auto r = qtx(onDevice({"identify"}));
    // Silence at the default address is reported as no response, status 2.
    EXPECT_EQ(r.status, 2) << r.err;  // nothing at address 0
    r = qtx(onDevice({"--address", "5", "--json", "upload"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("\"DROP-5\""), std::string::npos) << r.out;
    // One above the highest HART poll address of 63, one below the lowest, and one that is no
    // number. Each must be refused as a usage error that names the option.
    for (const char* bad : {"64", "-1", "x"}) {
        r = qtx(onDevice({"--address", bad, "identify"}));
        EXPECT_EQ(r.status, 1) << bad;
        EXPECT_NE(r.err.find("--address"), std::string::npos) << r.err;
    }
}

// A multidrop loop: the QTX at 0, another maker's device at 5.
TEST_F(QtxCommand, ScanListsTheLoopAndInfoReadsAnyDevice) {
    startSimulator({"--multidrop", "5"});
    // Ending the scan at address 6 takes in both devices without waiting for the empty addresses
    // beyond.
    auto r = qtx(onDevice({"--json", "scan", "--last", "6"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto scan = nlohmann::json::parse(r.out);
    EXPECT_EQ(scan["kind"], "scan");
    ASSERT_EQ(scan["devices"].size(), 2u) << r.out;
    EXPECT_EQ(scan["devices"][0]["address"], 0);
    EXPECT_EQ(scan["devices"][0]["qtx"], true);
    EXPECT_EQ(scan["devices"][0]["tag"], "QTX");
    EXPECT_EQ(scan["devices"][1]["address"], 5);
    EXPECT_EQ(scan["devices"][1]["qtx"], false);
    // A two-byte type code, as HART 7 devices report it; the manufacturer code below has two bytes
    // as well.
    EXPECT_EQ(scan["devices"][1]["deviceType"]["code"], 0x115A);
    EXPECT_EQ(scan["devices"][1]["manufacturer"]["code"], 0x6002);

    r = qtx(onDevice({"scan", "--tag", "FT-105"}));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("device ID 3951966, tag FT-105"), std::string::npos) << r.out;
    // A tag that no device has gives status 2, the same as no response.
    EXPECT_EQ(qtx(onDevice({"scan", "--tag", "NOWHERE"})).status, 2);

    r = qtx(onDevice({"--address", "5", "--json", "info"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto info = nlohmann::json::parse(r.out);
    EXPECT_EQ(info["pollAddress"], 5);
    EXPECT_EQ(info["universalRevision"], 7);
    EXPECT_EQ(info["longTag"], "FT-105 COOLING WATER RETURN");
    EXPECT_EQ(info["rangeUnits"]["code"], 19);
    EXPECT_EQ(info["upperRangeValue"], 250.0);
    EXPECT_EQ(info["date"], "2024-03-14");
    // Fifty hex digits are 25 bytes of status.
    EXPECT_EQ(info["additionalStatus"].get<std::string>().size(), 50u);
    // The device sends a single-precision float, so the value is compared with a margin.
    EXPECT_NEAR(info["percentRange"]["value"].get<double>(), 45.0, 1e-3);
    // identify decodes a HART 7 identity as such: the expanded type and the
    // two-byte manufacturer, not byte 1 of the type.
    r = qtx(onDevice({"--address", "5", "--json", "identify"}));
    // Status 3 says that the device is not a QTX, yet the identity is still printed, so a script
    // can see what was found.
    EXPECT_EQ(r.status, 3) << r.err;
    const auto identity = nlohmann::json::parse(r.out);
    EXPECT_EQ(identity["manufacturer"]["code"], 0x6002);
    EXPECT_EQ(identity["manufacturer"]["name"], "TASIFLOW");
    EXPECT_EQ(identity["deviceType"]["code"], 0x115A);
    EXPECT_EQ(identity["qtx"], false);

    // Without --address the same line leads to the device at 0.
    r = qtx(onDevice({"info"}));  // the QTX is a HART 5 device: no long tag
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Device type: QTX"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Long tag"), std::string::npos) << r.out;

    // The QTX's own operations stay refused for it.
    EXPECT_EQ(qtx(onDevice({"--address", "5", "upload"})).status, 3);
}

// Ctrl-C ends a scan where it is, with what was found so far already told.
TEST_F(QtxCommand, CtrlCStopsAScan) {
    startSimulator({"--multidrop", "5"});
    auto args = onDevice({"scan"});
    // The spawn call takes the complete command line, so the program's path has to come first.
    args.insert(args.begin(), QtxPath());
    const pid_t pid = tsl::sim::SpawnWithOutputFiles(args, dir / "qtx.out", dir / "qtx.err");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // Address 0 being listed while the scan still runs also shows that results reach the file as
    // they are found.
    while (readFile(dir / "qtx.out").find("address 0:") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // polls the condition
    }
    ASSERT_NE(readFile(dir / "qtx.out").find("address 0:"), std::string::npos);
    ::kill(pid, SIGINT);
    int status = 0;
    ::waitpid(pid, &status, 0);
    const std::string out = readFile(dir / "qtx.out");
    const std::string err = readFile(dir / "qtx.err");
    // The process must end by itself and give its own status, not die from the signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 5) << err;
    EXPECT_NE(err.find("scan stopped at address"), std::string::npos) << err;
    // The signal is sent as soon as address 0 is listed, while the addresses before 5 are still to
    // be polled.
    EXPECT_EQ(out.find("address 5:"), std::string::npos) << out;  // stopped before it
}

// Statuses checked here: 1 for wrong usage, 2 when no device or port answers, 3 for a device that
// is not a QTX, 4 for a file that cannot be used, 5 when the operation is declined.
TEST_F(QtxCommand, ExitStatusesTellWhatWentWrong) {
    startSimulator({"--no-reply"});
    auto r = qtx(onDevice({"identify"}));
    EXPECT_EQ(r.status, 2) << r.err;
    stopSimulator();
    devicePath.clear();

    startSimulator({"--foreign-manufacturer", "26"});
    r = qtx(onDevice({"upload"}));
    EXPECT_EQ(r.status, 3) << r.err;
    EXPECT_NE(r.err.find("Error - device type: Device is not a Tessaline QTX"), std::string::npos);

    r = qtx(onDevice({"download", (dir / "missing.qtx").string()}));
    // The simulator still poses as another maker's device, so 4 and not 3 shows that the file is
    // opened before the device type is judged.
    EXPECT_EQ(r.status, 4);
    // The whole text is compared, so a second message about the same failure would be noticed.
    EXPECT_EQ(r.err, "ERROR: Unable to open file: " + (dir / "missing.qtx").string() +
                         ": No such file or directory\n")
        << "one failure, one line";

    const auto bad = dir / "bad.csv";
    std::ofstream(bad) << "1,2\n3, 4\n";
    r = qtx(onDevice({"table", "download", bad.string()}));
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("Error: Mismatched pair, defaulting"), std::string::npos);

    // Without --yes and without a terminal, a question is answered no.
    const auto file = dir / "any.qtx";
    // 140 bytes is the size of an image, so the file gets as far as the question and is not turned
    // away for its length.
    std::ofstream(file, std::ios::binary) << std::string(140, '\0');
    // The command line is built by hand here to leave out --yes.
    r = qtx({"--device", devicePath, "download", file.string()});
    EXPECT_EQ(r.status, 5);

    EXPECT_EQ(qtx({"--bogus", "upload"}).status, 1);
    EXPECT_EQ(qtx({"upload"}).status, 1);  // no port, none stored
    r = qtx({"--device", "/dev/no-such-modem", "identify"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("no such port on /dev/no-such-modem"), std::string::npos);
}

TEST_F(QtxCommand, EveryFailureSaysItsCauseOnOneLine) {
    struct Case {
        std::vector<std::string> simulator;
        std::vector<std::string> command;
        int status;
        // A part of the message that names the cause; the words around it may differ between
        // commands.
        const char* cause;
    };
    const Case cases[] = {
        {{"--no-reply"}, {"upload"}, 2, "Upload failed: no response from the device"},
        {{"--no-reply"}, {"status"}, 2, "failed: no response from the device"},
        {{"--no-reply"}, {"monitor", "--count", "2"}, 2, "Monitoring failed: no response"},
        {{"--no-reply"}, {"table", "upload", "-o", "t.csv"}, 2, "Table upload failed: no response"},
        {{"--busy"}, {"identify"}, 2, "identify failed: the device is busy (response code 32)"},
        {{"--wrong-checksum"}, {"identify"}, 2, "identify failed: the reply was damaged"},
        {{"--wrong-command"}, {"upload"}, 2, "the reply answered another command"},
        {{"--comm-error", "88"}, {"upload"}, 2, "the device reported a communication error"},
        {{"--foreign-manufacturer", "26"}, {"upload"}, 3, "the device is not a Tessaline QTX"},
    };
    for (const auto& c : cases) {
        // Each case sets its own fault, so each needs a simulator of its own, stopped again at the
        // end of the loop.
        startSimulator(c.simulator);
        const auto r = qtx(onDevice(c.command));
        EXPECT_EQ(r.status, c.status) << c.cause << "\n" << r.err;
        EXPECT_NE(r.err.find(c.cause), std::string::npos) << c.cause << "\n" << r.err;
        // A failed command must not also claim success on standard output.
        EXPECT_EQ(r.out.find("complete"), std::string::npos) << r.out;
        stopSimulator();
    }
}

TEST_F(QtxCommand, CtrlCStopsWithANoticeAndNeverSaysComplete) {
    // Slower replies keep an operation running long enough to be stopped in the middle.
    startSimulator({"--delay", "30"});
    const auto csv = dir / "curve.csv";
    {
        // The enclosing block closes the stream, so all sixty points are on disk before qtx reads
        // the file.
        std::ofstream points(csv);
        for (int i = 0; i < 60; ++i) {
            points << i << "," << 2 * i << "\n";
        }
    }
    const auto image = (dir / "plant.qtx").string();
    // This upload runs to its end and supplies the image for the download case below.
    ASSERT_EQ(qtx(onDevice({"upload", "-o", image})).status, 0);

    // Each is stopped once the device has acknowledged part of it: the trace
    // file shows the replies as they come.
    struct Case {
        std::vector<std::string> command;
        const char* reply;  // stopped after this reply was traced `count` times
        int count;
        const char* notice;
    };
    // The two downloads change the device, so their notices warn of a mixed state and ask for a
    // new download. The upload only reads, and its notice just says that it stopped.
    const Case cases[] = {
        {{"table", "download", csv.string()},
         "(write custom curve point)",
         2,
         "the device holds a mixed table — download it again"},
        {{"download", image},
         "(write configuration 3)",
         1,
         "Download stopped: the device holds a mixed configuration — download it again"},
        {{"upload"}, "(read sensor type)", 1, "Upload stopped"},
    };
    const auto trace = dir / "stop.trace";
    const auto acknowledged = [&trace](const char* reply) {
        int seen = 0;
        std::istringstream lines(readFile(trace));
        for (std::string line; std::getline(lines, line);) {
            // The request and the reply can both name the command; asking for ACK on the same line
            // counts replies only, which proves that the device took the write. The bool adds 0 or
            // 1.
            seen += line.find("ACK") != std::string::npos && line.find(reply) != std::string::npos;
        }
        return seen;
    };
    for (const auto& c : cases) {
        auto args = onDevice(c.command);
        // The path and the trace option go in front of what onDevice built, so --trace-file stands
        // before the command.
        args.insert(args.begin(), {QtxPath(), "--trace-file", trace.string()});
        const pid_t pid = tsl::sim::SpawnWithOutputFiles(args, dir / "qtx.out", dir / "qtx.err");
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (acknowledged(c.reply) < c.count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));  // polls the condition
        }
        // Tells a wait that timed out from one that succeeded, before any signal is sent.
        ASSERT_GE(acknowledged(c.reply), c.count) << c.notice;
        ::kill(pid, SIGINT);
        int status = 0;
        ::waitpid(pid, &status, 0);
        const std::string out = readFile(dir / "qtx.out");
        const std::string err = readFile(dir / "qtx.err");
        ASSERT_TRUE(WIFEXITED(status)) << c.notice;
        EXPECT_EQ(WEXITSTATUS(status), 5) << c.notice << "\n" << err;
        EXPECT_NE(err.find(c.notice), std::string::npos) << err;
        // An operation that was cut short must not print its closing message.
        EXPECT_EQ(out.find("complete"), std::string::npos) << out;
    }
}

TEST_F(QtxCommand, ReportFromTheDeviceAndFromAFile) {
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    startSimulator({"--tag", "RPT-1"});
    // Turns a PDF into text through a file that is overwritten on each call, so the result has to
    // be read before the next one.
    auto pdfText = [&](const fs::path& pdf) {
        const auto text = dir / "report.txt";
        const std::string command =
            "pdftotext -layout '" + pdf.string() + "' '" + text.string() + "'";
        // A non-fatal check, because a fatal one cannot be used in a lambda that returns a value.
        EXPECT_EQ(std::system(command.c_str()), 0);
        return readFile(text);
    };
    const auto fromDevice = dir / "device.pdf";
    auto r = qtx(onDevice({"report", "-o", fromDevice.string()}));
    ASSERT_EQ(r.status, 0) << r.err;
    std::string text = pdfText(fromDevice);
    EXPECT_NE(text.find("TESSALINE - QTX Configuration"), std::string::npos) << text;
    EXPECT_NE(text.find("RPT-1"), std::string::npos) << text;

    const auto image = dir / "plant.qtx";
    ASSERT_EQ(qtx(onDevice({"upload", "-o", image.string()})).status, 0);
    stopSimulator();  // no device needed for a saved configuration
    const auto fromFile = dir / "file.pdf";
    r = qtx({"report", "--file", image.string(), "-o", fromFile.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    text = pdfText(fromFile);
    // A report made from a file names that file.
    EXPECT_NE(text.find("plant.qtx"), std::string::npos) << text;
    EXPECT_NE(text.find("RPT-1"), std::string::npos) << text;

    r = qtx({"report", "--file", (dir / "missing.qtx").string(), "-o", fromFile.string()});
    // The report fails with the file status, although its output path could be written.
    EXPECT_EQ(r.status, 4);
    // Neither a device nor a file is named, so this is a usage error.
    EXPECT_EQ(qtx({"report"}).status, 1);
}

}  // namespace

namespace {

TEST_F(QtxCommand, AConfigurationGoesThroughAPipeAndAHangupStopsLikeCtrlC) {
    startSimulator();
    // upload -o - | download -: the bytes on standard output, the text on standard error.
    const auto piped = dir / "piped.qtx";
    auto r = qtx(onDevice({"upload", "-o", "-"}));
    ASSERT_EQ(r.status, 0) << r.err;
    // Exactly the size of an image: one stray line of text on standard output would spoil the
    // bytes for the next program.
    EXPECT_EQ(r.out.size(), 140u);
    EXPECT_NE(r.err.find("Tag: QTX"), std::string::npos) << r.err;
    std::ofstream(piped, std::ios::binary) << r.out;
    // Goes through the shell because download - reads the image from standard input. Standard
    // error is joined to the output, so the comparison below covers all that was said.
    const std::string line = std::string(QtxPath()) + " --device " + devicePath +
                             " --yes -q download - < " + piped.string() + " > " +
                             (dir / "download.out").string() + " 2>&1";
    EXPECT_EQ(std::system(line.c_str()), 0) << readFile(dir / "download.out");
    EXPECT_EQ(readFile(dir / "download.out"), "Download complete.\n");

    // A closed terminal ends an operation as Ctrl-C does: exit 5 and one line.
    auto args = onDevice({"download", piped.string()});
    args.insert(args.begin(), QtxPath());
    // Once the device has acknowledged a write of this run, as the record shows.
    const auto writes = [&] {
        std::size_t count = 0;
        // With an error code the iterator does not throw when the folder is missing; the loop then
        // has nothing to visit and the count is 0.
        std::error_code error;
        for (const auto& file : fs::directory_iterator(dir / "Tessaline" / "records", error)) {
            const std::string text = readFile(file.path());
            // Counts the write entries in the text of all record files, so it need not know which
            // file belongs to the device.
            for (auto at = text.find("\"kind\":\"write\""); at != std::string::npos;
                 at = text.find("\"kind\":\"write\"", at + 1)) {
                ++count;
            }
        }
        return count;
    };
    // The piped download above has already recorded writes. Without this starting count the wait
    // would end before the new run had written anything.
    const std::size_t before = writes();
    const auto written = [&] { return writes() > before; };
    const pid_t pid = tsl::sim::SpawnWithOutputFiles(args, dir / "hup.out", dir / "hup.err");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!written() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Hanging up before the first write would test a run that had not yet changed the device.
    ASSERT_TRUE(written());
    ::kill(pid, SIGHUP);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << readFile(dir / "hup.err");
    // The same status as after Ctrl-C, so a caller need not tell the two apart.
    EXPECT_EQ(WEXITSTATUS(status), 5) << readFile(dir / "hup.err");
    EXPECT_NE(readFile(dir / "hup.err").find("Download stopped"), std::string::npos)
        << readFile(dir / "hup.err");
}

}  // namespace
