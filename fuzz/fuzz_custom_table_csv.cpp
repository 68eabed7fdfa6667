// A custom-table CSV file the fuzzer chooses.
#include <cmath>

#include "session/files/custom_table_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tsl::session;
    TableDialogData table;
    std::vector<Message> messages;
    (void)ParseTableCsv(std::string(reinterpret_cast<const char*>(data), size), table, messages);
    if (table.count < 0 || table.count > kMaxCurvePoints) {
        __builtin_trap();  // the count indexes the table's arrays
    }
    // Infinities and NaN are refused: no point of the table holds one.
    for (int i = 0; i < table.count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        if (!std::isfinite(table.x[at]) || !std::isfinite(table.y[at])) {
            __builtin_trap();
        }
    }
    (void)ValidateTable(table);
    return 0;
}
