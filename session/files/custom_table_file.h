#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session/controller/session_types.h"

namespace tsl::session {

// The custom table's CSV files: one "X,Y" pair a line when written; any
// white-space separated "X,Y" tokens when read.

// The first rule the table breaks, as its "ERROR" message; nothing when valid.
std::optional<Message> ValidateTable(const TableDialogData& table);

// Writes count lines "%f,%f\r\n". False when the file cannot be created
// (message "Unable to open file").
// The CSV lines of the table's points.
std::string TableCsvText(const TableDialogData& table);
bool WriteTableCsv(const std::string& path, const TableDialogData& table,
                   std::vector<Message>& messages);

struct TableReadResult {
    bool opened = false;     // false: "Unable to open file", table unchanged
    bool defaulted = false;  // corrupt or short content: the default two points
    bool truncated = false;  // more than 128 pairs
};

// Reads the pairs into the table (block back to 0); the messages are those the
// table editor shows.
TableReadResult ReadTableCsv(const std::string& path, TableDialogData& table,
                             std::vector<Message>& messages);

// The same rules over a file's text.
TableReadResult ParseTableCsv(const std::string& text, TableDialogData& table,
                              std::vector<Message>& messages);

// A number as the files hold it: a decimal point whatever the locale, an
// optional sign, blanks around it and nothing else; NaN and infinities are no
// numbers here.
bool ParseCsvNumber(const std::string& text, float& value);

// The table of a new document: (0, 0) and (100, 100).
void ResetTable(TableDialogData& table);

}  // namespace tsl::session
