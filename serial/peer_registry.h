#pragma once

#include <functional>
#include <string>

#include "serial/termios_port.h"

namespace tsl::serial {

// In-process peers (simulators) that a port-database entry of kind "peer" can
// name. Opening such a port asks the peer for a fresh connection.
using PeerConnector = std::function<OpenResult()>;

// Replaces any peer of the same name. Registration lasts until
// unregisterPeer; PeerRegistration does that on scope exit.
void registerPeer(const std::string& name, PeerConnector connector);
void unregisterPeer(const std::string& name);
OpenResult openPeer(const std::string& name);

class PeerRegistration {
  public:
    PeerRegistration(std::string name, PeerConnector connector);
    ~PeerRegistration();
    PeerRegistration(const PeerRegistration&) = delete;
    PeerRegistration& operator=(const PeerRegistration&) = delete;

  private:
    std::string m_name;
};

}  // namespace tsl::serial
