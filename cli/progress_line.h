#pragma once

#include <chrono>
#include <iosfwd>
#include <string>

namespace tsl::cli {

// One line on a terminal's standard error, rewritten as an operation goes on:
// its caption, percent, points for tables and the time left. It appears only
// once the operation has taken a second, and never when the stream is no
// terminal (a log file or a pipe gets no carriage returns).
class ProgressLine {
  public:
    using Clock = std::chrono::steady_clock;

    ProgressLine(std::ostream& err, bool terminal) : m_err(err), m_terminal(terminal) {}

    void update(const std::string& caption, int percent, int pointsDone, int pointsAll,
                Clock::time_point now = Clock::now());
    // Wipes the line, before other text or at the end of the operation.
    void clear();
    bool shown() const { return m_width > 0; }

    // "UPLOADING TABLE  45%  point 27 of 60  about 12 s left"
    static std::string Text(const std::string& caption, int percent, int pointsDone, int pointsAll,
                            std::chrono::milliseconds elapsed);

  private:
    std::ostream& m_err;
    bool m_terminal;
    bool m_started = false;
    Clock::time_point m_start{};
    std::size_t m_width = 0;
};

}  // namespace tsl::cli
