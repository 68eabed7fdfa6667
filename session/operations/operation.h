#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "hart/command.h"
#include "hart/outcome.h"

namespace tsl::session {

// How often a command of an operation is tried again before it counts as unanswered.
enum class RetryPolicy {
    Link,  // the link's own count
    None,  // once: a silent device costs one time-out (a scan of the loop)
};

// A multi-step job on the line: the runner asks it for a request, sends it,
// and hands it the reply; it is over when it has no further request.
class Operation {
  public:
    virtual ~Operation() = default;

    // The next request; null when the operation is over.
    virtual std::unique_ptr<hart::HARTCommand> Next() = 0;
    // What became of the request sent last (its finished copy; a stopped one
    // comes back as Stopped).
    virtual void Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) = 0;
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
