#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hart/bus_timing.h"
#include "hart/stop_signal.h"
#include "serial/port.h"

namespace tsl::hart {

using SteadyTime = std::chrono::steady_clock::time_point;
// The clock the waits read; tests pass their own.
using SteadyClock = std::function<SteadyTime()>;

struct LineWait {
    bool stopped = false;
    std::string failure;               // the port's read failed: why, as it said
    std::optional<std::uint8_t> byte;  // FirstByteBefore: the byte that came
    bool turnMissed = false;           // WaitForTurn: the deadline came first
    // WaitForTurn as primary: a request with the primary's master bit came
    // from someone else, so two primaries would talk over each other.
    bool otherPrimary = false;
};

// Reads until a byte arrives or the deadline has passed. Each read waits at
// most the port's own time-out for one byte, so a stop is seen between two.
LineWait FirstByteBefore(serial::Port& port, SteadyTime deadline, StopSignal* stop,
                         const SteadyClock& now);

// Reads and drops bytes until none has come for `quiet`, and gives up
// waiting at the deadline (a line that never falls quiet is not waited on
// for ever).
LineWait WaitForQuiet(serial::Port& port, std::chrono::microseconds quiet, SteadyTime deadline,
                      StopSignal* stop, const SteadyClock& now);

// When a master may start its request (the bus timing says whose turn it
// is: the primary's or the secondary's).
struct TurnRules {
    // Our own last transaction ended then: the other master has RT2 to take
    // its slot, and when it lets it pass the line is ours again.
    std::optional<SteadyTime> ownTransactionEnded;
    // Without one: the quiet after which we may start (the role's RT1
    // unless a test shortens it).
    std::optional<std::chrono::microseconds> quiet;
    // The other master's slot after ours (RT2 unless a test shortens it).
    std::optional<std::chrono::microseconds> slot;
};

// Reads the line until it is our turn: the other master's transaction has
// ended (a device's reply to it, or a burst frame with our master bit, is the
// start of our slot), the other master let its slot after our transaction
// pass, or the line has been quiet for our RT1. Never returns while a frame
// is on the line. As primary, a request from another primary ends the wait
// at once (`otherPrimary`). Each whole frame it followed, delimiter to
// checksum, goes to `heard` (the trace shows the other parties' frames).
LineWait WaitForTurn(serial::Port& port, const BusTiming& bus, SteadyTime deadline,
                     StopSignal* stop, const SteadyClock& now,
                     const std::function<void(const std::vector<std::uint8_t>&)>& heard = {},
                     const TurnRules& rules = {});

}  // namespace tsl::hart
