#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "hart/outcome.h"

namespace tsl::hart {

class IHart;

using Bytes = std::vector<std::uint8_t>;

// The revision every new command takes; the device model lowers it to 5.
extern int DefaultRevision;
// The transport that Execute uses; set once by the program's main view.
extern IHart* ActiveTransport;

// Response code classes of the HART standard.
enum ResponseCodeClass : int {
    kResponseSuccess = 0,
    kResponseWarning = 1,
    kResponseError = 2,
    kResponseCommError = 3,
};

int ResponseClass(std::uint8_t code);
bool IsSuccess(std::uint8_t code);

// The record a transport fills.
struct HARTCommandData {
    HARTCommandData() = default;
    HARTCommandData(const HARTCommandData&) = default;
    HARTCommandData& operator=(const HARTCommandData&) = default;
    virtual ~HARTCommandData() = default;

    std::uint16_t commandNumber = 0;  // only the low byte goes on the wire
    std::uint8_t pollingAddress = 0;
    // Where an identification by poll address asks: the device's place on a
    // multidrop loop, 0 on a loop with one device.
    std::uint8_t searchAddress = 0;
    std::uint32_t revision = 0;
    std::uint32_t addressMode = 0;
    std::uint8_t commError = 0;
    std::uint8_t commStatus = 0;
    std::uint8_t responseCode = 0;
    std::uint8_t deviceStatus = 0;
    Bytes requestData;
    Bytes replyData;
    Outcome outcome;              // what the transport and runner made of the exchange
    std::uint32_t senderTag = 0;  // set by whoever sent it, carried back unchanged
    // A loop scan's identification: the line's silence for the bus's limit
    // after the request says nobody is at the address, and no settle follows.
    bool silenceMeansAbsent = false;
};

// One HART transaction with its outcome and codec operations.
//
// Decoders never read past replyData: a device that answers with fewer bytes
// than the command defines leaves the fields whose bytes are missing at their
// previous values, and every field that did arrive is decoded.
class HARTCommand : public HARTCommandData {
  public:
    HARTCommand();
    HARTCommand(const HARTCommand&) = default;
    HARTCommand& operator=(const HARTCommand&) = default;
    ~HARTCommand() override = default;

    virtual void EncodeRequest() {}
    virtual void InterpretReply();
    virtual void DecodeRequest() {}
    virtual bool ExecuteOn(IHart* transport);
    virtual bool Execute();
    virtual void UpdateStatusText();
    virtual void DecodeReply() {}
    virtual void DecodeRequestAsReply();

    // Big-endian reply readers; 0 when the bytes are not all there.
    bool ReplyHas(std::size_t offset, std::size_t width) const;
    std::uint8_t ReplyU8(std::size_t offset) const;
    std::uint16_t ReplyU16(std::size_t offset) const;
    std::uint32_t ReplyU24(std::size_t offset) const;
    std::uint32_t ReplyU32(std::size_t offset) const;
    float ReplyFloat(std::size_t offset) const;

    // Decoder helpers: assign the field only when all its bytes arrived.
    bool TakeU8(std::size_t offset, std::uint8_t& field) const;
    bool TakeU16(std::size_t offset, std::uint16_t& field) const;
    bool TakeU24(std::size_t offset, std::uint32_t& field) const;
    bool TakeFloat(std::size_t offset, float& field) const;

    // Big-endian request writers: overwrite in place when the request is long
    // enough, else pad with zeros to the offset, cut there and append.
    void PutU8(std::size_t offset, std::uint8_t value);
    void PutU16(std::size_t offset, std::uint16_t value);
    void PutU24(std::size_t offset, std::uint32_t value);
    void PutU32(std::size_t offset, std::uint32_t value);
    void PutFloat(std::size_t offset, float value);

    bool succeeded = false;
    std::string statusText;
    bool isWrite = false;

  protected:
    void PutBigEndian(std::size_t offset, std::uint32_t value, std::size_t width);
};

// Base of the universal and common-practice classes: Execute encodes first and
// interprets the reply itself.
class HARTConcreteCommand : public HARTCommand {
  public:
    HARTConcreteCommand() = default;
    explicit HARTConcreteCommand(const HARTCommand& finished) : HARTCommand(finished) {}

    bool ExecuteOn(IHart* transport) override;
    bool Execute() override;
};

}  // namespace tsl::hart
