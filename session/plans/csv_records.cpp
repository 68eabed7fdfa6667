/*
 * Feeds the whole text to libcsv, whose callbacks gather fields into a record and records into a
 * Collected; ReadCsvRecords then hands them over together with the delimiter and any error.
 */
#include "session/plans/csv_records.h"

#include <csv.h>

namespace tsl::session {

namespace {

struct Collected {
    std::vector<std::vector<std::string>> records;
    std::vector<std::string> record;
};

void TakeField(void* data, std::size_t length, void* state) {
    static_cast<Collected*>(state)->record.emplace_back(static_cast<const char*>(data), length);
}

void TakeRecord(int, void* state) {
    auto* c = static_cast<Collected*>(state);
    c->records.push_back(std::move(c->record));
    c->record.clear();
}

// Quoted characters count too, and a line with both signs gives a comma: "a;b" reads with a
// semicolon, "a;b,c" with a comma.
char DelimiterOf(std::string_view text) {
    const auto firstLine = text.substr(0, text.find('\n'));
    return firstLine.find(';') != std::string_view::npos &&
                   firstLine.find(',') == std::string_view::npos
               ? ';'
               : ',';
}

}  // namespace

CsvRecords ReadCsvRecords(std::string_view text) {
    CsvRecords result;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    result.delimiter = DelimiterOf(text);
    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI | CSV_APPEND_NULL) != 0) {
        result.error = "the CSV reader could not start";
        return result;
    }
    csv_set_delim(&parser, static_cast<unsigned char>(result.delimiter));
    Collected collected;
    // csv_parse returns fewer bytes than it was given when it meets an error, and csv_fini
    // delivers a last record that has no line break. Records finished before an error are still
    // returned.
    const bool parsed = csv_parse(&parser, text.data(), text.size(), TakeField, TakeRecord,
                                  &collected) == text.size() &&
                        csv_fini(&parser, TakeField, TakeRecord, &collected) == 0;
    if (!parsed) {
        result.error = std::string("not CSV: ") + csv_strerror(csv_error(&parser)) + " in record " +
                       std::to_string(collected.records.size() + 1);
    }
    csv_free(&parser);
    result.records = std::move(collected.records);
    return result;
}

}  // namespace tsl::session
