/*
 * Keeps one process-wide Speech behind a mutex: Tr asks it for a translation, Say and ForPerson
 * for the decimal separator. Say walks its pattern itself and passes one conversion at a time to
 * Conversion, both drawing on the same va_list. Only floating-point pieces get the separator, so
 * points in the surrounding text or in string arguments stay as they are.
 */
#include "session/texts/translation.h"

#include <cstdarg>
#include <mutex>
#include <unordered_set>

#include "session/pages/texts.h"

namespace tsl::session {

namespace {

struct SpeechState {
    // Guards both the speech and the set of texts.
    std::mutex mutex;
    Speech speech;
    // Translations handed out as C strings stay put: a set's nodes never move.
    std::unordered_set<std::string> texts;
};

// Built on the first call, so code in other files can use it during static initialisation.
SpeechState& State() {
    static SpeechState state;
    return state;
}

// One conversion of a printf pattern, formatted alone under the C locale; the
// whole pattern was checked against its arguments where Say was called.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
std::string Conversion(const std::string& conversion, char kind, int longs, va_list& args) {
    // The type read here must match what the caller passed, or later arguments are read wrongly
    // too. Small types arrive promoted: %c and %hd read an int, a float arrives as a double.
    switch (kind) {
        case 'd':
        case 'i':
            if (longs >= 2) {
                return Format(conversion.c_str(), va_arg(args, long long));
            }
            if (longs == 1) {
                return Format(conversion.c_str(), va_arg(args, long));
            }
            return Format(conversion.c_str(), va_arg(args, int));
        case 'u':
        case 'x':
        case 'X':
        case 'o':
            if (longs >= 2) {
                return Format(conversion.c_str(), va_arg(args, unsigned long long));
            }
            if (longs == 1) {
                return Format(conversion.c_str(), va_arg(args, unsigned long));
            }
            return Format(conversion.c_str(), va_arg(args, unsigned));
        case 'c':
            return Format(conversion.c_str(), va_arg(args, int));
        case 's':
            return Format(conversion.c_str(), va_arg(args, const char*));
        case 'p':
            return Format(conversion.c_str(), va_arg(args, void*));
        default:
            return Format(conversion.c_str(), va_arg(args, double));
    }
}
#pragma GCC diagnostic pop

// Replaces the first point only: "3.14" with "," becomes "3,14", and "42" stays. The separator may
// be longer than one byte.
std::string WithSeparator(std::string number, const std::string& decimal) {
    if (const auto dot = number.find('.'); dot != std::string::npos) {
        number.replace(dot, 1, decimal);
    }
    return number;
}

}  // namespace

void SetSpeech(Speech speech) {
    auto& state = State();
    const std::lock_guard lock(state.mutex);
    state.speech = std::move(speech);
}

const char* Tr(const char* context, const char* source) {
    auto& state = State();
    // Held while translate runs, so that function must not call Tr or Say itself: the mutex is not
    // recursive.
    const std::lock_guard lock(state.mutex);
    if (state.speech.translate == nullptr) {
        return source;
    }
    const std::string text = state.speech.translate(context, source);
    // Untranslated texts return the caller's own pointer and never enter the set.
    if (text.empty() || text == source) {
        return source;
    }
    // A repeated translation finds the element already there and returns the same pointer. Nothing
    // is erased, so earlier results survive a later SetSpeech.
    return state.texts.insert(text).first->c_str();
}

std::string DecimalSeparator() {
    auto& state = State();
    // The pointer is copied under the lock and called after it is released, so the front end's
    // function runs without holding up others.
    std::string (*separator)() = nullptr;
    {
        const std::lock_guard lock(state.mutex);
        separator = state.speech.decimalSeparator;
    }
    return separator != nullptr ? separator() : std::string(".");
}

std::string ForPerson(std::string number) {
    return WithSeparator(std::move(number), DecimalSeparator());
}

std::string Say(const char* pattern, ...) {
    // Read once, so the numbers of one sentence share a separator even if the setting changes
    // meanwhile.
    const std::string decimal = DecimalSeparator();
    va_list args;
    va_start(args, pattern);
    std::string text;
    for (const char* p = pattern; *p != '\0';) {
        if (*p != '%') {
            text += *p++;
            continue;
        }
        if (p[1] == '%') {
            text += '%';
            p += 2;
            continue;
        }
        // Flags, width, precision and length, then the conversion itself.
        std::string conversion(1, *p++);
        // A star takes its int before the value itself is read, as printf orders them: "%.*f" with
        // 2 and 3.14159 becomes "%.2f" and yields "3.14".
        while (*p != '\0' &&
               std::string_view("-+ #0123456789.*").find(*p) != std::string_view::npos) {
            // A width or precision given as an argument is written into the conversion.
            conversion += *p == '*' ? std::to_string(va_arg(args, int)) : std::string(1, *p);
            ++p;
        }
        // "ll" counts two and "z" one, so %zu is read as an unsigned long; "h" counts nothing.
        int longs = 0;
        while (*p == 'l' || *p == 'h' || *p == 'z') {
            longs += *p == 'l' || *p == 'z' ? 1 : 0;
            conversion += *p++;
        }
        // The pattern ended inside a conversion, so there is no kind to format and the fragment is
        // dropped.
        if (*p == '\0') {
            break;
        }
        const char kind = *p++;
        conversion += kind;
        std::string piece = Conversion(conversion, kind, longs, args);
        text += std::string_view("fFgGeE").find(kind) != std::string_view::npos
                    ? WithSeparator(std::move(piece), decimal)
                    : piece;
    }
    va_end(args);
    return text;
}

}  // namespace tsl::session
