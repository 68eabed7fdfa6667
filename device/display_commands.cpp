/*
 * Encodes and decodes the commands for display scaling, display mode, pass-through and factory
 * identity. Both scaling commands share decodeScaling, since their replies have the same layout.
 * Pass-through takes two exchanges: 138 carries a fixed-size block out, and 139 brings back a
 * length followed by the answer, which is cut to the bytes that are really there.
 */
#include "device/display_commands.h"

#include <algorithm>

#include "device/label.h"

namespace tsl::device {

namespace {

// Layout C; any nonzero first byte counts as enabled.
void decodeScaling(const HARTCommand& reply, bool& enabled, float& upper, float& lower,
                   std::string& label) {
    // The flag goes through a local because the wire holds a byte and the field is a bool. A reply
    // without byte 0 leaves enabled as it was; a flag of 2 gives true, though the write sends only
    // 0 or 1.
    std::uint8_t flag = 0;
    if (reply.TakeU8(0, flag)) {
        enabled = flag != 0;
    }
    reply.TakeFloat(1, upper);
    reply.TakeFloat(5, lower);
    label = TakeLabel(reply, 9);
}

}  // namespace

QTX132_WriteScalingInformation::QTX132_WriteScalingInformation() {
    commandNumber = 132;
    isWrite = true;
}

void QTX132_WriteScalingInformation::EncodeRequest() {
    requestData = {static_cast<std::uint8_t>(scalingEnabled ? 1 : 0)};
    PutFloat(1, scalingUpper);
    PutFloat(5, scalingLower);
    PutLabel(*this, scalingLabel);
}

void QTX132_WriteScalingInformation::InterpretReply() {
    decodeScaling(*this, scalingEnabled, scalingUpper, scalingLower, scalingLabel);
}

QTX133_ReadScalingInformation::QTX133_ReadScalingInformation() {
    commandNumber = 133;
}

void QTX133_ReadScalingInformation::InterpretReply() {
    decodeScaling(*this, scalingEnabled, scalingUpper, scalingLower, scalingLabel);
}

QTX137_ReadDisplayMode::QTX137_ReadDisplayMode() {
    commandNumber = 136;
}

void QTX137_ReadDisplayMode::InterpretReply() {
    TakeU8(0, displayMode);
}

QTX143_WriteDisplayMode::QTX143_WriteDisplayMode() {
    commandNumber = 143;
    isWrite = true;
}

void QTX143_WriteDisplayMode::EncodeRequest() {
    requestData = {displayMode};
}

void QTX143_WriteDisplayMode::InterpretReply() {
    TakeU8(0, displayMode);
}

QTX136_EnterExitPassThrough::QTX136_EnterExitPassThrough() {
    commandNumber = 137;
}

void QTX136_EnterExitPassThrough::EncodeRequest() {
    requestData = {passThroughControl};
}

void QTX136_EnterExitPassThrough::InterpretReply() {
    TakeU8(0, passThroughControl);
}

QTX138_PassCommand::QTX138_PassCommand() : passRequest(kBlockSize, 0) {
    commandNumber = 138;
}

void QTX138_PassCommand::EncodeRequest() {
    requestData = {passRequestLength};
    // The loop runs over the block, not over passRequest, so the request is 21 bytes whatever its
    // size: 3 bytes gain 17 zeros, and bytes past the 20th are dropped.
    for (std::size_t i = 0; i < kBlockSize; ++i) {
        requestData.push_back(i < passRequest.size() ? passRequest[i] : 0);
    }
}

void QTX138_PassCommand::InterpretReply() {
    TakeU8(0, replyFirstByte);
    // With zero or one reply byte this empties replyRest; the size test keeps begin() + 1 from
    // passing the end of an empty reply.
    replyRest.assign(replyData.size() > 1 ? replyData.begin() + 1 : replyData.end(),
                     replyData.end());
}

QTX139_ReadPassResponse::QTX139_ReadPassResponse() {
    commandNumber = 139;
}

void QTX139_ReadPassResponse::InterpretReply() {
    if (!TakeU8(0, passReplyLength)) {
        return;
    }
    // TakeU8 has succeeded, so there is at least one byte and size() - 1 cannot wrap around. A
    // reply of 6 bytes claiming 10 keeps min(5, 20, 10) = 5.
    const std::size_t kept =
        std::min({replyData.size() - 1, kBlockSize, std::size_t{passReplyLength}});
    passReply.assign(replyData.begin() + 1, replyData.begin() + 1 + static_cast<long>(kept));
}

QTX134_WriteDeviceId::QTX134_WriteDeviceId() {
    commandNumber = 134;
}

void QTX134_WriteDeviceId::EncodeRequest() {
    requestData.clear();
    // Three bytes hold ids from 0 to 16777215.
    PutU24(0, newDeviceId);
}

void QTX134_WriteDeviceId::InterpretReply() {
    TakeU24(0, newDeviceId);
}

QTX135_WriteHardwareRevision::QTX135_WriteHardwareRevision() {
    commandNumber = 135;
    isWrite = true;
}

void QTX135_WriteHardwareRevision::EncodeRequest() {
    requestData = {newHardwareRevision};
}

void QTX135_WriteHardwareRevision::InterpretReply() {
    TakeU8(0, newHardwareRevision);
}

}  // namespace tsl::device
