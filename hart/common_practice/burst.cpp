/*
 * Encodes and decodes the data bytes of commands 105, 108 and 109 in the layouts before and from
 * revision 7. The revision field chooses the request's layout; the reply's length chooses how it
 * is read, and in 108 and 109 may set revision in turn.
 */
#include "hart/common_practice/burst.h"

namespace tsl::hart::common_practice {

CommonPractice105_ReadBurstModeConfiguration::CommonPractice105_ReadBurstModeConfiguration() {
    commandNumber = 105;
}

void CommonPractice105_ReadBurstModeConfiguration::EncodeRequest() {
    requestData.clear();
    if (revision > 6) {
        requestData.push_back(burstMessageNumber);
    }
}

void CommonPractice105_ReadBurstModeConfiguration::DecodeReply() {
    TakeU8(0, burstModeControlCode);
    TakeU8(1, burstCommandNumber);
    if (replyData.size() >= 11) {
        burstMessageNumber = replyData[10];
    }
    // Bytes 12 to 15, high byte first: 00 00 7D 00 gives 32000, which is 1000 ms in units of 1/32
    // ms. A shorter reply keeps the old period.
    if (replyData.size() >= 16) {
        updatePeriod = static_cast<std::uint32_t>(replyData[12]) << 24 |
                       static_cast<std::uint32_t>(replyData[13]) << 16 |
                       static_cast<std::uint32_t>(replyData[14]) << 8 | replyData[15];
    }
}

CommonPractice108_WriteBurstModeCommandNumber::CommonPractice108_WriteBurstModeCommandNumber() {
    commandNumber = 108;
    isWrite = true;
}

void CommonPractice108_WriteBurstModeCommandNumber::EncodeRequest() {
    requestData.clear();
    if (revision > 6) {
        // On the emptied request this appends two bytes, so the message number lands at offset 2,
        // where DecodeReply reads it: command 178, message 1 becomes 00 B2 01.
        PutU16(0, burstCommandNumber);
        requestData.push_back(burstMessageNumber);
    } else {
        requestData.push_back(static_cast<std::uint8_t>(burstCommandNumber & 0xFF));
    }
}

// The reply's length tells which layout the device speaks.
void CommonPractice108_WriteBurstModeCommandNumber::DecodeReply() {
    if (replyData.size() == 1) {
        burstCommandNumber = replyData[0];
        revision = 6;
        return;
    }
    TakeU16(0, burstCommandNumber);
    TakeU8(2, burstMessageNumber);
    revision = 7;
}

CommonPractice109_BurstModeControl::CommonPractice109_BurstModeControl() {
    commandNumber = 109;
    isWrite = true;
}

void CommonPractice109_BurstModeControl::EncodeRequest() {
    requestData = {burstModeControlCode};
    if (revision > 6) {
        requestData.push_back(burstMessageNumber);
    }
}

void CommonPractice109_BurstModeControl::DecodeReply() {
    TakeU8(0, burstModeControlCode);
    if (replyData.size() >= 2) {
        burstMessageNumber = replyData[1];
        // A second byte exists only in the newer layout; a revision already above 7 is kept.
        if (revision < 7) {
            revision = 7;
        }
    }
}

}  // namespace tsl::hart::common_practice
