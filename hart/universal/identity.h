#pragma once

#include <cstdint>
#include <string>

#include "hart/command.h"

namespace tsl::hart::universal {

// The identity record that commands 0 and 11 return.
struct IdentityRecord {
    std::uint8_t expansionCode = 0;        // 254 in revision 5 and later
    std::uint16_t expandedDeviceType = 0;  // bytes 1..2
    std::uint16_t manufacturerCode = 0;    // byte 1, or bytes 17..18 from revision 7
    std::uint16_t deviceType = 0;          // byte 2
    std::uint8_t minPreamblesMasterToSlave = 0;
    std::uint8_t universalRevision = 0;
    std::uint8_t deviceRevision = 0;
    std::uint8_t softwareRevision = 0;
    std::uint8_t hardwareRevision = 0;       // byte 7 >> 3
    std::uint8_t physicalSignalingCode = 0;  // byte 7 & 7
    std::uint8_t flags = 0;
    std::uint32_t deviceId = 0;
    // Revision 6 and later.
    std::uint8_t minPreamblesSlaveToMaster = 0;
    // This and the fields below stay at 0 in a fresh record when the device's revision is too low
    // to send them.
    std::uint8_t maxDeviceVariables = 0;
    // Revision 7 and later.
    std::uint16_t configChangeCounter = 0;
    std::uint8_t extendedDeviceStatus = 0;
    std::uint16_t privateLabelDistributor = 0;
    std::uint8_t deviceProfile = 0;

    void DecodeIdentity(const HARTCommand& reply);
    // From universal revision 7 on, bytes 1..2 are one expanded type and the
    // manufacturer is in bytes 17..18; before, byte 2 is the type.
    std::uint16_t DeviceTypeCode() const {
        return universalRevision >= 7 ? expandedDeviceType : deviceType;
    }
};

class Universal00_ReadUniqueIdentifier : public HARTConcreteCommand, public IdentityRecord {
  public:
    Universal00_ReadUniqueIdentifier();
    // Copies the finished command but decodes nothing; call DecodeReply before reading the record.
    explicit Universal00_ReadUniqueIdentifier(const HARTCommand& finished);
    void DecodeReply() override;
};

class Universal11_ReadUniqueIdentifierAssociatedWithTag : public HARTConcreteCommand,
                                                          public IdentityRecord {
  public:
    Universal11_ReadUniqueIdentifierAssociatedWithTag();
    explicit Universal11_ReadUniqueIdentifierAssociatedWithTag(const HARTCommand& finished);

    void SetTagText(const std::string& text);
    void SetTag(const Bytes& characters);
    std::string TagText() const { return tag; }

    void EncodeRequest() override;
    void DecodeReply() override;
    // Reads the tag itself, since the reply holds an identity record and its offsets do not fit
    // the request.
    void DecodeRequest() override;

    std::string tag;  // 8 characters
};

}  // namespace tsl::hart::universal
