/*
 * Decodes the identity record of commands 0 and 11 and builds the tag request of command 11. Both
 * commands hand themselves to DecodeIdentity, which fills the record they inherit, starting with
 * the common bytes and adding those of later revisions. The revision found in the reply itself
 * decides how far it reads.
 */
#include "hart/universal/identity.h"

#include "hart/packed_ascii.h"
#include "hart/text_field.h"

namespace tsl::hart::universal {

void IdentityRecord::DecodeIdentity(const HARTCommand& reply) {
    reply.TakeU8(0, expansionCode);
    // Bytes 1 and 2 are read twice, as one number and as two: 0x12 and 0x34 give
    // expandedDeviceType 0x1234, manufacturerCode 0x12 and deviceType 0x34.
    reply.TakeU16(1, expandedDeviceType);
    // TakeU8 fills an 8-bit variable, so values for wider or split fields pass through this one.
    std::uint8_t byte = 0;
    if (reply.TakeU8(1, byte)) {
        manufacturerCode = byte;
    }
    if (reply.TakeU8(2, byte)) {
        deviceType = byte;
    }
    reply.TakeU8(3, minPreamblesMasterToSlave);
    const bool hasRevision = reply.TakeU8(4, universalRevision);
    reply.TakeU8(5, deviceRevision);
    reply.TakeU8(6, softwareRevision);
    if (reply.TakeU8(7, byte)) {
        // The upper five bits and lower three bits are separate values: 43 gives hardware revision
        // 5 and signaling code 3.
        hardwareRevision = byte >> 3;
        physicalSignalingCode = byte & 0x07;
    }
    reply.TakeU8(8, flags);
    reply.TakeU24(9, deviceId);

    const std::size_t length = reply.replyData.size();
    // hasRevision ensures that the revision came from this reply and is not left over from an
    // earlier decode.
    if (hasRevision && universalRevision > 5 && length > 10) {
        reply.TakeU8(12, minPreamblesSlaveToMaster);
        reply.TakeU8(13, maxDeviceVariables);
    }
    if (hasRevision && universalRevision > 6 && length >= 15) {
        reply.TakeU16(14, configChangeCounter);
        reply.TakeU8(16, extendedDeviceStatus);
        // Replaces the one-byte code taken from byte 1, so this must stay after that step.
        reply.TakeU16(17, manufacturerCode);
        reply.TakeU16(19, privateLabelDistributor);
        reply.TakeU8(21, deviceProfile);
    }
}

Universal00_ReadUniqueIdentifier::Universal00_ReadUniqueIdentifier() {
    commandNumber = 0;
    addressMode = 0;
}

Universal00_ReadUniqueIdentifier::Universal00_ReadUniqueIdentifier(const HARTCommand& finished)
    : HARTConcreteCommand(finished) {}

void Universal00_ReadUniqueIdentifier::DecodeReply() {
    DecodeIdentity(*this);
}

Universal11_ReadUniqueIdentifierAssociatedWithTag::
    Universal11_ReadUniqueIdentifierAssociatedWithTag()
    : tag(kTagLength, '\0') {
    commandNumber = 11;
    addressMode = 2;
}

Universal11_ReadUniqueIdentifierAssociatedWithTag::
    Universal11_ReadUniqueIdentifierAssociatedWithTag(const HARTCommand& finished)
    : HARTConcreteCommand(finished) {}

void Universal11_ReadUniqueIdentifierAssociatedWithTag::SetTagText(const std::string& text) {
    tag = FixedText(text, kTagLength);
}

// Takes the tag as raw characters, not packed bytes, and trims or pads them as SetTagText does.
void Universal11_ReadUniqueIdentifierAssociatedWithTag::SetTag(const Bytes& characters) {
    tag = FixedText(std::string(characters.begin(), characters.end()), kTagLength);
}

void Universal11_ReadUniqueIdentifierAssociatedWithTag::EncodeRequest() {
    requestData = PackField(tag, kTagLength);
}

void Universal11_ReadUniqueIdentifierAssociatedWithTag::DecodeReply() {
    DecodeIdentity(*this);
}

void Universal11_ReadUniqueIdentifierAssociatedWithTag::DecodeRequest() {
    // Eight packed characters are exactly six bytes; with any other size the tag keeps its value.
    if (requestData.size() == 6) {
        UnpackAscii(requestData, tag);
    }
}

}  // namespace tsl::hart::universal
