/*
 * Checks the rules that correct a configuration, the presets for each measurement mode and the
 * exact texts shown to the user. The rule and preset tests start from defaults(), a configuration
 * that passes all the rules, so a notice comes from what the case changed. The text tests fill a
 * model by hand and compare strings character by character, including their unusual line endings.
 */
#include <gtest/gtest.h>

#include "session/pages/rules.h"
#include "session/pages/texts.h"

namespace tsl::session {
namespace {

// Day, month and year, with the year counted from 1900 as in HART dates: 124 is 2024, so this is a
// leap day.
device::QTXHartHelper defaults() {
    device::QTXHartHelper m;
    ApplyDefaultConfiguration(m, {29, 2, 124});
    return m;
}

TEST(Rules, TheDefaultConfigurationPassesAllRules) {
    auto m = defaults();
    EXPECT_TRUE(ApplyConsistencyRules(m).empty());
    EXPECT_EQ(m.inputThreshold, 1760u);
    EXPECT_EQ(m.inputHysteresis, 198u);
    EXPECT_EQ(m.inputTimeout, 141u);
    EXPECT_EQ(m.config3, 0x80);
    EXPECT_EQ(m.dateDay, 29);
    EXPECT_EQ(m.dateMonth, 2);
    EXPECT_EQ(m.dateYear, 124);
}

TEST(Rules, EachRuleCorrectsAndTells) {
    struct Case {
        const char* name;
        std::function<void(device::QTXHartHelper&)> change;
        std::vector<std::string> texts;
        std::function<bool(const device::QTXHartHelper&)> corrected;
    };
    // The damping cases fix how rounding and limit work together: 2.5 goes to 3, 30.4 goes to 30
    // and passes without a word, and 30.5, which would round to 31, is set to 0 with a notice.
    const Case cases[] = {
        {"contact closure needs DC",
         [](auto& m) {
             // The limits and ranges are brought into line with mode 4 as well, so that the AC/DC
             // rule is the one rule left to speak.
             m.measurementMode = 4;
             SetSensorLimits(m);
             m.upperRangeValue = m.overRangeLimit = 20;
         },
         {"AC/DC mode error. Mode set to DC."},
         [](auto& m) { return (m.inputConfig & 0x10) != 0; }},
        {"limits both zero",
         [](auto& m) {
             m.upperSensorLimit = 0;
             m.lowerSensorLimit = 0;
         },
         {"Sensor limits reset"},
         [](auto& m) { return m.upperSensorLimit == 25000.0f; }},
        {"span below the minimum",
         [](auto& m) { m.upperRangeValue = 0.05f; },
         {"PV Range Adjusted to limits"},
         [](auto& m) { return m.upperRangeValue == 25000.0f && m.lowerRangeValue == 0.0f; }},
        {"URV 20 passes",
         [](auto& m) { m.upperRangeValue = 20; },
         {},
         [](auto& m) { return m.minimumSpan == 1.0f; }},
        {"6000 to 5990",
         [](auto& m) {
             // A span of 10 is refused at this height, although the case before this accepts 20
             // with a minimum span of 1.
             m.upperRangeValue = 6000;
             m.lowerRangeValue = 5990;
             m.overRangeLimit = 6000;
         },
         {"PV Range Adjusted to limits"},
         [](auto& m) { return m.lowerRangeValue == 0.0f; }},
        {"high alarm above the limit",
         [](auto& m) { m.overRangeLimit = 30000; },
         {"High Alarm Adjusted to Limit"},
         [](auto& m) { return m.overRangeLimit == 25000.0f; }},
        {"high alarm with the custom curve",
         [](auto& m) {
             // With bit 0x01 the custom curve is in use, and the high alarm is not held to the
             // sensor limit, so 30000 stays.
             m.config3 |= 0x01;
             m.overRangeLimit = 30000;
         },
         {},
         [](auto& m) { return m.overRangeLimit == 30000.0f; }},
        {"low alarm below",
         [](auto& m) { m.underRangeLimit = -5; },
         {"Low Alarm Adjusted to Limit"},
         [](auto& m) { return m.underRangeLimit == 0.0f; }},
        {"reversed output passes",
         [](auto& m) {
             // A falling output is allowed: 200 down to 40 is as wide as the normal range and is
             // not swapped.
             m.outputLower = 200;
             m.outputUpper = 40;
         },
         {},
         [](auto& m) { return m.outputLower == 200u; }},
        {"output span too small",
         [](auto& m) {
             // In tenths of a milliampere this is 4.0 to 7.0 mA, a span of 3 mA, which is too
             // narrow and is replaced by 40 to 200.
             m.outputLower = 40;
             m.outputUpper = 70;
         },
         {"Output range adjusted to 4 - 20mA"},
         [](auto& m) { return m.outputUpper == 200u; }},
        {"damping 2.5 rounds",
         [](auto& m) { m.damping = 2.5f; },
         {},
         [](auto& m) { return m.damping == 3.0f; }},
        {"damping 30.4",
         [](auto& m) { m.damping = 30.4f; },
         {},
         [](auto& m) { return m.damping == 30.0f; }},
        {"damping 30.5",
         [](auto& m) { m.damping = 30.5f; },
         {"Output damping set to 0 seconds"},
         [](auto& m) { return m.damping == 0.0f; }},
        {"threshold",
         [](auto& m) { m.inputThreshold = 2201; },
         {"Input threshold set to maximum"},
         [](auto& m) { return m.inputThreshold == 2200u; }},
        {"hysteresis high",
         [](auto& m) { m.inputHysteresis = 3000; },
         {"Input hysteresis set to maximum"},
         [](auto& m) { return m.inputHysteresis == 2970u; }},
        {"hysteresis low AC",
         [](auto& m) { m.inputHysteresis = 38; },
         {"Input hysteresis set to minimum"},
         [](auto& m) { return m.inputHysteresis == 39u; }},
        {"timeout",
         [](auto& m) { m.inputTimeout = 6; },
         {"Input timeout period set to minimum"},
         [](auto& m) { return m.inputTimeout == 7u; }},
        {"display mode",
         [](auto& m) { m.displayMode = 4; },
         {"Display Mode set to display PV"},
         [](auto& m) { return m.displayMode == 0; }},
        {"debounce",
         [](auto& m) { m.debouncePeriod = 21; },
         {"Min Debounce set to default value"},
         [](auto& m) { return m.debouncePeriod == 2; }},
    };
    for (const auto& c : cases) {
        // Each case gets a fresh configuration, so corrections do not carry over to the next.
        auto m = defaults();
        c.change(m);
        std::vector<std::string> texts;
        for (const auto& notice : ApplyConsistencyRules(m)) {
            texts.push_back(notice.text);
            // Notices about the alarms are silent and the others sound; the test tells them apart
            // by the word Alarm in the text.
            EXPECT_EQ(notice.sound, notice.text.find("Alarm") == std::string::npos) << c.name;
        }
        EXPECT_EQ(texts, c.texts) << c.name;
        EXPECT_TRUE(c.corrected(m)) << c.name;
        // A second pass must find nothing, otherwise one correction would break another rule and
        // the user would be told again each time.
        EXPECT_TRUE(ApplyConsistencyRules(m).empty()) << c.name << ": corrected values pass";
    }
}

TEST(Rules, ModePresets) {
    struct Case {
        int mode;
        float upper, lower;
        int units, inputConfig;
        unsigned hysteresis;
    };
    // Each row gives the mode, the range, its units, the input bits and the hysteresis. The three
    // time modes share one range, 0.01 to 0.1 in units 51.
    const Case cases[] = {
        {0, 100.0f, 0.0f, 38, 0x00, 198u}, {1, 0.1f, 0.01f, 51, 0x00, 198u},
        {2, 0.1f, 0.01f, 51, 0x10, 2376u}, {3, 0.1f, 0.01f, 51, 0x10, 2376u},
        {4, 20.0f, 0.0f, 38, 0x1C, 2376u},  // contact closure: its conformance limits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto m = defaults();
        ApplyModePreset(m, c.mode);
        EXPECT_EQ(m.measurementMode, c.mode);
        EXPECT_FLOAT_EQ(m.upperRangeValue, c.upper);
        EXPECT_FLOAT_EQ(m.lowerRangeValue, c.lower);
        EXPECT_EQ(m.rangeUnits, c.units);
        EXPECT_EQ(m.pvUnits, c.units);
        EXPECT_EQ(m.inputConfig, c.inputConfig);
        EXPECT_EQ(m.inputHysteresis, c.hysteresis);
        EXPECT_EQ(m.inputThreshold, 1760u);
        // The trim points and the high alarm move with the range. Left at their old values, they
        // would refer to a range that no longer applies.
        EXPECT_FLOAT_EQ(m.trimPoint1Value, c.lower);
        EXPECT_FLOAT_EQ(m.trimPoint2Value, c.upper);
        EXPECT_FLOAT_EQ(m.overRangeLimit, c.upper);
        EXPECT_TRUE(ApplyConsistencyRules(m).empty());
    }
}

TEST(Texts, PvTextRules) {
    struct Case {
        std::uint8_t units;
        float value;
        std::uint8_t config3;
        std::uint8_t scaling;
        const char* text;
    };
    // In units 51 the value picks its own scale: 0.25 shows as 250 ms and 0.0004 as 400 us, while
    // zero stays in seconds. A negative value falls into the smallest scale, so -0.5 becomes
    // -500000 us. In Hz, 123.456 gets two decimals and 12.5 gets five.
    const Case cases[] = {
        {51, 0.25f, 0, 0, "250.00000 ms"},     {51, 0.0004f, 0, 0, "400.00000 us"},
        {51, 0.0f, 0, 0, "0.00000 secs"},      {51, 2.5f, 0, 0, "2.50000 secs"},
        {51, -0.5f, 0, 0, "-500000.00000 us"}, {38, 123.456f, 0, 0, "123.46 Hz"},
        {38, 12.5f, 0, 0, "12.50000 Hz"},      {38, 0.5f, 0, 1, "0.50 GPMXX"},
        {38, 150.0f, 1, 0, "150.00 LITRE"},    {38, 1.5f, 1, 0, "1.50000 LITRE"},
    };
    for (const auto& c : cases) {
        device::QTXHartHelper m;
        m.pvUnits = c.units;
        m.pvValue = c.value;
        m.config3 = c.config3;
        m.scalingEnabled = c.scaling;
        // Both labels are longer than the five characters that are shown, so the expected texts
        // end in GPMXX and LITRE.
        m.scalingLabel = "GPMXXYY";
        m.curveLabel = "LITRES";
        EXPECT_EQ(PvText(m), c.text) << c.value;
    }
    EXPECT_EQ(CurrentText(4.0f), "4.00 mA");
    EXPECT_EQ(PercentText(25.0f), "25.00 %");
}

TEST(Texts, StatusIdentityAndTitle) {
    EXPECT_EQ(DeviceStatusText(0, 0), "Device OK");
    // Several bits may be set together, yet one text comes out; with 0xC0 the malfunction is the
    // one told.
    EXPECT_EQ(DeviceStatusText(0, 0xC0), "Device Malfunction");
    EXPECT_EQ(DeviceStatusText(0, 0x05), "Output Saturated");
    // No value is not the same as "Device OK": there is a status here, but no text for it.
    EXPECT_EQ(DeviceStatusText(0, 0x02), std::nullopt);
    EXPECT_EQ(DeviceStatusText(8, 0), std::nullopt);

    device::QTXHartHelper m;
    m.manufacturerCode = 0x5F;
    m.deviceType = 5;
    m.deviceId = 0x102;
    // The doubled carriage return is part of the expected text in all these strings. 0x102 is
    // shown in decimal as 258.
    EXPECT_EQ(IdentityText(m), "Tessaline\r\r\nRBW\r\r\nDevice ID = 258");
    m.manufacturerCode = 0xE7;
    // Cuts out the first line, which falls back to the code in hex when the manufacturer has no
    // name here.
    EXPECT_EQ(IdentityText(m).substr(0, IdentityText(m).find('\r')), "Manufacturer: 0xE7");

    // The title drops the folder, with either kind of slash, and the extension; a name without one
    // is kept whole.
    EXPECT_EQ(WindowTitle("untitled.qtx"), "untitled - QTX Configuration");
    EXPECT_EQ(WindowTitle("/home/tech/plant1.qtx"), "plant1 - QTX Configuration");
    EXPECT_EQ(WindowTitle("C:\\data\\plant1.qtx"), "plant1 - QTX Configuration");
    EXPECT_EQ(WindowTitle("noextension"), "noextension - QTX Configuration");

    m.softwareRevision = 6;
    // The revision is shown as a signed byte, so 200 reads as 200 - 256 = -56.
    m.hardwareRevision = 200;
    EXPECT_EQ(DeviceInformationText(m),
              "Software (firmware) Rev. : 6\r\r\nHardware Revision : -56\r\r\n");
}

TEST(Texts, SummaryAndAdditionalStatus) {
    device::QTXHartHelper m;
    ApplyDefaultConfiguration(m, {1, 1, 126});
    m.measurementMode = 1;
    m.upperRangeValue = 0.1f;
    m.lowerRangeValue = 0.0f;
    m.damping = 2.0f;
    EXPECT_EQ(
        SummaryText(m),
        "Mode: Period\r\r\nSensor Input URV : 100.00 ms\r\r\nSensor Input LRV : 0.0 ms\r\r\n"
        "Damping : 2.0 Secs\r\r\nOutput Scale : 4.0 to 20.0 mA\r\r\nFail High (23.6mA)\r\r\n");
    // Smaller values get more decimals: 0.1 s is written 100.00 ms, but 0.005 s is 5.000000 ms.
    m.upperRangeValue = 0.005f;
    EXPECT_NE(SummaryText(m).find("Sensor Input URV : 5.000000 ms"), std::string::npos);
    m.measurementMode = 0;
    // A negative range value is shown as 0.0 and not with its sign.
    m.upperRangeValue = -5.0f;
    EXPECT_NE(SummaryText(m).find("Sensor Input URV : 0.0 Hz"), std::string::npos);

    m.additionalStatusLength = 6;
    m.additionalStatus = {0x90, 0x48, 0x84, 0xAB, 0, 1};
    // Each byte takes two digits and a space, the last one included, and zero bytes are not
    // skipped.
    EXPECT_EQ(AdditionalStatusHexLine(m), "90 48 84 AB 00 01 ");
    EXPECT_EQ(AdditionalStatusText(m),
              "Calibration Data Sum OK\r\r\nERROR: Config Data Lost\r\r\nERROR: Blank EEPROM\r\r\n"
              "ERROR: Incorrect Mode,\r\r\nERROR: Incorrect display mode,\r\r\n"
              "WARNING: No Input.\r\r\nWARNING: Negative PV.\r\r\n");
}

}  // namespace
}  // namespace tsl::session
