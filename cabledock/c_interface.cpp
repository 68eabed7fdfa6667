// The C interface: the same functions as the C++ entry points, with C
// records, caller-owned arrays and function pointers.

#include <vector>

#include "cabledock/cabledock.h"
#include "text_copy.h"

namespace {

using namespace tsl_cabledock;

// The icon reaches C callers as a plain cast in cabledock_set_message_notifier, so reordering the
// enum or renumbering a macro has to stop the build here.
static_assert(static_cast<int>(MessageIcon::None) == CABLEDOCK_ICON_NONE &&
              static_cast<int>(MessageIcon::Stop) == CABLEDOCK_ICON_STOP &&
              static_cast<int>(MessageIcon::Information) == CABLEDOCK_ICON_INFORMATION);

cabledock_details_t toC(const details_t& d) {
    cabledock_details_t out{};
    out.port = d.port;
    // display_name is an array member, so sizeof gives all 256 bytes; with a pointer member it
    // would give only the pointer's size.
    CopyText(d.displayName, out.display_name, sizeof out.display_name);
    out.kind = d.kind;
    out.availability = d.availability;
    return out;
}

cabledock_configuration_t toC(const configuration_t& c) {
    // Values are matched by position. All three fields are 32-bit integers, so a changed field
    // order would still compile and silently swap settings.
    return {c.interfaceMode, c.baudRate, c.parity};
}

configuration_t fromC(const cabledock_configuration_t& c) {
    return {c.interface_mode, c.baud_rate, c.parity};
}

NotificationWindow windowOf(cabledock_window_fn window, void* userData) {
    // An empty NotificationWindow is what post tests for before calling. A lambda around a null
    // function would pass that test and crash.
    if (window == nullptr) {
        return {};
    }
    // Only the raw pointer is captured, so the object behind userData must outlive the
    // registration.
    return [window, userData](unsigned int message, std::uintptr_t wParam, std::intptr_t lParam) {
        window(userData, message, wParam, lParam);
    };
}

}  // namespace

extern "C" {

size_t cabledock_get_all_details(cabledock_details_t* list, size_t capacity,
                                 bool test_availability) {
    std::vector<details_t> all;
    GetAllDetails(all, test_availability);
    // Copying stops at the smaller of the list and the capacity, while the full count is returned:
    // with 5 ports and capacity 3, three records are written and 5 comes back.
    for (std::size_t i = 0; list != nullptr && i < all.size() && i < capacity; ++i) {
        list[i] = toC(all[i]);
    }
    return all.size();
}

bool cabledock_get_details(uint8_t port, cabledock_details_t* details, bool test_availability) {
    details_t found;
    // The null test comes first, so a call without a record returns before GetDetails starts a new
    // enumeration.
    if (details == nullptr || !GetDetails(port, found, test_availability)) {
        return false;
    }
    *details = toC(found);
    return true;
}

bool cabledock_change_port(int32_t old_port, int32_t new_port) {
    return ChangePort(old_port, new_port);
}

void cabledock_identify_cable(uint8_t port) {
    IdentifyCable(port);
}

bool cabledock_get_configuration(uint8_t port, cabledock_full_configuration_t* configuration) {
    full_configuration_t full;
    // On failure the caller's record keeps its earlier contents, because both halves are written
    // only after GetConfiguration succeeds.
    if (configuration == nullptr || !GetConfiguration(port, full)) {
        return false;
    }
    configuration->volatile_configuration = toC(full.volatileConfiguration);
    configuration->non_volatile_configuration = toC(full.nonVolatileConfiguration);
    return true;
}

bool cabledock_set_volatile_configuration(uint8_t port, cabledock_configuration_t configuration) {
    return SetVolatileConfiguration(port, fromC(configuration));
}

bool cabledock_set_non_volatile_configuration(uint8_t port,
                                              cabledock_configuration_t configuration) {
    return SetNonVolatileConfiguration(port, fromC(configuration));
}

bool cabledock_default_configuration(uint8_t port) {
    return DefaultConfiguration(port);
}

void cabledock_register_for_admin_status(cabledock_window_fn window, void* user_data,
                                         unsigned int message) {
    RegisterForAdminStatus(windowOf(window, user_data), message);
}

void cabledock_unregister_for_admin_status(void) {
    UnregisterForAdminStatus();
}

void cabledock_register_for_connection_updates(cabledock_window_fn window, void* user_data,
                                               unsigned int message) {
    RegisterForConnectionUpdates(windowOf(window, user_data), message);
}

void cabledock_unregister_for_connection_updates(void) {
    UnregisterForConnectionUpdates();
}

void cabledock_set_message_notifier(cabledock_message_fn notifier, void* user_data) {
    if (notifier == nullptr) {
        // An empty notifier sends later messages back to standard error.
        SetMessageNotifier({});
        return;
    }
    SetMessageNotifier([notifier, user_data](const std::string& text, MessageIcon icon) {
        // The text pointer belongs to the string of this call; a notifier that needs it later must
        // copy it.
        notifier(user_data, text.c_str(), static_cast<int32_t>(icon));
    });
}

}  // extern "C"
