/*
 * Carries HART commands and port tasks to the wire one at a time and hands finished commands to
 * their targets. StartCommand encodes a request and copies it into a job, Submit puts the job into
 * the single pending slot, and RunOneLocked takes it out, does the exchange without the lock and
 * delivers the result. Posted tasks run when that slot is empty. The slot, the task queue and the
 * state flags are shared under m_mutex; m_wake rouses the worker, m_idle those who wait for a free
 * wire.
 */
#include "hart/command_runner.h"

#include <new>
#include <system_error>

#include "hart/ihart.h"

namespace tsl::hart {

CommandWorker* ActiveWorker = nullptr;

CommandWorker::CommandWorker(IHart& transport, Threading threading)
    : m_transport(transport), m_ownThread(threading == Threading::OwnThread) {}

CommandWorker::~CommandWorker() {
    Shutdown();
}

// The thread starts with the first accepted Submit or Post. The caller holds m_mutex, so the new
// thread cannot look at the queue before the caller has filled it. With CallersThread there is
// nothing to start, and that counts as success.
bool CommandWorker::StartThreadLocked() {
    if (m_thread.joinable() || !m_ownThread) {
        return true;
    }
    try {
        m_thread = std::thread([this] { Run(); });
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

bool CommandWorker::Submit(std::unique_ptr<CommandJob> job) {
    std::lock_guard lock(m_mutex);
    // StartThreadLocked is tested last, so a job refused for another reason starts no thread.
    if (m_shutdown || m_onWire || m_pending || !StartThreadLocked()) {
        return false;
    }
    m_pending = std::move(job);
    m_wake.notify_all();
    return true;
}

bool CommandWorker::Post(std::function<void()> task) {
    std::lock_guard lock(m_mutex);
    if (m_shutdown || !StartThreadLocked()) {
        return false;
    }
    m_tasks.push_back(std::move(task));
    m_wake.notify_all();
    return true;
}

bool CommandWorker::IdleLocked() const {
    return !m_onWire && !m_pending && m_tasks.empty();
}

// Stricter than InFlight: while a handler runs and nothing else is queued, InFlight is already
// false but Quiet is false too.
bool CommandWorker::Quiet() const {
    std::lock_guard lock(m_mutex);
    return IdleLocked() && !m_delivering;
}

void CommandWorker::SetEndListener(std::function<void()> listener) {
    std::lock_guard lock(m_mutex);
    m_endListener = std::move(listener);
}

// The listener is copied and called without the lock, since it may call Quiet, which takes
// m_mutex. The state may have changed when this returns, so callers must test it again.
void CommandWorker::TellEnded(std::unique_lock<std::mutex>& lock) {
    if (!m_endListener) {
        return;
    }
    auto listener = m_endListener;
    lock.unlock();
    listener();
    lock.lock();
}

bool CommandWorker::InFlight() const {
    std::lock_guard lock(m_mutex);
    return !IdleLocked();
}

// A job still in the slot is dropped and its target hears nothing. Posted tasks stay queued, but a
// task that is running counts as on the wire and gets the stop request.
bool CommandWorker::StopInFlight(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    m_pending.reset();
    if (m_onWire) {
        m_stop.Request();
    }
    return m_idle.wait_for(lock, timeout, [&] { return !m_onWire; });
}

// True does not mean that the last delivery is over: m_onWire is cleared before the handler runs.
bool CommandWorker::WaitIdle(std::chrono::milliseconds timeout) {
    std::unique_lock lock(m_mutex);
    return m_idle.wait_for(lock, timeout, [&] { return IdleLocked(); });
}

void CommandWorker::Shutdown() {
    {
        std::lock_guard lock(m_mutex);
        m_shutdown = true;
        m_pending.reset();
        m_tasks.clear();
        if (m_onWire) {
            m_stop.Request();
        }
    }
    m_wake.notify_all();
    // A thread cannot join itself, so a call from the worker's own thread skips the join. After a
    // join the thread is no longer joinable, which lets the destructor call this again.
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) {
        m_thread.join();
    }
}

void CommandWorker::Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_shutdown || m_pending != nullptr || !m_tasks.empty(); });
        // Shutdown is tested before any work is taken, so nothing new starts after it.
        if (m_shutdown) {
            return;
        }
        RunOneLocked(lock);
    }
}

void CommandWorker::RunQueued() {
    std::unique_lock lock(m_mutex);
    while (!m_shutdown && (m_pending || !m_tasks.empty())) {
        RunOneLocked(lock);
    }
}

// Entered and left with the lock held. The caller must have seen a pending job or a queued task,
// because front() on an empty queue is undefined.
void CommandWorker::RunOneLocked(std::unique_lock<std::mutex>& lock) {
    // A chain hands over its next command while the last is delivered:
    // a task waits until the chain has ended.
    if (!m_pending) {
        auto task = std::move(m_tasks.front());
        m_tasks.pop_front();
        // A task occupies the wire like a command, so a Submit during it is refused.
        m_onWire = true;
        m_stop.Reset();
        lock.unlock();
        task();
        task = nullptr;  // what it holds goes on this thread too
        lock.lock();
        m_onWire = false;
        m_idle.notify_all();
        TellEnded(lock);
        return;
    }
    std::unique_ptr<CommandJob> job = std::move(m_pending);
    m_onWire = true;
    // Reset under the same lock that sets m_onWire: a stop meant for the previous job cannot abort
    // this one, and a later one is not lost.
    m_stop.Reset();
    lock.unlock();

    const auto target = std::move(job->target);
    const Timing timing = job->timing;
    HARTCommand local(job->command);
    job.reset();

    local.outcome = Outcome::completed();
    // The worker is the transport's only user, so the count can be lent.
    const auto linkRetries = m_transport.GetRetries();
    if (timing.retries) {
        m_transport.SetRetries(*timing.retries);
    }
    const bool exchanged = m_transport.Transact(local);
    if (timing.retries) {
        m_transport.SetRetries(linkRetries);
    }
    local.succeeded = IsSuccess(local.responseCode);
    // A transport that fails without giving a reason would leave the outcome set above; the target
    // must not get a failure marked as ok.
    if (!exchanged && local.outcome.ok()) {
        local.outcome = Outcome::of(OutcomeKind::NoResponse, 0, local.commandNumber);
    }
    const bool result = exchanged && local.succeeded;
    // A silent scanned address has left the line quiet for RT1 already.
    const bool quietAlready =
        local.silenceMeansAbsent && local.outcome.kind == OutcomeKind::NoResponse;
    // The settle runs while m_onWire is still set, which keeps the next command off the line until
    // the pause is over.
    const bool stoppedInSettle =
        !quietAlready && m_settles &&
        m_stop.WaitFor(local.isWrite ? timing.settleAfterWrite : timing.settleAfterRead);
    // Without a settle, a stop that came during the exchange shows only here.
    const bool abandoned = stoppedInSettle || m_stop.Requested();

    lock.lock();
    // Cleared before the delivery, so that the handler can submit the next command of a chain.
    m_onWire = false;
    m_idle.notify_all();
    if (abandoned || m_shutdown || !target) {
        TellEnded(lock);
        return;
    }
    m_delivering = true;
    lock.unlock();
    // The target gets a pointer into this stack frame, so Deliver must not return before the
    // handler is done with it.
    target->Deliver(result, &local);
    lock.lock();
    m_delivering = false;
    TellEnded(lock);
}

void StartCommand(HARTCommand& command, std::shared_ptr<CompletionTarget> target,
                  const Timing& timing) {
    command.EncodeRequest();
    auto refuse = [&](OutcomeKind kind) {
        if (target) {
            HARTCommand copy(command);
            copy.outcome = Outcome::of(kind, 0, command.commandNumber);
            target->Deliver(false, &copy);
        }
    };
    if (ActiveWorker == nullptr) {
        refuse(OutcomeKind::PortUnavailable);
        return;
    }
    std::unique_ptr<CommandJob> job;
    try {
        job = std::make_unique<CommandJob>();
    } catch (const std::bad_alloc&) {
        // Out of memory: no copy of the command is tried, and null tells the target so.
        if (target) {
            target->Deliver(false, nullptr);
        }
        return;
    }
    // Copied, not moved, because refuse still needs the target if Submit says no.
    job->target = target;
    // Slicing is the point: only the transaction record and outcome travel.
    static_cast<HARTCommandData&>(job->command) = static_cast<const HARTCommandData&>(command);
    // These belong to HARTCommand, outside the slice above. Fields of derived classes stay behind,
    // so the receiver has to decode them from replyData.
    job->command.succeeded = command.succeeded;
    job->command.statusText = command.statusText;
    job->command.isWrite = command.isWrite;
    job->timing = timing;
    if (!ActiveWorker->Submit(std::move(job))) {
        refuse(OutcomeKind::LineBusy);
    }
}

// Blocks the caller until the wire is free or StopInFlight's default time-out has passed.
void StopActiveCommand() {
    if (ActiveWorker != nullptr) {
        ActiveWorker->StopInFlight();
    }
}

}  // namespace tsl::hart
