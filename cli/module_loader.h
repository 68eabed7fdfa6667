#pragma once

#include <string>

namespace tsl::cli {

// Finds a module of qtx where the package installs it (relative to the
// program, the same in the build tree), loads it once and returns the named function; null
// with the cause when it cannot. Modules keep Qt's libraries out of the
// commands that do not use them.
void* LoadModuleFunction(const char* module, const char* function, std::string& cause);

}  // namespace tsl::cli
