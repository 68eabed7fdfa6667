#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "hart/command.h"
#include "hart/completion.h"
#include "hart/stop_signal.h"
#include "hart/timing.h"

namespace tsl::hart {

// What travels to the worker: only the HARTCommand part of the caller's
// object, with its request already encoded.
struct CommandJob {
    std::shared_ptr<CompletionTarget> target;
    HARTCommand command;
    Timing timing;
};

// The one thread that puts a transport's commands on the wire. At most one
// command is in flight; the next may be handed over while the finished one
// is being delivered (that is how a chain continues), but a second command
// while one is still on the wire is refused, not queued. A stopped command
// is abandoned at its next wait and never delivered.
class CommandWorker {
  public:
    // CallersThread runs nothing by itself: RunQueued does the work on the
    // caller's thread, without waits between, for fuzzing and stepping tests.
    enum class Threading { OwnThread, CallersThread };
    explicit CommandWorker(IHart& transport, Threading threading = Threading::OwnThread);
    ~CommandWorker();
    CommandWorker(const CommandWorker&) = delete;
    CommandWorker& operator=(const CommandWorker&) = delete;

    // False when a command is on the wire or waiting for the wire, when the
    // worker is shut down or its thread cannot start.
    bool Submit(std::unique_ptr<CommandJob> job);
    // Runs work that touches the port (open, close, a cable's set-up) on this
    // thread, so that the port has one owner. It runs once no command is on
    // the wire or waiting for it, that is after a chain has ended; tasks run
    // in the order posted. The task may wait on Stop(), which Shutdown
    // requests. False when shut down.
    bool Post(std::function<void()> task);
    // Abandons the command in flight and waits until the wire is free (at most
    // the time-out; one read slice in practice). True when it is free.
    bool StopInFlight(std::chrono::milliseconds timeout = std::chrono::seconds(2));
    // A command or a task is running or waiting.
    bool InFlight() const;
    // Nothing on the wire, waiting for it or being delivered: until the next
    // Submit or Post, nothing more comes from this worker.
    bool Quiet() const;
    // Called on the worker whenever a command, its delivery or a task has
    // ended, so that a waiting owner can look at Quiet() again.
    void SetEndListener(std::function<void()> listener);
    // Waits until nothing is on the wire or waiting for it, tasks included.
    bool WaitIdle(std::chrono::milliseconds timeout);
    // Abandons everything and joins the thread. Targets should be closed
    // first, so that no delivery waits for a receiver that is gone.
    void Shutdown();

    StopSignal& Stop() { return m_stop; }
    // A network line is paced by its gateway: no settle after a command there.
    void SetSettles(bool settles) { m_settles = settles; }
    // With CallersThread: runs the submitted commands and posted tasks, and
    // those their deliveries submit, until none is left.
    void RunQueued();

  private:
    void Run();
    void RunOneLocked(std::unique_lock<std::mutex>& lock);
    // Nothing on the wire and nothing waiting for it.
    bool IdleLocked() const;
    bool StartThreadLocked();
    void TellEnded(std::unique_lock<std::mutex>& lock);

    IHart& m_transport;
    StopSignal m_stop;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::unique_ptr<CommandJob> m_pending;
    std::deque<std::function<void()>> m_tasks;
    std::function<void()> m_endListener;
    bool m_onWire = false;
    bool m_delivering = false;
    bool m_shutdown = false;
    bool m_ownThread = true;
    bool m_settles = true;  // set before the first command, read on the worker
    std::thread m_thread;
};

// The worker of ActiveTransport; set with it by the program's main view.
extern CommandWorker* ActiveWorker;

// Encodes the command, copies it into a job and hands it to ActiveWorker; the
// target gets (result, finished copy) after the settle time. The caller's
// object may go away at once. When no job can start (no worker, a command
// still on the wire) the target gets the failure at once, on this thread,
// with the reason in the copy's outcome.
void StartCommand(HARTCommand& command, std::shared_ptr<CompletionTarget> target,
                  const Timing& timing = {});

// Abandons the command in flight on ActiveWorker, if any.
void StopActiveCommand();

}  // namespace tsl::hart
