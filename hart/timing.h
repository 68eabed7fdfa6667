#pragma once

#include <chrono>

namespace tsl::hart {

using std::chrono::milliseconds;

// Every wait of the HART library in one place. The defaults are the protocol's
// figures; tests may run a faster profile, the program never does unless asked.
struct Timing {
    milliseconds readTimeoutPerByte{15};  // port read time-out per requested byte
    milliseconds preamblePoll{20};        // between polls for the first preamble
    milliseconds headerByteDelay{10};     // before each header byte
    milliseconds identifySettle{300};     // after a command 0 identification frame
    milliseconds settleAfterRead{100};    // runner: after a reading command
    milliseconds settleAfterWrite{400};   // runner: after a writing command

    // Short waits for tests against in-process peers that answer at once.
    static Timing fast() {
        Timing timing;
        timing.readTimeoutPerByte = milliseconds{2};
        timing.preamblePoll = milliseconds{1};
        timing.headerByteDelay = milliseconds{0};
        timing.identifySettle = milliseconds{1};
        timing.settleAfterRead = milliseconds{1};
        timing.settleAfterWrite = milliseconds{2};
        return timing;
    }
};

}  // namespace tsl::hart
