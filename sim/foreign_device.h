#pragma once

#include <cstdint>

#include "sim/transmitter_state.h"

namespace tsl::sim {

// A HART 7 flow transmitter of another maker, for multidrop lines: it answers
// the universal commands only.
TransmitterState ForeignDeviceState(std::uint8_t pollAddress);

}  // namespace tsl::sim
