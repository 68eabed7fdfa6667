#pragma once

#include "hart/command.h"

namespace tsl::hart::common_practice {

// Loop current in mA; 0 leaves fixed current mode.
class CommonPractice040_EnterExitFixedCurrentMode : public HARTConcreteCommand {
  public:
    CommonPractice040_EnterExitFixedCurrentMode();
    void EncodeRequest() override;
    void DecodeReply() override;
    void DecodeRequest() override { DecodeRequestAsReply(); }

    float loopCurrent = 0.0f;
};

// The measured loop current at the 4 mA point.
class CommonPractice045_TrimLoopCurrentZero : public HARTConcreteCommand {
  public:
    CommonPractice045_TrimLoopCurrentZero();
    void EncodeRequest() override;
    void DecodeReply() override;
    void DecodeRequest() override { DecodeRequestAsReply(); }

    float loopCurrent = 0.0f;
};

// The measured loop current at the 20 mA point.
class CommonPractice046_TrimLoopCurrentGain : public HARTConcreteCommand {
  public:
    CommonPractice046_TrimLoopCurrentGain();
    void EncodeRequest() override;
    void DecodeReply() override;
    void DecodeRequest() override { DecodeRequestAsReply(); }

    float loopCurrent = 0.0f;
};

class CommonPractice041_PerformSelfTest : public HARTConcreteCommand {
  public:
    CommonPractice041_PerformSelfTest();
};

class CommonPractice042_PerformDeviceReset : public HARTConcreteCommand {
  public:
    CommonPractice042_PerformDeviceReset();
};

}  // namespace tsl::hart::common_practice
