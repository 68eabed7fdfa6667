/*
 * Sets up the loop current, self-test and reset commands. The three current commands send one
 * float and read the reply back into the same field; self-test and reset carry no data of their
 * own. The constructors leave isWrite false, so the worker waits settleAfterRead after them.
 */
#include "hart/common_practice/loop_current.h"

namespace tsl::hart::common_practice {

namespace {

void encodeCurrent(HARTCommand& command, float current) {
    // Cleared because PutFloat overwrites in place: bytes of a longer earlier request would stay
    // behind the float. A current of 4.0 gives exactly 40 80 00 00.
    command.requestData.clear();
    command.PutFloat(0, current);
}

}  // namespace

CommonPractice040_EnterExitFixedCurrentMode::CommonPractice040_EnterExitFixedCurrentMode() {
    commandNumber = 40;
}

void CommonPractice040_EnterExitFixedCurrentMode::EncodeRequest() {
    encodeCurrent(*this, loopCurrent);
}

void CommonPractice040_EnterExitFixedCurrentMode::DecodeReply() {
    // Replaces the requested current with the one the device answered.
    TakeFloat(0, loopCurrent);
}

CommonPractice045_TrimLoopCurrentZero::CommonPractice045_TrimLoopCurrentZero() {
    commandNumber = 45;
}

void CommonPractice045_TrimLoopCurrentZero::EncodeRequest() {
    encodeCurrent(*this, loopCurrent);
}

void CommonPractice045_TrimLoopCurrentZero::DecodeReply() {
    TakeFloat(0, loopCurrent);
}

CommonPractice046_TrimLoopCurrentGain::CommonPractice046_TrimLoopCurrentGain() {
    commandNumber = 46;
}

void CommonPractice046_TrimLoopCurrentGain::EncodeRequest() {
    encodeCurrent(*this, loopCurrent);
}

void CommonPractice046_TrimLoopCurrentGain::DecodeReply() {
    TakeFloat(0, loopCurrent);
}

CommonPractice041_PerformSelfTest::CommonPractice041_PerformSelfTest() {
    commandNumber = 41;
}

CommonPractice042_PerformDeviceReset::CommonPractice042_PerformDeviceReset() {
    commandNumber = 42;
}

}  // namespace tsl::hart::common_practice
