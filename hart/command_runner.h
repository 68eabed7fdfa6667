#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "hart/command.h"
#include "hart/completion.h"
#include "hart/timing.h"

namespace tsl::hart {

// What travels to the worker: only the HARTCommand part of the caller's
// object, with its request already encoded.
struct CommandJob {
    std::shared_ptr<CompletionTarget> target;
    HARTCommand command;
    Timing timing;
};

// Encodes the command, copies it into a job and runs it on its own worker
// thread against ActiveTransport; the target gets (result, finished copy)
// after the settle time. The caller's object may go away at once.
void StartCommand(HARTCommand& command, std::shared_ptr<CompletionTarget> target,
                  const Timing& timing = {});

// Waits until no worker is running (their targets should be closed first, so
// that none waits for a receiver that is gone). False after the time-out.
bool WaitForCommandWorkers(std::chrono::milliseconds timeout);
// How many workers are running now.
int RunningCommandWorkers();

// The worker's body; returns the result it delivered.
bool CommandThread(std::unique_ptr<CommandJob> job);

// Starts a detached worker; false when no thread could be created. Tests
// replace it to exercise the failed-start path.
using ThreadStarter = std::function<bool(std::function<void()>)>;
void SetThreadStarter(ThreadStarter starter);  // nullptr restores the default

}  // namespace tsl::hart
