#pragma once

#include <functional>
#include <string>

#include "serial/port_database.h"
#include "serial/termios_port.h"

namespace tsl::serial {

// Opens what a transport names as its device: "\\.\COM<n>" is looked up in the
// port database; any other text is taken as a device path.
using PortOpener = std::function<OpenResult(const std::string& devicePath)>;

OpenResult openNamedPort(const std::string& devicePath, const std::filesystem::path& database);

// Reads the database at each open, so a port moved by another program is
// found where it is now.
PortOpener databasePortOpener(std::filesystem::path database = PortDatabase::defaultPath());

}  // namespace tsl::serial
