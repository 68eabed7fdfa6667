/*
 * Declares the Cabledock-backed directory. It has no fields of its own, so each call goes straight
 * to the library; port numbers outside 1 to 255 are stopped before that, giving nothing on reads
 * and no effect on writes.
 */
#pragma once

#include "session/devices/port_choice.h"

namespace tsl::ui {

// The port choice's view of the machine through the Cabledock library.
class CabledockDirectory final : public session::CableDirectory {
  public:
    std::vector<session::PortRecord> list(bool testAvailability) override;
    std::optional<session::PortRecord> find(int port) override;
    std::optional<session::CableConfiguration> configuration(int port) override;
    void setVolatile(int port, const session::CableTriple& triple) override;
    void setNonVolatile(int port, const session::CableTriple& triple) override;
    void setDefault(int port) override;
    void watchConnections(ConnectionHandler onChange) override;
    void stopWatching() override;
};

}  // namespace tsl::ui
