// A custom-table CSV file the fuzzer chooses.
#include "session/custom_table_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tsl::session;
    TableDialogData table;
    std::vector<Message> messages;
    (void)ParseTableCsv(std::string(reinterpret_cast<const char*>(data), size), table, messages);
    if (table.count < 0 || table.count > kMaxCurvePoints) {
        __builtin_trap();  // the count indexes the table's arrays
    }
    (void)ValidateTable(table);
    return 0;
}
