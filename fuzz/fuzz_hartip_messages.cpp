// What a HART-IP server sends, as a TCP stream fed in pieces the fuzzer cuts
// and as one datagram; and a server's address as a user types it.
#include <string>

#include "fuzz_input.h"
#include "hartip/endpoint.h"
#include "hartip/header.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tsl::hartip;
    tsl::fuzz::FuzzInput input(data, size);
    const auto whole = std::span<const std::uint8_t>(data, size);
    if (const auto message = DatagramMessage(whole)) {
        if (kHeaderSize + message->body.size() != message->header.length) {
            __builtin_trap();  // a body that is not what the header says
        }
        (void)StatusText(message->header.id, message->header.status);
    }
    std::vector<std::uint8_t> stream;
    while (!input.empty()) {
        const auto piece = input.take(input.byte() % 64 + 1);
        stream.insert(stream.end(), piece.begin(), piece.end());
        bool broken = false;
        while (const auto message = TakeMessage(stream, broken)) {
            if (message->header.length > kLargestMessage) {
                __builtin_trap();
            }
        }
        if (broken) {
            break;
        }
    }
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (const auto endpoint = ParseEndpoint(text)) {
        const auto again = ParseEndpoint(EndpointAddress(*endpoint));
        if (!again || !(*again == *endpoint)) {
            __builtin_trap();  // an address that does not read back
        }
    }
    return 0;
}
