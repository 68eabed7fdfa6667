/*
 * Listens for udev's tty events on a background thread and turns each arrival or removal of a
 * non-virtual device into a ConnectionEvent for the handler. Start acquires the udev context, the
 * event socket and an eventfd, then hands all three to the monitor object. The thread sleeps in
 * poll on the socket and the eventfd; the destructor writes to the eventfd to end it and releases
 * the resources after the join.
 */
#include "connection_monitor.h"

#include <libudev.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "device_scan.h"

namespace tsl_cabledock {

namespace {

class UdevConnectionMonitor final : public ConnectionMonitor {
  public:
    UdevConnectionMonitor(udev* context, udev_monitor* monitor, int wake, Handler handler)
        : m_context(context), m_monitor(monitor), m_wake(wake), m_handler(std::move(handler)) {
        // Started in the constructor body, when every member that run reads has been initialised.
        m_thread = std::thread([this] { run(); });
    }

    ~UdevConnectionMonitor() override {
        // An eventfd accepts only writes of at least eight bytes, hence the 64-bit value.
        const std::uint64_t one = 1;
        (void)!::write(m_wake, &one, sizeof one);
        // The thread still uses both descriptors until it ends, so nothing may be released before
        // this join.
        m_thread.join();
        ::close(m_wake);
        udev_monitor_unref(m_monitor);
        udev_unref(m_context);
    }

  private:
    void run() {
        pollfd fds[2] = {{udev_monitor_get_fd(m_monitor), POLLIN, 0}, {m_wake, POLLIN, 0}};
        for (;;) {
            if (::poll(fds, 2, -1) < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return;
            }
            // The wake-up is checked before the device socket, so a stop request wins over events
            // still queued.
            if ((fds[1].revents & POLLIN) != 0) {
                return;
            }
            // These conditions would persist and make poll return at once each time, so the loop
            // ends instead of spinning.
            if ((fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
                return;
            }
            if ((fds[0].revents & POLLIN) != 0) {
                take();
            }
        }
    }

    void take() {
        udev_device* device = udev_monitor_receive_device(m_monitor);
        if (device == nullptr) {
            return;
        }
        const char* action = udev_device_get_action(device);
        const char* devnode = udev_device_get_devnode(device);
        const char* devpath = udev_device_get_devpath(device);
        // Other actions, such as "change", set neither flag and are dropped.
        const bool added = action != nullptr && std::strcmp(action, "add") == 0;
        const bool removed = action != nullptr && std::strcmp(action, "remove") == 0;
        // Virtual consoles and other devices without hardware are no ports.
        const bool virtualDevice =
            devpath != nullptr && std::strstr(devpath, "/virtual/") != nullptr;
        if ((added || removed) && devnode != nullptr && !virtualDevice) {
            ConnectionEvent event;
            event.added = added;
            event.devnode = devnode;
            event.identity = StableIdentity(device, event.devnode);
            m_handler(event);
        }
        udev_device_unref(device);
    }

    udev* m_context;
    udev_monitor* m_monitor;
    int m_wake;
    Handler m_handler;
    std::thread m_thread;
};

}  // namespace

std::unique_ptr<ConnectionMonitor> ConnectionMonitor::Start(Handler handler) {
    udev* context = udev_new();
    if (context == nullptr) {
        return nullptr;
    }
    // The "udev" source delivers events after the rules have run, so the by-id links that
    // StableIdentity looks for are already known.
    udev_monitor* monitor = udev_monitor_new_from_netlink(context, "udev");
    if (monitor == nullptr) {
        udev_unref(context);
        return nullptr;
    }
    const int wake = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    // The filter is installed before receiving starts, so events of other subsystems are not
    // queued in between.
    if (udev_monitor_filter_add_match_subsystem_devtype(monitor, "tty", nullptr) < 0 ||
        udev_monitor_enable_receiving(monitor) < 0 || wake < 0) {
        if (wake >= 0) {
            ::close(wake);
        }
        udev_monitor_unref(monitor);
        udev_unref(context);
        return nullptr;
    }
    // From here the object owns context, monitor and wake, and its destructor releases them.
    return std::make_unique<UdevConnectionMonitor>(context, monitor, wake, std::move(handler));
}

}  // namespace tsl_cabledock
