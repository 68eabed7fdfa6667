/*
 * Holds what the commands share: sorting response codes into classes, reading and writing
 * big-endian fields, and running an exchange over a transport. HARTCommand's execute methods only
 * send and set succeeded; encoding comes before them, and InterpretReply is a separate step that
 * decodes only if succeeded is set. HARTConcreteCommand encodes, sends and decodes in one call.
 * Requests are built in requestData and replies are read from replyData, with offsets checked
 * against its size.
 */
#include "hart/command.h"

#include <bit>
#include <cstring>

#include "hart/ihart.h"
#include "hart/response_text.h"

namespace tsl::hart {

// Read when a command is constructed, so a change affects only commands made afterwards.
int DefaultRevision = 7;
IHart* ActiveTransport = nullptr;

namespace {

constexpr const char* kFatalFailure = "Fatal failure";

}  // namespace

int ResponseClass(std::uint8_t code) {
    if (code == 0) {
        return kResponseSuccess;
    }
    if (code >= 128) {
        return kResponseCommError;
    }
    // Codes from 128 up have already returned, so the last test means 96 to 127. Code 8 is a
    // warning, code 9 an error.
    if (code == 8 || code == 14 || (code >= 24 && code <= 27) || code == 30 || code == 31 ||
        code >= 96) {
        return kResponseWarning;
    }
    return kResponseError;
}

// Relies on the class constants being ordered, with success and warning below the two error
// classes.
bool IsSuccess(std::uint8_t code) {
    return ResponseClass(code) <= kResponseWarning;
}

HARTCommand::HARTCommand() {
    revision = static_cast<std::uint32_t>(DefaultRevision);
    addressMode = 4;
}

void HARTCommand::InterpretReply() {
    UpdateStatusText();
    if (succeeded) {
        DecodeReply();
    }
}

bool HARTCommand::ExecuteOn(IHart* transport) {
    if (transport != nullptr) {
        (void)transport->Transact(*this);
    }
    succeeded = IsSuccess(responseCode);
    return succeeded;
}

bool HARTCommand::Execute() {
    // The runner encodes on the caller's thread, so nothing is encoded here.
    const bool result = ActiveTransport != nullptr && ActiveTransport->Transact(*this);
    succeeded = IsSuccess(responseCode);
    return result && succeeded;
}

void HARTCommand::UpdateStatusText() {
    statusText = ResponseText(commandNumber, responseCode);
}

// Lets DecodeReply, which works on replyData, fill the fields from the values that were sent. The
// real reply is put back afterwards.
void HARTCommand::DecodeRequestAsReply() {
    Bytes kept = replyData;
    replyData = requestData;
    DecodeReply();
    replyData = std::move(kept);
}

bool HARTCommand::ReplyHas(std::size_t offset, std::size_t width) const {
    // Written as a subtraction because offset + width could wrap. For six bytes, offset 4 and
    // width 4, it compares 4 with 2 and refuses.
    return offset <= replyData.size() && width <= replyData.size() - offset;
}

std::uint8_t HARTCommand::ReplyU8(std::size_t offset) const {
    return ReplyHas(offset, 1) ? replyData[offset] : 0;
}

std::uint16_t HARTCommand::ReplyU16(std::size_t offset) const {
    if (!ReplyHas(offset, 2)) {
        return 0;
    }
    // High byte first: 01 2C gives 1 * 256 + 44 = 300.
    return static_cast<std::uint16_t>(replyData[offset] * 256 + replyData[offset + 1]);
}

std::uint32_t HARTCommand::ReplyU24(std::size_t offset) const {
    if (!ReplyHas(offset, 3)) {
        return 0;
    }
    return (std::uint32_t{replyData[offset]} << 16) | (std::uint32_t{replyData[offset + 1]} << 8) |
           replyData[offset + 2];
}

std::uint32_t HARTCommand::ReplyU32(std::size_t offset) const {
    if (!ReplyHas(offset, 4)) {
        return 0;
    }
    // Widened to unsigned before shifting, because a plain byte promotes to int, where 0x80 << 24
    // does not fit.
    return (std::uint32_t{replyData[offset]} << 24) | (std::uint32_t{replyData[offset + 1]} << 16) |
           (std::uint32_t{replyData[offset + 2]} << 8) | replyData[offset + 3];
}

float HARTCommand::ReplyFloat(std::size_t offset) const {
    return std::bit_cast<float>(ReplyU32(offset));
}

// Unlike the Reply readers, which give 0 for missing bytes, the Take methods leave the field alone
// and return false, so a short reply does not erase a known value.
bool HARTCommand::TakeU8(std::size_t offset, std::uint8_t& field) const {
    if (!ReplyHas(offset, 1)) {
        return false;
    }
    field = ReplyU8(offset);
    return true;
}

bool HARTCommand::TakeU16(std::size_t offset, std::uint16_t& field) const {
    if (!ReplyHas(offset, 2)) {
        return false;
    }
    field = ReplyU16(offset);
    return true;
}

bool HARTCommand::TakeU24(std::size_t offset, std::uint32_t& field) const {
    if (!ReplyHas(offset, 3)) {
        return false;
    }
    field = ReplyU24(offset);
    return true;
}

bool HARTCommand::TakeFloat(std::size_t offset, float& field) const {
    if (!ReplyHas(offset, 4)) {
        return false;
    }
    field = ReplyFloat(offset);
    return true;
}

void HARTCommand::PutBigEndian(std::size_t offset, std::uint32_t value, std::size_t width) {
    // Grows the buffer only when the field does not fit, and fills any gap before it with zeros:
    // PutU8 at offset 3 of an empty request gives three zero bytes and the value. It never
    // shortens a longer request.
    if (requestData.size() < offset + width) {
        requestData.resize(offset, 0);
        requestData.resize(offset + width);
    }
    for (std::size_t i = 0; i < width; ++i) {
        // The first byte gets the highest bits: 0x012C with width 2 is shifted by 8 for 01, then
        // by 0 for 2C.
        requestData[offset + i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
    }
}

void HARTCommand::PutU8(std::size_t offset, std::uint8_t value) {
    PutBigEndian(offset, value, 1);
}
void HARTCommand::PutU16(std::size_t offset, std::uint16_t value) {
    PutBigEndian(offset, value, 2);
}
void HARTCommand::PutU24(std::size_t offset, std::uint32_t value) {
    PutBigEndian(offset, value & 0xFFFFFF, 3);
}
void HARTCommand::PutU32(std::size_t offset, std::uint32_t value) {
    PutBigEndian(offset, value, 4);
}
void HARTCommand::PutFloat(std::size_t offset, float value) {
    PutBigEndian(offset, std::bit_cast<std::uint32_t>(value), 4);
}

// True means that the exchange took place, not that the device accepted the command; callers check
// succeeded and commError for that.
bool HARTConcreteCommand::ExecuteOn(IHart* transport) {
    EncodeRequest();
    if (transport == nullptr || !transport->Transact(*this)) {
        succeeded = false;
        statusText = kFatalFailure;
        return false;
    }
    succeeded = IsSuccess(responseCode);
    // After a communication error or an error code the reply is not interpreted, so the decoded
    // fields keep their earlier values.
    if (commError == 0 && succeeded) {
        InterpretReply();
    }
    return true;
}

// With no active transport, ExecuteOn gets null and reports the fatal failure.
bool HARTConcreteCommand::Execute() {
    return ExecuteOn(ActiveTransport);
}

}  // namespace tsl::hart
