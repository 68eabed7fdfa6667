#pragma once

// Cabledock: finds the USB HART cable among the serial ports, reads and
// changes the cable's own serial settings, and moves ports to other COM
// numbers. This header is the whole contract between the library and its
// callers; both sides must be built against it.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The library exports these functions and nothing else.
#define CABLEDOCK_API __attribute__((visibility("default")))

namespace tsl_cabledock {

// One COM port as a caller sees it.
struct details_t {
    std::uint8_t port = 0;          // COM number
    std::string displayName;        // "<description> (COM<n>)"
    std::int32_t kind = 0;          // 0 not USB, 1 USB, 2 the cable
    std::int32_t availability = 0;  // 0 not tested, 1 free, 2 held by another program
};

// One set of the cable's serial settings.
struct configuration_t {
    std::int32_t interfaceMode = 0;  // 2 "r", 3 "t", anything else "a"
    std::int32_t baudRate = 0;       // 300 ... 115200, or -1 for the cable's default
    std::int32_t parity = 0;         // 101 'e', 110 'n', 111 'o'; anything else unset
};

struct full_configuration_t {
    configuration_t volatileConfiguration;     // in force ("Current")
    configuration_t nonVolatileConfiguration;  // stored in the cable
};

// Port list.
CABLEDOCK_API void GetAllDetails(std::vector<details_t>& list, bool testAvailability);
CABLEDOCK_API bool GetDetails(std::uint8_t port, details_t& details, bool testAvailability);
CABLEDOCK_API bool ChangePort(int oldPort, int newPort);

// The cable's command interface.
CABLEDOCK_API void IdentifyCable(std::uint8_t port);
CABLEDOCK_API bool GetConfiguration(std::uint8_t port, full_configuration_t& configuration);
CABLEDOCK_API bool SetVolatileConfiguration(std::uint8_t port, configuration_t configuration);
CABLEDOCK_API bool SetNonVolatileConfiguration(std::uint8_t port, configuration_t configuration);
CABLEDOCK_API bool DefaultConfiguration(std::uint8_t port);

// Notifications. A window is a callback that receives (message, wParam,
// lParam); it stands in for posting a window message and must not block.
// Both registrations share one window, as they always have.
using NotificationWindow =
    std::function<void(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam)>;

inline constexpr unsigned int kFirstUserMessage = 0x400;

// The connection-update message: wParam says what happened, lParam is the
// port's COM number (0 for a port that has none yet; listing the ports gives
// it one). It is posted from the library's own monitoring thread.
inline constexpr std::uintptr_t kPortArrived = 0x8000;
inline constexpr std::uintptr_t kPortRemoved = 0x8004;

CABLEDOCK_API void RegisterForAdminStatus(NotificationWindow window, unsigned int message);
CABLEDOCK_API void UnregisterForAdminStatus();
// Registering with a message above kFirstUserMessage starts watching the
// system's serial devices; unregistering stops it and waits for the watcher.
CABLEDOCK_API void RegisterForConnectionUpdates(NotificationWindow window, unsigned int message);
CABLEDOCK_API void UnregisterForConnectionUpdates();

// Message boxes the library shows itself go through the host's notifier; it
// returns when the user closed the box. Without one they go to standard error.
enum class MessageIcon { None, Stop, Information };
using MessageNotifier = std::function<void(const std::string& text, MessageIcon icon)>;
CABLEDOCK_API void SetMessageNotifier(MessageNotifier notifier);

}  // namespace tsl_cabledock
