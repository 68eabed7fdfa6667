#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "hart/command.h"

namespace tsl::hart {

// Receives a finished command from its worker. Deliver runs on the worker and
// returns only after the receiver handled the command on its own thread; the
// pointer is valid only during that handling (null when the job could not be
// created).
class CompletionTarget {
  public:
    virtual ~CompletionTarget() = default;
    virtual void Deliver(bool result, HARTCommand* command) = 0;
};

using CompletionHandler = std::function<void(bool result, HARTCommand* command)>;

// A small event loop for programs without a GUI toolkit, and for tests: the
// owner thread runs it, workers post into it. Besides completions it carries
// plain tasks and one-shot timers, which is all a session needs.
class EventLoop : public CompletionTarget {
  public:
    using Clock = std::chrono::steady_clock;

    explicit EventLoop(CompletionHandler handler = nullptr);
    ~EventLoop() override;

    void SetCompletionHandler(CompletionHandler handler);

    // Worker side. After Close the command is dropped at once.
    void Deliver(bool result, HARTCommand* command) override;
    // A target whose commands finish on this loop's thread with a handler of
    // their own: one job's replies kept apart from the loop's other traffic.
    // Valid while the loop is; a delivery after Close is dropped.
    std::shared_ptr<CompletionTarget> Channel(CompletionHandler handler);

    // Owner side.
    void Post(std::function<void()> task);
    // Runs task once delay has passed; timers never fire outside Run* calls.
    void PostDelayed(std::chrono::milliseconds delay, std::function<void()> task);
    // Handles events until stop() holds or the time-out passes; true if stop() held.
    bool RunUntil(const std::function<bool()>& stop, std::chrono::milliseconds timeout);
    // Handles whatever is due now without waiting.
    void RunPending();
    void Close();

  private:
    struct Timer {
        Clock::time_point due;
        std::function<void()> task;
    };

    bool RunOne(std::unique_lock<std::mutex>& lock, Clock::time_point until);
    void Handle(bool result, HARTCommand* command);
    // Runs `handle` on the owner's thread and waits for it, as Deliver does.
    void HandOver(const std::function<void()>& handle);

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<std::function<void()>> m_tasks;
    std::vector<Timer> m_timers;
    CompletionHandler m_handler;
    std::thread::id m_owner;
    bool m_closed = false;
};

}  // namespace tsl::hart
