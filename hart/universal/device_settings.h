/*
 * Declares the commands that write the polling address, read transducer and range data, reset the
 * configuration-changed flag and read additional status. Callers set the public fields before a
 * request is encoded and read them after DecodeReply; commands 6 and 38 use the same fields for
 * both. The classes that override DecodeRequest can also read a request back from its bytes. For
 * command 48 both directions pass through one Cmd48Data.
 */
#pragma once

#include <array>
#include <cstdint>

#include "hart/command.h"

namespace tsl::hart::universal {

class Universal06_WritePollingAddress : public HARTConcreteCommand {
  public:
    Universal06_WritePollingAddress();
    void EncodeRequest() override;
    void DecodeReply() override;
    // The request has the reply's layout, address then mode, so one set of offsets serves both.
    void DecodeRequest() override { DecodeRequestAsReply(); }

    std::uint8_t newPollingAddress = 0;
    std::uint8_t loopCurrentMode = 0;
};

class Universal14_ReadPrimaryVariableTransducerInformation : public HARTConcreteCommand {
  public:
    Universal14_ReadPrimaryVariableTransducerInformation();
    // Leaves the fields at their defaults until DecodeReply is called; the same holds for command
    // 15 below.
    explicit Universal14_ReadPrimaryVariableTransducerInformation(const HARTCommand& finished);
    void DecodeReply() override;

    std::uint32_t transducerSerialNumber = 0;  // 24 bits
    std::uint8_t limitsUnitsCode = 0;
    float upperTransducerLimit = 0.0f;
    float lowerTransducerLimit = 0.0f;
    float minimumSpan = 0.0f;
};

class Universal15_ReadDeviceInformation : public HARTConcreteCommand {
  public:
    Universal15_ReadDeviceInformation();
    explicit Universal15_ReadDeviceInformation(const HARTCommand& finished);
    void DecodeReply() override;

    std::uint8_t alarmSelectionCode = 0;
    std::uint8_t transferFunctionCode = 0;
    std::uint8_t rangeUnitsCode = 0;
    float upperRangeValue = 0.0f;
    float lowerRangeValue = 0.0f;
    float dampingValue = 0.0f;  // seconds
    std::uint8_t writeProtectCode = 0;
    std::uint8_t privateLabelDistributor = 0;  // byte 16 in revision 5
    // Byte 17 of the reply, or 0 when the reply is too short or the library's default revision is
    // below 6.
    std::uint8_t analogChannelFlags = 0;
};

class Universal38_ResetConfigurationChangedFlag : public HARTConcreteCommand {
  public:
    Universal38_ResetConfigurationChangedFlag();
    void EncodeRequest() override;
    void DecodeReply() override;
    void DecodeRequest() override { DecodeRequestAsReply(); }

    // Sent from revision 7 on, and overwritten by the counter in the reply.
    std::uint16_t configChangeCounter = 0;
};

// The 25-byte additional status image of command 48.
struct Cmd48Data {
    // Six device-specific bytes, eight single status bytes and eleven more device-specific bytes
    // make 25.
    static constexpr std::size_t kImageSize = 25;

    std::array<std::uint8_t, 6> deviceSpecificStatus1{};
    std::uint8_t extendedDeviceStatus = 0;
    std::uint8_t deviceOperatingMode = 0;
    std::array<std::uint8_t, 4> standardizedStatus{};  // image bytes 8, 9, 11, 12
    std::uint8_t analogChannelSaturated = 0;
    std::uint8_t analogChannelFixed = 0;
    std::array<std::uint8_t, 11> deviceSpecificStatus2{};
    // Image ignores this and returns all 25 bytes; command 48 uses it to cut its request.
    std::uint8_t length = 0;  // bytes the last decoded source held, at most 25

    std::array<std::uint8_t, kImageSize> Image() const;
    void Decode(const Bytes& source);
};

class Universal48_ReadAdditionalDeviceStatus : public HARTConcreteCommand {
  public:
    Universal48_ReadAdditionalDeviceStatus();
    void EncodeRequest() override;
    void DecodeReply() override { status.Decode(replyData); }
    void DecodeRequest() override { status.Decode(requestData); }

    // Holds the last decoded reply or request, so decoding a reply also prepares the next
    // request's data.
    Cmd48Data status;
};

}  // namespace tsl::hart::universal
