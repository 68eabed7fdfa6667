// qtx lint on files and on the simulated device.
#include <fstream>
#include <nlohmann/json.hpp>

#include "cli/tests/qtx_process_fixture.h"

namespace tsl::cli::testing {
namespace {

TEST_F(QtxCommand, LintTellsWhatAControlSystemWouldTakeForAFailureAndExits8) {
    startSimulator();
    const auto file = dir / "plant.qtx";
    ASSERT_EQ(qtx(onDevice({"upload", "-o", file.string()})).status, 0);
    // The device's own configuration is clean.
    auto r = qtx(onDevice({"lint"}));
    EXPECT_EQ(r.status, 0) << r.out << r.err;
    EXPECT_EQ(r.out, "No findings.\n");
    r = qtx({"lint", file.string()});
    EXPECT_EQ(r.status, 0) << r.err;

    // The output's upper end at 21.0 mA (the image keeps it at offset 20, in tenths).
    {
        std::fstream image(file, std::ios::in | std::ios::out | std::ios::binary);
        image.seekp(20);
        const char tenths[4] = {static_cast<char>(210), 0, 0, 0};  // little-endian
        image.write(tenths, sizeof tenths);
    }
    r = qtx({"--json", "lint", file.string()});
    EXPECT_EQ(r.status, 8) << r.out << r.err;
    const auto doc = nlohmann::json::parse(r.out, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << r.out;
    EXPECT_EQ(doc["kind"], "lint");
    ASSERT_EQ(doc["findings"].size(), 1u) << r.out;
    EXPECT_EQ(doc["findings"][0]["rule"], "output-failure-band");
    EXPECT_EQ(doc["findings"][0]["level"], "error");
    EXPECT_EQ(doc["findings"][0]["field"], "outputUpper");

    // The same configuration drawn: the CSV on standard output, an SVG file, no PNG.
    r = qtx({"preview", file.string(), "-o", "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("input,current_ma,segment\n", 0), 0u) << r.out;
    EXPECT_EQ(qtx({"preview", file.string(), "-o", (dir / "curve.svg").string()}).status, 0);
    EXPECT_NE(readFile(dir / "curve.svg").find("<svg"), std::string::npos);
    EXPECT_EQ(qtx({"preview", file.string(), "-o", (dir / "curve.png").string()}).status, 1);

    r = qtx({"lint", (dir / "none.qtx").string()});
    EXPECT_EQ(r.status, 4) << r.err;
    r = qtx({"lint", "--table", "x.csv"});
    EXPECT_EQ(r.status, 1) << r.err;
}

}  // namespace
}  // namespace tsl::cli::testing
