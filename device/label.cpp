/*
 * Converts labels between strings and a fixed five-byte field, so a label's size on the wire never
 * varies.
 */
#include "device/label.h"

namespace tsl::device {

void PutLabel(hart::HARTCommand& command, const std::string& label) {
    // "mA" goes out as m, A and three blanks, and a device that echoes it returns those blanks
    // too.
    for (std::size_t i = 0; i < kLabelLength; ++i) {
        command.requestData.push_back(i < label.size() ? static_cast<std::uint8_t>(label[i])
                                                       : static_cast<std::uint8_t>(' '));
    }
}

std::string TakeLabel(const hart::HARTCommand& command, std::size_t offset) {
    // Starting from blanks lets each byte be tested alone: at offset 9, a 12-byte reply gives
    // three characters and two blanks.
    std::string label(kLabelLength, ' ');
    for (std::size_t i = 0; i < kLabelLength; ++i) {
        if (command.ReplyHas(offset + i, 1)) {
            label[i] = static_cast<char>(command.replyData[offset + i]);
        }
    }
    return label;
}

}  // namespace tsl::device
