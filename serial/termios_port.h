#pragma once

#include <memory>
#include <string>

#include "serial/port.h"

namespace tsl::serial {

struct OpenResult {
    std::unique_ptr<Port> port;
    Error error;
    bool ok() const { return port != nullptr; }
};

// Linux speeds for the rates a HART transport may ask for; 0 when Linux has none.
unsigned int termiosSpeedFor(std::uint32_t baudRate);

// Opens a tty device exclusively. Exclusivity takes an flock on the device
// (which holds for root too) and TIOCEXCL (which keeps out programs that do not
// take locks).
OpenResult openTermiosPort(const std::string& devicePath);

// Takes over an already open tty descriptor (e.g. a pseudo-terminal master),
// puts it in raw mode and closes it with the port. No lock is taken.
OpenResult adoptTermiosPort(int fd, const std::string& name);

}  // namespace tsl::serial
