#pragma once

#include <filesystem>

namespace tsl::cli {

// The settings file the desktop program keeps ("Tessaline" / "QTX
// Configuration", INI format): $XDG_CONFIG_HOME or ~/.config.
std::filesystem::path SettingsPath();

// "Communications" / "Comm Port", 0 when unset or unreadable. Read with
// QSettings, as the desktop program writes it, from a module loaded only
// when a command needs the stored port.
inline constexpr const char* kSettingsModule = "qtx-settings.so";
int StoredCommPort(const std::filesystem::path& settings = SettingsPath());

}  // namespace tsl::cli
