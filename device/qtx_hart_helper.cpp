#include "device/qtx_hart_helper.h"

#include "device/command_table.h"
#include "hart/command_runner.h"

namespace tsl::device {

QTXHartHelper::QTXHartHelper() {
    hart::DefaultRevision = 5;
}

void QTXHartHelper::Start(hart::HARTCommand& command) {
    command.senderTag = sendTag;
    hart::StartCommand(command, notifyWindow, timing);
}

bool QTXHartHelper::IsSendable(std::uint16_t n) {
    const CommandSpec* spec = FindCommand(n);
    return spec != nullptr && spec->build != nullptr;
}

void QTXHartHelper::SendCommand(std::uint16_t n) {
    if (const CommandSpec* spec = FindCommand(n); spec != nullptr && spec->build != nullptr) {
        Start(*spec->build(*this));
    }
}

void QTXHartHelper::ApplyReply(const hart::HARTCommand& command) {
    if (command.commError != 0 || command.responseCode == 32) {
        return;
    }
    // A write is never read back from its own reply.
    if (const CommandSpec* spec = FindCommand(command.commandNumber);
        spec != nullptr && spec->apply != nullptr) {
        spec->apply(command, *this);
    }
}

}  // namespace tsl::device
