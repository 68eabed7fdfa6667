#pragma once

#include "session/operations/operation_runner.h"

namespace tsl::session {

// What the window offers, from who holds the line. One answer for every
// control that starts, stops or moves work on the line.
struct LineEnabling {
    bool start = false;   // upload, download, monitor, find devices, stop burst
    bool stop = false;    // Stop: the activity, the listen or the operation under way
    bool listen = false;  // Monitoring › Listen: to begin one, or to end the one under way
    bool comms = false;   // the Comms menu's choices (port, network device, address, role)
    bool operator==(const LineEnabling&) const = default;
};

// `activity` is the chain table's (kIdle when none); `closing`: a close waits
// for the work under way.
LineEnabling EnablingFor(const LineState& line, int activity, bool closing);

}  // namespace tsl::session
