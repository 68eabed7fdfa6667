/*
 * Runs qtx monitor as a separate process against the simulator and reads back the CSV log it
 * writes. Split cuts the text into lines and fields, and Rows turns the lines after the header
 * into records that the tests compare. The tests cover the timing and content of the rows, the end
 * of a log on SIGTERM, refusals before the port is used, and a log sent to standard output. Rows
 * also reports a line that does not have eight fields, so reading a log checks its shape as well.
 */
#include <signal.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <thread>

#include "qtx_process_fixture.h"

namespace tsl::cli {
namespace {

using testing::QtxCommand;
using testing::readFile;
using namespace std::chrono_literals;

// Its eight columns are the count Rows insists on, and the indexes used in the tests follow this
// order.
constexpr const char* kHeader =
    "time,elapsed_s,pv,pv_unit,loop_current_ma,percent_range,device_status,outcome";

// getline gives no last part when the text ends in the separator. That suits lines, where "a\nb\n"
// is two, but would lose a field, so "a,b," is given its third, empty part back.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::stringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    // A row that ends with an empty field keeps it.
    if (separator == ',' && !text.empty() && text.back() == separator) {
        parts.emplace_back();
    }
    return parts;
}

// fields keeps all eight columns as text; the other members repeat columns 1, 2 and 7 for easy
// access.
struct Row {
    double elapsed = 0;
    std::string pv;
    std::vector<std::string> fields;
    std::string outcome;
};

std::vector<Row> Rows(const std::string& csv) {
    std::vector<Row> rows;
    const auto lines = Split(csv, '\n');
    // Starts past the header. Empty text gives no lines at all, so a log that does not exist yet
    // simply has no rows.
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty()) {
            continue;
        }
        Row row;
        row.fields = Split(lines[i], ',');
        EXPECT_EQ(row.fields.size(), 8u) << lines[i];
        // The expectation above records the failure but does not stop the function, so a short row
        // must be left out before field 7 is read.
        if (row.fields.size() != 8) {
            continue;
        }
        row.elapsed = std::strtod(row.fields[1].c_str(), nullptr);
        row.pv = row.fields[2];
        row.outcome = row.fields[7];
        rows.push_back(row);
    }
    return rows;
}

TEST_F(QtxCommand, ALogHasOneRowAPollOnScheduleWithTheDevicesValueOrWhyItWasSilent) {
    // The input rises 10 Hz a second; the device is silent from 2.5 s to 4.5 s.
    startSimulator({"--ramp", "10", "--mute", "2.5", "4.5"});
    const auto csv = dir / "log.csv";
    const auto r =
        qtx(onDevice({"monitor", "--interval", "1", "--duration", "7", "--csv", csv.string()}));
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = readFile(csv);
    ASSERT_EQ(text.substr(0, text.find('\n')), kHeader);
    const auto rows = Rows(text);
    // Polls at 0, 1, up to 6 s make seven. A silent poll still takes up its row.
    ASSERT_EQ(rows.size(), 7u) << text;
    // Text lines on standard output too, each with its time.
    EXPECT_EQ(Split(r.out, '\n').size(), 7u) << r.out;

    int silent = 0;
    // Points at the last answered row and skips silent ones, so the rise is also checked across
    // the gap.
    const Row* previous = nullptr;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.fields[0]);
        EXPECT_EQ(row.fields[0].size(), std::string("2026-12-17T02:30:01.123Z").size());
        if (row.outcome == "completed") {
            EXPECT_EQ(row.fields[3], "Hz");
            EXPECT_FALSE(row.fields[4].empty() || row.fields[5].empty() || row.fields[6].empty());
            // Each value is the device's at its own time, not one carried over.
            if (previous != nullptr) {
                // Polls answered at 2 s and 5 s must differ by about 30 Hz, while a value carried
                // over would show no rise. The margin of 2 Hz is 0.2 s of the ramp.
                const double rise = std::strtod(row.pv.c_str(), nullptr) -
                                    std::strtod(previous->pv.c_str(), nullptr);
                EXPECT_NEAR(rise, 10.0 * (row.elapsed - previous->elapsed), 2.0);
            }
            previous = &row;
        } else {
            ++silent;
            EXPECT_EQ(row.outcome, "no-response");
            // Columns 2 to 6, from pv to device_status, stay empty when there was no answer; the
            // time and elapsed columns are still filled.
            for (int field = 2; field <= 6; ++field) {
                EXPECT_TRUE(row.fields[static_cast<std::size_t>(field)].empty());
            }
        }
    }
    // Two seconds of silence cover about two polls. The range allows for the simulator's clock and
    // the log's not starting together.
    EXPECT_GE(silent, 1) << text;
    EXPECT_LE(silent, 3) << text;
    EXPECT_EQ(rows.front().outcome, "completed");
    EXPECT_EQ(rows.back().outcome, "completed");
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // Holds for silent rows too: waiting for an answer that never comes must not push the next
        // poll off its second.
        EXPECT_NEAR(rows[i].elapsed - rows[i - 1].elapsed, 1.0, 0.15) << text;
    }
}

TEST_F(QtxCommand, SigtermEndsALogCleanlyWithEveryRowWhole) {
    startSimulator();
    const auto csv = dir / "log.csv";
    const pid_t pid = tsl::sim::SpawnWithOutputFiles(
        {QtxPath(), "--device", devicePath, "monitor", "--interval", "1", "--csv", csv.string()},
        dir / "out", dir / "err");
    // Until two rows are in the file: each reaches it as it is made.
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // Rows runs on the file while it is being written, so a row that arrived in pieces would fail
    // its field count here.
    while (Rows(readFile(csv)).size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
    }
    ASSERT_GE(Rows(readFile(csv)).size(), 2u) << readFile(dir / "err");
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 5);
    const auto err = readFile(dir / "err");
    // A stopped log says so in a single line on standard error.
    EXPECT_EQ(Split(err, '\n').size(), 1u) << err;
    EXPECT_NE(err.find("Monitoring stopped"), std::string::npos) << err;
    const auto text = readFile(csv);
    ASSERT_FALSE(text.empty());
    // A closing newline shows that the last row was not cut off.
    EXPECT_EQ(text.back(), '\n');
    for (const auto& row : Rows(text)) {
        EXPECT_EQ(row.outcome, "completed");
    }
}

// No simulator runs. /dev/null is not a directory, so the named port cannot exist, and an attempt
// to open it first would bring a different error from the one expected.
TEST_F(QtxCommand, ALogIsRefusedBeforeTheLineIsUsedWhenItCannotBeKept) {
    struct Case {
        std::vector<std::string> args;
        int status;
        const char* says;
    } cases[] = {
        {{"--device", "/dev/null/none", "monitor", "--interval", "0.4"},
         1,
         "shorter than the wire allows: the shortest is 1.0 s"},
        {{"--device", "/dev/null/none", "monitor", "--csv", (dir / "no/such/log.csv").string()},
         4,
         "cannot write the log to"},
    };
    for (const auto& c : cases) {
        const auto r = qtx(c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
}

TEST_F(QtxCommand, ALogToStandardOutputIsTheCsvAlone) {
    startSimulator();
    const auto r = qtx(onDevice({"monitor", "--interval", "1", "--count", "2", "--csv", "-"}));
    ASSERT_EQ(r.status, 0) << r.err;
    const auto lines = Split(r.out, '\n');
    // The readings printed as text in the other mode would add lines here.
    ASSERT_EQ(lines.size(), 3u) << r.out;  // the header and two rows
    EXPECT_EQ(lines[0], kHeader);
    EXPECT_EQ(Rows(r.out).size(), 2u);
}

}  // namespace
}  // namespace tsl::cli
