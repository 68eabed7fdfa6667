/*
 * Resets, checks, saves and loads a custom table kept as a text file with one "x,y" pair to a
 * line. Loading cuts the text into tokens at whitespace and parses each as a pair; a bad pair, or
 * fewer than two points, replaces the table with the default line from (0, 0) to (100, 100).
 * Problems are added to the caller's message list, while the result tells whether the file opened,
 * was defaulted or was truncated. Loading does not call ValidateTable(), so the order and limits
 * of the points are a separate check.
 */
#include "session/custom_table_file.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "session/texts.h"

namespace tsl::session {

namespace {

constexpr float kLimit = 99999.0f;

std::string trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) {
        return {};
    }
    const auto end = text.find_last_not_of(" \t\r\n");
    return text.substr(begin, end - begin + 1);
}

// Sets the count and the first two points only. Later array entries keep their old values but lie
// beyond the count; ResetTable() clears them too.
void applyDefault(TableDialogData& table) {
    table.count = 2;
    table.x[0] = 0.0f;
    table.y[0] = 0.0f;
    table.x[1] = 100.0f;
    table.y[1] = 100.0f;
}

enum class Pair { Good, NoComma, Mismatched };

// Splits at the first comma and drops anything from a second comma on: "1,2,3" gives 1 and 2,
// while "1," or ",2" is Mismatched. x and y are written only when the result is Good.
Pair parsePair(const std::string& token, float& x, float& y) {
    const auto comma = token.find(',');
    if (comma == std::string::npos) {
        return Pair::NoComma;
    }
    const std::string xs = trimmed(token.substr(0, comma));
    std::string rest = token.substr(comma + 1);
    const auto second = rest.find(',');
    const std::string ys = trimmed(second == std::string::npos ? rest : rest.substr(0, second));
    if (xs.empty() || ys.empty()) {
        return Pair::Mismatched;
    }
    x = static_cast<float>(std::atof(xs.c_str()));
    y = static_cast<float>(std::atof(ys.c_str()));
    return Pair::Good;
}

}  // namespace

void ResetTable(TableDialogData& table) {
    table.x.fill(0.0f);
    table.y.fill(0.0f);
    table.x[1] = table.y[1] = 100.0f;
    table.count = 2;
    table.page = 0;
    table.status.clear();
}

// Returns the first problem found, or nothing. The count must already fit the arrays, as it is not
// checked here.
std::optional<Message> ValidateTable(const TableDialogData& t) {
    for (int i = 1; i < t.count; ++i) {
        // Written as a negated "greater than", so equal neighbours fail, and so does a NaN beside
        // any value: x values of 0, 10, 10 are refused.
        if (!(t.x[static_cast<std::size_t>(i)] > t.x[static_cast<std::size_t>(i - 1)])) {
            return Message{"ERROR", "X points must increment !"};
        }
    }
    for (int i = 0; i < t.count; ++i) {
        const float x = t.x[static_cast<std::size_t>(i)];
        if (x < -kLimit || x > kLimit) {
            return Message{"ERROR", "X value out of range (-99999 to 99999) !"};
        }
    }
    for (int i = 0; i < t.count; ++i) {
        const float y = t.y[static_cast<std::size_t>(i)];
        if (y < -kLimit || y > kLimit) {
            return Message{"ERROR", "Y value out of range (-99999 to 99999) !"};
        }
    }
    return std::nullopt;
}

bool WriteTableCsv(const std::string& path, const TableDialogData& table,
                   std::vector<Message>& messages) {
    // Binary mode keeps the "\r\n" below as written; text mode on Windows would turn it into
    // "\r\r\n".
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        messages.push_back({"ERROR", "Unable to open file"});
        return false;
    }
    for (int i = 0; i < table.count && i < kMaxCurvePoints; ++i) {
        out << Format("%f,%f\r\n", static_cast<double>(table.x[static_cast<std::size_t>(i)]),
                      static_cast<double>(table.y[static_cast<std::size_t>(i)]));
    }
    // Output is buffered, so a full disk may show only at the flush; the stream is tested after
    // it.
    out.flush();
    if (!out) {
        messages.push_back({"ERROR", "Unable to open file"});
        return false;
    }
    return true;
}

// If the file cannot be opened, the table is left untouched. Since whitespace ends a token, "1, 2"
// arrives as "1," and "2", and the first of these already brings in the default.
TableReadResult ReadTableCsv(const std::string& path, TableDialogData& table,
                             std::vector<Message>& messages) {
    TableReadResult result;
    std::ifstream in(path);
    if (!in) {
        messages.push_back({"ERROR", "Unable to open file"});
        return result;
    }
    result.opened = true;
    table.count = 0;
    std::string token;
    bool failed = false;
    // The count is tested before the read, so a full table leaves the next token in the stream for
    // the truncation check below.
    while (table.count < kMaxCurvePoints && in >> token) {
        token = trimmed(token);
        if (token.empty()) {
            break;
        }
        float x = 0.0f;
        float y = 0.0f;
        const Pair pair = parsePair(token, x, y);
        if (pair != Pair::Good) {
            messages.push_back({"Error", pair == Pair::NoComma ? "Corrupt data, defaulting"
                                                               : "Mismatched pair, defaulting"});
            applyDefault(table);
            result.defaulted = true;
            failed = true;
            break;
        }
        table.x[static_cast<std::size_t>(table.count)] = x;
        table.y[static_cast<std::size_t>(table.count)] = y;
        ++table.count;
    }
    if (!failed && table.count == kMaxCurvePoints && in >> token) {
        float x = 0.0f;
        float y = 0.0f;
        if (parsePair(trimmed(token), x, y) == Pair::Good) {
            messages.push_back(
                {"Warning", Format("More than %d points detected in the file; points "
                                   "beyond %d are truncated",
                                   kMaxCurvePoints, kMaxCurvePoints)});
            result.truncated = true;
        }
    }
    // Also catches an empty file. After a bad pair the default has already set the count to 2, so
    // this second message does not follow.
    if (table.count < 2) {
        messages.push_back({"Error", "Less than 2 points detected in file; defaulting points"});
        applyDefault(table);
        result.defaulted = true;
    }
    table.page = 0;
    return result;
}

}  // namespace tsl::session
