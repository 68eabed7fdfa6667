#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tsl::session {

// A CSV text as records of fields, read by a real CSV reader (quoted fields
// with commas, doubled quotes and line breaks read right). A spreadsheet's
// byte-order mark is dropped; the delimiter is a semicolon when the first
// record has one and no comma (a German spreadsheet's CSV).
struct CsvRecords {
    std::vector<std::vector<std::string>> records;
    char delimiter = ',';
    std::string error;  // why the text is not CSV; empty when it is
};

CsvRecords ReadCsvRecords(std::string_view text);

}  // namespace tsl::session
