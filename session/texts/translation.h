#pragma once

#include <string>

namespace tsl::session {

// The session composes texts for people but leaves their language and their
// numbers to the front end: the window looks each source text up in Qt's
// translations and writes numbers with the desktop's decimal separator; qtx
// sets nothing and speaks English with a point.
struct Speech {
    // The text in the user's language; null keeps the source text.
    std::string (*translate)(const char* context, const char* source) = nullptr;
    // The desktop's decimal separator as it is now; null is the point.
    std::string (*decimalSeparator)() = nullptr;
};

// Set by the front end before any session runs; a later call replaces it (the
// window's tests switch languages).
void SetSpeech(Speech speech);

// A session text in the user's language. Both are literals where lupdate can
// find them (lupdate reads Tr as Qt's translate; every session text is filed
// under "Session"); the result lives as long as the program.
// As gettext's, the result is a format of the source's kind, so Say and Format
// check their arguments against the source literal.
const char* Tr(const char* context, const char* source) __attribute__((format_arg(2)));

// Marks a literal in a table for lupdate; Tr translates it where it is shown.
constexpr const char* TrNoop(const char* /*context*/, const char* source) {
    return source;
}

// printf for a person: the decimal separator of each floating-point
// conversion is the front end's. Data never goes through it (Format is for them).
std::string Say(const char* pattern, ...) __attribute__((format(printf, 1, 2)));

// The decimal separator of Say.
std::string DecimalSeparator();
// A number written with a point (to_chars, ShortestFloatText) as a person reads it.
std::string ForPerson(std::string number);

}  // namespace tsl::session
