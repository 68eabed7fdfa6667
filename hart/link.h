#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "hart/command_runner.h"
#include "hart/ihart.h"
#include "hart/outcome.h"

namespace tsl::hart {

enum class FrameDirection { Sent, Received };
// Sees every frame written and every reply read (raw bytes after the first
// preamble); for --trace style logging.
using FrameObserver = std::function<void(FrameDirection, const std::vector<std::uint8_t>&)>;

// A link to the loop as the session speaks to it: the transport interface,
// the worker that owns the line, and what the front ends set on it. Made by
// MakeLink from a description; no front end names a concrete kind.
class Link : public IHart {
  public:
    // Runs the link's commands and port tasks; StartCommand uses it once the
    // link is made active.
    virtual CommandWorker& Worker() = 0;
    // Makes this the active transport with its worker; the destructor undoes it.
    virtual void Activate() = 0;
    virtual void SetFrameObserver(FrameObserver observer) = 0;
    virtual bool IsPortOpen() const = 0;

    // Opens the line and only listens, never sending a byte (the modem's
    // carrier stays off): each whole frame of any party goes to `heard` (and
    // to the frame observer) until `until`, a stop of the worker or
    // `stopped` says so. Run on the thread that owns the line while no
    // command runs. PortUnavailable when the line cannot be opened.
    virtual Outcome Listen(std::chrono::steady_clock::time_point until,
                           const std::function<void(const std::vector<std::uint8_t>&)>& heard,
                           const std::function<bool()>& stopped) = 0;
};

}  // namespace tsl::hart
