/*
 * Runs qtx as a process to check how diff, download and download --verify report differences
 * between a configuration file and a device. Each test uploads a configuration to a file, changes
 * the damping in the file's bytes with PatchFloat, and compares the exit status, the text and the
 * JSON document with that one change. Status 6 stands for a difference found, 0 for none, 4 for a
 * file that cannot be used and 1 for a wrong command line. The device is either the built-in
 * demonstration or a simulator started with a fault.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "device/command_table.h"
#include "qtx_process_fixture.h"

namespace tsl::cli {
namespace {

using testing::PatchFloat;
using testing::QtxCommand;
using testing::readFile;

TEST_F(QtxCommand, DiffComparesTheDeviceReadingOnlyAndTwoFilesWithoutADevice) {
    const auto plant = dir / "plant.qtx";
    const auto trace = dir / "diff.trace";
    auto r = qtx({"--demo", "upload", "-o", plant.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    // The form shows the input timeout in half seconds; an unedited upload
    // still holds the device's 141 counts.
    r = qtx({"--demo", "diff", plant.string()});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");

    // The patch goes into a copy, because the untouched file is needed again as the left side of
    // the comparison of two files.
    const auto changed = dir / "changed.qtx";
    std::filesystem::copy_file(plant, changed);
    PatchFloat(changed, 11, 2.5f);  // damping
    r = qtx({"--demo", "--trace-file", trace.string(), "diff", changed.string()});
    EXPECT_EQ(r.status, 6) << r.err;
    // regex_match must cover the whole output, so one more differing field would fail here too.
    EXPECT_TRUE(std::regex_match(r.out, std::regex("damping: [0-9.]+ s -> 2\\.5 s\n"))) << r.out;
    // The device was only read.
    const std::regex sent("-> .*cmd ([0-9]+) ");
    const std::string text = readFile(trace);
    std::set<int> commands;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), sent);
         it != std::sregex_iterator(); ++it) {
        commands.insert(std::stoi((*it)[1]));
    }
    // Without this check an empty trace would pass the loop below without testing anything.
    ASSERT_FALSE(commands.empty()) << text;
    for (int command : commands) {
        const auto* row = device::FindCommand(static_cast<std::uint16_t>(command));
        ASSERT_NE(row, nullptr) << command;
        EXPECT_FALSE(row->isWrite) << "diff sent command " << command;
    }

    // Neither --demo nor a device is given: two files are compared by themselves.
    r = qtx({"--json", "diff", plant.string(), changed.string()});
    EXPECT_EQ(r.status, 6);
    const auto doc = nlohmann::json::parse(r.out);
    EXPECT_EQ(doc["kind"], "diff");
    EXPECT_EQ(doc["left"], plant.string());
    EXPECT_EQ(doc["right"], changed.string());
    // The size is asserted before element 0 is used, since indexing a const JSON array past its
    // end is undefined.
    ASSERT_EQ(doc["differences"].size(), 1u);
    EXPECT_EQ(doc["differences"][0]["field"], "damping");
    EXPECT_EQ(doc["differences"][0]["right"], (nlohmann::json{{"value", 2.5}, {"unit", "s"}}));

    r = qtx({"diff", plant.string(), (dir / "missing.qtx").string()});
    EXPECT_EQ(r.status, 4);
    EXPECT_NE(r.err.find("cannot use"), std::string::npos) << r.err;
}

TEST_F(QtxCommand, VerifyNamesTheFieldADeviceThatLiesDidNotTake) {
    // The device keeps at most 2 s of damping and says it took the 5 s sent.
    startSimulator({"--clamp-damping", "2"});
    const auto plant = dir / "plant.qtx";
    auto r = qtx(onDevice({"upload", "-o", plant.string()}));
    ASSERT_EQ(r.status, 0) << r.err;
    // The unchanged file verifies first, so the failure after the patch can only come from the
    // damping.
    r = qtx(onDevice({"download", "--verify", plant.string()}));
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("Verified"), std::string::npos) << r.out;

    PatchFloat(plant, 11, 5.0f);
    r = qtx(onDevice({"--json", "download", "--verify", plant.string()}));
    EXPECT_EQ(r.status, 6) << r.out << r.err;
    // The download's own question, then one line for the field not taken.
    EXPECT_NE(r.err.find("\nqtx: the device did not take damping: sent 5 s, it holds 2 s\n"),
              std::string::npos)
        << r.err;
    // Other output may precede the verify document, so parsing starts at its opening text. It must
    // also be the last one, because parse refuses anything that follows; if it is absent, substr
    // throws and the test fails.
    const auto doc =
        nlohmann::json::parse(r.out.substr(r.out.find("{\"schema\":1,\"kind\":\"verify\"")));
    ASSERT_EQ(doc["notTaken"].size(), 1u) << r.out;
    EXPECT_EQ(doc["notTaken"][0]["field"], "damping");
    EXPECT_EQ(doc["notTaken"][0]["device"], (nlohmann::json{{"value", 2.0}, {"unit", "s"}}));
}

// Damping is held in whole seconds: a planned 2.4 s is sent as 2 s, and
// download and diff say so; the date a download stamps can be left out.
TEST_F(QtxCommand, ARoundedValueIsToldAndTheStampedDateCanBeIgnored) {
    const auto plan = dir / "plan.qtx";
    ASSERT_EQ(qtx({"--demo", "upload", "-o", plan.string()}).status, 0);
    PatchFloat(plan, 11, 2.4f);  // damping
    auto r = qtx({"--demo", "diff", plan.string()});
    EXPECT_EQ(r.status, 6);
    EXPECT_NE(r.err.find("damping: the file's 2.4 s would be sent as 2 s"), std::string::npos)
        << r.err;
    r = qtx({"--demo", "--yes", "download", plan.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("damping: the file's 2.4 s was sent as 2 s, what the device can hold"),
              std::string::npos)
        << r.err;
    // The rounding is reported again, so the first download has left the 2.4 s in the file.
    r = qtx({"--demo", "--json", "--yes", "download", plan.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto doc = nlohmann::json::parse(r.out);
    ASSERT_EQ(doc["rounded"].size(), 1u) << r.out;
    EXPECT_EQ(doc["rounded"][0]["field"], "damping");
    EXPECT_EQ(doc["rounded"][0]["sent"]["value"], 2.0);

    // --ignore is given once for each field. With both left out nothing differs, and an unknown
    // field name is a usage error.
    r = qtx({"--demo", "diff", "--ignore", "date", "--ignore", "damping", plan.string()});
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(qtx({"--demo", "diff", "--ignore", "nosuchfield", plan.string()}).status, 1);
}

}  // namespace
}  // namespace tsl::cli
