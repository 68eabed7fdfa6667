/*
 * Tests the checks behind the range, output and input pages as plain functions on page structs,
 * with no controller or device. A check corrects bad fields in the struct it is given and returns
 * the notices to show and the field to focus, so the tests compare the struct as well as the
 * result. Scroll and spin functions are judged by the fields they leave behind. The table tests
 * start each row from its own page, while the longer tests carry one page through many steps,
 * where the order of the lines matters.
 */
#include "session/pages/page_checks.h"

#include <gtest/gtest.h>

namespace tsl::session {
namespace {

// Flattens each notice to "title: text" in the order raised, so one comparison covers number,
// order and wording. The sound is left out; the input page test looks at it separately.
std::vector<std::string> texts(const CheckResult& r) {
    std::vector<std::string> out;
    for (const auto& n : r.notices) {
        out.push_back(n.message.title + ": " + n.message.text);
    }
    return out;
}

// Builds a mode 0 page whose sensor and conformance limits both run from 0 to 10000. The range
// values are stored unchecked, so a test can start from illegal ones such as -5 or 20000.
RangePageData frequencyRange(float lower, float upper) {
    RangePageData p;
    p.mode = 0;
    p.lowerSensorLimit = 0.0f;
    p.upperSensorLimit = 10000.0f;
    p.lowerConformanceLimit = 0.0f;
    p.upperConformanceLimit = 10000.0f;
    p.lowerRangeValue = lower;
    p.upperRangeValue = upper;
    return p;
}

TEST(RangePage, RangeValueChecks) {
    struct Case {
        const char* name;
        RangePageData page;
        // Decides which end is corrected. A span that is too small sends the edited end back to
        // its sensor limit rather than to the nearest legal value: 100 to 100.5 with Upper edited
        // becomes 100 to 10000, not 101.
        Side edited;
        float lower;
        float upper;
        std::vector<std::string> notices;
        std::optional<PageField> focus;
    };
    RangePageData period = frequencyRange(100.0f, 100.2f);
    // In this mode the minimum span is 0.5 ms, so the 0.2 between 100.0 and 100.2 is too small.
    // The upper value then returns to the limit of 1000 set on the next line.
    period.mode = 1;
    period.upperSensorLimit = 1000.0f;
    RangePageData contact = frequencyRange(1.0f, 1.05f);
    contact.mode = 4;
    const Case cases[] = {
        {"span below 1 Hz above 10 Hz",
         frequencyRange(100.0f, 100.5f),
         Side::Upper,
         100.0f,
         10000.0f,
         {"Warning: Minimum allowed input span must be >= 1.00Hz"},
         PageField::UpperRange},
        {"below 10 Hz the minimum is 0.1",
         frequencyRange(1.0f, 1.05f),
         Side::Lower,
         0.0f,
         1.05f,
         {"Warning: Minimum allowed input span must be >= 0.10Hz"},
         PageField::LowerRange},
        {"a span equal to the minimum passes",
         frequencyRange(100.0f, 101.0f),
         Side::Upper,
         100.0f,
         101.0f,
         {},
         std::nullopt},
        {"above 5000 Hz the minimum is 25",
         frequencyRange(6000.0f, 6010.0f),
         Side::Upper,
         6000.0f,
         10000.0f,
         {"Warning: Minimum allowed input span must be >= 25.00Hz"},
         PageField::UpperRange},
        {"out of the sensor limits",
         frequencyRange(100.0f, 20000.0f),
         Side::Upper,
         100.0f,
         10000.0f,
         {"Error Incorrect Value: Upper range value is out of limits."},
         PageField::UpperRange},
        {"lower out of limits",
         frequencyRange(-5.0f, 500.0f),
         Side::Lower,
         0.0f,
         500.0f,
         {"Error Incorrect Value: Lower range value is out of limits."},
         PageField::LowerRange},
        {"time modes in ms",
         period,
         Side::Upper,
         100.0f,
         1000.0f,
         {"Warning: Minimum allowed input span must be >= 0.5ms"},
         PageField::UpperRange},
        {"contact closure",
         contact,
         Side::Lower,
         0.0f,
         1.05f,
         {"Warning: Minimum allowed input span must be >= 0.10Hz"},
         PageField::LowerRange},
    };
    // Copies each row on purpose: CheckRangeValue writes its corrections into the page, and the
    // table is const.
    for (auto c : cases) {
        const auto result = CheckRangeValue(c.page, c.edited);
        EXPECT_EQ(texts(result), c.notices) << c.name;
        EXPECT_FLOAT_EQ(c.page.lowerRangeValue, c.lower) << c.name;
        EXPECT_FLOAT_EQ(c.page.upperRangeValue, c.upper) << c.name;
        EXPECT_EQ(result.focus, c.focus) << c.name;
    }
    // Both ends at the sensor limit: the other value moves by the minimum.
    auto squeezed = frequencyRange(10000.0f, 10000.0f);
    // Putting the upper value back to its limit changes nothing here and the span stays 0, so the
    // lower value gives way: 10000 - 25 = 9975, with 25 being the minimum above 5000 Hz.
    CheckRangeValue(squeezed, Side::Upper);
    EXPECT_FLOAT_EQ(squeezed.lowerRangeValue, 10000.0f - 25.0f);
}

// One page runs through the whole test, so every setting made on the way still holds in the later
// steps.
TEST(RangePage, ConformanceMarksAlarmsAndScaling) {
    auto p = frequencyRange(0.0f, 500.0f);
    p.lowerConformanceLimit = 0.0f;
    p.upperConformanceLimit = 400.0f;
    EXPECT_FALSE(OutOfConformance(p, Side::Lower));  // exactly on the limit
    EXPECT_TRUE(OutOfConformance(p, Side::Upper));

    // With scaling on, the over-range alarm is bounded by the scaled range instead of the sensor
    // limits, so 200 is cut back to scalingUpper, 100.
    p.scalingEnabled = true;
    p.scalingLower = 0.0f;
    p.scalingUpper = 100.0f;
    p.overRangeLimit = 200.0f;
    EXPECT_EQ(
        texts(CheckOverRange(p)),
        std::vector<std::string>{"Error Incorrect Value: Over range alarm is out of limits."});
    EXPECT_FLOAT_EQ(p.overRangeLimit, 100.0f);
    p.underRangeLimit = 5000.0f;  // scaling does not narrow the under-range bounds
    EXPECT_FALSE(CheckUnderRange(p).corrected());
    p.underRangeLimit = -1.0f;
    EXPECT_EQ(CheckUnderRange(p).focus, PageField::UnderRange);
    EXPECT_FLOAT_EQ(p.underRangeLimit, 0.0f);
    // A custom curve lifts the bounds from both alarms, even with scaling still enabled; the
    // extreme values below must stay as they are.
    p.customCurveEnabled = true;
    p.overRangeLimit = -99999.0f;
    p.underRangeLimit = 99999.0f;
    EXPECT_FALSE(CheckOverRange(p).corrected());
    EXPECT_FALSE(CheckUnderRange(p).corrected());

    struct Pair {
        float lower, upper;
        Side edited;
        float lowerAfter, upperAfter;
    };
    // Equal ends are not allowed. The edited end moves to its default, 0 for lower and 100 for
    // upper: 5/5 becomes 0/5 or 5/100. If it is already there, the other end moves instead, so 0/0
    // and 100/100 both become 0/100.
    for (const auto& c : {Pair{0, 0, Side::Lower, 0, 100}, Pair{5, 5, Side::Lower, 0, 5},
                          Pair{100, 100, Side::Upper, 0, 100}, Pair{5, 5, Side::Upper, 5, 100}}) {
        p.scalingLower = c.lower;
        p.scalingUpper = c.upper;
        const auto result = CheckScalingPair(p, c.edited);
        EXPECT_EQ(result.notices.size(), 1u);
        EXPECT_FLOAT_EQ(p.scalingLower, c.lowerAfter);
        EXPECT_FLOAT_EQ(p.scalingUpper, c.upperAfter);
    }
    EXPECT_TRUE(ScalingRefusal(false, true).has_value());
    EXPECT_EQ(ScalingRefusal(false, true)->title, "Setting Error");
    EXPECT_FALSE(ScalingRefusal(true, true).has_value());
    EXPECT_FALSE(ScalingRefusal(false, false).has_value());
}

OutputPageData output(float lower, float upper) {
    OutputPageData p;
    p.lowerMa = lower;
    p.upperMa = upper;
    // The scroll functions work in tenths of a mA, so both forms must agree. Adding 0.5 before the
    // cast rounds to the nearest tenth, where truncation could lose one to float error: 17.6 must
    // give 176, not 175. This holds for positive currents only.
    p.lowerTenths = static_cast<int>(lower * 10.0f + 0.5f);
    p.upperTenths = static_cast<int>(upper * 10.0f + 0.5f);
    return p;
}

TEST(OutputPage, CurrentChecks) {
    struct Case {
        const char* name;
        bool upperEdited;
        float lower, upper;
        float lowerAfter, upperAfter;
        std::vector<std::string> notices;
        // Limit errors focus the field that was edited, but span and inversion errors focus the
        // upper current even when the lower one was edited.
        std::optional<PageField> focus;
    };
    // The span must be at least 4.0 mA. Lower 19 with upper 20 breaks both rules and ends at 20 -
    // 4 = 16. Lower 5 with upper 6 would need 2, which is under 3.8, so the lower stops at 3.8 and
    // the upper is pushed to 7.8.
    const Case cases[] = {
        {"lower below 3.8",
         false,
         2.0f,
         20.0f,
         3.8f,
         20.0f,
         {"ERROR: Output zero current value is out of limits.\rAllowable range = 3.8mA to 17.6mA"},
         PageField::LowerCurrent},
        {"lower 19 with upper 20",
         false,
         19.0f,
         20.0f,
         16.0f,
         20.0f,
         {"ERROR: Output zero current value is out of limits.\rAllowable range = 3.8mA to 17.6mA",
          "Error: The minimum span must be 4.0 or more"},
         PageField::UpperCurrent},
        {"inverted",
         false,
         16.0f,
         12.0f,
         8.0f,
         12.0f,
         {"Error: To invert the relationship between input and output, reverse the input, not "
          "the output"},
         PageField::UpperCurrent},
        {"span pushes below 3.8",
         false,
         5.0f,
         6.0f,
         3.8f,
         7.8f,
         {"Error: The minimum span must be 4.0 or more"},
         PageField::UpperCurrent},
        {"upper above 21.6",
         true,
         4.0f,
         22.0f,
         4.0f,
         21.6f,
         {"ERROR: Output full current value is out of limits\rAllowable range = 7.8mA to 21.6mA."},
         PageField::UpperCurrent},
        {"upper span pushes above 21.6",
         true,
         17.6f,
         19.0f,
         17.6f,
         21.6f,
         {"Error: The minimum span must be 4.0 or more"},
         PageField::UpperCurrent},
        {"good", true, 4.0f, 20.0f, 4.0f, 20.0f, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        auto p = output(c.lower, c.upper);
        const auto result = c.upperEdited ? CheckUpperCurrent(p) : CheckLowerCurrent(p);
        EXPECT_EQ(texts(result), c.notices) << c.name;
        EXPECT_FLOAT_EQ(p.lowerMa, c.lowerAfter) << c.name;
        EXPECT_FLOAT_EQ(p.upperMa, c.upperAfter) << c.name;
        EXPECT_EQ(result.focus, c.focus) << c.name;
    }
}

TEST(OutputPage, ScrollBarsDampingAndHint) {
    auto p = output(4.0f, 20.0f);
    ScrollLowerCurrent(p, ScrollAction::Thumb, 178);  // dragged to the right end
    // The drag stops at 160 rather than the end of the bar, because the upper current of 200
    // tenths needs 40 tenths of span below it.
    EXPECT_EQ(p.lowerTenths, 160);
    EXPECT_FLOAT_EQ(p.lowerMa, 16.0f);
    ScrollUpperCurrent(p, ScrollAction::Thumb, 0);  // dragged to the left end
    // The same rule from the other side: the lower current now stands at 160, so the upper cannot
    // go under 200.
    EXPECT_EQ(p.upperTenths, 200);
    p = output(4.1f, 20.0f);
    CheckLowerCurrent(p);
    ScrollLowerCurrent(p, ScrollAction::LineRight, 0);
    EXPECT_FLOAT_EQ(p.lowerMa, 4.2f);
    // Positions count tenths from the 3.8 mA minimum: 42 - 38 = 4.
    EXPECT_EQ(LowerCurrentPosition(p), 4);
    ScrollLowerCurrent(p, ScrollAction::Other, 99);
    EXPECT_EQ(p.lowerTenths, 42);

    p.damping = 31.0f;
    EXPECT_EQ(texts(CheckDamping(p)),
              std::vector<std::string>{"ERROR: Output damping value is out of limits (0-30s)."});
    EXPECT_FLOAT_EQ(p.damping, 30.0f);
    ScrollDamping(p, ScrollAction::LineRight, 0);
    EXPECT_FLOAT_EQ(p.damping, 30.0f);
    p.damping = 2.7f;
    ScrollDamping(p, ScrollAction::LineLeft, 0);
    // The fraction is dropped before the step: 2.7 becomes 2, then 1. Plain subtraction would give
    // 1.7.
    EXPECT_FLOAT_EQ(p.damping, 1.0f);

    EXPECT_TRUE(FailHintShown(false, false, false));
    EXPECT_FALSE(FailHintShown(true, false, false));
    EXPECT_FALSE(FailHintShown(false, false, true));
}

TEST(InputPage, FieldChecks) {
    struct Case {
        const char* name;
        bool dc;
        // Fields a row does not test are mostly left at 0, which is itself out of range. The
        // single notice expected below thus also shows that a check looks at its own field alone.
        float hysteresis, threshold, timeout;
        // Serves twice: it is the check to run and, further down, the key that tells which field
        // to compare.
        CheckResult (*check)(InputPageData&);
        float after;
        const char* notice;
    };
    const Case cases[] = {
        {"AC hysteresis low", false, 1, 0, 0, CheckHysteresis, 2,
         "Hysteresis value set to minimum value."},
        {"AC hysteresis high", false, 151, 0, 0, CheckHysteresis, 150,
         "Hysteresis value set to maximum value."},
        {"DC hysteresis low", true, 9, 0, 0, CheckHysteresis, 10,
         "Hysteresis value set to minimum value."},
        {"DC hysteresis high", true, 1501, 0, 0, CheckHysteresis, 1500,
         "Hysteresis value set to maximum value."},
        {"threshold low", true, 0, 0.5f, 0, CheckThreshold, 1,
         "Threshold value set to minimum value."},
        {"threshold high", true, 0, 2501, 0, CheckThreshold, 2500,
         "Threshold value set to maximum value."},
        {"timeout low", true, 0, 0, 0.4f, CheckTimeout, 0.5f,
         "Timeout period set to minimum value (0.5s)."},
        {"timeout high", true, 0, 0, 601, CheckTimeout, 600,
         "Timeout period set to maximum value (600.0s)."},
    };
    for (const auto& c : cases) {
        InputPageData p;
        p.dcInput = c.dc;
        p.hysteresisMv = c.hysteresis;
        p.thresholdMv = c.threshold;
        p.timeoutS = c.timeout;
        const auto result = c.check(p);
        ASSERT_EQ(result.notices.size(), 1u) << c.name;
        EXPECT_EQ(result.notices[0].message.text, c.notice) << c.name;
        EXPECT_EQ(result.notices[0].message.title, "Error Incorrect Value");
        EXPECT_EQ(result.notices[0].sound, Sound::DataError);
        const float after = c.check == CheckHysteresis  ? p.hysteresisMv
                            : c.check == CheckThreshold ? p.thresholdMv
                                                        : p.timeoutS;
        EXPECT_FLOAT_EQ(after, c.after) << c.name;
    }
}

TEST(InputPage, SpinsCouplingEnablingAndInformation) {
    InputPageData p;
    p.hysteresisMv = 150.0f;
    SpinHysteresis(p, true);
    EXPECT_FLOAT_EQ(p.hysteresisMv, 150.0f);
    p.hysteresisMv = 2.0f;
    SpinHysteresis(p, false);
    EXPECT_FLOAT_EQ(p.hysteresisMv, 2.0f);
    // Set directly instead of through SelectCoupling, which would overwrite the hysteresis. The
    // upper bound rises from 150 to 1500 with it.
    p.dcInput = true;
    p.hysteresisMv = 1500.0f;
    SpinHysteresis(p, true);
    EXPECT_FLOAT_EQ(p.hysteresisMv, 1500.0f);
    p.timeoutS = 600.0f;
    SpinTimeout(p, true);
    EXPECT_FLOAT_EQ(p.timeoutS, 600.0f);
    p.timeoutS = 0.5f;
    SpinTimeout(p, false);
    EXPECT_FLOAT_EQ(p.timeoutS, 0.5f);
    p.averaging = 16;
    SpinAveraging(p, true);
    EXPECT_EQ(p.averaging, 16);

    // Selecting a coupling loads that coupling's default values, replacing the 1500 left by the
    // spins above; it does not merely limit the old value.
    SelectCoupling(p, false);
    EXPECT_FLOAT_EQ(p.hysteresisMv, 10.0f);
    EXPECT_FALSE(p.dcInput);
    SelectCoupling(p, true);
    EXPECT_FLOAT_EQ(p.thresholdMv, 2000.0f);
    EXPECT_FLOAT_EQ(p.hysteresisMv, 1200.0f);

    p.thresholdEnabled = false;  // contact closure
    p.inputTypeEnabled = false;
    p.timeoutS = 0.2f;
    // More than a query: it returns which controls are enabled and also raises a timeout that is
    // too low in the page, here from 0.2 to 0.5.
    const auto contact = UpdateInputEnabling(p);
    EXPECT_FALSE(contact.lowPass);
    EXPECT_TRUE(contact.debounce);
    EXPECT_FALSE(contact.coupling);
    EXPECT_FLOAT_EQ(p.timeoutS, 0.5f);
    struct Debounce {
        int ms;
        const char* text;
    };
    // The frequency is 1000 / (3 x debounce in ms), capped at 20 Hz: 50 gives 6.67 and 100 gives
    // 3.33. For 15 the formula gives 22.2, so the cap applies, and 0 shows the cap too.
    for (const auto& d : {Debounce{0, "Maximum Measureable\r\r\nFrequency = 20.00 Hz"},
                          Debounce{15, "Maximum Measureable\r\r\nFrequency = 20.00 Hz"},
                          Debounce{50, "Maximum Measureable\r\r\nFrequency = 6.67 Hz"},
                          Debounce{100, "Maximum Measureable\r\r\nFrequency = 3.33 Hz"}}) {
        p.debounceMs = d.ms;
        EXPECT_EQ(InputInformationText(p), d.text);
    }
    p.thresholdEnabled = true;
    EXPECT_EQ(InputInformationText(p), "");
    // Relies on the last loop row having left the debounce at 100, its top value, where a further
    // step up must change nothing.
    SpinDebounce(p, true);
    EXPECT_EQ(p.debounceMs, 100);
}

}  // namespace
}  // namespace tsl::session
