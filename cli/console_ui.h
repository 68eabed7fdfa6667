#pragma once

#include <functional>
#include <iosfwd>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "cli/progress_line.h"
#include "session/controller/user_interface.h"

namespace tsl::cli {

// The session's interface on a terminal: notices go to standard error as
// "Title: text", questions are asked on the terminal (yes with --yes, no when
// standard input is not a terminal), the form and pages are plain memory.
class ConsoleUi : public session::UserInterface {
  public:
    // progressTerminal: err is a terminal, so operations show a progress line.
    ConsoleUi(std::ostream& err, bool assumeYes, bool progressTerminal = false);

    session::Answer showMessage(const session::Message& message) override;
    void showView(const session::ViewState& view) override { m_form = view; }
    void readView(session::ViewState& view) override;
    void showProgress(int percent) override;
    void writePage(session::Page, const session::Pages& pages) override { m_pages = pages; }
    void readPage(session::Page page, session::Pages& pages) override;
    void activityEnded(const session::ActivityEnd& end) override;

    // Questions with this title are answered yes without a word: the command
    // itself already says what the user wants.
    void answerYesTo(std::string title) { m_answeredYes.insert(std::move(title)); }
    // Where a table transfer stands (done, all), for the progress line.
    void setPointsSource(std::function<std::pair<int, int>()> source) {
        m_points = std::move(source);
    }

    // -q: notices that only inform are not printed, nor is a question --yes answered.
    void setQuiet(bool quiet) { m_quiet = quiet; }

    // The command itself stops the activity (monitor --count): no notice then.
    void expectStop() { m_stopExpected = true; }

    // Whether the user answered a question no.
    bool refusedByUser() const { return m_refused; }
    const std::vector<session::Message>& messages() const { return m_messages; }

    // "\r\r\n" and "\r\n" line ends as terminal lines; every other control
    // character (escape sequences from a device's labels) and every byte that
    // is not UTF-8 becomes "?".
    static std::string TerminalText(const std::string& text);

  private:
    std::ostream& m_err;
    bool m_assumeYes;
    bool m_refused = false;
    session::ViewState m_form;
    session::Pages m_pages;
    std::vector<session::Message> m_messages;
    std::set<std::string> m_answeredYes;
    bool m_stopExpected = false;
    bool m_lastBoxWarned = false;  // the last thing told was a warning or an error box
    std::function<std::pair<int, int>()> m_points;
    ProgressLine m_progress;
    bool m_quiet = false;
};

}  // namespace tsl::cli
