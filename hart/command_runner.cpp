#include "hart/command_runner.h"

#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>

namespace tsl::hart {

namespace {

bool startDetachedThread(std::function<void()> body) {
    try {
        std::thread(std::move(body)).detach();
        return true;
    } catch (const std::system_error&) {
        return false;
    }
}

std::mutex& starterMutex() {
    static std::mutex mutex;
    return mutex;
}

ThreadStarter& currentStarter() {
    static ThreadStarter starter = startDetachedThread;
    return starter;
}

// Workers are detached; the owner of the transport waits for them before it
// lets the transport go.
struct Workers {
    std::mutex mutex;
    std::condition_variable done;
    int running = 0;
};

Workers& workers() {
    static Workers instance;
    return instance;
}

}  // namespace

void SetThreadStarter(ThreadStarter starter) {
    std::lock_guard lock(starterMutex());
    currentStarter() = starter ? std::move(starter) : ThreadStarter(startDetachedThread);
}

void StartCommand(HARTCommand& command, std::shared_ptr<CompletionTarget> target,
                  const Timing& timing) {
    command.EncodeRequest();
    std::unique_ptr<CommandJob> job;
    try {
        job = std::make_unique<CommandJob>();
    } catch (const std::bad_alloc&) {
        if (target) {
            target->Deliver(false, nullptr);
        }
        return;
    }
    job->target = target;
    // Slicing is the point: only the transaction record and outcome travel.
    static_cast<HARTCommandData&>(job->command) = static_cast<const HARTCommandData&>(command);
    job->command.succeeded = command.succeeded;
    job->command.statusText = command.statusText;
    job->command.isWrite = command.isWrite;
    job->timing = timing;

    ThreadStarter starter;
    {
        std::lock_guard lock(starterMutex());
        starter = currentStarter();
    }
    auto shared = std::make_shared<std::unique_ptr<CommandJob>>(std::move(job));
    {
        std::lock_guard lock(workers().mutex);
        ++workers().running;
    }
    auto finished = [] {
        {
            std::lock_guard lock(workers().mutex);
            --workers().running;
        }
        workers().done.notify_all();
    };
    if (!starter([shared, finished] {
            CommandThread(std::move(*shared));
            finished();
        })) {
        finished();
        if (target) {
            target->Deliver(false, nullptr);
        }
    }
}

int RunningCommandWorkers() {
    std::lock_guard lock(workers().mutex);
    return workers().running;
}

bool WaitForCommandWorkers(std::chrono::milliseconds timeout) {
    std::unique_lock lock(workers().mutex);
    return workers().done.wait_for(lock, timeout, [] { return workers().running == 0; });
}

bool CommandThread(std::unique_ptr<CommandJob> job) {
    const auto target = std::move(job->target);
    const Timing timing = job->timing;
    HARTCommand local(job->command);
    job.reset();

    const bool result = local.Execute();
    std::this_thread::sleep_for(local.isWrite ? timing.settleAfterWrite : timing.settleAfterRead);
    if (target) {
        target->Deliver(result, &local);
    }
    return result;
}

}  // namespace tsl::hart
