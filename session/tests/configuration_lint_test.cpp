/*
 * Checks the rules that look for doubtful settings in a transmitter configuration. The tests start
 * from a configuration without findings, change a few settings and compare the findings, written
 * as one line of text, with the expected ones. Since the whole list is compared, a rule that
 * reports too much fails as surely as one that stays silent. Custom curve rules get their points
 * separately, because the configuration itself carries only the switch for the curve.
 */
#include "session/plans/configuration_lint.h"

#include <gtest/gtest.h>

#include <functional>

namespace tsl::session {
namespace {

using Model = device::QTXHartHelper;

// A plain 4–20 mA frequency transmitter, 0 to 1000 Hz, fail high: no findings.
Model Plain() {
    Model m;
    m.measurementMode = 0;
    m.lowerRangeValue = 0.0f;
    m.upperRangeValue = 1000.0f;
    // Output currents are in tenths of a milliampere: 40 is 4.0 mA and 205 is 20.5 mA.
    m.outputLower = 40;
    m.outputUpper = 200;
    m.config3 = 0x80;
    // The alarm limits sit exactly on the ends of the range, which counts as not inside it, so a
    // case can switch an alarm on without causing a finding.
    m.overRangeLimit = 1000.0f;
    m.underRangeLimit = 0.0f;
    m.inputTimeout = 141;  // 10.03 s
    return m;
}

// Each finding becomes rule/level/field and a space, in the order reported. Expected texts
// therefore end in a space, and no findings give an empty text.
std::string Rules(const std::vector<LintFinding>& findings) {
    std::string text;
    for (const auto& f : findings) {
        text += f.rule + "/" + LintLevelName(f.level) + "/" + f.field + " ";
    }
    return text;
}

TEST(ConfigurationLint, EachRuleFindsItsCaseAndNoMore) {
    struct Case {
        const char* name;
        std::function<void(Model&)> change;
        const char* found;
    } cases[] = {
        {"a plain transmitter", [](Model&) {}, ""},
        {"20.5 mA is still in the measuring band", [](Model& m) { m.outputUpper = 205; }, ""},
        {"20.6 mA is above it", [](Model& m) { m.outputUpper = 206; },
         "output-measuring-band/warning/outputUpper "},
        {"20.9 mA is above it, short of failure", [](Model& m) { m.outputUpper = 209; },
         "output-measuring-band/warning/outputUpper "},
        {"21.0 mA is the failure band", [](Model& m) { m.outputUpper = 210; },
         "output-failure-band/error/outputUpper "},
        {"21.6 mA, the most the device allows", [](Model& m) { m.outputUpper = 216; },
         "output-failure-band/error/outputUpper "},
        {"fail low", [](Model& m) { m.config3 = 0x00; }, "fail-low-margin/warning/optionBits "},
        {"an over-range alarm at the range's end", [](Model& m) { m.config3 |= 0x20; }, ""},
        {"an over-range alarm inside the range",
         [](Model& m) {
             m.config3 |= 0x20;
             // 900 lies inside the range of 0 to 1000, so the alarm would go off at a normal
             // reading.
             m.overRangeLimit = 900.0f;
         },
         "alarm-inside-range/warning/overRangeLimit "},
        {"an over-range alarm inside the range, but off",
         [](Model& m) { m.overRangeLimit = 900.0f; }, ""},
        {"an under-range alarm inside the range",
         [](Model& m) {
             m.config3 |= 0x10;
             m.underRangeLimit = 5.0f;
         },
         "alarm-inside-range/warning/underRangeLimit "},
        {"alarm limits crossed",
         [](Model& m) {
             // Both limits are 1000. Equal limits count as crossed, and the lower one is also
             // inside the range because it is above 0, hence two findings.
             m.config3 |= 0x30;
             m.overRangeLimit = 1000.0f;
             m.underRangeLimit = 1000.0f;
         },
         "alarm-inside-range/warning/underRangeLimit alarm-limits-crossed/error/underRangeLimit "},
        {"reverse acting",
         [](Model& m) {
             m.outputLower = 200;
             m.outputUpper = 40;
         },
         "reverse-acting/info/outputUpper "},
        {"a timeout longer than the slowest input's period",
         [](Model& m) {
             m.config3 |= 0x40;
             // The slowest input is the lowest frequency: 1 / 0.5 Hz is 2 s, well within the
             // timeout of 10.03 s.
             m.lowerRangeValue = 0.5f;  // 2 s a cycle; the timeout is 10 s
         },
         ""},
        {"a timeout shorter than the slowest input's period",
         [](Model& m) {
             m.config3 |= 0x40;
             // 1 / 0.05 Hz is 20 s, so the timeout would run out between two pulses of a valid
             // input.
             m.lowerRangeValue = 0.05f;  // 20 s a cycle
         },
         "input-timeout-short/warning/inputTimeout "},
        {"in period mode the longest period counts",
         [](Model& m) {
             m.config3 |= 0x40;
             // Range values are periods in this mode, so the slowest input is the upper end: 12 s
             // against 10.03 s. The lower end, 0.01 s, would pass.
             m.measurementMode = 1;
             m.lowerRangeValue = 0.01f;
             m.upperRangeValue = 12.0f;
             m.overRangeLimit = 12.0f;
         },
         "input-timeout-short/warning/inputTimeout "},
        {"a short timeout that does not fail the output",
         [](Model& m) { m.lowerRangeValue = 0.05f; }, ""},
    };
    for (const auto& c : cases) {
        // Adds the case's name to each failure message inside the loop.
        SCOPED_TRACE(c.name);
        Model m = Plain();
        c.change(m);
        const auto findings = LintConfiguration(m);
        EXPECT_EQ(Rules(findings), c.found);
        for (const auto& f : findings) {
            EXPECT_FALSE(f.text.empty());
        }
    }
}

TEST(ConfigurationLint, TheCustomCurveIsCheckedWhenItIsOnAndKnown) {
    Model m = Plain();
    m.config3 |= 0x01;
    const CurvePoints good{{0, 500, 1000}, {0, 60, 100}};
    EXPECT_EQ(Rules(LintConfiguration(m, good)), "");
    EXPECT_EQ(Rules(LintConfiguration(m)), "");  // no points known: nothing to say of them
    // The third input, 500, falls back behind the second, 600. The message counts points from 1.
    const CurvePoints backwards{{0, 600, 500, 1000}, {0, 50, 60, 100}};
    const auto found = LintConfiguration(m, backwards);
    EXPECT_EQ(Rules(found), "curve-not-increasing/error/customCurve ");
    EXPECT_EQ(found.front().text,
              "The custom curve's inputs do not increase: point 3 (500) is not above point 2 "
              "(600).");
    // The curve spans 100 to 900 and leaves both ends of the range, 0 to 100 and 900 to 1000,
    // without points.
    const CurvePoints short_{{100, 900}, {0, 100}};
    EXPECT_EQ(Rules(LintConfiguration(m, short_)), "curve-not-covering/warning/customCurve ");
    // Clears the curve's bit alone: the mask is 0xFE, so 0x81 becomes 0x80 and the other options
    // stay.
    m.config3 &= static_cast<std::uint8_t>(~0x01);
    EXPECT_EQ(Rules(LintConfiguration(m, backwards)), "");  // the curve is off
}

TEST(ConfigurationLint, OnlyInformationIsNoTrouble) {
    EXPECT_FALSE(LintFindsTrouble({}));
    // An information finding is reported but does not count as trouble; a warning is enough to do
    // so.
    EXPECT_FALSE(LintFindsTrouble({{"reverse-acting", LintLevel::Info, "outputUpper", "x"}}));
    EXPECT_TRUE(LintFindsTrouble({{"fail-low-margin", LintLevel::Warning, "optionBits", "x"}}));
}

}  // namespace
}  // namespace tsl::session
