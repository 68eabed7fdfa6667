// The simulated device's receiver and command logic over bytes the fuzzer chooses.
#include "sim/master_frame_parser.h"
#include "sim/transmitter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tsl::sim;
    MasterFrameParser parser;
    Transmitter transmitter;
    for (std::size_t i = 0; i < size; ++i) {
        if (auto frame = parser.feed(data[i])) {
            if (frame->raw.size() > kMaxKeptPreambles + 1 + 5 + 2 + 255 + 1) {
                __builtin_trap();  // the receiver's buffer must stay bounded
            }
            if (transmitter.isAddressedBy(*frame)) {
                (void)transmitter.handle(*frame);
            }
        }
    }
    return 0;
}
