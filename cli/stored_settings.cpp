/*
 * Finds the settings file and reads the stored communications port from it through a function
 * looked up in a module at run time. With no settings file the module is never loaded.
 */
#include "cli/stored_settings.h"

#include <cstdlib>
#include <iostream>

#include "cli/module_loader.h"

namespace tsl::cli {

std::filesystem::path SettingsPath() {
    // Where QSettings keeps "Tessaline" / "QTX Configuration" on Linux.
    std::filesystem::path base;
    // An empty variable counts as unset.
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        base = config;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".config";
    }
    return base / "Tessaline" / "QTX Configuration.conf";
}

int StoredCommPort(const std::filesystem::path& settings) {
    if (!std::filesystem::exists(settings)) {
        return 0;
    }
    std::string cause;
    using Reader = int (*)(const std::string&);
    // The lookup gives an untyped address, so Reader must match the exported function's signature
    // exactly.
    const auto read = reinterpret_cast<Reader>(
        LoadModuleFunction(kSettingsModule, "qtx_stored_comm_port", cause));
    if (read == nullptr) {
        std::cerr << "qtx: cannot read the stored port from " << settings.string() << ": " << cause
                  << "\n";
        return 0;
    }
    return read(settings.string());
}

}  // namespace tsl::cli
