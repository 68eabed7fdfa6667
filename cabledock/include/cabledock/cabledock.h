#ifndef CABLEDOCK_CABLEDOCK_H
#define CABLEDOCK_CABLEDOCK_H

/* Cabledock: finds the USB HART cable among the serial ports, reads and
 * changes the cable's own serial settings, and moves ports to other COM
 * numbers. This header is the whole contract between the library and its
 * callers.
 *
 * The plain C interface below needs only C99 and keeps to fixed-width
 * types, caller-owned memory and function pointers, so any language that
 * can call C can use it. C++ callers also get the library's own C++ entry
 * points at the end of the header. */

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

/* The library exports these functions and nothing else. */
#define CABLEDOCK_API __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

/* Room for a port's display name, its terminating zero included. A longer
 * name is cut at a character boundary. */
#define CABLEDOCK_DISPLAY_NAME_SIZE 256

/* One COM port as a caller sees it. */
typedef struct cabledock_details {
    uint8_t port;                                   /* COM number */
    char display_name[CABLEDOCK_DISPLAY_NAME_SIZE]; /* "<description> (COM<n>)", UTF-8 */
    int32_t kind;                                   /* 0 not USB, 1 USB, 2 the cable */
    int32_t availability; /* 0 not tested, 1 free, 2 held by another program */
} cabledock_details_t;

/* One set of the cable's serial settings. */
typedef struct cabledock_configuration {
    int32_t interface_mode; /* 2 "r", 3 "t", anything else "a" */
    int32_t baud_rate;      /* 300 ... 115200, or -1 for the cable's default */
    int32_t parity;         /* 101 'e', 110 'n', 111 'o'; anything else unset */
} cabledock_configuration_t;

typedef struct cabledock_full_configuration {
    cabledock_configuration_t volatile_configuration;     /* in force ("Current") */
    cabledock_configuration_t non_volatile_configuration; /* stored in the cable */
} cabledock_full_configuration_t;

/* Port list. cabledock_get_all_details fills at most capacity records and
 * returns how many ports there are: a larger number asks for a larger array.
 * list may be NULL when capacity is 0. */
CABLEDOCK_API size_t cabledock_get_all_details(cabledock_details_t* list, size_t capacity,
                                               bool test_availability);
CABLEDOCK_API bool cabledock_get_details(uint8_t port, cabledock_details_t* details,
                                         bool test_availability);
CABLEDOCK_API bool cabledock_change_port(int32_t old_port, int32_t new_port);

/* The cable's command interface. */
CABLEDOCK_API void cabledock_identify_cable(uint8_t port);
CABLEDOCK_API bool cabledock_get_configuration(uint8_t port,
                                               cabledock_full_configuration_t* configuration);
CABLEDOCK_API bool cabledock_set_volatile_configuration(uint8_t port,
                                                        cabledock_configuration_t configuration);
CABLEDOCK_API bool cabledock_set_non_volatile_configuration(
    uint8_t port, cabledock_configuration_t configuration);
CABLEDOCK_API bool cabledock_default_configuration(uint8_t port);

/* Notifications. A window is a function and the pointer it is called with;
 * it stands in for posting a window message and must not block. Both
 * registrations share one window. */
typedef void (*cabledock_window_fn)(void* user_data, unsigned int message, uintptr_t w_param,
                                    intptr_t l_param);

#define CABLEDOCK_FIRST_USER_MESSAGE 0x400u

/* The connection-update message: w_param says what happened, l_param is the
 * port's COM number (0 for a port that has none yet; listing the ports gives
 * it one). It is posted from the library's own monitoring thread. */
#define CABLEDOCK_PORT_ARRIVED 0x8000u
#define CABLEDOCK_PORT_REMOVED 0x8004u

CABLEDOCK_API void cabledock_register_for_admin_status(cabledock_window_fn window, void* user_data,
                                                       unsigned int message);
CABLEDOCK_API void cabledock_unregister_for_admin_status(void);
/* Registering with a message above CABLEDOCK_FIRST_USER_MESSAGE starts
 * watching the system's serial devices; unregistering stops it and waits for
 * the watcher, so user_data may be freed afterwards. */
CABLEDOCK_API void cabledock_register_for_connection_updates(cabledock_window_fn window,
                                                             void* user_data, unsigned int message);
CABLEDOCK_API void cabledock_unregister_for_connection_updates(void);

/* Message boxes the library shows itself go through the host's notifier; it
 * returns when the user closed the box. Without one (NULL) they go to
 * standard error. */
#define CABLEDOCK_ICON_NONE 0
#define CABLEDOCK_ICON_STOP 1
#define CABLEDOCK_ICON_INFORMATION 2
typedef void (*cabledock_message_fn)(void* user_data, const char* text, int32_t icon);
CABLEDOCK_API void cabledock_set_message_notifier(cabledock_message_fn notifier, void* user_data);

#ifdef __cplusplus
} /* extern "C" */

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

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

// Notifications, as the C interface's, with any callable as the window.
using NotificationWindow =
    std::function<void(unsigned int message, std::uintptr_t wParam, std::intptr_t lParam)>;

inline constexpr unsigned int kFirstUserMessage = CABLEDOCK_FIRST_USER_MESSAGE;
inline constexpr std::uintptr_t kPortArrived = CABLEDOCK_PORT_ARRIVED;
inline constexpr std::uintptr_t kPortRemoved = CABLEDOCK_PORT_REMOVED;

CABLEDOCK_API void RegisterForAdminStatus(NotificationWindow window, unsigned int message);
CABLEDOCK_API void UnregisterForAdminStatus();
CABLEDOCK_API void RegisterForConnectionUpdates(NotificationWindow window, unsigned int message);
CABLEDOCK_API void UnregisterForConnectionUpdates();

enum class MessageIcon { None, Stop, Information };
using MessageNotifier = std::function<void(const std::string& text, MessageIcon icon)>;
CABLEDOCK_API void SetMessageNotifier(MessageNotifier notifier);

}  // namespace tsl_cabledock

#endif /* __cplusplus */

#endif /* CABLEDOCK_CABLEDOCK_H */
