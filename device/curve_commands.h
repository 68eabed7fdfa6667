/*
 * Holds the typed payloads of the custom curve commands, each adding its own fields to a
 * HARTCommand. A class that sends data overrides EncodeRequest; one that only reads leaves it out
 * and can also be built from a finished command. That constructor copies the base part alone, so
 * InterpretReply must run before the fields mean anything.
 */
#pragma once

#include <cstdint>
#include <string>

#include "hart/command.h"

namespace tsl::device {

using hart::HARTCommand;

// Layout G: the custom curve's y range, units code and label.
class QTX152_WriteCustomCurveRange : public HARTCommand {
  public:
    QTX152_WriteCustomCurveRange();
    void EncodeRequest() override;
    void InterpretReply() override;

    // Lower comes before upper on the wire here, the reverse of the scaling commands. With units
    // and label the payload is 4 + 4 + 1 + 5 = 14 bytes.
    float curveLower = 0.0f;
    float curveUpper = 0.0f;
    std::uint8_t curveUnits = 0;
    std::string curveLabel;  // five characters
};

class QTX153_ReadCustomCurveRange : public HARTCommand {
  public:
    QTX153_ReadCustomCurveRange();
    // The command number comes from the finished command, not from the 153 the default constructor
    // sets.
    explicit QTX153_ReadCustomCurveRange(const HARTCommand& finished) : HARTCommand(finished) {}
    void InterpretReply() override;

    float curveLower = 0.0f;
    float curveUpper = 0.0f;
    std::uint8_t curveUnits = 0;
    std::string curveLabel;
};

class QTX160_ReadNumberOfCustomCurvePoints : public HARTCommand {
  public:
    QTX160_ReadNumberOfCustomCurvePoints();
    explicit QTX160_ReadNumberOfCustomCurvePoints(const HARTCommand& finished)
        : HARTCommand(finished) {}
    void InterpretReply() override;

    std::uint8_t curvePointCount = 0;
};

class QTX161_WriteNumberOfCustomCurvePoints : public HARTCommand {
  public:
    QTX161_WriteNumberOfCustomCurvePoints();
    void EncodeRequest() override;
    void InterpretReply() override;

    std::uint8_t curvePointCount = 0;
};

// Layout H: one point; 170 selects the index that 162 then returns.
class QTX162_ReadCustomCurvePoint : public HARTCommand {
  public:
    QTX162_ReadCustomCurvePoint();
    explicit QTX162_ReadCustomCurvePoint(const HARTCommand& finished) : HARTCommand(finished) {}
    void InterpretReply() override;

    // Taken from the reply, so a caller can check it against the index selected with 170.
    std::uint8_t curvePointIndex = 0;
    float curvePointX = 0.0f;
    float curvePointY = 0.0f;
};

class QTX163_WriteCustomCurvePoint : public HARTCommand {
  public:
    QTX163_WriteCustomCurvePoint();
    void EncodeRequest() override;
    void InterpretReply() override;

    std::uint8_t curvePointIndex = 0;
    float curvePointX = 0.0f;
    float curvePointY = 0.0f;
};

class QTX170_SpecifyCustomCurvePointToRead : public HARTCommand {
  public:
    QTX170_SpecifyCustomCurvePointToRead();
    void EncodeRequest() override;
    void InterpretReply() override;

    std::uint8_t curvePointIndex = 0;
};

}  // namespace tsl::device
