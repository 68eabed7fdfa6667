/*
 * Creates a pseudo-terminal pair in raw mode, keeps its slave side open and hands the master side
 * over as a serial port.
 */
#include "sim/pseudo_terminal.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tsl::sim {

std::unique_ptr<PseudoTerminal> PseudoTerminal::create(std::string& error) {
    std::unique_ptr<PseudoTerminal> pty(new PseudoTerminal);
    pty->m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty->m_master < 0 || ::grantpt(pty->m_master) != 0 || ::unlockpt(pty->m_master) != 0) {
        error = std::string("cannot create a pseudo-terminal: ") + std::strerror(errno);
        // The destructor of pty closes whatever was opened so far.
        return nullptr;
    }
    char name[128] = {};
    if (::ptsname_r(pty->m_master, name, sizeof name) != 0) {
        error = std::string("cannot name the pseudo-terminal: ") + std::strerror(errno);
        return nullptr;
    }
    pty->m_slavePath = name;
    pty->m_slaveHold = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty->m_slaveHold >= 0) {
        termios tio{};
        if (::tcgetattr(pty->m_slaveHold, &tio) == 0) {
            // Raw mode stops the terminal layer from echoing bytes or translating them, which
            // would spoil binary frames.
            cfmakeraw(&tio);
            (void)::tcsetattr(pty->m_slaveHold, TCSANOW, &tio);
        }
    }
    return pty;
}

PseudoTerminal::~PseudoTerminal() {
    if (m_slaveHold >= 0) {
        ::close(m_slaveHold);
    }
    if (m_master >= 0) {
        ::close(m_master);
    }
}

std::unique_ptr<serial::Port> PseudoTerminal::takeMasterPort() {
    if (m_master < 0) {
        return nullptr;
    }
    auto opened = serial::adoptTermiosPort(m_master, "pty master");
    // The descriptor now belongs to the port: -1 keeps the destructor from closing it and makes a
    // second call return null.
    m_master = -1;
    return std::move(opened.port);
}

}  // namespace tsl::sim
