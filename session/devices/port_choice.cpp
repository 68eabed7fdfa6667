/*
 * Works out what the port menu, dialog and start-up check should show, and moves the transport
 * between ports while looking after a cable's configuration. The first part consists of pure
 * functions over a port listing. In the second, CableRecord carries the state from call to call:
 * ChangePort leaves the recorded port and takes the new one, NoteRemoval marks it unplugged,
 * RetakePort takes it again, and RestoreCable leaves it at the end. The steps block in the sleep
 * hook.
 */
#include "session/devices/port_choice.h"

#include <algorithm>

#include "session/pages/texts.h"
#include "session/texts/translation.h"

namespace tsl::session {

using namespace std::chrono_literals;

std::vector<CommsMenuEntry> CommsMenuEntries(const std::vector<PortRecord>& ports, int current) {
    std::vector<CommsMenuEntry> entries;
    if (ports.empty() || ports.size() > 10) {
        return entries;
    }
    for (const auto& p : ports) {
        CommsMenuEntry e;
        e.text = "COM" + std::to_string(p.port) + (p.kind == kCableKind ? " (TSLUSBCable)" : "");
        e.port = p.port;
        e.checked = p.port == current;
        // The current port is never greyed, though the program itself holds it.
        e.enabled = e.checked || p.availability == 1;
        entries.push_back(e);
    }
    return entries;
}

// The initial port is preselected with OK enabled whatever its availability; if it is not listed,
// nothing is selected and OK stays disabled.
SelectPortState OpenSelectPort(const std::vector<PortRecord>& ports, int initialPort) {
    SelectPortState state;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        if (ports[i].port == initialPort) {
            state.selected = static_cast<int>(i);
            state.okEnabled = true;
            return state;
        }
    }
    return state;
}

bool SelectPortOkEnabled(const std::vector<PortRecord>& ports, int selected) {
    if (selected < 0 || selected >= static_cast<int>(ports.size())) {
        return true;
    }
    return ports[static_cast<std::size_t>(selected)].availability == 1;
}

// Port 0 means that none is stored. An empty list is tested first, so it gives NoPorts even then;
// otherwise port 0 leads straight to the selection without a question.
StoredPort CheckStoredPort(const std::vector<PortRecord>& ports, int port) {
    if (ports.empty()) {
        return StoredPort::NoPorts;
    }
    const auto found = std::find_if(ports.begin(), ports.end(),
                                    [port](const PortRecord& p) { return p.port == port; });
    if (port != 0 && found != ports.end()) {
        return found->availability == 1 ? StoredPort::Usable : StoredPort::AskBusy;
    }
    return port == 0 ? StoredPort::SelectAtOnce : StoredPort::AskMissing;
}

std::string StoredPortQuestion(StoredPort step, int port) {
    if (step == StoredPort::AskBusy) {
        return Say(Tr("Session",
                      "The stored serial port (COM%d) is not currently available. Do you want to "
                      "select another serial port?"),
                   port);
    }
    if (step == StoredPort::AskMissing) {
        return Say(Tr("Session",
                      "The stored serial port (COM%d) is not currently present on the system. Do "
                      "you want to select another serial port?"),
                   port);
    }
    // The other steps ask nothing, so their question is empty.
    return {};
}

namespace {

// Waits for the old port to be free again: 10 looks, 250 ms apart.
std::optional<PortRecord> waitUntilFree(CableDirectory& directory, int port,
                                        const PortChangeHooks& hooks) {
    // Waits 2.5 s at most. A port that has disappeared ends the wait at once, with the same empty
    // result as one that never became free.
    for (int attempt = 0; attempt < 10; ++attempt) {
        const auto found = directory.find(port);
        if (!found) {
            return std::nullopt;
        }
        if (found->availability == 1) {
            return found;
        }
        hooks.sleep(250ms);
    }
    return std::nullopt;
}

// Closes the transport, then gives the cable its saved configuration back. The closing must come
// first: while the program itself holds the port, the wait below would not see it free. The record
// is not changed; that is left to the callers.
void leave(CableDirectory& directory, const CableRecord& cable, const PortChangeHooks& hooks,
           bool showProgress) {
    hooks.setTransportPort(0);
    if (cable.removed) {
        return;  // the cable lost its set-up with its power: nothing to restore
    }
    const auto free = waitUntilFree(directory, cable.port, hooks);
    // The kind is the one found now, not the recorded one, so nothing is written to an ordinary
    // port that has taken the same number.
    if (!free || free->kind != kCableKind) {
        return;
    }
    // The factory state needs one call in place of two separate writes.
    if (cable.saved == kFactoryCable) {
        directory.setDefault(cable.port);
        return;
    }
    if (showProgress) {
        hooks.progress(33);
    }
    directory.setNonVolatile(cable.port, cable.saved.nonVolatileTriple);
    if (showProgress) {
        hooks.progress(66);
    }
    directory.setVolatile(cable.port, cable.saved.volatileTriple);
    if (showProgress) {
        hooks.progress(100);
        hooks.indicateCable();
    }
}

// Takes the port: a cable's own configuration is read and kept, then the
// HART set-up goes in; the transport follows.
void take(CableDirectory& directory, CableRecord& cable, int port, const PortChangeHooks& hooks) {
    // The record moves to the new port before the lookup, so it names this port even when the
    // directory does not find it.
    cable.port = port;
    cable.removed = false;
    if (const auto found = directory.find(port)) {
        cable.name = found->name;
        cable.kind = found->kind;
        cable.availability = found->availability;
        if (cable.kind == kCableKind) {
            hooks.progress(33);
            // Must be read before the HART set-up is written, which replaces the volatile triple;
            // read afterwards, the cable's own values would be lost.
            if (const auto saved = directory.configuration(port)) {
                cable.saved = *saved;
                hooks.progress(66);
                directory.setVolatile(port, kHartSetup);
                hooks.progress(100);
                hooks.indicateCable();
                hooks.sleep(100ms);
            } else {
                // Without a readable configuration there would be nothing to restore, so the HART
                // set-up is not written and the port is recorded as no cable. The progress still
                // runs to its end.
                hooks.progress(100);
                cable.kind = 0;
                cable.availability = 0;
            }
        }
    } else {
        cable.kind = 0;
        cable.availability = 0;
    }
    // Reached on every path, also for a port that was not found or a cable that was not set up.
    hooks.setTransportPort(port);
}

}  // namespace

void ChangePort(CableDirectory& directory, CableRecord& cable, int newPort,
                const PortChangeHooks& hooks) {
    // Choosing the recorded port again touches nothing, even after its removal; RetakePort handles
    // that case.
    if (newPort == cable.port) {
        return;
    }
    leave(directory, cable, hooks, true);
    if (newPort == 0) {
        cable.port = 0;
        cable.removed = false;
        return;
    }
    take(directory, cable, newPort, hooks);
}

bool NoteRemoval(CableRecord& cable, int port) {
    // Port 0 stands for no port, so it must not match an empty record. A second report of the same
    // removal returns false.
    if (port == 0 || port != cable.port || cable.removed) {
        return false;
    }
    cable.removed = true;
    return true;
}

bool RetakePort(CableDirectory& directory, CableRecord& cable, int port,
                const PortChangeHooks& hooks) {
    // An arrival counts only after NoteRemoval has marked this port; otherwise a port in use would
    // be set up a second time.
    if (port == 0 || port != cable.port || !cable.removed) {
        return false;
    }
    take(directory, cable, port, hooks);
    return true;
}

void RestoreCable(CableDirectory& directory, CableRecord& cable, const PortChangeHooks& hooks) {
    if (cable.port == 0) {
        hooks.setTransportPort(0);
        return;
    }
    // No progress is shown, and the record keeps its port.
    leave(directory, cable, hooks, false);
}

}  // namespace tsl::session
