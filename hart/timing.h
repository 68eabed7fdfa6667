#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

#include "hart/bus_timing.h"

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
    // A command 0 that begins an operation is answered by the identification
    // just made, when that came from the device this link already knows.
    bool reuseKnownIdentity = false;
    // Whose the line's timers are: the program's role on the loop, and
    // whether a gateway paces the line for it.
    MasterRole role = MasterRole::Primary;
    LineKind line = LineKind::Serial;
    // Tests against in-process peers shorten the bus's own waits: how long a
    // scanned address may stay silent, and the quiet before a retry.
    std::optional<milliseconds> silentAddressWait;
    std::optional<milliseconds> quietBeforeRetry;
    // The quiet a master waits for before its first request on a line it
    // has not yet followed (the role's RT1 unless shortened).
    std::optional<milliseconds> quietBeforeFirst;
    // The slot the other master is given after our transaction (RT2).
    std::optional<milliseconds> otherMastersSlot;
    // An operation's own count of retries for this command; the link's otherwise.
    std::optional<std::uint8_t> retries;

    // Short waits for tests against in-process peers that answer at once.
    static Timing fast() {
        Timing timing;
        timing.readTimeoutPerByte = milliseconds{2};
        timing.preamblePoll = milliseconds{1};
        timing.headerByteDelay = milliseconds{0};
        timing.identifySettle = milliseconds{1};
        timing.settleAfterRead = milliseconds{1};
        timing.settleAfterWrite = milliseconds{2};
        timing.silentAddressWait = milliseconds{60};
        timing.quietBeforeRetry = milliseconds{3};
        timing.quietBeforeFirst = milliseconds{3};
        timing.otherMastersSlot = milliseconds{1};
        return timing;
    }
};

// RT2, the link grant time: eight characters of 11 bits at 1200 bit/s
// (73.3 ms), within which a second master on the loop takes its turn.
inline constexpr milliseconds kSecondMasterGap{74};

// The fast profile on top of a timing. A read's settle only has to leave a
// second master its gap, and a device whose unique address was read in this
// session is not asked for its identity twice at the start of an operation:
// the short frame's reply still says which device answered. Writes keep
// their settle, and no wait grows.
inline Timing FastProfile(Timing timing) {
    timing.settleAfterRead = std::min(timing.settleAfterRead, kSecondMasterGap);
    timing.reuseKnownIdentity = true;
    return timing;
}

}  // namespace tsl::hart
