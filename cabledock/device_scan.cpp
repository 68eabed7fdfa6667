/*
 * Lists the serial ports with hardware behind them by walking udev's tty subsystem and describing
 * each device in Windows-style IDs. A USB ancestor decides the form: its attributes supply the IDs
 * and name, while other ports are described by parent subsystem and driver. StableIdentity is
 * shared with the connection monitor, so a device gets its name by the same rule in a scan and in
 * an event.
 */
#include "device_scan.h"

#include <libudev.h>

#include <cstring>
#include <memory>

namespace tsl_cabledock {

namespace {

// One deleter serves all three udev handle types; overload resolution picks the matching unref.
struct UdevDeleter {
    void operator()(udev* u) const { udev_unref(u); }
    void operator()(udev_enumerate* e) const { udev_enumerate_unref(e); }
    void operator()(udev_device* d) const { udev_device_unref(d); }
};

std::string text(const char* value) {
    // udev returns null for a missing value, and building a std::string from null is undefined.
    return value ? value : "";
}

std::string sysattr(udev_device* device, const char* name) {
    return text(udev_device_get_sysattr_value(device, name));
}

std::string trimmed(std::string value) {
    // Sysfs values may end in a newline; only trailing newlines and spaces are removed.
    while (!value.empty() && (value.back() == '\n' || value.back() == ' ')) {
        value.pop_back();
    }
    return value;
}

std::string driverOf(udev_device* device) {
    // The tty node itself often has no driver, so the nearest ancestor with one is used. Parents
    // are borrowed from the child device and must not be released here.
    for (udev_device* d = device; d != nullptr; d = udev_device_get_parent(d)) {
        if (const char* driver = udev_device_get_driver(d)) {
            return driver;
        }
    }
    return {};
}

}  // namespace

std::string StableIdentity(udev_device* device, const std::string& devnode) {
    for (auto* entry = udev_device_get_devlinks_list_entry(device); entry != nullptr;
         entry = udev_list_entry_get_next(entry)) {
        const std::string link = text(udev_list_entry_get_name(entry));
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        if (link.rfind("/dev/serial/by-id/", 0) == 0) {
            return link;
        }
    }
    return devnode;
}

ScanResult scanSerialDevices() {
    ScanResult result;
    std::unique_ptr<udev, UdevDeleter> context(udev_new());
    if (!context) {
        return result;
    }
    // Declared after context, so it is released before the context it was made from.
    std::unique_ptr<udev_enumerate, UdevDeleter> enumerate(udev_enumerate_new(context.get()));
    if (!enumerate || udev_enumerate_add_match_subsystem(enumerate.get(), "tty") < 0 ||
        udev_enumerate_scan_devices(enumerate.get()) < 0) {
        return result;
    }
    // From here the scan counts as successful even with no devices, which lets callers tell "no
    // ports" from "could not read".
    result.ok = true;
    for (auto* entry = udev_enumerate_get_list_entry(enumerate.get()); entry != nullptr;
         entry = udev_list_entry_get_next(entry)) {
        std::unique_ptr<udev_device, UdevDeleter> device(
            udev_device_new_from_syspath(context.get(), udev_list_entry_get_name(entry)));
        // A device may be unplugged between the scan and this lookup; it is skipped and the rest
        // are still listed.
        if (!device) {
            continue;
        }
        const std::string devnode = text(udev_device_get_devnode(device.get()));
        udev_device* parent = udev_device_get_parent(device.get());
        // Virtual consoles, ptmx and pseudo-terminals have no device behind them.
        if (devnode.empty() || parent == nullptr) {
            continue;
        }
        FoundDevice found;
        found.devnode = devnode;
        found.identity = StableIdentity(device.get(), devnode);
        const std::string driver = driverOf(device.get());

        // The USB device is borrowed from device, so it is valid only while device lives and gets
        // no deleter.
        udev_device* usb =
            udev_device_get_parent_with_subsystem_devtype(device.get(), "usb", "usb_device");
        if (usb != nullptr) {
            const std::string vendor = sysattr(usb, "idVendor");
            const std::string product = sysattr(usb, "idProduct");
            const std::string revision = sysattr(usb, "bcdDevice");
            // Vendor 1a2b, product 3c4d and revision 0100 give "USB\VID_1a2b&PID_3c4d&REV_0100";
            // the hex digits keep the case sysfs uses.
            found.hardwareId = "USB\\VID_" + vendor + "&PID_" + product;
            if (!revision.empty()) {
                found.hardwareId += "&REV_" + revision;
            }
            const std::string serial = sysattr(usb, "serial");
            // Without a serial number the USB system name, such as "1-2", takes its place. That
            // names the socket, so the ID changes when the device is plugged in elsewhere.
            found.instanceId = "USB\\VID_" + vendor + "&PID_" + product + "\\" +
                               (serial.empty() ? text(udev_device_get_sysname(usb)) : serial);
            std::string name = trimmed(sysattr(usb, "product"));
            // A product string made only of blanks also ends up here, since it was trimmed first.
            if (name.empty()) {
                name = driver.empty() ? "USB serial port" : driver;
            }
            found.description = name + " on " + devnode;
        } else {
            // A built-in UART is listed only when the kernel found hardware for it.
            const std::string type = trimmed(sysattr(device.get(), "type"));
            // The kernel reports type 0 for a UART slot where it detected no chip. A port without
            // this attribute is kept.
            if (!type.empty() && type == "0") {
                continue;
            }
            const std::string parentSubsystem = text(udev_device_get_subsystem(parent));
            // A platform device driven by serial8250 becomes "platform\serial8250"; each missing
            // half has its own fallback.
            found.hardwareId = (parentSubsystem.empty() ? std::string("SERIAL") : parentSubsystem) +
                               "\\" + (driver.empty() ? std::string("serial") : driver);
            found.instanceId = text(udev_device_get_sysname(device.get()));
            found.description = "Communications Port on " + devnode;
        }
        result.devices.push_back(std::move(found));
    }
    return result;
}

}  // namespace tsl_cabledock
