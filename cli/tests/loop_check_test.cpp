// qtx loopcheck against qtx-sim's transmitter with an output error and its
// SCPI meter on loopback: both peers are separate processes.
#include <signal.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "cli/tests/qtx_process_fixture.h"
#include "meter/scpi_meter.h"

namespace tsl::cli::testing {
namespace {

using namespace std::chrono_literals;

// Fixture for the loopcheck tests. startWithMeter has to run first: check and loopCurrent both
// build their connection from the meterAddress it fills in.
class LoopCheckCommand : public QtxCommand {
  protected:
    // The simulator with its meter; the meter's address once it is printed.
    void startWithMeter(std::vector<std::string> options) {
        options.insert(options.begin(), {"--meter", "0"});
        startSimulator(options);
        const auto deadline = std::chrono::steady_clock::now() + 5s;
        // The simulator is a separate process, so its output file is read again every 10 ms until
        // the address line shows up. An empty address after 5 s means it never came.
        while (meterAddress.empty() && std::chrono::steady_clock::now() < deadline) {
            for (const auto& line : lines(readFile(dir / "sim.out"))) {
                // rfind with position 0 is a prefix test, and substr(6) then drops the six
                // characters of "meter " to leave host:port.
                if (line.rfind("meter ", 0) == 0) {
                    meterAddress = line.substr(6);
                }
            }
            std::this_thread::sleep_for(10ms);
        }
        // A fatal assertion needs a function returning void, so the address is handed over in the
        // member and not as a result.
        ASSERT_FALSE(meterAddress.empty()) << readFile(dir / "sim.err");
    }
    std::vector<std::string> check(std::vector<std::string> extra) {
        // The short settling time keeps a five-point check quick, and --json makes standard output
        // one document the tests can parse. Extra options follow loopcheck, so they belong to that
        // command.
        std::vector<std::string> args{"loopcheck", "--meter", "scpi:tcp://" + meterAddress,
                                      "--settle",  "0.05",    "--json"};
        args.insert(args.end(), extra.begin(), extra.end());
        return onDevice(args);
    }
    // What flows in the loop now, as the meter reads it: the live current
    // (input 500 Hz of 0 to 1000: 12 mA) once the fixed current is let go.
    double loopCurrent() {
        // Splitting at the last colon keeps a host that itself contains colons whole.
        const auto colon = meterAddress.rfind(':');
        auto meter = meter::MakeScpiTcpMeter(meterAddress.substr(0, colon),
                                             std::stoi(meterAddress.substr(colon + 1)), 2s);
        std::vector<double> amperes;
        // Both calls return something true on failure, and the || keeps read from running on a
        // meter that did not open.
        if (meter->open() || meter->read(1, amperes)) {
            ADD_FAILURE() << "the meter did not answer";
            // -1 mA is far from any current expected here, so the caller's comparison fails as
            // well.
            return -1.0;
        }
        // The meter reads in amperes: 0.012 A becomes 12.0 mA.
        return amperes.front() * 1000.0;
    }

    // The additional status's first byte says whether the current is fixed.
    // Read with the universal commands, so it tells of any maker's device.
    bool currentFixed() {
        const auto r = qtx(onDevice({"--json", "info"}));
        EXPECT_EQ(r.status, 0) << r.err;
        // With exceptions turned off, output that is not JSON gives a discarded value, which the
        // is_object test below catches.
        const auto doc = nlohmann::json::parse(r.out, nullptr, false);
        // Anything but a leading "00" counts as fixed, including a missing field or unreadable
        // output. Callers expect false, so a failed read cannot pass for a released current.
        return !doc.is_object() || doc.value("additionalStatus", "").rfind("00", 0) != 0;
    }

    // Empty means not yet known. A test that starts a second simulator must clear it, or the wait
    // in startWithMeter ends at once with the old address.
    std::string meterAddress;
};

TEST_F(LoopCheckCommand, TheLoopIsJudgedTrimmedWhenAskedAndAlwaysLetGo) {
    // An offset of 0.05 mA is 0.05 / 16 = 0.3125 % of the 4 to 20 mA span. That fails the 0.1 %
    // tolerance used when none is given, yet passes with --tolerance 0.5.
    struct Case {
        const char* name;
        std::vector<std::string> simulator;
        std::vector<std::string> options;
        int status;
        bool asFoundPass;
        // True when the report has a trim entry, which does not mean the trim succeeded: the 0.7
        // mA case has one and still exits with 7.
        bool trimmed;
        // Checked only when true; false makes no claim about the as-left part of the report.
        bool asLeftPass;
        // When this is not empty, the run is expected to fail on the meter, and the JSON report is
        // not looked at.
        const char* says;  // in the failure line on standard error
    } cases[] = {
        {"an exact output", {}, {}, 0, true, false, false, ""},
        {"zero and gain off",
         {"--dac-offset", "0.05", "--dac-gain", "1.002"},
         {},
         7,
         false,
         false,
         false,
         ""},
        {"trimmed and checked again",
         {"--dac-offset", "0.05", "--dac-gain", "1.002"},
         {"--trim"},
         0,
         false,
         true,
         true,
         ""},
        {"within a wider tolerance",
         {"--dac-offset", "0.05"},
         {"--tolerance", "0.5"},
         0,
         true,
         false,
         false,
         ""},
        {"too far off to trim", {"--dac-offset", "0.7"}, {"--trim"}, 7, false, true, false, ""},
        // Another maker's device: 4 to 20 mA, trimmed with the common-practice commands.
        {"another maker's device",
         {"--foreign-device-type", "9", "--dac-offset", "0.05", "--dac-gain", "1.002"},
         {"--trim"},
         0,
         false,
         true,
         true,
         ""},
        {"a meter on volts",
         {"--meter-fault", "volts"},
         {},
         2,
         false,
         false,
         false,
         "the meter measures VOLT, not DC current"},
        {"an overloaded meter",
         {"--meter-fault", "overload"},
         {},
         2,
         false,
         false,
         false,
         "At 0 %, the meter: the meter reads overload (OL)."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        startWithMeter(c.simulator);
        const auto r = qtx(check(c.options));
        EXPECT_EQ(r.status, c.status) << r.out << r.err;
        if (*c.says != '\0') {
            EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        } else {
            const auto doc = nlohmann::json::parse(r.out, nullptr, false);
            // Indexing below needs an object, so this one is fatal and ends the remaining cases
            // too.
            ASSERT_TRUE(doc.is_object()) << r.out << r.err;
            EXPECT_EQ(doc["kind"], "loopcheck");
            EXPECT_EQ(doc["asFound"]["pass"], c.asFoundPass);
            EXPECT_EQ(doc["asFound"]["points"].size(), 5u);
            EXPECT_EQ(!doc["trim"].is_null(), c.trimmed);
            if (c.asLeftPass) {
                EXPECT_EQ(doc["asLeft"]["pass"], true);
                EXPECT_EQ(doc["pass"], true);
            }
            EXPECT_EQ(doc["meter"]["identity"], "Agilent Technologies 34405A, serial QTXSIM0001");
        }
        // The device drives its live current again, not the last point's (4 or 20 mA).
        EXPECT_FALSE(currentFixed());
        // The two faulty meters cannot give a usable reading, so for them the status byte alone
        // shows the release. The 0.7 mA margin leaves room for the output error a case sets, and
        // still tells 12 mA from 4 or 20.
        if (*c.says == '\0') {
            EXPECT_NEAR(loopCurrent(), 12.0, 0.7);
        }
        stopSimulator();
        meterAddress.clear();
    }
}

TEST_F(LoopCheckCommand, TheCertificateHoldsTheMeterBothChecksAndTheResult) {
    // The shell returns non-zero when it finds no such program; the test is then skipped and not
    // failed.
    if (std::system("command -v pdftotext >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    }
    startWithMeter({"--dac-offset", "0.05"});
    const auto pdf = dir / "certificate.pdf";
    const auto r = qtx(
        check({"--trim", "--csv", (dir / "points.csv").string(), "--certificate", pdf.string()}));
    ASSERT_EQ(r.status, 0) << r.out << r.err;
    const auto text = dir / "certificate.txt";
    ASSERT_EQ(std::system(("pdftotext '" + pdf.string() + "' '" + text.string() + "'").c_str()), 0);
    const auto said = readFile(text);
    // The zero reading is the 4 mA point plus the 0.05 mA offset, hence 4.0500.
    for (const char* line : {"Loop Calibration Certificate",
                             "Reference meter: Agilent Technologies 34405A, serial "
                             "QTXSIM0001",
                             "As found", "Output trimmed: zero read 4.0500 mA", "As left",
                             "Overall result: PASSED", "Signature:"}) {
        EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
    }
    // Ten rows: five as found, five as left, each with its check's name.
    const auto rows = lines(readFile(dir / "points.csv"));
    // The header makes eleven.
    ASSERT_EQ(rows.size(), 11u);
    EXPECT_EQ(rows[0], "check,percent,expected_ma,measured_ma,device_ma,error_percent,pass");
    // The error is (4.05 - 4.00) / 16 = 0.3125 % of span, above 0.1 %, so the row says false. The
    // device's own figure stays at 4.000000 because the offset sits in its output, where only the
    // meter sees it.
    EXPECT_EQ(rows[1].rfind("as-found,0,4.000000,4.050000,4.000000,0.3125,false", 0), 0u)
        << rows[1];
    // The measured value after the trim is left open; the row's place, check name and expected
    // current are what is pinned.
    EXPECT_EQ(rows[10].rfind("as-left,100,20.000000,", 0), 0u) << rows[10];
    // The commissioning record tells the calibration with the meter and both results.
    const auto record = qtx({"record", "show", "--device", "41394"});
    EXPECT_NE(record.out.find("calibration  loop check against Agilent Technologies 34405A, "
                              "serial QTXSIM0001, tolerance 0.1 % of span: as found out of "
                              "tolerance, trimmed, as left within tolerance"),
              std::string::npos)
        << record.out << record.err;
}

TEST_F(LoopCheckCommand, AMultidropDeviceIsRefusedBeforeAnythingIsSent) {
    startWithMeter({"--poll-address", "3"});
    auto args = check({});
    // --address goes in front of the whole command line, while check would place it after
    // loopcheck.
    args.insert(args.begin(), {"--address", "3"});
    const auto r = qtx(args);
    EXPECT_EQ(r.status, 5) << r.out << r.err;
    EXPECT_NE(r.err.find("multidrop loop: its current is fixed at 4 mA"), std::string::npos)
        << r.err;
}

TEST_F(LoopCheckCommand, CtrlCMidPointLetsTheCurrentGo) {
    startWithMeter({});
    const auto err = dir / "check.err";
    // Spawned directly because the test needs the process id to signal it mid-run. Two seconds of
    // settling leave time for the signal to land inside the second point.
    const pid_t pid =
        tsl::sim::SpawnWithOutputFiles({QtxPath(), "--device", devicePath, "--yes", "loopcheck",
                                        "--meter", "scpi:tcp://" + meterAddress, "--settle", "2"},
                                       dir / "check.out", err);
    // Once the first point is judged, the second is being settled at 8 mA.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (readFile(err).find("as found at 0 %") == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    ASSERT_NE(readFile(err).find("as found at 0 %"), std::string::npos) << readFile(err);
    ::kill(pid, SIGINT);
    // Waiting for the exit comes before the checks below, so the messages are complete and qtx has
    // left the device when it is asked again.
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A normal exit shows that the signal was handled; a process killed by SIGINT would have had
    // no chance to release the current.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 5) << readFile(err);
    EXPECT_NE(readFile(err).find("the current was let go"), std::string::npos) << readFile(err);
    EXPECT_FALSE(currentFixed());
    // No output error is set here, so the margin is tight. A current still held at the second
    // point would read 8 mA.
    EXPECT_NEAR(loopCurrent(), 12.0, 0.1);
}

}  // namespace
}  // namespace tsl::cli::testing
