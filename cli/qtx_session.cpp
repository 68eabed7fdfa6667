/*
 * Runs the HART exchanges behind the qtx commands and turns their ends into outcomes, messages and
 * exit statuses. A single command, an operation on its own runner and the activities of the
 * session controller all wait the same way: an event loop runs until a condition holds, and
 * replies reach it through completion handlers. That condition also compares a signal counter with
 * a remembered value, which is how Ctrl-C ends a wait. Several handlers capture locals by
 * reference, so they must be detached before the function that set them returns.
 */
#include "cli/qtx_session.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include <iostream>
#include <string_view>

#include "cli/json_documents.h"
#include "device/command_table.h"
#include "qtx_version.h"
#include "session/operations/operation_runner.h"

namespace tsl::cli {

namespace {

// The one global: written only by the handler, read by the watches.
volatile std::sig_atomic_t g_interrupts = 0;
// The write end of an InterruptWaker's pipe while one listens, else -1; part
// of the same signal state, only the waker sets it.
volatile std::sig_atomic_t g_wakeFd = -1;

// Runs in signal context, so it does no more than count and call write(), which is allowed there.
// A counter instead of a flag lets several watches each compare it with their own starting value.
// The descriptor is copied once so that the test and the write use the same one.
void onInterrupt(int) {
    g_interrupts = static_cast<std::sig_atomic_t>(g_interrupts + 1);
    const int fd = g_wakeFd;
    if (fd >= 0) {
        const char wake = 1;
        [[maybe_unused]] const auto written = ::write(fd, &wake, 1);
    }
}

}  // namespace

void InstallInterruptHandler() {
    // The empty braces zero the structure, so SA_RESTART is not set and a blocking read can come
    // back with EINTR; the waker's thread allows for that.
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigaction(SIGINT, &action, nullptr);
    // A service manager, `timeout` or a closed terminal ends an operation the same way.
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}

// Signals that came earlier do not count for this watch: if the counter is 2 here, happened()
// stays false until it becomes 3, then true until rearm().
InterruptWatch::InterruptWatch() : m_seen(g_interrupts) {}

bool InterruptWatch::happened() const {
    return g_interrupts != m_seen;
}

void InterruptWatch::rearm() {
    m_seen = g_interrupts;
}

InterruptWaker::InterruptWaker(std::shared_ptr<hart::EventLoop> loop) : m_loop(std::move(loop)) {
    // Without a pipe there is no thread and g_wakeFd stays -1. An interrupt is still counted, but
    // is noticed only when the loop next tests its condition.
    if (::pipe2(m_pipe, O_CLOEXEC) != 0) {
        m_pipe[0] = m_pipe[1] = -1;
        return;
    }
    m_thread = std::thread([this] {
        for (;;) {
            char byte = 0;
            const auto got = ::read(m_pipe[0], &byte, 1);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            // The handler writes 1 and the destructor writes 0, so a zero byte means quit; end of
            // file or a read error ends the thread too.
            if (got <= 0 || byte == 0) {
                return;
            }
            // The task is empty because its arrival is all that matters: it gets the loop to test
            // its condition again, on the loop's side and not in this thread.
            m_loop->Post([] {});
        }
    });
    // Published last, so the handler writes only to a pipe whose reader has been started.
    g_wakeFd = m_pipe[1];
}

InterruptWaker::~InterruptWaker() {
    // The order matters: first the handler loses the descriptor, then the quit byte ends the
    // thread, and only after the join are both ends closed. Closing earlier could leave the thread
    // reading a descriptor number that has been reused.
    g_wakeFd = -1;
    if (m_thread.joinable()) {
        const char quit = 0;
        [[maybe_unused]] const auto written = ::write(m_pipe[1], &quit, 1);
        m_thread.join();
    }
    for (int fd : m_pipe) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
}

namespace {

// Runs the loop until the command sent is back or Ctrl-C abandons it.
void WaitForCompletion(hart::EventLoop& loop, const InterruptWatch& interrupts, bool& done,
                       hart::Outcome& outcome) {
    loop.RunUntil(
        [&] {
            // A reply that is already in wins over an interrupt: with done set, the outcome it
            // brought is kept and nothing is stopped.
            if (interrupts.happened() && !done) {
                hart::StopActiveCommand();
                outcome = hart::Outcome::of(hart::OutcomeKind::Stopped);
                done = true;
            }
            return done;
        },
        std::chrono::minutes(1));
    // The handler refers to the caller's done and outcome, so it must be gone before they leave
    // scope; a later completion would otherwise write to dead stack memory.
    loop.SetCompletionHandler(nullptr);
}

}  // namespace

hart::Outcome ReadIdentity(device::QTXHartHelper& model, hart::EventLoop& loop) {
    const InterruptWatch interrupts;
    bool done = false;
    // This stands if the completion brings no command at all, so silence is reported as
    // NoResponse.
    auto outcome = hart::Outcome::of(hart::OutcomeKind::NoResponse, 0, 0);
    loop.SetCompletionHandler([&](bool result, hart::HARTCommand* command) {
        done = true;
        if (command != nullptr) {
            outcome = command->outcome;
        }
        // Only a successful reply without a communication error reaches the model. If the command
        // was rejected here but its own outcome still says ok, for instance with a nonzero
        // commError, that is turned into NoResponse so the caller cannot take it for an
        // identification.
        if (result && command && command->commError == 0) {
            model.ApplyReply(*command);
        } else if (outcome.ok()) {
            outcome = hart::Outcome::of(hart::OutcomeKind::NoResponse, 0, 0);
        }
    });
    model.SendCommand(device::cmd::ReadUniqueIdentifier);
    WaitForCompletion(loop, interrupts, done, outcome);
    return outcome;
}

hart::Outcome RunOneCommand(hart::HARTCommand& command,
                            const std::shared_ptr<hart::EventLoop>& loop,
                            const InterruptWatch& interrupts, const hart::Timing& timing) {
    // The watch is the caller's and may span a series of commands, so a Ctrl-C between two of them
    // keeps the next from being sent.
    if (interrupts.happened()) {
        return hart::Outcome::of(hart::OutcomeKind::Stopped);
    }
    bool done = false;
    auto outcome = hart::Outcome::of(hart::OutcomeKind::NoResponse, 0, command.commandNumber);
    loop->SetCompletionHandler([&](bool result, hart::HARTCommand* finished) {
        done = true;
        if (finished == nullptr) {
            return;
        }
        // Copies just the HARTCommandData part of the finished command; whatever HARTCommand adds
        // to it stays as the caller had it.
        static_cast<hart::HARTCommandData&>(command) = *finished;
        outcome = session::FinishedOutcome(result, finished);
    });
    hart::StartCommand(command, loop, timing);
    WaitForCompletion(*loop, interrupts, done, outcome);
    return outcome;
}

hart::Timing LinkTiming(const Options& o) {
    auto timing = o.fast ? hart::FastProfile(hart::Timing{}) : hart::Timing{};
    // Any value other than "secondary" selects the primary master, so the check of the spelling
    // has to happen before this.
    timing.role = o.master == "secondary" ? hart::MasterRole::Secondary : hart::MasterRole::Primary;
    return timing;
}

// The runner lives on this stack frame and the loop's handler refers to it, hence the handler is
// cleared before returning. The loop carries three things for it: the replies, the delayed tasks
// and the wake-up after a signal.
hart::Outcome RunOperation(const std::shared_ptr<session::Operation>& operation, const Options& o,
                           const std::shared_ptr<hart::EventLoop>& loop, std::ostream& err,
                           const std::function<void()>& stepped) {
    // One watch for the whole operation: a Ctrl-C between two commands counts too.
    const InterruptWatch interrupts;
    const InterruptWaker waker(loop);
    session::OperationRunner runner(
        [&loop](hart::HARTCommand& request, const hart::Timing& timing) {
            hart::StartCommand(request, loop, timing);
        },
        [] { hart::StopActiveCommand(); },
        [&loop](std::chrono::milliseconds delay, std::function<void()> task) {
            loop->PostDelayed(delay, std::move(task));
        });
    runner.SetTiming(LinkTiming(o));
    if (o.verbose) {
        runner.SetCommandObserver([&err](bool result, const hart::HARTCommand& command) {
            err << "qtx: " << VerboseCommandLine(result, command) << "\n";
        });
    }
    if (stepped) {
        runner.SetStepObserver([&stepped](const session::Operation&) { stepped(); });
    }
    loop->SetCompletionHandler(
        [&runner](bool result, hart::HARTCommand* command) { runner.Deliver(result, command); });
    bool stopped = false;
    if (stepped) {
        stepped();
    }
    runner.Run(operation);
    loop->RunUntil(
        [&] {
            // Idle is tested first, so an interrupt after the last step does not turn a finished
            // run into Stopped. The watch is not re-armed, so Stop() is repeated at each test
            // until the runner is idle.
            if (!runner.Idle() && interrupts.happened()) {
                stopped = true;
                runner.Stop();
            }
            return runner.Idle();
        },
        std::chrono::hours(24));
    loop->SetCompletionHandler(nullptr);
    // Completed says only that no interrupt stopped the run; a command that failed within the
    // operation does not show in this value.
    return stopped ? hart::Outcome::of(hart::OutcomeKind::Stopped) : hart::Outcome::completed();
}

std::string FailedText(const std::string& what, const hart::Outcome& outcome) {
    if (outcome.kind == hart::OutcomeKind::AnotherPrimary) {
        return hart::Describe(outcome);
    }
    return what + " failed: " + hart::Describe(outcome);
}

int ExitStatusFor(const hart::Outcome& outcome) {
    switch (outcome.kind) {
        case hart::OutcomeKind::Completed:
            return kExitOk;
        case hart::OutcomeKind::Stopped:
        case hart::OutcomeKind::AnotherPrimary:
            return kExitRefused;
        case hart::OutcomeKind::WrongDevice:
            return kExitNotQtx;
        // Every kind not named above ends as status 2, and so will a newly added one until it gets
        // a case of its own.
        default:
            return kExitNoResponse;
    }
}

bool ProgressTerminal(const std::ostream& err) {
    // A dumb terminal (an editor's shell, a log on a pseudo-terminal) shows
    // carriage returns and escape sequences as they are.
    const char* term = std::getenv("TERM");
    // Compares addresses: a caller that passes a string stream gets no progress display, even when
    // the process's standard error is a terminal.
    return &err == &std::cerr && ::isatty(STDERR_FILENO) == 1 && term != nullptr && *term != '\0' &&
           std::string_view(term) != "dumb";
}

int Failure(const Options& o, std::ostream& out, std::ostream& err, const std::string& outcome,
            const std::string& text, int status) {
    err << "qtx: " << text << "\n";
    if (o.json) {
        out << JsonLine(ErrorDocument(outcome, text)) << std::flush;
    }
    return status;
}

// Trimming comes last because NULs, tabs and line ends have become blanks by then: "AB" followed
// by a tab and two NULs becomes "AB" and three blanks, then "AB".
std::string Printable(const std::string& text) {
    std::string spaced = text;
    for (char& c : spaced) {
        c = c == '\0' ? ' ' : c;
    }
    std::string out;
    for (char c : ConsoleUi::TerminalText(spaced)) {
        out.push_back(c == '\n' || c == '\t' ? ' ' : c);
    }
    while (!out.empty() && out.back() == ' ') {
        out.pop_back();
    }
    return out;
}

int Refused(const Options& o, std::ostream& out, std::ostream& err, const std::string& what) {
    return Failure(o, out, err, "refused", what + " cancelled: nothing was changed", kExitRefused);
}

// One flag for the whole process. RunQtx clears it before the command and lets it change the exit
// status only when the command itself returned kExitOk.
std::atomic<bool>& TraceLost() {
    static std::atomic<bool> lost{false};
    return lost;
}

bool WriteToStandardOutput(std::ostream& out, const void* data, std::size_t size) {
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Buffered bytes may fail only when they are flushed, so the stream's state is tested after
    // this.
    out.flush();
    return static_cast<bool>(out);
}

std::string VerboseCommandLine(bool result, const hart::HARTCommand& command) {
    const auto* row = device::FindCommand(command.commandNumber);
    std::string line = "command " + std::to_string(command.commandNumber) + " (" +
                       (row != nullptr ? row->name : "unknown") + "): ";
    if (!result || !command.outcome.ok()) {
        return line + hart::Describe(command.outcome);
    }
    // An ok outcome can still carry a communication error, so the two are told apart here.
    return line + (command.commError != 0 ? "communication error" : "answered");
}

ConsoleSession::ConsoleSession(const Options& o, std::ostream& err)
    : ui(err, o.yes, !o.quiet && ProgressTerminal(err)), controller(ui) {
    ui.setQuiet(o.quiet);
    // Made in the body because its handler uses the controller and onReply through this. The
    // controller handles a reply before onReply is called, so that callback finds the controller
    // already up to date.
    loop = std::make_shared<hart::EventLoop>(
        [this, verbose = o.verbose, &err](bool result, hart::HARTCommand* command) {
            if (verbose && command != nullptr && command->senderTag == controller.model().sendTag) {
                err << "qtx: " << VerboseCommandLine(result, *command) << "\n";
            }
            controller.OnCommandComplete(result, command);
            if (command && result && onReply) {
                onReply(*command);
            }
        });
    controller.model().notifyWindow = loop;
    controller.model().searchAddress = static_cast<std::uint8_t>(o.address);
    controller.model().timing = LinkTiming(o);
    auto context = session::LocalRecordContext("qtx", QTX_VERSION);
    context.simulated = o.demo;
    // A weak pointer, so the record's callback does not keep the loop alive beyond the session; a
    // task posted after that is dropped.
    context.post = [weak = std::weak_ptr(loop)](std::function<void()> task) {
        if (const auto alive = weak.lock()) {
            alive->Post(std::move(task));
        }
    };
    controller.record().enable(std::move(context));
    controller.InitialUpdate(false);
    ui.setPointsSource([this] { return controller.tablePoints(); });
}

ConsoleSession::~ConsoleSession() {
    // Closed while the controller and onReply still exist, since the loop's handler uses both.
    loop->Close();
}

void ConsoleSession::run() {
    loop->RunUntil(
        [&] {
            if (controller.activity() != session::kIdle &&
                (m_interrupts.happened() || !controller.awaitingReply())) {
                // Re-armed so that one Ctrl-C leads to one Stop() and a further one counts anew.
                // The watch is a member, so a Ctrl-C between construction and this run counts as
                // well.
                m_interrupts.rearm();
                controller.Stop();
            }
            return controller.activity() == session::kIdle;
        },
        std::chrono::hours(24));
    // The operation's last entries are on the disk before anything is told of it.
    controller.record().flush();
    controller.TellRecordFailure();
}

void ConsoleSession::runOperation(const std::shared_ptr<session::Operation>& operation) {
    // Its activities send through the controller; its own requests answer
    // on a channel of their own, so neither takes the other's replies.
    const InterruptWaker waker(loop);
    // The runner needs the channel to send and the channel needs the runner to deliver, so this
    // pointer closes the circle. It is null until the runner exists and again once the run is
    // over, which discards late replies.
    session::OperationRunner* receiver = nullptr;
    const auto replies = loop->Channel([&receiver](bool result, hart::HARTCommand* command) {
        if (receiver != nullptr) {
            receiver->Deliver(result, command);
        }
    });
    session::OperationRunner runner(
        [replies](hart::HARTCommand& request, const hart::Timing& timing) {
            hart::StartCommand(request, replies, timing);
        },
        [] { hart::StopActiveCommand(); },
        [this](std::chrono::milliseconds delay, std::function<void()> task) {
            loop->PostDelayed(delay, std::move(task));
        });
    receiver = &runner;
    runner.SetTiming(controller.model().timing);
    controller.setActivityEndObserver(
        [&runner](const session::ActivityEnd& end) { runner.ActivityEnded(end); });
    runner.Run(operation);
    loop->RunUntil(
        [&] {
            // An interrupt stops the whole operation. A stalled activity is stopped on its own,
            // and the runner learns of its end through the observer.
            if (m_interrupts.happened() && !runner.Idle()) {
                m_interrupts.rearm();
                runner.Stop();
            } else if (controller.activity() != session::kIdle && !controller.awaitingReply()) {
                controller.Stop();
            }
            return runner.Idle();
        },
        std::chrono::hours(24));
    // The observer refers to the local runner, so it must go before this function returns.
    controller.setActivityEndObserver(nullptr);
    receiver = nullptr;
    controller.record().flush();
    controller.TellRecordFailure();
}

int ConsoleSession::outcome(const Options& o, std::ostream& out,
                            const session::ActivityEnd& end) const {
    const int status = ExitStatusFor(end.outcome);
    if (status != kExitOk && o.json) {
        out << JsonLine(ErrorDocument(hart::OutcomeName(end.outcome.kind),
                                      ConsoleUi::TerminalText(end.text)))
            << std::flush;
    }
    return status;
}

int UploadConfiguration(const Options& o, std::ostream& out, std::ostream& err, ConsoleSession& s,
                        const std::string& incomplete) {
    s.controller.Upload();
    s.run();
    if (const int status = s.outcome(o, out); status != kExitOk) {
        return status;
    }
    // The activity can end with an ok outcome before the whole configuration was read, so a zero
    // status alone is not enough.
    if (!s.controller.configurationUploaded()) {
        return Failure(o, out, err, hart::OutcomeName(hart::OutcomeKind::NoResponse), incomplete,
                       kExitNoResponse);
    }
    return kExitOk;
}

}  // namespace tsl::cli
