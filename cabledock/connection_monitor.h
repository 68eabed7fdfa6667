#pragma once

#include <functional>
#include <memory>
#include <string>

namespace tsl_cabledock {

// A serial device that came or went.
struct ConnectionEvent {
    bool added = false;
    std::string devnode;   // /dev/ttyUSB0
    std::string identity;  // its /dev/serial/by-id path where it has one, as the scan names it
};

// Watches the kernel's device events for serial ports on a thread of its own
// and hands each arrival and removal to the handler there; the handler must
// not block. Stopping (or destroying) waits for that thread.
class ConnectionMonitor {
  public:
    using Handler = std::function<void(const ConnectionEvent&)>;

    // Nothing when the device manager's events cannot be received.
    static std::unique_ptr<ConnectionMonitor> Start(Handler handler);
    virtual ~ConnectionMonitor() = default;

  protected:
    ConnectionMonitor() = default;
};

}  // namespace tsl_cabledock
