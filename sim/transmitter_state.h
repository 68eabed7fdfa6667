#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace tsl::sim {

struct CurvePoint {
    float x = 0.0f;
    float y = 0.0f;
};

// Everything a QTX transmitter keeps, in its own encodings.
struct TransmitterState {
    // Identity.
    std::uint8_t manufacturerCode = 0x5F;
    std::uint8_t deviceType = 4;
    std::uint8_t minPreambles = 5;
    std::uint8_t universalRevision = 5;
    std::uint8_t deviceRevision = 1;
    std::uint8_t softwareRevision = 6;
    std::uint8_t hardwareRevision = 2;
    std::uint8_t physicalSignaling = 0;  // Bell 202 current
    std::uint8_t flags = 0;
    std::uint32_t deviceId = 0x00A1B2;
    std::uint8_t pollingAddress = 0;
    std::uint8_t loopCurrentMode = 1;
    // Revision 7 and later: bytes 1..2 of the identity are the expanded device
    // type (manufacturerCode, deviceType) and the manufacturer moves here.
    std::uint16_t manufacturerId = 0;
    std::uint16_t configChangeCounter = 0;
    // Another maker's device on the same loop: it knows the universal
    // commands and nothing of the QTX's own.
    bool universalOnly = false;

    // Texts and numbers.
    std::string tag = "QTX";
    std::string descriptor = "FREQUENCY INPUT";
    std::string message = "TESSALINE QTX";
    std::string longTag;  // revision 6 and later
    std::uint8_t day = 1;
    std::uint8_t month = 6;
    std::uint8_t year = 125;
    std::uint32_t finalAssemblyNumber = 100200;
    std::uint32_t transducerSerialNumber = 4711;

    // Input (layout A); device units.
    std::uint8_t measurementMode = 0;
    std::uint8_t inputConfig = 0;
    std::uint8_t averagingFilter = 8;
    std::uint16_t inputTimeout = 141;
    std::uint16_t inputThreshold = 1760;
    std::uint16_t inputHysteresis = 198;
    std::uint16_t reservedWord = 0x0100;
    std::uint8_t debouncePeriod = 2;

    // Range, output, alarms.
    std::uint8_t rangeUnits = 38;  // Hz
    float upperRangeValue = 1000.0f;
    float lowerRangeValue = 0.0f;
    float damping = 0.5f;
    // A fault: damping written above this is stored as this, and the reply
    // still says the value asked for.
    std::optional<float> dampingClamp;
    std::uint8_t transferFunction = 0;
    std::uint8_t alarmSelection = 0;
    std::uint8_t writeProtect = 251;  // 251: not write protected, 1: protected
    bool locked = false;              // HART 7's lock (command 76 tells it): writes get code 16
    std::uint8_t privateLabel = 0x5F;
    std::uint16_t outputLower = 40;  // tenths of mA
    std::uint16_t outputUpper = 200;
    std::uint8_t failMode = 1;
    std::uint8_t displayMode = 0;
    std::uint8_t config3 = 0x80;
    float underRangeLimit = 0.0f;
    float overRangeLimit = 1000.0f;
    std::uint8_t burstCommand = 1;
    std::uint8_t burstModeControl = 0;

    // Display scaling and custom curve.
    bool scalingEnabled = false;
    float scalingUpper = 100.0f;
    float scalingLower = 0.0f;
    std::string scalingLabel = "%    ";
    float curveLower = 0.0f;
    float curveUpper = 100.0f;
    std::uint8_t curveUnits = 57;
    std::string curveLabel = "%    ";
    std::uint8_t curvePointCount = 0;
    std::uint8_t curveSelectedIndex = 0;
    std::array<CurvePoint, 128> curve{};

    // Trims.
    float trimPoint1Value = 0.0f;
    float trimPoint2Value = 1000.0f;
    float trimPoint1Reading = 0.0f;
    float trimPoint2Reading = 1000.0f;
    float outputZeroTrim = 4.0f;   // measured current reported at 4 mA
    float outputGainTrim = 20.0f;  // measured current reported at 20 mA
    // The output stage: what flows is dacOffset + dacGain × (trimOffset +
    // trimSlope × the current the device means), so until trimmed the
    // loop's true current differs from what command 2 reports.
    float dacOffset = 0.0f;  // mA
    float dacGain = 1.0f;
    float trimOffset = 0.0f;  // mA, set by the output trims
    float trimSlope = 1.0f;
    float lowerCalibValue = 0.0f;
    float upperCalibValue = 0.0f;

    // Pass-through.
    std::uint8_t passThrough = 0;
    std::array<std::uint8_t, 21> passRequest{};
    std::array<std::uint8_t, 20> passReply{};
    std::uint8_t passReplyLength = 0;

    // Live state.
    float inputValue = 500.0f;  // Hz, or seconds in the time modes
    float noiseAmplitude = 0.0f;
    bool fixedCurrentMode = false;
    float fixedCurrent = 0.0f;
    bool configurationChanged = false;
    bool coldStart = false;
};

}  // namespace tsl::sim
