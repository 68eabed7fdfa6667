#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "hart/command.h"
#include "hart/outcome.h"
#include "session/controller/session_types.h"

namespace tsl::session {

// How often a command of an operation is tried again before it counts as unanswered.
enum class RetryPolicy {
    Link,  // the link's own count
    None,  // once: a silent device costs one time-out (a scan of the loop)
};

// One chain-table activity of the controller as a step of an operation: what
// starts it (false when none started: refused, or the user said no) and what
// stops it.
struct ActivityStep {
    std::function<bool()> start;
    std::function<void()> stop;
};

// Work off the line that the operation waits for (a meter's readings): it
// is started with `done`, which the front end's thread calls once it is over,
// and `cancel` cuts it short from the owner's thread.
struct AwaitStep {
    std::function<void(std::function<void()> done)> start;
    std::function<void()> cancel;
};

// What an operation does next.
struct OperationStep {
    enum class Kind { Request, Wait, Activity, Await, Done };
    Kind kind = Kind::Done;
    std::unique_ptr<hart::HARTCommand> request;
    // A request still unanswered this long after it was sent is abandoned,
    // and the operation hears it through Overdue; none: the link's own waits.
    std::optional<std::chrono::milliseconds> deadline;
    std::chrono::milliseconds wait{0};
    ActivityStep activity;
    AwaitStep awaited;

    static OperationStep Send(std::unique_ptr<hart::HARTCommand> command) {
        if (!command) {
            return {};
        }
        OperationStep step;
        step.kind = Kind::Request;
        step.request = std::move(command);
        return step;
    }
    static OperationStep Pause(std::chrono::milliseconds wait) {
        OperationStep step;
        step.kind = Kind::Wait;
        step.wait = wait;
        return step;
    }
    static OperationStep Run(ActivityStep activity) {
        OperationStep step;
        step.kind = Kind::Activity;
        step.activity = std::move(activity);
        return step;
    }
    static OperationStep Await(AwaitStep awaited) {
        OperationStep step;
        step.kind = Kind::Await;
        step.awaited = std::move(awaited);
        return step;
    }
    static OperationStep Done() { return {}; }
};

// A multi-step job on the line: the runner asks it for its next step (a
// request, a wait, an activity of the chain table), does it, and hands it
// the result; it is over when its next step is Done.
class Operation {
  public:
    virtual ~Operation() = default;

    virtual OperationStep Next() = 0;
    // What became of the request sent last (its finished copy; a stopped one
    // comes back as Stopped).
    virtual void Take(const hart::Outcome& /*outcome*/, const hart::HARTCommand& /*finished*/) {}
    // The request's deadline passed: it was abandoned unanswered.
    virtual void Overdue(const hart::HARTCommand& request) {
        Take(hart::Outcome::of(hart::OutcomeKind::NoResponse, 0, request.commandNumber), request);
    }
    // How the activity it ran ended; null when none started.
    virtual void TakeActivity(const ActivityEnd* /*end*/) {}
    // The wait or the awaited work ended; `stopped` when it was cut short.
    virtual void Waited(bool /*stopped*/) {}
    // Why it ended short; nothing when it ran through.
    virtual std::optional<hart::Outcome> Failure() const = 0;

    // What the person sees while it runs ("Reading the device").
    virtual std::string Name() const = 0;
    virtual RetryPolicy Retries() const { return RetryPolicy::Link; }
    virtual bool MayStop() const { return true; }
    // A request that puts the device back when the operation is stopped
    // (leaving fixed-current mode, say); null when stopping sends nothing.
    virtual std::unique_ptr<hart::HARTCommand> StopRequest() { return nullptr; }
};

}  // namespace tsl::session
