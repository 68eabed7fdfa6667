/*
 * Declares the messages for display scaling, display mode, pass-through to a device behind the
 * transmitter, and factory identity. Fields are set before EncodeRequest or filled by
 * InterpretReply. The pass command keeps its reply apart from what it sent, while the other
 * classes with both methods write the reply over the sent values. For pass-through, 138 sends the
 * inner request and 139 collects the answer.
 */
#pragma once

#include <cstdint>
#include <string>

#include "hart/command.h"

namespace tsl::device {

using hart::HARTCommand;

// Layout C: scaling of the displayed value.
class QTX132_WriteScalingInformation : public HARTCommand {
  public:
    QTX132_WriteScalingInformation();
    void EncodeRequest() override;
    void InterpretReply() override;

    bool scalingEnabled = false;
    // Upper travels first, at byte 1, and lower at byte 5; the curve range has the opposite order.
    float scalingUpper = 0.0f;
    float scalingLower = 0.0f;
    std::string scalingLabel;  // five characters
};

class QTX133_ReadScalingInformation : public HARTCommand {
  public:
    QTX133_ReadScalingInformation();
    // Starts from the exchange alone: the fields keep their defaults until InterpretReply decodes
    // the copied reply.
    explicit QTX133_ReadScalingInformation(const HARTCommand& finished) : HARTCommand(finished) {}
    void InterpretReply() override;

    bool scalingEnabled = false;
    float scalingUpper = 0.0f;
    float scalingLower = 0.0f;
    std::string scalingLabel;
};

// Goes out as command 136.
class QTX137_ReadDisplayMode : public HARTCommand {
  public:
    QTX137_ReadDisplayMode();
    explicit QTX137_ReadDisplayMode(const HARTCommand& finished) : HARTCommand(finished) {}
    void InterpretReply() override;

    std::uint8_t displayMode = 0;
};

class QTX143_WriteDisplayMode : public HARTCommand {
  public:
    QTX143_WriteDisplayMode();
    void EncodeRequest() override;
    void InterpretReply() override;

    std::uint8_t displayMode = 0;
};

// Goes out as command 137.
class QTX136_EnterExitPassThrough : public HARTCommand {
  public:
    QTX136_EnterExitPassThrough();
    void EncodeRequest() override;
    void InterpretReply() override;

    std::uint8_t passThroughControl = 0;
};

// Layout D: a request for the device behind, up to 20 bytes.
class QTX138_PassCommand : public HARTCommand {
  public:
    // Payload size after the length byte. It equals the size of the model's passRequest array, so
    // the two must change together.
    static constexpr std::size_t kBlockSize = 20;

    QTX138_PassCommand();
    void EncodeRequest() override;
    void InterpretReply() override;

    // Sent as given and not derived from passRequest.size(), so the caller must set both.
    std::uint8_t passRequestLength = 0;
    hart::Bytes passRequest;  // 20 bytes are sent, zero-filled
    // The reply is split after byte 0: a reply of 4 bytes leaves 3 in replyRest.
    std::uint8_t replyFirstByte = 0;
    hart::Bytes replyRest;
};

// Layout E: the answer of the device behind.
class QTX139_ReadPassResponse : public HARTCommand {
  public:
    static constexpr std::size_t kBlockSize = 20;

    QTX139_ReadPassResponse();
    explicit QTX139_ReadPassResponse(const HARTCommand& finished) : HARTCommand(finished) {}
    void InterpretReply() override;

    // The length as the device reported it; passReply.size() can be smaller, so loop over that
    // instead.
    std::uint8_t passReplyLength = 0;
    hart::Bytes passReply;  // at most 20 bytes, at most passReplyLength
};

// Factory identity.
class QTX134_WriteDeviceId : public HARTCommand {
  public:
    QTX134_WriteDeviceId();
    void EncodeRequest() override;
    void InterpretReply() override;

    std::uint32_t newDeviceId = 0;  // 24 bits
};

class QTX135_WriteHardwareRevision : public HARTCommand {
  public:
    QTX135_WriteHardwareRevision();
    void EncodeRequest() override;
    void InterpretReply() override;

    std::uint8_t newHardwareRevision = 0;
};

}  // namespace tsl::device
