#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "hart/command.h"
#include "hart/completion.h"
#include "hart/timing.h"

namespace tsl::device {

// The program's picture of the connected transmitter, every value in the
// device's own encoding, and the only bridge between it and the commands.
// Used on the user-interface thread only.
class QTXHartHelper {
  public:
    // Also lowers the library's DefaultRevision to 5: this transmitter speaks
    // revision 5 and every command built from now on does too.
    QTXHartHelper();

    // Builds command n from the model and starts it; numbers outside the
    // transmitter's vocabulary send nothing and complete nothing.
    void SendCommand(std::uint16_t n);
    // Copies a finished command's reply into the model.
    void ApplyReply(const hart::HARTCommand& command);
    // Whether SendCommand knows the number.
    static bool IsSendable(std::uint16_t n);

    // Communication and identity.
    std::shared_ptr<hart::CompletionTarget> notifyWindow;
    hart::Timing timing;  // settle times of the runner
    // Stamped on every command sent, so the receiver can tell a stale
    // completion from one of the operation it is running.
    std::uint32_t sendTag = 0;
    // As decoded by the universal revision (HART 7: the expanded type and the
    // two-byte manufacturer).
    std::uint16_t manufacturerCode = 0;
    std::uint16_t deviceType = 0;
    std::uint8_t preambleCount = 0;
    std::uint8_t universalRevision = 0;
    std::uint8_t deviceRevision = 0;
    std::uint8_t softwareRevision = 0;
    std::uint8_t hardwareRevision = 0;
    std::uint8_t deviceFlags = 0;
    std::uint32_t deviceId = 0;
    std::uint8_t pollingAddress = 0;
    // The poll address the identification asks at, 0 to 63: where the device
    // sits on a multidrop loop. A choice of this session, not of the device;
    // every command started here carries it.
    std::uint8_t searchAddress = 0;

    // Live values.
    std::uint8_t pvUnits = 0;
    float pvValue = 0.0f;
    float loopCurrent = 0.0f;
    float percentOfRange = 0.0f;
    std::uint8_t svUnits = 0;
    float svValue = 0.0f;
    std::uint8_t tvUnits = 0;
    float tvValue = 0.0f;
    std::int16_t additionalStatusLength = 0;
    std::array<std::uint8_t, 24> additionalStatus{};

    // Texts and dates.
    std::string message;     // 32 characters
    std::string tag;         // 8 characters
    std::string descriptor;  // 16 characters
    std::uint8_t dateDay = 0;
    std::uint8_t dateMonth = 0;
    std::uint8_t dateYear = 0;  // years since 1900
    std::uint32_t finalAssemblyNumber = 0;
    std::uint32_t transducerSerialNumber = 0;

    // Sensor, range and output.
    std::uint8_t measurementMode = 0;  // 0 Hz, 1 period, 2 PW high, 3 PW low, 4 contact
    std::uint8_t sensorLimitUnits = 0;
    float upperSensorLimit = 0.0f;
    float lowerSensorLimit = 0.0f;
    float upperConformanceLimit = 0.0f;
    float lowerConformanceLimit = 0.0f;
    float minimumSpan = 0.0f;
    std::uint8_t rangeUnits = 0;
    float upperRangeValue = 0.0f;
    float lowerRangeValue = 0.0f;
    float damping = 0.0f;
    std::uint8_t transferFunction = 0;
    std::uint8_t alarmSelection = 0;
    std::uint8_t writeProtect = 0;
    std::uint8_t privateLabelDistributor = 0;
    std::uint32_t outputLower = 0;  // tenths of mA
    std::uint32_t outputUpper = 0;
    std::uint8_t failMode = 0;
    std::uint8_t displayMode = 0;
    float underRangeLimit = 0.0f;
    float overRangeLimit = 0.0f;
    float fixedCurrent = 0.0f;
    std::uint8_t burstCommand = 0;
    std::uint8_t burstModeControl = 0;

    // Input, in device units.
    std::uint8_t inputConfig = 0;
    std::uint8_t averagingFilter = 0;
    std::uint32_t inputTimeout = 0;
    std::uint32_t inputThreshold = 0;
    std::uint32_t inputHysteresis = 0;
    std::uint8_t debouncePeriod = 0;

    std::uint8_t config3 = 0;

    // Scaling of the displayed value.
    std::uint8_t scalingEnabled = 0;
    float scalingUpper = 0.0f;
    float scalingLower = 0.0f;
    std::string scalingLabel;  // five characters

    // Custom curve.
    float curveUpper = 0.0f;
    float curveLower = 0.0f;
    std::uint8_t curveUnits = 0;
    std::string curveLabel;  // five characters
    std::uint8_t curvePointCount = 0;
    std::uint8_t curvePointIndex = 0;
    float curvePointX = 0.0f;
    float curvePointY = 0.0f;
    // The range the custom table dialog is handed when it opens; the default
    // configuration sets it, nothing on the wire does.
    float tableRangeUpper = 100.0f;
    float tableRangeLower = 0.0f;

    // Trimming and factory values.
    float trimPoint1Value = 0.0f;
    float trimPoint2Value = 0.0f;
    float trimPoint1Reading = 0.0f;
    float trimPoint2Reading = 0.0f;
    float trimZeroCurrent = 0.0f;
    float trimFullCurrent = 0.0f;
    std::uint8_t trimResetSelector = 0;
    std::uint32_t newDeviceId = 0;
    std::uint8_t newHardwareRevision = 0;
    float lowerCalibValue = 0.0f;
    float upperCalibValue = 0.0f;

    // Pass-through.
    std::uint8_t passThroughControl = 0;
    std::uint8_t passRequestLength = 0;
    std::array<std::uint8_t, 20> passRequest{};
    std::uint8_t passReplyLength = 0;
    std::array<std::uint8_t, 20> passReply{};

  private:
    void Start(hart::HARTCommand& command);
};

}  // namespace tsl::device
