/*
 * Declares paired read and write messages for the transmitter's input, fail mode, output current,
 * config3 and alarm limits. Write classes send their fields with EncodeRequest and then overwrite
 * them with what the reply holds. Read classes add no request data of their own: they are
 * default-built to ask, or built from a finished command to decode its reply through
 * InterpretReply.
 */
#pragma once

#include <cstdint>

#include "hart/command.h"

namespace tsl::device {

using hart::HARTCommand;

// Layout A: the frequency input's settings, 12 bytes.
class QTX128_ReadSensorType : public HARTCommand {
  public:
    QTX128_ReadSensorType();
    // Copies only the HARTCommand part; the fields below stay 0 until InterpretReply runs.
    explicit QTX128_ReadSensorType(const HARTCommand& finished) : HARTCommand(finished) {}
    void InterpretReply() override;

    std::uint8_t measurementMode = 0;
    std::uint8_t inputConfig = 0;
    std::uint8_t averagingFilter = 0;
    // 16 bits on the wire, though the model keeps 32: a timeout above 65535 does not fit. The same
    // holds for threshold and hysteresis.
    std::uint16_t inputTimeout = 0;
    std::uint16_t inputThreshold = 0;
    std::uint16_t inputHysteresis = 0;
    std::uint16_t unusedValue = 0;  // read and carried, never interpreted
    std::uint8_t debouncePeriod = 0;
};

// Layout B: layout A without its unused word, so debounce sits at byte 9.
class QTX129_WriteSensorType : public HARTCommand {
  public:
    QTX129_WriteSensorType();
    void EncodeRequest() override;
    void InterpretReply() override;

    // All the settings go out in one request, so a field left at 0 is sent as 0; fill them all
    // before sending.
    std::uint8_t measurementMode = 0;
    std::uint8_t inputConfig = 0;
    std::uint8_t averagingFilter = 0;
    std::uint16_t inputTimeout = 0;
    std::uint16_t inputThreshold = 0;
    std::uint16_t inputHysteresis = 0;
    std::uint8_t debouncePeriod = 0;
};

class QTX130_ReadFailMode : public HARTCommand {
  public:
    QTX130_ReadFailMode();
    explicit QTX130_ReadFailMode(const HARTCommand& finished) : HARTCommand(finished) {}
    void InterpretReply() override;

    std::uint8_t failMode = 0;
};

class QTX131_WriteFailMode : public HARTCommand {
  public:
    QTX131_WriteFailMode();
    void EncodeRequest() override;
    void InterpretReply() override;

    std::uint8_t failMode = 0;
};

// Layout F: output current at the range ends, tenths of mA.
class QTX144_WriteOutputScaling : public HARTCommand {
  public:
    QTX144_WriteOutputScaling();
    void EncodeRequest() override;
    void InterpretReply() override;

    // A current of 12.5 mA is 125. The model's copies are 32-bit, so their values must stay at or
    // below 65535 to fit.
    std::uint16_t outputLower = 0;
    std::uint16_t outputUpper = 0;
};

class QTX145_ReadOutputScaling : public HARTCommand {
  public:
    QTX145_ReadOutputScaling();
    explicit QTX145_ReadOutputScaling(const HARTCommand& finished) : HARTCommand(finished) {}
    void InterpretReply() override;

    std::uint16_t outputLower = 0;
    std::uint16_t outputUpper = 0;
};

class QTX147_WriteConfig3 : public HARTCommand {
  public:
    QTX147_WriteConfig3();
    void EncodeRequest() override;
    void InterpretReply() override;

    std::uint8_t config3 = 0;
};

class QTX148_ReadConfig3 : public HARTCommand {
  public:
    QTX148_ReadConfig3();
    // The copied command keeps its own number; 148 is set only by the default constructor.
    explicit QTX148_ReadConfig3(const HARTCommand& finished) : HARTCommand(finished) {}
    void InterpretReply() override;

    std::uint8_t config3 = 0;
};

// Layout J: alarm limits in range units.
class QTX171_WriteAlarmConfig : public HARTCommand {
  public:
    QTX171_WriteAlarmConfig();
    void EncodeRequest() override;
    void InterpretReply() override;

    // Four bytes each, under-range first, so the payload is 8 bytes.
    float underRangeLimit = 0.0f;
    float overRangeLimit = 0.0f;
};

class QTX172_ReadAlarmConfig : public HARTCommand {
  public:
    QTX172_ReadAlarmConfig();
    explicit QTX172_ReadAlarmConfig(const HARTCommand& finished) : HARTCommand(finished) {}
    void InterpretReply() override;

    float underRangeLimit = 0.0f;
    float overRangeLimit = 0.0f;
};

}  // namespace tsl::device
