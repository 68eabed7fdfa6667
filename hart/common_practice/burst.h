#pragma once

#include <cstdint>

#include "hart/command.h"

namespace tsl::hart::common_practice {

// The burst configuration of one message (revision 6 on). Revision 7 asks
// for a message number and answers with it; a command number above 255 is
// told only by the expansion flag in byte 1.
class CommonPractice105_ReadBurstModeConfiguration : public HARTConcreteCommand {
  public:
    CommonPractice105_ReadBurstModeConfiguration();
    void EncodeRequest() override;
    void DecodeReply() override;

    std::uint8_t burstModeControlCode = 0;
    std::uint8_t burstCommandNumber = 0;  // 31: expanded, see the device's 16-bit number
    std::uint8_t burstMessageNumber = 0;
    // The update period in 1/32 ms (revision 7), when the reply has it.
    std::uint32_t updatePeriod = 0;
};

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
