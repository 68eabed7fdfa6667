/*
 * Declares the command classes for a device's texts, date and final assembly number, each holding
 * its values as public fields. A reading class fills them in DecodeReply. A writing class has them
 * set first, turns them into request data in EncodeRequest and refreshes them from the reply. The
 * constructors taking a finished command only pass it to the base, so DecodeReply must run before
 * the fields mean anything.
 */
#pragma once

#include <cstdint>
#include <string>

#include "hart/command.h"

namespace tsl::hart::universal {

class Universal12_ReadMessage : public HARTConcreteCommand {
  public:
    Universal12_ReadMessage();
    explicit Universal12_ReadMessage(const HARTCommand& finished);
    void DecodeReply() override;
    std::string MessageText() const { return message; }

    std::string message;  // 32 characters
};

class Universal13_ReadTagDescriptorAndDate : public HARTConcreteCommand {
  public:
    Universal13_ReadTagDescriptorAndDate();
    explicit Universal13_ReadTagDescriptorAndDate(const HARTCommand& finished);
    void DecodeReply() override;
    std::string TagText() const { return tag; }
    std::string DescriptorText() const { return descriptor; }

    std::string tag;         // 8 characters
    std::string descriptor;  // 16 characters
    // 24 March 2021 is 0x180379: 0x18 is 24, 0x03 is 3 and 0x79 is 121.
    std::uint32_t date = 0;  // day << 16 | month << 8 | (year - 1900)
};

// HART 6 on: the long tag, 32 characters of ISO Latin-1.
class Universal20_ReadLongTag : public HARTConcreteCommand {
  public:
    Universal20_ReadLongTag();
    explicit Universal20_ReadLongTag(const HARTCommand& finished);
    void DecodeReply() override;
    // As UTF-8; empty when the reply was short.
    std::string LongTagText() const { return longTag; }

    // UTF-8, so 32 to 64 bytes for the 32 characters; count characters, not bytes, when cutting or
    // aligning it.
    std::string longTag;
};

class Universal16_ReadFinalAssemblyNumber : public HARTConcreteCommand {
  public:
    Universal16_ReadFinalAssemblyNumber();
    explicit Universal16_ReadFinalAssemblyNumber(const HARTCommand& finished);
    void DecodeReply() override;

    std::uint32_t finalAssemblyNumber = 0;  // 24 bits
};

class Universal17_WriteMessage : public HARTConcreteCommand {
  public:
    Universal17_WriteMessage();
    void SetMessageText(const std::string& text);
    void EncodeRequest() override;
    void DecodeReply() override;
    // Possible because request and reply lay out the message alike, as 24 packed bytes at offset
    // 0.
    void DecodeRequest() override { DecodeRequestAsReply(); }

    std::string message;  // 32 characters
};

// Tag, descriptor and date travel together in one request, so a caller changing only one of them
// must fill in the others with the values to keep; unset ones go out as blanks and zeros.
class Universal18_WriteTagDescriptorAndDate : public HARTConcreteCommand {
  public:
    Universal18_WriteTagDescriptorAndDate();
    void SetTagText(const std::string& text);
    void SetDescriptorText(const std::string& text);
    void SetDate(std::uint8_t newDay, std::uint8_t newMonth, std::uint8_t newYear);
    void EncodeRequest() override;
    void DecodeReply() override;
    void DecodeRequest() override { DecodeRequestAsReply(); }

    std::string tag;         // 8 characters
    std::string descriptor;  // 16 characters
    std::uint8_t day = 0;
    std::uint8_t month = 0;
    std::uint8_t year = 0;  // year - 1900
};

class Universal19_WriteFinalAssemblyNumber : public HARTConcreteCommand {
  public:
    Universal19_WriteFinalAssemblyNumber();
    void EncodeRequest() override;
    void DecodeReply() override;
    void DecodeRequest() override { DecodeRequestAsReply(); }

    // Sent and read as three bytes, so values above 0xFFFFFF do not fit.
    std::uint32_t finalAssemblyNumber = 0;  // 24 bits
};

}  // namespace tsl::hart::universal
