/*
 * Carries the session's messages, questions and progress to a terminal and gives the answers back.
 * Boxes and questions come through showMessage and the end of an activity through activityEnded;
 * both wipe the progress line before they print, and both pass the text through TerminalText,
 * because it may hold bytes from a device. The two share m_lastBoxWarned, so that a failure
 * already told in a box is not told again. The form and the pages are kept in memory, and readView
 * and readPage copy parts of them back.
 */
#include "cli/console_ui.h"

#include <unistd.h>

#include <cstdint>
#include <iostream>

namespace tsl::cli {

ConsoleUi::ConsoleUi(std::ostream& err, bool assumeYes, bool progressTerminal)
    : m_err(err), m_assumeYes(assumeYes), m_progress(err, progressTerminal) {}

void ConsoleUi::showProgress(int percent) {
    // Without a source of points the count is 0 of 0.
    const auto [done, all] = m_points ? m_points() : std::pair<int, int>{0, 0};
    m_progress.update(m_form.caption, percent, done, all);
}

namespace {

// Length of the UTF-8 sequence at i, or 0 when the bytes there are not one or
// encode a C1 control character (which some terminals obey like an escape).
std::size_t utf8Sequence(const std::string& text, std::size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    std::size_t length = 0;
    std::uint32_t code = 0;
    // C0 and C1 could only start overlong forms, 80 to BF are continuation bytes, and leads above
    // F4 pass the last code point; none of them starts a sequence.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
    } else {
        return 0;
    }
    if (i + length > text.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xC0) != 0x80) {
            return 0;
        }
        // Each continuation byte adds six bits. E2 82 AC starts with 2, becomes 0x82 and ends as
        // 0x20AC, the euro sign.
        code = (code << 6) | (next & 0x3Fu);
    }
    // Refuses a code written longer than it needs, surrogates and values past 0x10FFFF. C2 9B is
    // well formed but decodes to 0x9B, a C1 control, so it is refused too.
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    if (overlong || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) ||
        (code >= 0x80 && code <= 0x9F)) {
        return 0;
    }
    return length;
}

}  // namespace

std::string ConsoleUi::TerminalText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\r') {
            continue;  // every \r\n, \r\r\n and lone \r becomes one line break or nothing
        }
        if (c == '\n' || c == '\t' || (c >= 0x20 && c < 0x7F)) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        if (const std::size_t length = c >= 0x80 ? utf8Sequence(text, i) : 0) {
            out.append(text, i, length);
            // The loop adds one more, so i lands just past the sequence.
            i += length - 1;
            continue;
        }
        out.push_back('?');
    }
    return out;
}

void ConsoleUi::activityEnded(const session::ActivityEnd& end) {
    m_progress.clear();
    // Silences just a stop that the command announced with expectStop; any other failure is still
    // printed.
    const bool expected = m_stopExpected && end.outcome.kind == hart::OutcomeKind::Stopped;
    // A file that could not be read or written was told by its message box.
    const bool told = end.activity == session::kIdle && m_lastBoxWarned;
    // Cleared even when nothing was suppressed, so an old box cannot hide a later failure.
    m_lastBoxWarned = false;
    if (!end.outcome.ok() && !expected && !told) {
        m_err << "qtx: " << TerminalText(end.text) << std::endl;
    }
}

session::Answer ConsoleUi::showMessage(const session::Message& message) {
    // Recorded before any early return, so messages() also holds what quiet mode or a preset
    // answer kept off the terminal.
    m_messages.push_back(message);
    if (message.buttons != session::Buttons::Ok && m_answeredYes.count(message.title) != 0) {
        return session::Answer::Yes;
    }
    m_progress.clear();
    const bool informs =
        message.icon == session::Icon::Information || message.icon == session::Icon::None;
    if (m_quiet && message.buttons == session::Buttons::Ok && informs) {
        return session::Answer::Ok;
    }
    if (m_quiet && message.buttons != session::Buttons::Ok && m_assumeYes) {
        return session::Answer::Yes;
    }
    m_lastBoxWarned = message.buttons == session::Buttons::Ok && !informs;
    if (message.buttons == session::Buttons::Ok) {
        // A box's paragraphs on one line: one failure, one line.
        std::string text = message.text;
        // "Cannot open.\n\nNo such file" becomes "Cannot open.: No such file". The replacement
        // holds no line break, so the search runs out.
        for (std::size_t at; (at = text.find("\n\n")) != std::string::npos;) {
            text.replace(at, 2, ": ");
        }
        m_err << message.title << ": " << TerminalText(text) << std::endl;
        return session::Answer::Ok;
    }
    m_err << message.title << ": " << TerminalText(message.text);
    session::Answer answer = session::Answer::No;
    if (m_assumeYes) {
        m_err << " [y/N] y" << std::endl;
        answer = session::Answer::Yes;
    } else if (::isatty(STDIN_FILENO)) {
        m_err << " [y/N] " << std::flush;
        std::string reply;
        // At end of input reply stays empty, which counts as no, like any reply that does not
        // begin with y or Y.
        std::getline(std::cin, reply);
        answer = (!reply.empty() && (reply[0] == 'y' || reply[0] == 'Y')) ? session::Answer::Yes
                                                                          : session::Answer::No;
    } else {
        m_err << " [y/N] n (not a terminal; --yes answers yes)" << std::endl;
    }
    // Also reached when standard input is not a terminal, so refusedByUser() is true for that
    // automatic no as well.
    if (answer == session::Answer::No) {
        m_refused = true;
    }
    return answer;
}

// Fills three fields and leaves the rest of the caller's view as it was.
void ConsoleUi::readView(session::ViewState& view) {
    view.tag = m_form.tag;
    view.descriptor = m_form.descriptor;
    view.message = m_form.message;
}

// Copies the one page asked for, so the caller's other pages keep their values.
void ConsoleUi::readPage(session::Page page, session::Pages& pages) {
    switch (page) {
        case session::Page::Input:
            pages.input = m_pages.input;
            break;
        case session::Page::Range:
            pages.range = m_pages.range;
            break;
        case session::Page::Output:
            pages.output = m_pages.output;
            break;
        case session::Page::Trimming:
            pages.trimming = m_pages.trimming;
            break;
        case session::Page::CustomCurve:
            pages.customCurve = m_pages.customCurve;
            break;
    }
}

}  // namespace tsl::cli
