/*
 * Compares a model as the device holds it with a copy that has one edit applied, and checks the
 * rows that ReviewRows makes of the difference. Shown flattens the rows into strings, so a case
 * states its expectation as readable text. Since both models start equal, the rows come from the
 * edit alone.
 */
#include <gtest/gtest.h>

#include "session/record/review_rows.h"

namespace tsl::session {
namespace {

using Model = device::QTXHartHelper;

// Joins the four parts of a row, so a wrong page, label, unit or value fails the same comparison.
std::vector<std::string> Shown(const std::vector<ReviewRow>& rows) {
    std::vector<std::string> lines;
    for (const auto& r : rows) {
        lines.push_back(r.page + "/" + r.label + ": " + r.device + " -> " + r.sent);
    }
    return lines;
}

// The review speaks the pages' language: labels, units and the values as
// shown there, never counts or keys; grouped by page in the pages' order.
TEST(ReviewRows, ChangesReadAsThePagesShowThem) {
    struct Case {
        const char* name;
        void (*edit)(Model&);
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"nothing", [](Model&) {}, {}},
        {"timeout in seconds",
         [](Model& m) { m.inputTimeout = 147; },
         {"Input/Input timeout: 10.02667 s -> 10.45333 s"}},
        {"threshold in millivolts",
         [](Model& m) { m.inputThreshold = 880; },
         {"Input/Threshold: 2000 mV -> 1000 mV"}},
        {"output in milliamperes",
         [](Model& m) { m.outputUpper = 205; },
         {"Output/Output at upper range: 20 mA -> 20.5 mA"}},
        {"range in milliseconds in a time mode",
         [](Model& m) {
             // rangeUnits stays 38 on both sides, so the unit shown follows each side's own mode:
             // the device's 1000 reads as Hz and the sent 0.25 as 250 ms.
             m.measurementMode = 1;
             m.upperRangeValue = 0.25f;
         },
         {"Input/Measurement mode: frequency -> period",
          "Range/Upper range value: 1000 Hz -> 250 ms"}},
        {"a flag by its name",
         [](Model& m) { m.config3 |= 0x80; },
         {"Output/Fail high: off -> on"}},
        {"pages in order whatever the fields' order",
         [](Model& m) {
             // Edited in the order Output, Main, Custom Curve, while the rows are expected as
             // Main, Output, Custom Curve.
             m.damping = 4.0f;
             m.tag = "PT-101  ";
             m.curveUpper = 50.0f;
         },
         {"Main/Tag: \"QTX\" -> \"PT-101\"", "Output/PV damping: 1 s -> 4 s",
          "Custom Curve/Upper range: 100 % -> 50 %"}},
    };
    for (const auto& c : cases) {
        // Built afresh for each case with raw values: 141 timeout counts show as 10.02667 s, about
        // 0.0711 s a count, 1760 threshold counts as 2000 mV, and the outputs are tenths, so 200
        // is 20 mA.
        Model device;
        device.tag = "QTX     ";
        device.inputTimeout = 141;
        device.inputThreshold = 1760;
        device.outputLower = 40;
        device.outputUpper = 200;
        device.upperRangeValue = 1000.0f;
        device.rangeUnits = 38;
        device.damping = 1.0f;
        device.curveUpper = 100.0f;
        device.curveUnits = 57;
        Model sent = device;
        c.edit(sent);
        EXPECT_EQ(Shown(ReviewRows(device, sent)), c.rows) << c.name;
    }
}

TEST(ReviewRows, TheDeviceIsNamedByTagIdAddressAndLink) {
    // The padding of the tag is dropped, and an empty tag is replaced by words.
    EXPECT_EQ(ReviewDeviceText("PT-101  ", 1234567, 0, "COM1"),
              "PT-101, device ID 1234567, poll address 0, COM1");
    EXPECT_EQ(ReviewDeviceText("", 5, 3, "HART-IP 10.0.0.2:5094 (UDP)"),
              "no tag, device ID 5, poll address 3, HART-IP 10.0.0.2:5094 (UDP)");
}

}  // namespace
}  // namespace tsl::session
