/*
 * Shows an operation's progress on one terminal line that is written over again and again. The
 * first update starts the clock, and m_width remembers the length of the last text so that the
 * next one or clear can cover it.
 */
#include "cli/progress_line.h"

#include <ostream>

#include "session/pages/texts.h"

namespace tsl::cli {

using namespace std::chrono_literals;

std::string ProgressLine::Text(const std::string& caption, int percent, int pointsDone,
                               int pointsAll, std::chrono::milliseconds elapsed) {
    std::string text = session::Format("%s %3d%%", caption.c_str(), percent);
    if (pointsAll > 0) {
        text += session::Format("  point %d of %d", pointsDone, pointsAll);
    }
    // The rest is taken to go at the pace so far.
    if (percent >= 5 && percent < 100) {
        // At 45 % after 10 s: 10000 * 55 / 45 / 1000 is 12, shown as 13, so the last second does
        // not read as 0. The lower limit of 5 also keeps the division from zero.
        const long long left = elapsed.count() * (100 - percent) / percent / 1000;
        text += session::Format("  about %lld s left", left + 1);
    }
    return text;
}

void ProgressLine::update(const std::string& caption, int percent, int pointsDone, int pointsAll,
                          Clock::time_point now) {
    if (!m_terminal) {
        return;
    }
    if (!m_started) {
        m_started = true;
        m_start = now;
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_start);
    if (elapsed < 1s || percent <= 0) {
        return;
    }
    const std::string text = Text(caption, percent, pointsDone, pointsAll, elapsed);
    // A shorter text is filled up with blanks: 36 characters after 40 get 4, or the old end would
    // stay visible.
    const std::size_t pad = m_width > text.size() ? m_width - text.size() : 0;
    m_err << "\r" << text << std::string(pad, ' ') << std::flush;
    m_width = text.size();
}

void ProgressLine::clear() {
    if (m_width > 0) {
        m_err << "\r" << std::string(m_width, ' ') << "\r" << std::flush;
        m_width = 0;
    }
    // The next update starts a new clock and stays silent for a second again.
    m_started = false;
}

}  // namespace tsl::cli
