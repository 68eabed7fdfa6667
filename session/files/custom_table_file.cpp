/*
 * Reads, checks and writes the points of a curve table as CSV text. Reading splits the text at
 * white space into tokens, parses a token as one x,y pair and fills the table, falling back to a
 * two-point default line when the text is corrupt or too short. Problems are added to the caller's
 * message list and flagged in the result. Parsing does not test order or range; ValidateTable()
 * does that separately.
 */
#include "session/files/custom_table_file.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "serial/file_replace.h"
#include "session/pages/texts.h"

namespace tsl::session {

namespace {

constexpr float kLimit = 99999.0f;

// Text of nothing but white space gives an empty string, which the pair parsers take as a missing
// value.
std::string trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return {};
    }
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// Sets the first two points and the count; slots beyond them keep their old contents, unlike in
// ResetTable().
void applyDefault(TableDialogData& table) {
    table.count = 2;
    table.x[0] = 0.0f;
    table.y[0] = 0.0f;
    table.x[1] = 100.0f;
    table.y[1] = 100.0f;
}

enum class Pair { Good, NoComma, Mismatched, NotANumber };

// "10,5;20,25" as a German spreadsheet writes it: semicolons between the
// values, decimal commas inside them.
Pair parseSemicolonPair(const std::string& token, float& x, float& y) {
    const auto semicolon = token.find(';');
    std::string xs = trimmed(token.substr(0, semicolon));
    // What follows a second semicolon is dropped: "10,5;20,25;7" gives 10.5 and 20.25.
    std::string rest = token.substr(semicolon + 1);
    std::string ys = trimmed(rest.substr(0, rest.find(';')));
    if (xs.empty() || ys.empty()) {
        return Pair::Mismatched;
    }
    // ParseCsvNumber() takes a point as the decimal mark. A field with two commas, such as
    // "1,234,5", becomes "1.234.5" and is rejected there.
    for (auto* field : {&xs, &ys}) {
        for (auto& c : *field) {
            c = c == ',' ? '.' : c;
        }
    }
    if (!ParseCsvNumber(xs, x) || !ParseCsvNumber(ys, y)) {
        return Pair::NotANumber;
    }
    return Pair::Good;
}

Pair parsePair(const std::string& token, float& x, float& y) {
    // Semicolons are looked for first, since commas are then decimal marks: split at its comma,
    // "10,5;20,25" would give 10 and "5;20".
    if (token.find(';') != std::string::npos) {
        return parseSemicolonPair(token, x, y);
    }
    const auto comma = token.find(',');
    if (comma == std::string::npos) {
        return Pair::NoComma;
    }
    const std::string xs = trimmed(token.substr(0, comma));
    // A third value is ignored: "1,2,3" gives 1 and 2, while "5," has no second value and is
    // mismatched.
    std::string rest = token.substr(comma + 1);
    const auto second = rest.find(',');
    const std::string ys = trimmed(second == std::string::npos ? rest : rest.substr(0, second));
    if (xs.empty() || ys.empty()) {
        return Pair::Mismatched;
    }
    if (!ParseCsvNumber(xs, x) || !ParseCsvNumber(ys, y)) {
        return Pair::NotANumber;
    }
    return Pair::Good;
}

// White-space separated tokens with the line each starts on.
class Tokens {
  public:
    explicit Tokens(std::string text) : m_text(std::move(text)) {
        // Left in place, the mark would become part of the first token and spoil its number.
        if (m_text.rfind("\xEF\xBB\xBF", 0) == 0) {
            m_pos = 3;  // a UTF-8 byte order mark, as spreadsheet programs write
        }
    }
    // White space ends a token even inside a pair: "1, 2" comes out as "1," and "2". Lines are
    // counted between tokens, as a token holds no line break. The cast is needed because isspace
    // is undefined for negative char values.
    bool next(std::string& token, int& line) {
        while (m_pos < m_text.size() && std::isspace(static_cast<unsigned char>(m_text[m_pos]))) {
            m_line += m_text[m_pos] == '\n' ? 1 : 0;
            ++m_pos;
        }
        if (m_pos >= m_text.size()) {
            return false;
        }
        const std::size_t start = m_pos;
        while (m_pos < m_text.size() && !std::isspace(static_cast<unsigned char>(m_text[m_pos]))) {
            ++m_pos;
        }
        token = m_text.substr(start, m_pos - start);
        line = m_line;
        return true;
    }

  private:
    std::string m_text;
    std::size_t m_pos = 0;
    int m_line = 1;
};

// A CSV of 129 pairs is a few kilobytes; the rest of a huge file is never read.
constexpr std::size_t kMaxCsvBytes = 1024 * 1024;

std::string atLine(const char* text, int line) {
    return Format("%s (line %d)", text, line);
}

}  // namespace

// The whole trimmed text must be one finite number: "1e3" is 1000, "12abc" and "inf" fail. A
// failed call may still have changed value, so test the result first.
bool ParseCsvNumber(const std::string& text, float& value) {
    const std::string t = trimmed(text);
    const char* first = t.data();
    const char* last = t.data() + t.size();
    // from_chars accepts a minus sign but no leading plus.
    if (first != last && *first == '+') {
        ++first;
    }
    const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
    return first != last && error == std::errc() && end == last && std::isfinite(value);
}

void ResetTable(TableDialogData& table) {
    table.x.fill(0.0f);
    table.y.fill(0.0f);
    table.x[1] = table.y[1] = 100.0f;
    table.count = 2;
    table.page = 0;
    table.status.clear();
}

// Reports the first problem found. The number of points is not checked.
std::optional<Message> ValidateTable(const TableDialogData& t) {
    for (int i = 1; i < t.count; ++i) {
        // Equal neighbours fail as well. The negated comparison also catches a NaN on either side.
        if (!(t.x[static_cast<std::size_t>(i)] > t.x[static_cast<std::size_t>(i - 1)])) {
            return Message{"ERROR", "X points must increment !"};
        }
    }
    for (int i = 0; i < t.count; ++i) {
        const float x = t.x[static_cast<std::size_t>(i)];
        if (!(x >= -kLimit && x <= kLimit)) {  // NaN is out of range too
            return Message{"ERROR", "X value out of range (-99999 to 99999) !"};
        }
    }
    for (int i = 0; i < t.count; ++i) {
        const float y = t.y[static_cast<std::size_t>(i)];
        if (!(y >= -kLimit && y <= kLimit)) {
            return Message{"ERROR", "Y value out of range (-99999 to 99999) !"};
        }
    }
    return std::nullopt;
}

// %f keeps six decimals, so 100 is written as 100.000000 and 0.0000001 as 0.000000.
std::string TableCsvText(const TableDialogData& table) {
    std::string text;
    for (int i = 0; i < table.count && i < kMaxCurvePoints; ++i) {
        text += Format("%f,%f\r\n", static_cast<double>(table.x[static_cast<std::size_t>(i)]),
                       static_cast<double>(table.y[static_cast<std::size_t>(i)]));
    }
    return text;
}

bool WriteTableCsv(const std::string& path, const TableDialogData& table,
                   std::vector<Message>& messages) {
    if (!serial::ReplaceFileContents(path, TableCsvText(table)).ok) {
        messages.push_back({"ERROR", "Unable to open file"});
        return false;
    }
    return true;
}

TableReadResult ReadTableCsv(const std::string& path, TableDialogData& table,
                             std::vector<Message>& messages) {
    TableReadResult result;
    const auto file = serial::ReadFileLimited(path, kMaxCsvBytes);
    if (!file.ok) {
        messages.push_back({"ERROR", "Unable to open file"});
        // The table is untouched here, and opened has not been set.
        return result;
    }
    return ParseTableCsv(std::string(file.bytes.begin(), file.bytes.end()), table, messages);
}

TableReadResult ParseTableCsv(const std::string& text, TableDialogData& table,
                              std::vector<Message>& messages) {
    TableReadResult result;
    result.opened = true;
    Tokens tokens(text);
    table.count = 0;
    std::string token;
    int line = 0;
    bool failed = false;
    // The count is tested first, so a full table leaves the next token unread for the truncation
    // check below.
    while (table.count < kMaxCurvePoints && tokens.next(token, line)) {
        float x = 0.0f;
        float y = 0.0f;
        const Pair pair = parsePair(token, x, y);
        if (pair != Pair::Good) {
            const char* problem = pair == Pair::Mismatched ? "Mismatched pair, defaulting"
                                                           : "Corrupt data, defaulting";
            messages.push_back({"Error", atLine(problem, line)});
            // Points read before the bad token are given up too. The default sets the count to 2,
            // so the "Less than 2 points" message does not follow.
            applyDefault(table);
            result.defaulted = true;
            failed = true;
            break;
        }
        table.x[static_cast<std::size_t>(table.count)] = x;
        table.y[static_cast<std::size_t>(table.count)] = y;
        ++table.count;
    }
    if (!failed && table.count == kMaxCurvePoints && tokens.next(token, line)) {
        float x = 0.0f;
        float y = 0.0f;
        // A further token counts as an extra point if it parses as a pair; other trailing text
        // brings no warning.
        if (parsePair(token, x, y) == Pair::Good) {
            messages.push_back(
                {"Warning", Format("More than %d points detected in the file; points "
                                   "beyond %d are truncated",
                                   kMaxCurvePoints, kMaxCurvePoints)});
            result.truncated = true;
        }
    }
    // Reached with an empty text or a single pair, so the table leaves here with at least two
    // points.
    if (table.count < 2) {
        messages.push_back({"Error", "Less than 2 points detected in file; defaulting points"});
        applyDefault(table);
        result.defaulted = true;
    }
    table.page = 0;
    return result;
}

}  // namespace tsl::session
