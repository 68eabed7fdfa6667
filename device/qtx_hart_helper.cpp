/*
 * Moves data between the model and the commands by looking up each command number in a table of
 * build and apply functions. SendCommand builds a command from the model and Start launches it;
 * once it has finished, ApplyReply hands it to its row to update the model.
 */
#include "device/qtx_hart_helper.h"

#include "device/command_table.h"
#include "hart/command_runner.h"

namespace tsl::device {

QTXHartHelper::QTXHartHelper() {
    hart::DefaultRevision = 5;
}

void QTXHartHelper::Start(hart::HARTCommand& command) {
    // Both stamps must be set before StartCommand, since the caller's object may be gone once it
    // returns.
    command.senderTag = sendTag;
    command.searchAddress = searchAddress;
    hart::StartCommand(command, notifyWindow, timing);
}

bool QTXHartHelper::IsSendable(std::uint16_t n) {
    const CommandRow* row = FindCommand(n);
    return row != nullptr && row->build != nullptr;
}

void QTXHartHelper::SendCommand(std::uint16_t n) {
    if (const CommandRow* row = FindCommand(n); row != nullptr && row->build != nullptr) {
        Start(*row->build(*this));
    }
}

void QTXHartHelper::ApplyReply(const hart::HARTCommand& command) {
    // A communication error or response code 32 leaves the model as it was; other response codes
    // still go on to the row.
    if (command.commError != 0 || command.responseCode == 32) {
        return;
    }
    // A write is never read back from its own reply.
    if (const CommandRow* row = FindCommand(command.commandNumber);
        row != nullptr && row->apply != nullptr) {
        row->apply(command, *this);
    }
}

}  // namespace tsl::device
