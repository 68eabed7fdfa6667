#pragma once

#include <cstdint>

#include "hart/command.h"

namespace tsl::hart::common_practice {

// Revision 7 and later carry a 16-bit command number and a message number;
// earlier revisions one byte.
class CommonPractice108_WriteBurstModeCommandNumber : public HARTConcreteCommand {
  public:
    CommonPractice108_WriteBurstModeCommandNumber();
    void EncodeRequest() override;
    void DecodeReply() override;
    void DecodeRequest() override { DecodeRequestAsReply(); }

    std::uint16_t burstCommandNumber = 0;
    std::uint8_t burstMessageNumber = 0;
};

class CommonPractice109_BurstModeControl : public HARTConcreteCommand {
  public:
    CommonPractice109_BurstModeControl();
    void EncodeRequest() override;
    void DecodeReply() override;
    void DecodeRequest() override { DecodeRequestAsReply(); }

    std::uint8_t burstModeControlCode = 0;
    std::uint8_t burstMessageNumber = 0;
};

}  // namespace tsl::hart::common_practice
