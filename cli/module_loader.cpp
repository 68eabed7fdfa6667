#include "cli/module_loader.h"

#include <dlfcn.h>

#include <filesystem>

namespace tsl::cli {

namespace {

std::filesystem::path ownFolder() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

void* LoadModuleFunction(const char* module, const char* function, std::string& cause) {
    const auto folder = ownFolder();
    const auto installed = (folder / QTX_MODULE_RELATIVE_DIR).lexically_normal();
    const auto candidate = installed / module;
    if (!std::filesystem::exists(candidate)) {
        // qtx-cli runs without Qt; the modules that need it come with the desktop program.
        cause = std::string(module) + " is not installed in " + installed.string() + " (the " +
                QTX_MODULE_PACKAGE + " package brings it)";
        return nullptr;
    }
    // Kept loaded until exit (a second load finds it): Qt's libraries do not
    // unload cleanly.
    void* handle = ::dlopen(candidate.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        cause = why != nullptr ? why : candidate.string() + " does not load";
        return nullptr;
    }
    if (void* symbol = ::dlsym(handle, function)) {
        return symbol;
    }
    cause = candidate.string() + " has no " + function;
    return nullptr;
}

}  // namespace tsl::cli
