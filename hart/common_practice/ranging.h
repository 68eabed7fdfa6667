/*
 * Declares the write commands for the primary variable's damping, range, units and transducer
 * serial number. The caller sets the fields, Execute or StartCommand encodes them, and DecodeReply
 * overwrites them with what the device returned.
 */
#pragma once

#include <cstdint>

#include "hart/command.h"

namespace tsl::hart::common_practice {

// Request and reply are one float of four bytes.
class CommonPractice034_WritePrimaryVariableDampingValue : public HARTConcreteCommand {
  public:
    CommonPractice034_WritePrimaryVariableDampingValue();
    void EncodeRequest() override;
    void DecodeReply() override;
    void DecodeRequest() override { DecodeRequestAsReply(); }

    float dampingValue = 0.0f;  // seconds
};

// Request and reply are nine bytes: units code, upper value, lower value. Both range values are
// sent together, so set the one that should not change as well.
class CommonPractice035_WritePrimaryVariableRangevalues : public HARTConcreteCommand {
  public:
    CommonPractice035_WritePrimaryVariableRangevalues();
    void EncodeRequest() override;
    void DecodeReply() override;
    void DecodeRequest() override { DecodeRequestAsReply(); }

    std::uint8_t rangeUnitsCode = 0;
    float upperRangeValue = 0.0f;
    float lowerRangeValue = 0.0f;
};

// Takes the present input as the upper range value.
class CommonPractice036_SetPrimaryVariableUpperRangeValue : public HARTConcreteCommand {
  public:
    CommonPractice036_SetPrimaryVariableUpperRangeValue();
};

// Takes the present input as the lower range value.
class CommonPractice037_SetPrimaryVariableLowerRangeValue : public HARTConcreteCommand {
  public:
    CommonPractice037_SetPrimaryVariableLowerRangeValue();
};

// Request and reply are the single units code.
class CommonPractice044_WritePrimaryVariableUnits : public HARTConcreteCommand {
  public:
    CommonPractice044_WritePrimaryVariableUnits();
    void EncodeRequest() override;
    void DecodeReply() override;
    void DecodeRequest() override { DecodeRequestAsReply(); }

    std::uint8_t unitsCode = 0;
};

class CommonPractice049_WritePrimaryVariableTransducerSerialNumber : public HARTConcreteCommand {
  public:
    CommonPractice049_WritePrimaryVariableTransducerSerialNumber();
    void EncodeRequest() override;
    void DecodeReply() override;
    void DecodeRequest() override { DecodeRequestAsReply(); }

    // Sent as three bytes, so a value above 0xFFFFFF does not fit.
    std::uint32_t transducerSerialNumber = 0;  // 24 bits
};

}  // namespace tsl::hart::common_practice
