#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hart/timing.h"
#include "session/operations/operation.h"

namespace tsl::session {

// Who has the line besides an operation: work that runs on its own engine
// (the chain table's activities, the link's port work, a listen) tells the runner when it takes and
// lets go of the line, so that "may this start now" has one answer.
enum class LineWork { Activity, PortWork, Listen };
inline constexpr std::size_t kLineWorkKinds = 3;

// What the runner tells its front end after every change.
struct LineState {
    std::string operation;  // the running operation's name; empty: none
    bool operationMayStop = false;
    std::array<int, kLineWorkKinds> held{};  // how often each kind of work holds the line

    bool running() const { return !operation.empty(); }
    bool holds(LineWork work) const { return held[static_cast<std::size_t>(work)] > 0; }
    // Nothing holds the line or is about to.
    bool idle() const;
    bool operator==(const LineState&) const = default;
};

// The one owner of the line's operations: does an operation's steps one
// after another, each once the one before is over, and knows whether the
// line is free. Single-threaded: every call, Deliver included, on the owner's
// thread; the front end brings the wire (Send, Abandon), a timer (Schedule),
// hands every completion of a request sent through it to Deliver and the end
// of every chain-table activity to ActivityEnded.
class OperationRunner {
  public:
    // Puts the request on the wire; its completion comes back through
    // Deliver (possibly before Send returns, when the wire refuses it).
    using Send = std::function<void(hart::HARTCommand& request, const hart::Timing& timing)>;
    // Abandons the request on the wire; nothing of it is delivered afterwards.
    using Abandon = std::function<void()>;
    // Runs the task on the owner's thread once the delay has passed, and
    // never inside the call (a zero delay: once the current handling is done).
    using Schedule =
        std::function<void(std::chrono::milliseconds delay, std::function<void()> task)>;
    using Finished = std::function<void(Operation& operation)>;

    OperationRunner(Send send, Abandon abandon, Schedule schedule = nullptr);
    OperationRunner(const OperationRunner&) = delete;
    OperationRunner& operator=(const OperationRunner&) = delete;

    // The link's waits; an operation's retry policy is applied on top.
    void SetTiming(const hart::Timing& timing) { m_timing = timing; }

    // Starts it when the line is idle; false otherwise. The caller may keep
    // its own share of the operation to read its results. `finished` is told
    // once, after the last step or the stop.
    bool Run(std::shared_ptr<Operation> operation, Finished finished = {});
    // The completion of a request this runner sent.
    void Deliver(bool result, const hart::HARTCommand* finished);
    // A chain-table activity ended (every one; those of no operation are ignored).
    void ActivityEnded(const ActivityEnd& end);
    // Abandons the step under way (the operation hears Stopped), sends the
    // operation's stop request when it has one, and ends it.
    void Stop();
    // The window is closing: abandon everything and tell nobody.
    void Detach();

    void Hold(LineWork work);
    void Release(LineWork work);

    const LineState& State() const { return m_state; }
    bool Idle() const { return m_state.idle(); }
    Operation* Running() const { return m_operation.get(); }

    // After every change of the state.
    void SetStateObserver(std::function<void(const LineState&)> observer);
    // After each step's result was taken (progress).
    void SetStepObserver(std::function<void(const Operation&)> observer) {
        m_stepped = std::move(observer);
    }
    // Every finished request of an operation, as it comes back (qtx -v).
    void SetCommandObserver(std::function<void(bool result, const hart::HARTCommand&)> observer) {
        m_commandSeen = std::move(observer);
    }

  private:
    enum class Waiting { Nothing, Reply, Timer, Activity, Awaited };
    void next();
    void afterStep();
    void send(std::unique_ptr<hart::HARTCommand> request,
              std::optional<std::chrono::milliseconds> deadline = {});
    void overdue(std::uint32_t tag);
    // A task of this runner's that may outlive it (the timer is the front end's).
    void later(std::chrono::milliseconds delay, std::function<void()> task);
    void startActivity(std::uint32_t generation);
    void finish();
    void changed();

    Send m_send;
    Abandon m_abandon;
    Schedule m_schedule;
    hart::Timing m_timing;
    std::shared_ptr<Operation> m_operation;
    Finished m_finished;
    Waiting m_waiting = Waiting::Nothing;
    // The request on the wire; its tag tells its completion from a stale one.
    std::unique_ptr<hart::HARTCommand> m_inFlight;
    std::uint32_t m_tag = 0;
    // Tells a timer or an activity of an earlier step from the current one's.
    std::uint32_t m_generation = 0;
    ActivityStep m_activity;
    AwaitStep m_awaited;
    bool m_activityStarted = false;
    bool m_stopping = false;  // the stop request is on the wire
    bool m_sending = false;   // inside Send: a refusal delivered at once is handled after it
    std::optional<std::pair<bool, hart::HARTCommand>> m_deliveredDuringSend;
    LineState m_state;
    std::function<void(const LineState&)> m_observer;
    std::function<void(const Operation&)> m_stepped;
    std::function<void(bool, const hart::HARTCommand&)> m_commandSeen;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace tsl::session
