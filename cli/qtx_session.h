#pragma once

#include <atomic>
#include <csignal>
#include <fstream>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <thread>

#include "cli/command_line.h"
#include "cli/console_ui.h"
#include "cli/qtx_app.h"
#include "hart/completion.h"
#include "hart/link.h"
#include "hart/pcapng_writer.h"
#include "session/controller/session_controller.h"
#include "session/devices/burst_watch.h"
#include "session/devices/universal_device.h"

namespace tsl::sim {
class InProcessTransmitter;
}

// What the commands of qtx share: the line, the session on the console,
// Ctrl-C, and how a failure is told.
namespace tsl::cli {

// Ctrl-C and SIGTERM stop the operation under way instead of killing the program.
void InstallInterruptHandler();

// Whether Ctrl-C was pressed since the watch began (or was re-armed).
class InterruptWatch {
  public:
    InterruptWatch();
    bool happened() const;
    void rearm();

  private:
    std::sig_atomic_t m_seen;
};

// Wakes an event loop when Ctrl-C or SIGTERM come, so a loop that waits for
// a distant timer sees them at once. One at a time.
class InterruptWaker {
  public:
    explicit InterruptWaker(std::shared_ptr<hart::EventLoop> loop);
    ~InterruptWaker();
    InterruptWaker(const InterruptWaker&) = delete;
    InterruptWaker& operator=(const InterruptWaker&) = delete;

  private:
    std::shared_ptr<hart::EventLoop> m_loop;
    int m_pipe[2] = {-1, -1};
    std::thread m_thread;
};

// Sends the identification (command 0) through the model, whose replies go to
// the loop, and waits for it; Ctrl-C abandons it.
hart::Outcome ReadIdentity(device::QTXHartHelper& model, hart::EventLoop& loop);

// Sends one command through the active link and waits for it; the finished
// copy replaces the command. A Ctrl-C since the watch began abandons it (an
// InterruptWaker on the loop makes that at once).
hart::Outcome RunOneCommand(hart::HARTCommand& command,
                            const std::shared_ptr<hart::EventLoop>& loop,
                            const InterruptWatch& interrupts, const hart::Timing& timing);

// Runs the operation on the one runner to its end, or until Ctrl-C (then
// Stopped comes back); `stepped` is told before the first command and after
// each reply; -v tells each command as it completes.
hart::Outcome RunOperation(const std::shared_ptr<session::Operation>& operation, const Options& o,
                           const std::shared_ptr<hart::EventLoop>& loop, std::ostream& err,
                           const std::function<void()>& stepped = nullptr);

// The waits the options ask for: the protocol's, or the fast profile's.
hart::Timing LinkTiming(const Options& o);

// The line to the terminal for progress: only the real standard error, and
// only when it is one that can take a carriage return and escape sequences.
bool ProgressTerminal(const std::ostream& err);

// A failure: one line on standard error, and in --json mode a document on
// standard output too; the status goes back to the caller.
// "<what> failed: <cause>"; a refusal of the loop's own is told in its own words.
std::string FailedText(const std::string& what, const hart::Outcome& outcome);
int Failure(const Options& o, std::ostream& out, std::ostream& err, const std::string& outcome,
            const std::string& text, int status);

// Said when the user answered a question no, so no activity started.
int Refused(const Options& o, std::ostream& out, std::ostream& err, const std::string& what);

// A device's text on one terminal line: NULs as blanks, no trailing blanks.
std::string Printable(const std::string& text);

// -v: one line for a command as it completes.
std::string VerboseCommandLine(bool result, const hart::HARTCommand& command);

// "-" in place of a file: standard input to read, standard output to write.
inline bool IsStandardStream(const std::optional<std::string>& path) {
    return path && *path == "-";
}
// The path to read: standard input for "-".
inline std::string InputPath(const std::string& path) {
    return path == "-" ? std::string("/dev/stdin") : path;
}
// Writes bytes to standard output (out); false when they did not all go.
bool WriteToStandardOutput(std::ostream& out, const void* data, std::size_t size);

// Set when the trace or the capture file could not take every frame.
std::atomic<bool>& TraceLost();

// The line to the transmitter: a COM number, a device path or the built-in simulator.
class Connection {
  public:
    Connection();
    // Joins the line's worker before the line and the trace file go.
    ~Connection();
    // kExitOk, or the status of a failure already told.
    int open(const Options& o, std::ostream& out, std::ostream& err);
    // The open line; only after open() succeeded.
    hart::Link& link() { return *m_transport; }
    // What the line's frames have shown of a device in burst mode so far.
    const session::BurstWatch& burstWatch() const { return *m_burstWatch; }

  private:
    std::shared_ptr<session::BurstWatch> m_burstWatch = std::make_shared<session::BurstWatch>();
    std::unique_ptr<sim::InProcessTransmitter> m_demo;
    std::ofstream m_traceFile;
    std::string m_tracePath;
    std::ostream* m_err = nullptr;
    std::unique_ptr<hart::PcapngWriter> m_capture;
    std::unique_ptr<hart::Link> m_transport;
};

class ConsoleSession;
// Runs the upload chain; kExitOk only when the whole configuration was read,
// else the failure, told with `incomplete` when the chain ended short of it.
int UploadConfiguration(const Options& o, std::ostream& out, std::ostream& err, ConsoleSession& s,
                        const std::string& incomplete);

// The session controller with the console interface and an event loop.
class ConsoleSession {
  public:
    ConsoleSession(const Options& o, std::ostream& err);
    ~ConsoleSession();

    // Runs until the activity ends. Ctrl-C stops it; so does an activity that
    // would wait for a user at a window (after a communication error), since
    // nobody here can answer it.
    void run();
    // Runs an operation made of the controller's activities to its end, with
    // the same Ctrl-C and frozen-activity handling as run().
    void runOperation(const std::shared_ptr<session::Operation>& operation);

    // The exit status of how the activity ended; a failure also becomes a
    // JSON document in --json mode (its line on standard error is out already).
    int outcome(const Options& o, std::ostream& out) const {
        return outcome(o, out, controller.lastEnd());
    }
    int outcome(const Options& o, std::ostream& out, const session::ActivityEnd& end) const;

    ConsoleUi ui;
    session::SessionController controller;
    std::shared_ptr<hart::EventLoop> loop;
    std::function<void(const hart::HARTCommand&)> onReply;

  private:
    InterruptWatch m_interrupts;
};

}  // namespace tsl::cli
