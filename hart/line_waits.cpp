#include "hart/line_waits.h"

namespace tsl::hart {

namespace {

struct OneByte {
    bool got = false;
    std::uint8_t value = 0;
    std::string failure;
};

OneByte readOne(serial::Port& port) {
    OneByte one;
    const auto result = port.read({&one.value, 1});
    if (!result.ok()) {
        one.failure = result.error.text();
        if (one.failure.empty()) {
            one.failure = "the port could not be read";
        }
        return one;
    }
    one.got = result.count == 1;
    return one;
}

}  // namespace

LineWait FirstByteBefore(serial::Port& port, SteadyTime deadline, StopSignal* stop,
                         const SteadyClock& now) {
    LineWait wait;
    do {
        if (stop != nullptr && stop->Requested()) {
            wait.stopped = true;
            return wait;
        }
        const auto one = readOne(port);
        if (!one.failure.empty()) {
            wait.failure = one.failure;
            return wait;
        }
        if (one.got) {
            wait.byte = one.value;
            return wait;
        }
    } while (now() < deadline);
    return wait;
}

LineWait WaitForQuiet(serial::Port& port, std::chrono::microseconds quiet, SteadyTime deadline,
                      StopSignal* stop, const SteadyClock& now) {
    LineWait wait;
    auto lastHeard = now();
    while (now() - lastHeard < quiet && now() < deadline) {
        if (stop != nullptr && stop->Requested()) {
            wait.stopped = true;
            return wait;
        }
        const auto one = readOne(port);
        if (!one.failure.empty()) {
            wait.failure = one.failure;
            return wait;
        }
        if (one.got) {
            lastHeard = now();
        }
    }
    return wait;
}

}  // namespace tsl::hart
