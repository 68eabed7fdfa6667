/*
 * Builds requests and decodes replies for the commands that carry a device's message, tag,
 * descriptor, date, long tag and final assembly number. Reading commands only set their number and
 * decode replyData into fields. Writing commands also set isWrite, encode their fields into
 * requestData, and later decode the reply into those same fields. Short texts are held as
 * characters and packed four to every three bytes at the wire; the long tag is converted from
 * Latin-1 to UTF-8 instead.
 */
#include "hart/universal/device_texts.h"

#include "hart/packed_ascii.h"
#include "hart/text_field.h"

namespace tsl::hart::universal {

namespace {

// Four characters take three bytes, so 8 become 6, 16 become 12 and 32 become 24; these must stay
// in step with the field lengths in text_field.h.
constexpr std::size_t kPackedTag = 6;
constexpr std::size_t kPackedDescriptor = 12;
constexpr std::size_t kPackedMessage = 24;

// Commands 12 and 17 always unpack 24 bytes: a short reply is padded with
// zero bytes (which unpack as '@', not as blanks).
void decodeMessage(Bytes& reply, std::string& message) {
    // The resize works on the caller's replyData itself, so after decoding it holds exactly 24
    // bytes; a longer reply loses its tail.
    reply.resize(kPackedMessage, 0);
    UnpackAscii(reply, message);
}

}  // namespace

Universal12_ReadMessage::Universal12_ReadMessage() : message(kMessageLength, '\0') {
    commandNumber = 12;
}

// Here message starts empty, not NUL-padded, until DecodeReply fills it.
Universal12_ReadMessage::Universal12_ReadMessage(const HARTCommand& finished)
    : HARTConcreteCommand(finished) {}

void Universal12_ReadMessage::DecodeReply() {
    decodeMessage(replyData, message);
}

Universal13_ReadTagDescriptorAndDate::Universal13_ReadTagDescriptorAndDate()
    : tag(kTagLength, '\0'), descriptor(kDescriptorLength, '\0') {
    commandNumber = 13;
}

Universal13_ReadTagDescriptorAndDate::Universal13_ReadTagDescriptorAndDate(
    const HARTCommand& finished)
    : HARTConcreteCommand(finished) {}

// The reply is 21 bytes: tag in 0 to 5, descriptor in 6 to 17, date in 18 to 20. Each part is
// taken on its own, so a reply of 18 bytes still gives tag and descriptor.
void Universal13_ReadTagDescriptorAndDate::DecodeReply() {
    UnpackField(replyData, 0, kPackedTag, tag);
    UnpackField(replyData, kPackedTag, kPackedDescriptor, descriptor);
    TakeU24(kPackedTag + kPackedDescriptor, date);
}

Universal20_ReadLongTag::Universal20_ReadLongTag() {
    commandNumber = 20;
}

Universal20_ReadLongTag::Universal20_ReadLongTag(const HARTCommand& finished)
    : HARTConcreteCommand(finished) {}

void Universal20_ReadLongTag::DecodeReply() {
    constexpr std::size_t kLongTagBytes = 32;
    // Cleared before the length check, so a short reply cannot leave the text of an earlier one.
    longTag.clear();
    if (replyData.size() < kLongTagBytes) {
        return;
    }
    // Latin-1 is the first 256 code points: two bytes of UTF-8 from 0x80 on.
    for (std::size_t i = 0; i < kLongTagBytes; ++i) {
        const auto b = replyData[i];
        if (b < 0x80) {
            longTag.push_back(static_cast<char>(b));
        } else {
            // For example 0xE9 gives 0xC3 (0xC0 | 3) and 0xA9 (0x80 | 0x29). The text can thus
            // grow to 64 bytes.
            longTag.push_back(static_cast<char>(0xC0 | (b >> 6)));
            longTag.push_back(static_cast<char>(0x80 | (b & 0x3F)));
        }
    }
}

Universal16_ReadFinalAssemblyNumber::Universal16_ReadFinalAssemblyNumber() {
    commandNumber = 16;
}

Universal16_ReadFinalAssemblyNumber::Universal16_ReadFinalAssemblyNumber(
    const HARTCommand& finished)
    : HARTConcreteCommand(finished) {}

void Universal16_ReadFinalAssemblyNumber::DecodeReply() {
    TakeU24(0, finalAssemblyNumber);
}

Universal17_WriteMessage::Universal17_WriteMessage() : message(kMessageLength, '\0') {
    commandNumber = 17;
    isWrite = true;
}

void Universal17_WriteMessage::SetMessageText(const std::string& text) {
    message = FixedText(text, kMessageLength);
}

void Universal17_WriteMessage::EncodeRequest() {
    requestData = PackField(message, kMessageLength);
}

// The message is replaced by what the reply carries, so afterwards it is no longer necessarily the
// text that was set.
void Universal17_WriteMessage::DecodeReply() {
    decodeMessage(replyData, message);
}

Universal18_WriteTagDescriptorAndDate::Universal18_WriteTagDescriptorAndDate()
    : tag(kTagLength, '\0'), descriptor(kDescriptorLength, '\0') {
    commandNumber = 18;
    isWrite = true;
}

void Universal18_WriteTagDescriptorAndDate::SetTagText(const std::string& text) {
    tag = FixedText(text, kTagLength);
}

void Universal18_WriteTagDescriptorAndDate::SetDescriptorText(const std::string& text) {
    descriptor = FixedText(text, kDescriptorLength);
}

// The caller subtracts 1900 from the year: 24 March 2021 is passed as 24, 3, 121.
void Universal18_WriteTagDescriptorAndDate::SetDate(std::uint8_t newDay, std::uint8_t newMonth,
                                                    std::uint8_t newYear) {
    day = newDay;
    month = newMonth;
    year = newYear;
}

void Universal18_WriteTagDescriptorAndDate::EncodeRequest() {
    const Bytes packedTag = PackField(tag, kTagLength);
    const Bytes packedDescriptor = PackField(descriptor, kDescriptorLength);
    // Cleared first because the parts are appended: encoding twice must still give 6 + 12 + 3 = 21
    // bytes, in the order DecodeReply reads them.
    requestData.clear();
    requestData.insert(requestData.end(), packedTag.begin(), packedTag.end());
    requestData.insert(requestData.end(), packedDescriptor.begin(), packedDescriptor.end());
    requestData.push_back(day);
    requestData.push_back(month);
    requestData.push_back(year);
}

void Universal18_WriteTagDescriptorAndDate::DecodeReply() {
    UnpackField(replyData, 0, kPackedTag, tag);
    UnpackField(replyData, kPackedTag, kPackedDescriptor, descriptor);
    // Offset 18 is the 6 tag bytes plus the 12 descriptor bytes.
    TakeU8(18, day);
    TakeU8(19, month);
    TakeU8(20, year);
}

Universal19_WriteFinalAssemblyNumber::Universal19_WriteFinalAssemblyNumber() {
    commandNumber = 19;
    isWrite = true;
}

void Universal19_WriteFinalAssemblyNumber::EncodeRequest() {
    requestData.clear();
    PutU24(0, finalAssemblyNumber);
}

void Universal19_WriteFinalAssemblyNumber::DecodeReply() {
    TakeU24(0, finalAssemblyNumber);
}

}  // namespace tsl::hart::universal
