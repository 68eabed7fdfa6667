/*
 * Keeps the library's state in one lazily built object and routes the public functions to the
 * enumeration, the cable link and the connection monitor. Each listing rebuilds the stored port
 * list, and ChangePort then works on that list. Admin-status and connection messages both pass
 * through post, which reads the shared window under a lock and calls it after releasing the lock.
 * Connection messages come from the monitor's thread, which runs from a registration until the
 * matching unregistration.
 */
#include "cabledock/cabledock.h"

#include <iostream>
#include <mutex>

#include "connection_monitor.h"
#include "port_list.h"
#include "usb_control.h"

namespace tsl_cabledock {

namespace {

// Module-wide state, as the library has always kept it: the port list of the
// last enumeration, the notification target and the one cable link.
struct Module {
    std::vector<PORTINFO> ports;
    // The monitor's thread posts too, so the target is read under this lock.
    std::mutex targetMutex;
    NotificationWindow window;
    unsigned int adminStatusMessage = 0;
    unsigned int connectionUpdateMessage = 0;
    MessageNotifier notifier;
    PortSources sources;
    std::unique_ptr<TSLUSBControl> cable = std::make_unique<TSLUSBControl>();
    // Declared last so that it is destroyed first: its thread is joined while the mutex, window
    // and sources it uses still exist.
    std::unique_ptr<ConnectionMonitor> monitor;
};

Module& module() {
    static Module instance;
    return instance;
}

void notify(const std::string& text, MessageIcon icon) {
    if (module().notifier) {
        module().notifier(text, icon);
    } else {
        std::cerr << "Cabledock: " << text << std::endl;
    }
}

// The member pointer selects which of the two message numbers to send, so both kinds of
// notification share the same locking and checks.
void post(unsigned int Module::*message, std::uintptr_t wParam, std::intptr_t lParam) {
    auto& m = module();
    NotificationWindow window;
    unsigned int number = 0;
    {
        // Window and number are copied together under the lock, so they belong to the same
        // registration. The call happens outside it, so a window that registers again does not
        // deadlock on targetMutex.
        std::lock_guard lock(m.targetMutex);
        window = m.window;
        number = m.*message;
    }
    // Zero marks an unregistered message and fails this test, as does 0x400 itself; 0x401 is the
    // first number that is posted.
    if (window && number > kFirstUserMessage) {
        window(number, wParam, lParam);
    }
}

void postAdminStatus(bool writable) {
    post(&Module::adminStatusMessage, 0, writable ? 1 : 0);
}

// The COM number the database keeps for the device; 0 when it has none yet.
int numberOf(const ConnectionEvent& event) {
    tsl::serial::PortDatabase ports(module().sources.database);
    // A true result from load means failure, and the event is then reported with number 0.
    if (ports.load()) {
        return 0;
    }
    // The by-id path is tried first because it stays with the device when its node name changes;
    // the node is the fallback.
    for (const auto& name : {event.identity, event.devnode}) {
        if (const auto entry = ports.findByTarget(name)) {
            return entry->number;
        }
    }
    return 0;
}

void postConnectionUpdate(const ConnectionEvent& event) {
    post(&Module::connectionUpdateMessage, event.added ? kPortArrived : kPortRemoved,
         numberOf(event));
}

std::vector<details_t> rebuild(bool testAvailability) {
    auto& m = module();
    m.ports = Enumerate(testAvailability, m.sources, postAdminStatus, notify);
    std::vector<details_t> list;
    for (const auto& p : m.ports) {
        list.push_back({static_cast<std::uint8_t>(p.portNumber & 0xFF), p.displayName, p.kind,
                        p.availability});
    }
    return list;
}

}  // namespace

void GetAllDetails(std::vector<details_t>& list, bool testAvailability) {
    list = rebuild(testAvailability);
}

bool GetDetails(std::uint8_t port, details_t& details, bool testAvailability) {
    // A single lookup still enumerates everything and replaces the stored list.
    for (const auto& d : rebuild(testAvailability)) {
        if (d.port == port) {
            details = d;
            return true;
        }
    }
    return false;
}

bool ChangePort(int oldPort, int newPort) {
    // The list is passed as the last enumeration left it, so it is empty until GetAllDetails or
    // GetDetails has run.
    return MovePort(module().ports, oldPort, newPort, module().sources, notify);
}

void IdentifyCable(std::uint8_t port) {
    module().cable->IdentifyCable(port, notify);
}

bool GetConfiguration(std::uint8_t port, full_configuration_t& configuration) {
    return module().cable->GetConfiguration(port, configuration);
}

bool SetVolatileConfiguration(std::uint8_t port, configuration_t configuration) {
    return module().cable->Apply(port, configuration, false);
}

bool SetNonVolatileConfiguration(std::uint8_t port, configuration_t configuration) {
    return module().cable->Apply(port, configuration, true);
}

bool DefaultConfiguration(std::uint8_t port) {
    // Mode 1 selects "a", -1 the cable's default baud rate and 110 no parity; true stores them in
    // the cable.
    return module().cable->Apply(port, configuration_t{1, -1, 110}, true);
}

void RegisterForAdminStatus(NotificationWindow window, unsigned int message) {
    std::lock_guard lock(module().targetMutex);
    module().window = std::move(window);
    module().adminStatusMessage = message;
}

void UnregisterForAdminStatus() {
    std::lock_guard lock(module().targetMutex);
    // The window stays in place because connection updates may still be using it.
    module().adminStatusMessage = 0;
}

void RegisterForConnectionUpdates(NotificationWindow window, unsigned int message) {
    auto& m = module();
    {
        std::lock_guard lock(m.targetMutex);
        m.window = std::move(window);
        m.connectionUpdateMessage = message;
    }
    // A second registration keeps the running monitor, since post picks up the new window by
    // itself. If Start failed, monitor is still empty and the next registration tries again.
    if (message > kFirstUserMessage && !m.monitor) {
        m.monitor = ConnectionMonitor::Start(postConnectionUpdate);
    }
}

void UnregisterForConnectionUpdates() {
    auto& m = module();
    {
        std::lock_guard lock(m.targetMutex);
        m.connectionUpdateMessage = 0;
    }
    // Reset joins the monitor's thread, which may be waiting for targetMutex in post, so the lock
    // must be released first. For the same reason this must not be called from the window on that
    // thread.
    m.monitor.reset();
}

void SetMessageNotifier(MessageNotifier notifier) {
    module().notifier = std::move(notifier);
}

}  // namespace tsl_cabledock
