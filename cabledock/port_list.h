#pragma once

#include <string>
#include <vector>

#include "cabledock/cabledock.h"
#include "device_scan.h"
#include "serial/port_database.h"

namespace tsl_cabledock {

// One listed port.
struct PORTINFO {
    int portNumber = -1;
    int newPortNumber = -1;
    std::string instanceId;  // USB ports only
    std::string displayName;
    std::string portName;          // "COM<n>"
    std::string writablePortName;  // USB ports whose number the user may change
    std::string listedPortName;    // what ChangePort looks for
    int kind = 0;
    int availability = 0;
};

// Where the library looks for ports; tests substitute both parts.
struct PortSources {
    std::function<ScanResult()> scan = scanSerialDevices;
    std::filesystem::path database = tsl::serial::PortDatabase::defaultPath();
};

// The hardware-ID rule for a port's kind.
int KindFromHardwareId(const std::string& hardwareId);

// Rebuilds the list: every present serial device gets (or keeps) its COM number
// in the database, then the database's pseudo-terminals and simulators follow.
// adminStatus is told, per USB port, whether the database may be written.
std::vector<PORTINFO> Enumerate(bool testAvailability, const PortSources& sources,
                                const std::function<void(bool writable)>& adminStatus,
                                const MessageNotifier& notify);

// Moves the listed port oldPort to newPort in the database.
bool MovePort(std::vector<PORTINFO>& list, int oldPort, int newPort, const PortSources& sources,
              const MessageNotifier& notify);

}  // namespace tsl_cabledock
