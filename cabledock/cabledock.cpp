#include "cabledock/cabledock.h"

#include <iostream>
#include <mutex>

#include "port_list.h"
#include "usb_control.h"

namespace tsl_cabledock {

namespace {

// Module-wide state, as the library has always kept it: the port list of the
// last enumeration, the notification target and the one cable link.
struct Module {
    std::vector<PORTINFO> ports;
    NotificationWindow window;
    unsigned int adminStatusMessage = 0;
    unsigned int connectionUpdateMessage = 0;
    MessageNotifier notifier;
    PortSources sources;
    std::unique_ptr<TSLUSBControl> cable = std::make_unique<TSLUSBControl>();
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

void postAdminStatus(bool writable) {
    auto& m = module();
    if (m.window && m.adminStatusMessage > kFirstUserMessage) {
        m.window(m.adminStatusMessage, 0, writable ? 1 : 0);
    }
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
    for (const auto& d : rebuild(testAvailability)) {
        if (d.port == port) {
            details = d;
            return true;
        }
    }
    return false;
}

bool ChangePort(int oldPort, int newPort) {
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
    return module().cable->Apply(port, configuration_t{1, -1, 110}, true);
}

void RegisterForAdminStatus(NotificationWindow window, unsigned int message) {
    module().window = std::move(window);
    module().adminStatusMessage = message;
}

void UnregisterForAdminStatus() {
    module().adminStatusMessage = 0;
}

void RegisterForConnectionUpdates(NotificationWindow window, unsigned int message) {
    module().window = std::move(window);
    module().connectionUpdateMessage = message;
}

void UnregisterForConnectionUpdates() {
    module().connectionUpdateMessage = 0;
}

void SetMessageNotifier(MessageNotifier notifier) {
    module().notifier = std::move(notifier);
}

}  // namespace tsl_cabledock
