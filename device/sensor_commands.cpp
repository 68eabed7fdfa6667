/*
 * Encodes and decodes the frequency input's settings, fail mode, output scaling, config3 and alarm
 * limits. Read and write commands come in pairs that use the same byte offsets, except for the
 * input settings, whose two layouts part after byte 8. InputSettings decodes that shared front
 * part for both, straight into the calling command's fields.
 */
#include "device/sensor_commands.h"

namespace tsl::device {

namespace {

// Bytes 0 to 8, common to layouts A and B.
struct InputSettings {
    // References, so decode writes into the command itself; decode can be const because only the
    // objects referred to change. An InputSettings must not outlive the command it was built on.
    std::uint8_t& mode;
    std::uint8_t& config;
    std::uint8_t& averaging;
    std::uint16_t& timeout;
    std::uint16_t& threshold;
    std::uint16_t& hysteresis;

    void decode(const HARTCommand& reply) const {
        reply.TakeU8(0, mode);
        reply.TakeU8(1, config);
        reply.TakeU8(2, averaging);
        reply.TakeU16(3, timeout);
        reply.TakeU16(5, threshold);
        reply.TakeU16(7, hysteresis);
    }
};

}  // namespace

QTX128_ReadSensorType::QTX128_ReadSensorType() {
    commandNumber = 128;
}

void QTX128_ReadSensorType::InterpretReply() {
    // The braces bind by position. Swapping two of the 16-bit names would still compile and
    // silently exchange their values.
    InputSettings{measurementMode, inputConfig,    averagingFilter,
                  inputTimeout,    inputThreshold, inputHysteresis}
        .decode(*this);
    // This word takes bytes 9 and 10, which is why debounce is at 11 here.
    TakeU16(9, unusedValue);
    TakeU8(11, debouncePeriod);
}

QTX129_WriteSensorType::QTX129_WriteSensorType() {
    commandNumber = 129;
    isWrite = true;
}

void QTX129_WriteSensorType::EncodeRequest() {
    // Fills bytes 0 to 2, so the next free offset is 3; the finished request is 10 bytes.
    requestData = {measurementMode, inputConfig, averagingFilter};
    PutU16(3, inputTimeout);
    PutU16(5, inputThreshold);
    PutU16(7, inputHysteresis);
    PutU8(9, debouncePeriod);
}

void QTX129_WriteSensorType::InterpretReply() {
    InputSettings{measurementMode, inputConfig,    averagingFilter,
                  inputTimeout,    inputThreshold, inputHysteresis}
        .decode(*this);
    TakeU8(9, debouncePeriod);
}

QTX130_ReadFailMode::QTX130_ReadFailMode() {
    commandNumber = 130;
}

void QTX130_ReadFailMode::InterpretReply() {
    TakeU8(0, failMode);
}

QTX131_WriteFailMode::QTX131_WriteFailMode() {
    commandNumber = 131;
    isWrite = true;
}

void QTX131_WriteFailMode::EncodeRequest() {
    requestData = {failMode};
}

void QTX131_WriteFailMode::InterpretReply() {
    TakeU8(0, failMode);
}

QTX144_WriteOutputScaling::QTX144_WriteOutputScaling() {
    commandNumber = 144;
    isWrite = true;
}

void QTX144_WriteOutputScaling::EncodeRequest() {
    requestData.clear();
    // Lower goes first. For 4.0 to 20.0 mA the values are 40 and 200, in 4 bytes.
    PutU16(0, outputLower);
    PutU16(2, outputUpper);
}

void QTX144_WriteOutputScaling::InterpretReply() {
    TakeU16(0, outputLower);
    TakeU16(2, outputUpper);
}

QTX145_ReadOutputScaling::QTX145_ReadOutputScaling() {
    commandNumber = 145;
}

void QTX145_ReadOutputScaling::InterpretReply() {
    TakeU16(0, outputLower);
    TakeU16(2, outputUpper);
}

QTX147_WriteConfig3::QTX147_WriteConfig3() {
    commandNumber = 147;
    isWrite = true;
}

void QTX147_WriteConfig3::EncodeRequest() {
    requestData = {config3};
}

void QTX147_WriteConfig3::InterpretReply() {
    TakeU8(0, config3);
}

QTX148_ReadConfig3::QTX148_ReadConfig3() {
    commandNumber = 148;
}

void QTX148_ReadConfig3::InterpretReply() {
    TakeU8(0, config3);
}

QTX171_WriteAlarmConfig::QTX171_WriteAlarmConfig() {
    commandNumber = 171;
    isWrite = true;
}

void QTX171_WriteAlarmConfig::EncodeRequest() {
    requestData.clear();
    PutFloat(0, underRangeLimit);
    PutFloat(4, overRangeLimit);
}

void QTX171_WriteAlarmConfig::InterpretReply() {
    TakeFloat(0, underRangeLimit);
    TakeFloat(4, overRangeLimit);
}

QTX172_ReadAlarmConfig::QTX172_ReadAlarmConfig() {
    commandNumber = 172;
}

// Uses the same offsets as the reply to 171, so a change to the layout must be made in both.
void QTX172_ReadAlarmConfig::InterpretReply() {
    TakeFloat(0, underRangeLimit);
    TakeFloat(4, overRangeLimit);
}

}  // namespace tsl::device
