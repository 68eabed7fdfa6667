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

// The secondary master's turn: reads the line until the primary's
// transaction has ended (a device's reply to the primary, or a burst frame
// that hands the token to the secondary, is the start of our slot) or until
// the line has been quiet for the secondary's RT1. Never returns while a
// frame is on the line. Each whole frame it followed, delimiter to checksum,
// goes to `heard` (the trace shows the other parties' frames).
LineWait WaitForTurn(serial::Port& port, const BusTiming& bus, SteadyTime deadline,
                     StopSignal* stop, const SteadyClock& now,
                     const std::function<void(const std::vector<std::uint8_t>&)>& heard = {});

}  // namespace tsl::hart
