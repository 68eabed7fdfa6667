// A commissioning-record file the fuzzer chooses, read and turned into the
// lines and pages the programs show: nothing may throw or crash, and every
// entry read writes back as the same entry.
#include <cstdlib>
#include <string_view>

#include "record/record_reader.h"
#include "record/record_store.h"
#include "session/record/record_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tsl;
    const auto read = record::ParseRecordLines(
        std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.jsonl");
    for (const auto& entry : read.entries) {
        (void)session::RecordEntryLines(entry);
        const auto again = record::ParseRecordLines(record::EntryLine(entry), "again.jsonl");
        if (again.entries.size() != 1 || again.entries.front() != entry || !again.notices.empty()) {
            std::abort();  // an entry the writer would change or lose
        }
    }
    (void)record::UnfinishedRuns(read.entries);
    (void)session::RecordReportPages(read, 1, "fuzz");
    return 0;
}
