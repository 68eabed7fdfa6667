#pragma once

#include <cstdint>

#include "hart/command.h"

namespace tsl::device {

using hart::HARTCommand;

// 1 resets the output trimming, 2 the factory trimming values.
class QTX140_ResetTrimmingValues : public HARTCommand {
  public:
    QTX140_ResetTrimmingValues();
    void EncodeRequest() override;
    void InterpretReply() override;

    std::uint8_t trimResetSelector = 0;
};

// The loop current the user measured with the output fixed low, mA.
class QTX149_TrimAnalogOutputZero : public HARTCommand {
  public:
    QTX149_TrimAnalogOutputZero();
    void EncodeRequest() override;
    void InterpretReply() override;

    float trimZeroCurrent = 0.0f;
};

// The loop current the user measured with the output fixed high, mA.
class QTX150_TrimAnalogOutputFull : public HARTCommand {
  public:
    QTX150_TrimAnalogOutputFull();
    void EncodeRequest() override;
    void InterpretReply() override;

    float trimFullCurrent = 0.0f;
};

// Layout I: set values of the two sensor trim points.
class QTX164_ReadSensorTrimPoints : public HARTCommand {
  public:
    QTX164_ReadSensorTrimPoints();
    explicit QTX164_ReadSensorTrimPoints(const HARTCommand& finished) : HARTCommand(finished) {}
    void InterpretReply() override;

    float trimPoint1Value = 0.0f;
    float trimPoint2Value = 0.0f;
};

class QTX165_WriteSensorTrimPoints : public HARTCommand {
  public:
    QTX165_WriteSensorTrimPoints();
    void EncodeRequest() override;
    void InterpretReply() override;

    float trimPoint1Value = 0.0f;
    float trimPoint2Value = 0.0f;
};

// One float each: a reading or calibration value.
class QTX166_WriteSensorTrimZero : public HARTCommand {
  public:
    QTX166_WriteSensorTrimZero();
    void EncodeRequest() override;
    void InterpretReply() override;

    float trimPoint1Reading = 0.0f;
};

class QTX167_WriteSensorTrimFull : public HARTCommand {
  public:
    QTX167_WriteSensorTrimFull();
    void EncodeRequest() override;
    void InterpretReply() override;

    float trimPoint2Reading = 0.0f;
};

class QTX168_WriteLowerCalibValue : public HARTCommand {
  public:
    QTX168_WriteLowerCalibValue();
    void EncodeRequest() override;
    void InterpretReply() override;

    float lowerCalibValue = 0.0f;
};

class QTX169_WriteUpperCalibValue : public HARTCommand {
  public:
    QTX169_WriteUpperCalibValue();
    void EncodeRequest() override;
    void InterpretReply() override;

    float upperCalibValue = 0.0f;
};

}  // namespace tsl::device
