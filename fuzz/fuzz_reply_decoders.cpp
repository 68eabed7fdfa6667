// Every command the program sends, decoded from a reply the fuzzer chooses,
// and what the session makes of the model afterwards (texts, rules, report).
#include <vector>

#include "device/qtx_hart_helper.h"
#include "fuzz_input.h"
#include "session/pages/rules.h"
#include "session/pages/texts.h"
#include "session/record/report.h"

namespace {

using namespace tsl;

// The list is built on the first call and then shared by later inputs.
const std::vector<std::uint16_t>& sendable() {
    static const std::vector<std::uint16_t> numbers = [] {
        std::vector<std::uint16_t> list;
        // The counter is wider than a byte on purpose: an 8-bit one would wrap from 255 to 0 and
        // never end the loop.
        for (std::uint16_t n = 0; n < 256; ++n) {
            if (device::QTXHartHelper::IsSendable(n)) {
                list.push_back(n);
            }
        }
        return list;
    }();
    return numbers;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzInput in(data, size);
    device::QTXHartHelper model;
    // Replies pile up in one model, so each is decoded on top of what the earlier ones left.
    while (!in.empty()) {
        hart::HARTCommand reply;
        // The remainder turns any byte into a valid index, provided the list is not empty: with 60
        // entries, byte 130 would pick entry 10.
        reply.commandNumber = sendable()[in.byte() % sendable().size()];
        reply.responseCode = in.byte();
        reply.deviceStatus = in.byte();
        const auto bytes = in.take(in.byte() % 51);  // the reply area holds 50 data bytes
        reply.replyData.assign(bytes.begin(), bytes.end());
        // No runner handled this command, so its success flag is derived here from the response
        // code.
        reply.succeeded = hart::IsSuccess(reply.responseCode);
        model.ApplyReply(reply);
    }
    (void)session::ApplyConsistencyRules(model);
    session::SetSensorLimits(model);
    (void)session::SummaryText(model);
    (void)session::IdentityText(model);
    (void)session::AdditionalStatusHexLine(model);
    (void)session::AdditionalStatusText(model);
    (void)session::DeviceInformationText(model);
    (void)session::PvText(model);
    (void)session::CurrentText(model.loopCurrent);
    (void)session::PercentText(model.percentOfRange);
    return 0;
}
