#pragma once

#include <string>
#include <vector>

struct udev_device;

namespace tsl_cabledock {

// A serial device the system knows of, described the way the Windows device
// database would: a hardware ID ("USB\VID_xxxx&PID_xxxx&REV_xxxx" for USB),
// an instance ID and a description.
struct FoundDevice {
    std::string devnode;      // /dev/ttyUSB0
    std::string identity;     // /dev/serial/by-id/... where it exists, else devnode
    std::string description;  // "USB HART Modem on /dev/ttyUSB0"
    std::string hardwareId;
    std::string instanceId;
};

struct ScanResult {
    bool ok = false;  // false when the device database could not be read
    std::vector<FoundDevice> devices;
};

// Real serial ports through libudev's tty subsystem: USB serial and ACM
// devices, and built-in UARTs that have hardware behind them. Virtual
// consoles and pseudo-terminals are left out.
ScanResult scanSerialDevices();

// The /dev/serial/by-id link of a device where udev made one, else its node:
// the name the port database keeps a device's COM number under.
std::string StableIdentity(udev_device* device, const std::string& devnode);

}  // namespace tsl_cabledock
