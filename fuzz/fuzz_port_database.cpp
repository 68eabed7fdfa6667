// A port database file the fuzzer chooses; what is read is written back the
// same way it would be saved.
#include "serial/port_database.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tsl::serial;
    PortDatabase ports("/nonexistent/comports");
    ports.parse(std::string(reinterpret_cast<const char*>(data), size));
    for (const auto& entry : ports.entries()) {
        const auto again = PortDatabase::parseLine(PortDatabase::formatLine(entry));
        if (!again || !(*again == entry)) {
            __builtin_trap();  // an entry that does not survive a save
        }
    }
    (void)ports.firstFreeNumber();
    (void)comNumberFromName(std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
