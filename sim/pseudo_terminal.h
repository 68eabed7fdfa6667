#pragma once

#include <memory>
#include <string>

#include "serial/termios_port.h"

namespace tsl::sim {

// A pseudo-terminal for a simulated device: the device serves the master side,
// a program opens the slave path like any serial port.
class PseudoTerminal {
  public:
    static std::unique_ptr<PseudoTerminal> create(std::string& error);
    ~PseudoTerminal();

    const std::string& slavePath() const { return m_slavePath; }
    // The master side as a port; can be taken once.
    std::unique_ptr<serial::Port> takeMasterPort();

  private:
    PseudoTerminal() = default;

    int m_master = -1;
    int m_slaveHold = -1;  // keeps the slave open so the master never sees a hang-up
    std::string m_slavePath;
};

}  // namespace tsl::sim
