/*
 * Turns typed text into numbers and numbers back into text under the desktop's separators. Parsing
 * first brings the text into the plain form std::from_chars accepts, and refuses it unless
 * from_chars uses up the whole of it. Formatting goes through std::to_chars and swaps the dot for
 * the desktop's separator at the end.
 */
#include "session/pages/number_text.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace tsl::session {

namespace {

// std::isspace is undefined for negative values, which a char of a UTF-8 text can have, hence the
// cast.
bool isSpace(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits after the separator at `at`, up to an exponent or the end.
std::size_t digitsAfter(std::string_view text, std::size_t at) {
    std::size_t count = 0;
    while (at + count < text.size() && isDigit(text[at + count])) {
        ++count;
    }
    return count;
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text, const NumberFormat& format) {
    text = trimmed(text);
    if (text.empty()) {
        return std::nullopt;
    }
    std::string plain;  // the text with its one decimal separator as a dot
    bool separatorSeen = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::string_view rest = text.substr(i);
        const char c = text[i];
        // The separator is a string that may take several bytes in UTF-8, so it is matched and
        // skipped as a whole.
        const bool localDecimal = !format.decimal.empty() && rest.starts_with(format.decimal);
        if (c == '.' || localDecimal) {
            if (separatorSeen) {
                return std::nullopt;  // "1,2,3", "1.000,5"
            }
            separatorSeen = true;
            const std::size_t width = localDecimal ? format.decimal.size() : 1;
            // A dot where the desktop groups with dots: "2.500" is 2.5 or 2500.
            if (!localDecimal && format.group == "." && digitsAfter(text, i + 1) == 3) {
                return std::nullopt;
            }
            plain += '.';
            i += width;
            continue;
        }
        // Signs and exponents are copied wherever they stand; from_chars stops at a misplaced one,
        // as in "1-2", and the end test below refuses the text.
        if (isDigit(c) || c == 'e' || c == 'E' || c == '-' || c == '+') {
            plain += c;
            ++i;
            continue;
        }
        return std::nullopt;  // a group separator, a space inside, a letter
    }
    const char* first = plain.data();
    const char* last = plain.data() + plain.size();
    // from_chars takes a leading minus but no plus.
    if (first != last && *first == '+') {
        ++first;
    }
    double value = 0.0;
    const auto parsed = std::from_chars(first, last, value, std::chars_format::general);
    if (parsed.ec != std::errc() || parsed.ptr != last || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value == 0.0 ? 0.0 : value;  // "-0" is zero
}

std::optional<long long> ParseInteger(std::string_view text) {
    text = trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    long long value = 0;
    // Stops at the first character that is no digit, so "12.5" leaves ".5" over and is refused, as
    // is a value too large for long long.
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || parsed.ec != std::errc() || parsed.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string FormatNumber(double value, const NumberFormat& format) {
    if (value == 0.0) {
        value = 0.0;  // never "-0"
    }
    // Seven digits with sign, dot and exponent need 14 characters at most, as in "-1.234567e-308".
    char buffer[32];
    // to_chars ignores the C library's locale, which Qt sets from the desktop.
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 7);
    std::string text(buffer, written.ptr);
    if (const auto point = text.find('.'); point != std::string::npos) {
        text.replace(point, 1, format.decimal);
    }
    return text;
}

}  // namespace tsl::session
