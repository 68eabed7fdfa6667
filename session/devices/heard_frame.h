#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "session/monitor/monitor_log.h"

namespace tsl::session {

// A frame heard on the loop by a listener, and who sent it.
struct HeardFrame {
    enum class Kind { Request, Reply, Burst };
    Kind kind = Kind::Request;
    // The master that sent the request, or the one a device's frame goes to.
    bool primary = true;
    int command = 0;
    std::uint8_t deviceStatus = 0;   // replies and bursts
    std::uint8_t responseCode = 0;   // replies and bursts
    std::vector<std::uint8_t> data;  // after the status bytes for replies and bursts
};

// The frame (delimiter to checksum, preambles may lead) when it is a whole
// one with its checksum right.
std::optional<HeardFrame> DecodeHeardFrame(const std::vector<std::uint8_t>& frame);

// How many frames a listener heard from each party; counted on the thread
// that reads the line, read from any.
struct HeardTally {
    std::atomic<int> primary{0};
    std::atomic<int> secondary{0};
    std::atomic<int> device{0};

    void add(const HeardFrame& frame) {
        ++(frame.kind != HeardFrame::Kind::Request ? device : frame.primary ? primary : secondary);
    }
    int total() const { return primary + secondary + device; }
};

// "primary", "secondary", "device>primary", "device>secondary".
std::string HeardSender(const HeardFrame& frame);

// The live values a device's frame carries (commands 1, 2, 3 and 9): the
// monitor's sample without its time. Nothing for other frames.
std::optional<MonitorSample> HeardValues(const HeardFrame& frame);

}  // namespace tsl::session
