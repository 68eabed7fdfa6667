/*
 * Lets one owner thread run tasks, timers and command completions that other threads hand to it.
 * Deliver and the channels go through HandOver, which queues the handler and blocks the worker
 * until the owner has run it; RunUntil and RunPending take the work out through RunOne. m_mutex
 * guards the shared state, and m_wake serves both directions: new work for the owner, finished
 * handovers for the workers.
 */
#include "hart/completion.h"

#include <algorithm>
#include <memory>

namespace tsl::hart {

// The constructing thread becomes the owner and must be the one that calls the Run methods.
EventLoop::EventLoop(CompletionHandler handler)
    : m_handler(std::move(handler)), m_owner(std::this_thread::get_id()) {}

EventLoop::~EventLoop() {
    Close();
}

void EventLoop::SetCompletionHandler(CompletionHandler handler) {
    std::lock_guard lock(m_mutex);
    m_handler = std::move(handler);
}

// Called without the lock: a handler may post or deliver in turn.
void EventLoop::Handle(bool result, HARTCommand* command) {
    CompletionHandler handler;
    {
        std::lock_guard lock(m_mutex);
        // A copy, so that SetCompletionHandler can replace the handler while the old one runs.
        handler = m_handler;
    }
    if (handler) {
        handler(result, command);
    }
}

void EventLoop::Deliver(bool result, HARTCommand* command) {
    HandOver([this, result, command] { Handle(result, command); });
}

void EventLoop::HandOver(const std::function<void()>& handle) {
    // Queuing here would block the owner on a task that only it can run.
    if (std::this_thread::get_id() == m_owner) {
        // A job that could not be created reports from the owner's own thread.
        handle();
        return;
    }
    struct Handoff {
        bool handled = false;
    };
    auto handoff = std::make_shared<Handoff>();
    std::unique_lock lock(m_mutex);
    if (m_closed) {
        return;
    }
    m_tasks.push_back([this, handoff, &handle] {
        handle();
        // No notify is needed here: RunOne calls notify_all after the task, and that wakes the
        // worker.
        std::lock_guard inner(m_mutex);
        handoff->handled = true;
    });
    m_wake.notify_all();
    // Several workers may wait on m_wake, so each tests its own flag. The wait has no time-out:
    // the owner must run the loop or close it.
    m_wake.wait(lock, [&] { return handoff->handled || m_closed; });
}

namespace {

// Holds a way back to the loop but no ownership of it. The handler must not be empty, as it is
// called without a test.
class LoopChannel final : public CompletionTarget {
  public:
    LoopChannel(CompletionHandler handler,
                std::function<void(const std::function<void()>&)> handOver)
        : m_handler(std::move(handler)), m_handOver(std::move(handOver)) {}
    void Deliver(bool result, HARTCommand* command) override {
        m_handOver([this, result, command] { m_handler(result, command); });
    }

  private:
    CompletionHandler m_handler;
    std::function<void(const std::function<void()>&)> m_handOver;
};

}  // namespace

std::shared_ptr<CompletionTarget> EventLoop::Channel(CompletionHandler handler) {
    return std::make_shared<LoopChannel>(
        std::move(handler), [this](const std::function<void()>& handle) { HandOver(handle); });
}

void EventLoop::Post(std::function<void()> task) {
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_wake.notify_all();
}

void EventLoop::PostDelayed(std::chrono::milliseconds delay, std::function<void()> task) {
    {
        std::lock_guard lock(m_mutex);
        m_timers.push_back({Clock::now() + delay, std::move(task)});
    }
    m_wake.notify_all();
}

// Entered and left with the lock held; runs at most one task or timer. Queued tasks go first, so a
// due timer waits until the queue is empty.
bool EventLoop::RunOne(std::unique_lock<std::mutex>& lock, Clock::time_point until) {
    for (;;) {
        if (!m_tasks.empty()) {
            auto task = std::move(m_tasks.front());
            m_tasks.pop_front();
            lock.unlock();
            task();
            lock.lock();
            m_wake.notify_all();
            return true;
        }
        const auto now = Clock::now();
        auto due = std::min_element(m_timers.begin(), m_timers.end(),
                                    [](const Timer& a, const Timer& b) { return a.due < b.due; });
        if (due != m_timers.end() && due->due <= now) {
            auto task = std::move(due->task);
            // Erased before the unlock, since the task may add timers and so invalidate the
            // iterator.
            m_timers.erase(due);
            lock.unlock();
            task();
            lock.lock();
            return true;
        }
        if (now >= until) {
            return false;
        }
        // With 500 ms left and a timer due in 200 ms, it sleeps 200 ms; a new post wakes it
        // earlier and the times are worked out afresh.
        const auto wakeAt = due != m_timers.end() ? std::min(due->due, until) : until;
        m_wake.wait_until(lock, wakeAt);
    }
}

bool EventLoop::RunUntil(const std::function<bool()>& stop, std::chrono::milliseconds timeout) {
    const auto until = Clock::now() + timeout;
    std::unique_lock lock(m_mutex);
    for (;;) {
        lock.unlock();
        // Called unlocked, so it may use the loop. It is tested before the first event and after
        // each one, not during a wait.
        const bool done = stop();
        lock.lock();
        if (done) {
            return true;
        }
        if (!RunOne(lock, until)) {
            return false;
        }
    }
}

void EventLoop::RunPending() {
    std::unique_lock lock(m_mutex);
    // The limit is the present moment, so RunOne does not sleep.
    while (RunOne(lock, Clock::now())) {
    }
}

void EventLoop::Close() {
    {
        std::lock_guard lock(m_mutex);
        m_closed = true;
        m_tasks.clear();
        m_timers.clear();
    }
    // Workers blocked in HandOver wake, see m_closed and return.
    m_wake.notify_all();
}

}  // namespace tsl::hart
