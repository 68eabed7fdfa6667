#include "cli/stored_settings.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace tsl::cli {

std::filesystem::path SettingsPath() {
    std::filesystem::path base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) {
        base = config;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::filesystem::path(home) / ".config";
    }
    return base / "Tessaline" / "QTX Configuration.conf";
}

int StoredCommPort(const std::filesystem::path& settings) {
    std::ifstream in(settings);
    std::string line;
    bool inSection = false;
    while (std::getline(in, line)) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) {
            line.pop_back();
        }
        if (!line.empty() && line.front() == '[') {
            inSection = line == "[Communications]";
            continue;
        }
        if (!inSection) {
            continue;
        }
        // The desktop program's settings class writes the blank as %20.
        for (const char* key : {"Comm%20Port=", "Comm Port="}) {
            const std::string prefix = key;
            if (line.rfind(prefix, 0) == 0) {
                const int port = std::atoi(line.c_str() + prefix.size());
                return port >= 0 && port <= 255 ? port : 0;
            }
        }
    }
    return 0;
}

}  // namespace tsl::cli
