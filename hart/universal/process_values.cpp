/*
 * Decodes the measured values of commands 1, 2 and 3 from replyData into plain fields. These
 * commands define no request data here. Commands 1 and 2 have fixed layouts, while command 3
 * derives the number of variables from the reply's length.
 */
#include "hart/universal/process_values.h"

#include <algorithm>

namespace tsl::hart::universal {

Universal01_ReadPrimaryVariable::Universal01_ReadPrimaryVariable() {
    commandNumber = 1;
}

Universal01_ReadPrimaryVariable::Universal01_ReadPrimaryVariable(const HARTCommand& finished)
    : HARTConcreteCommand(finished) {}

void Universal01_ReadPrimaryVariable::DecodeReply() {
    TakeU8(0, unitsCode);
    TakeFloat(1, primaryVariable);
}

Universal02_ReadLoopCurrentAndPercentOfRange::Universal02_ReadLoopCurrentAndPercentOfRange() {
    commandNumber = 2;
}

Universal02_ReadLoopCurrentAndPercentOfRange::Universal02_ReadLoopCurrentAndPercentOfRange(
    const HARTCommand& finished)
    : HARTConcreteCommand(finished) {}

void Universal02_ReadLoopCurrentAndPercentOfRange::DecodeReply() {
    TakeFloat(0, loopCurrent);
    TakeFloat(4, percentOfRange);
}

Universal03_ReadDynamicVariablesAndLoopCurrent::Universal03_ReadDynamicVariablesAndLoopCurrent() {
    commandNumber = 3;
}

Universal03_ReadDynamicVariablesAndLoopCurrent::Universal03_ReadDynamicVariablesAndLoopCurrent(
    const HARTCommand& finished)
    : HARTConcreteCommand(finished) {}

void Universal03_ReadDynamicVariablesAndLoopCurrent::DecodeReply() {
    // Without this, decoding again would append to the earlier variables.
    variables.clear();
    const std::size_t length = replyData.size();
    // After the four-byte current, each variable takes five bytes. Fourteen bytes give (14 - 4) /
    // 5 = 2, twelve give 1 with the rest ignored, and 29 are held to four. The test for 9 also
    // keeps length - 4 from wrapping on very short replies.
    const std::size_t count = length < 9 ? 0 : std::min((length - 4) / 5, kMaxVariables);
    TakeFloat(0, loopCurrent);
    for (std::size_t i = 0; i < count; ++i) {
        // The units byte comes before its float on the wire: the second variable has units at 9
        // and value at 10 to 13.
        variables.push_back({ReplyFloat(5 + 5 * i), ReplyU8(4 + 5 * i)});
    }
}

}  // namespace tsl::hart::universal
