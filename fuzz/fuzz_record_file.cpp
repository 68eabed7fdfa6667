// A commissioning-record file the fuzzer chooses, read and turned into the
// lines and pages the programs show: nothing may throw or crash.
#include <string_view>

#include "record/record_reader.h"
#include "session/record_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tsl;
    const auto read = record::ParseRecordLines(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.jsonl");
    for (const auto& entry : read.entries) {
        (void)session::RecordEntryLines(entry);
    }
    (void)session::RecordReportPages(read, 1);
    return 0;
}
