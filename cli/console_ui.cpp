#include "cli/console_ui.h"

#include <unistd.h>

#include <iostream>

namespace tsl::cli {

ConsoleUi::ConsoleUi(std::ostream& err, bool assumeYes) : m_err(err), m_assumeYes(assumeYes) {}

std::string ConsoleUi::TerminalText(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            continue;  // every \r\n, \r\r\n and lone \r becomes one line break or nothing
        }
        out.push_back(text[i]);
    }
    return out;
}

session::Answer ConsoleUi::showMessage(const session::Message& message) {
    m_messages.push_back(message);
    if (message.title == "Error - device type") {
        m_foreign = true;
    }
    m_err << message.title << ": " << TerminalText(message.text);
    if (message.buttons == session::Buttons::Ok) {
        m_err << std::endl;
        return session::Answer::Ok;
    }
    session::Answer answer = session::Answer::No;
    if (m_assumeYes) {
        m_err << " [y/N] y" << std::endl;
        answer = session::Answer::Yes;
    } else if (::isatty(STDIN_FILENO)) {
        m_err << " [y/N] " << std::flush;
        std::string reply;
        std::getline(std::cin, reply);
        answer = (!reply.empty() && (reply[0] == 'y' || reply[0] == 'Y')) ? session::Answer::Yes
                                                                          : session::Answer::No;
    } else {
        m_err << " [y/N] n (not a terminal; --yes answers yes)" << std::endl;
    }
    if (answer == session::Answer::No) {
        m_refused = true;
    }
    return answer;
}

void ConsoleUi::readView(session::ViewState& view) {
    view.tag = m_form.tag;
    view.descriptor = m_form.descriptor;
    view.message = m_form.message;
}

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
