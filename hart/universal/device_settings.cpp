/*
 * Encodes and decodes the data bytes of commands 6, 14, 15, 38 and 48. The default constructors
 * set the command number, EncodeRequest fills requestData from the fields, and DecodeReply reads
 * replyData back into them at fixed offsets. Commands 14 and 15 can also be built from a finished
 * command, and then DecodeReply has to run before their fields hold its values. Command 48 leaves
 * the byte layout to Cmd48Data, which serves both directions.
 */
#include "hart/universal/device_settings.h"

#include <algorithm>

namespace tsl::hart::universal {

Universal06_WritePollingAddress::Universal06_WritePollingAddress() {
    commandNumber = 6;
    isWrite = true;
}

void Universal06_WritePollingAddress::EncodeRequest() {
    requestData = {newPollingAddress, loopCurrentMode};
}

void Universal06_WritePollingAddress::DecodeReply() {
    // The reply is read into the same fields the request was built from, so they then show what
    // the device answered rather than what was asked.
    TakeU8(0, newPollingAddress);
    TakeU8(1, loopCurrentMode);
}

Universal14_ReadPrimaryVariableTransducerInformation::
    Universal14_ReadPrimaryVariableTransducerInformation() {
    commandNumber = 14;
}

Universal14_ReadPrimaryVariableTransducerInformation::
    Universal14_ReadPrimaryVariableTransducerInformation(const HARTCommand& finished)
    : HARTConcreteCommand(finished) {}

void Universal14_ReadPrimaryVariableTransducerInformation::DecodeReply() {
    TakeU24(0, transducerSerialNumber);
    TakeU8(3, limitsUnitsCode);
    TakeFloat(4, upperTransducerLimit);
    TakeFloat(8, lowerTransducerLimit);
    TakeFloat(12, minimumSpan);
}

Universal15_ReadDeviceInformation::Universal15_ReadDeviceInformation() {
    commandNumber = 15;
}

Universal15_ReadDeviceInformation::Universal15_ReadDeviceInformation(const HARTCommand& finished)
    : HARTConcreteCommand(finished) {}

void Universal15_ReadDeviceInformation::DecodeReply() {
    TakeU8(0, alarmSelectionCode);
    TakeU8(1, transferFunctionCode);
    TakeU8(2, rangeUnitsCode);
    TakeFloat(3, upperRangeValue);
    TakeFloat(7, lowerRangeValue);
    TakeFloat(11, dampingValue);
    TakeU8(15, writeProtectCode);
    TakeU8(16, privateLabelDistributor);
    // The flags byte belongs to revision 6 and later, judged by the library's
    // revision rather than the command's.
    if (DefaultRevision > 5 && replyData.size() > 17) {
        analogChannelFlags = replyData[17];
    } else {
        // Clearing the flags keeps a value from an earlier decode from outliving a reply that has
        // no byte 17.
        analogChannelFlags = 0;
    }
}

Universal38_ResetConfigurationChangedFlag::Universal38_ResetConfigurationChangedFlag() {
    commandNumber = 38;
}

void Universal38_ResetConfigurationChangedFlag::EncodeRequest() {
    requestData.clear();
    // Up to revision 6 the request stays empty. From revision 7 on it carries the counter, so
    // configChangeCounter must be set before encoding.
    if (revision > 6) {
        PutU16(0, configChangeCounter);
    }
}

void Universal38_ResetConfigurationChangedFlag::DecodeReply() {
    TakeU16(0, configChangeCounter);
}

// Puts the fields back in wire order, the reverse of Decode. The analog channel bytes sit between
// the standardized ones, so standardizedStatus[2] goes to byte 11, not byte 10.
std::array<std::uint8_t, Cmd48Data::kImageSize> Cmd48Data::Image() const {
    std::array<std::uint8_t, kImageSize> image{};
    std::copy(deviceSpecificStatus1.begin(), deviceSpecificStatus1.end(), image.begin());
    image[6] = extendedDeviceStatus;
    image[7] = deviceOperatingMode;
    image[8] = standardizedStatus[0];
    image[9] = standardizedStatus[1];
    image[10] = analogChannelSaturated;
    image[11] = standardizedStatus[2];
    image[12] = standardizedStatus[3];
    image[13] = analogChannelFixed;
    std::copy(deviceSpecificStatus2.begin(), deviceSpecificStatus2.end(), image.begin() + 14);
    return image;
}

void Cmd48Data::Decode(const Bytes& source) {
    // Bytes past the 25th are dropped, and the capped count is kept for the next request.
    length = static_cast<std::uint8_t>(std::min(source.size(), kImageSize));
    // Starting from zeros means a short source also resets the fields it does not reach: nine
    // bytes fill everything up to standardizedStatus[0], and the rest become 0.
    std::array<std::uint8_t, kImageSize> image{};
    std::copy_n(source.begin(), length, image.begin());
    std::copy_n(image.begin(), 6, deviceSpecificStatus1.begin());
    extendedDeviceStatus = image[6];
    deviceOperatingMode = image[7];
    standardizedStatus = {image[8], image[9], image[11], image[12]};
    analogChannelSaturated = image[10];
    analogChannelFixed = image[13];
    std::copy_n(image.begin() + 14, 11, deviceSpecificStatus2.begin());
}

Universal48_ReadAdditionalDeviceStatus::Universal48_ReadAdditionalDeviceStatus() {
    commandNumber = 48;
}

void Universal48_ReadAdditionalDeviceStatus::EncodeRequest() {
    requestData.clear();
    // From revision 7 on the request returns as many status bytes as were last decoded: none for a
    // fresh command, nine after a nine-byte reply.
    if (revision >= 7) {
        const auto image = status.Image();
        requestData.assign(image.begin(),
                           image.begin() + std::min<std::size_t>(status.length, image.size()));
    }
}

}  // namespace tsl::hart::universal
