/*
 * Passes a result across threads and blocks the sender until it is handled or the target is
 * closed. The state sits in a shared block that each posted call also holds, so a call that runs
 * late can still read the closed flag.
 */
#include "ui/window/completion_target.h"

#include <QThread>
#include <condition_variable>
#include <mutex>

namespace tsl::ui {

struct QtCompletionTarget::Shared {
    std::mutex mutex;
    std::condition_variable handled;
    bool closed = false;
    hart::CompletionHandler handler;
};

QtCompletionTarget::QtCompletionTarget(UiPoster* poster, hart::CompletionHandler handler)
    : m_shared(std::make_shared<Shared>()), m_poster(poster) {
    m_shared->handler = std::move(handler);
}

void QtCompletionTarget::Deliver(bool result, hart::HARTCommand* command) {
    // Posting from the UI thread and then waiting would block the very thread that has to run the
    // post.
    if (QThread::currentThread() == m_poster->thread()) {
        // A refusal reported on the UI thread itself.
        if (!m_shared->closed) {
            m_shared->handler(result, command);
        }
        return;
    }
    auto shared = m_shared;
    auto done = std::make_shared<bool>(false);
    {
        std::lock_guard lock(shared->mutex);
        if (shared->closed) {
            return;
        }
    }
    m_poster->post([shared, done, result, command] {
        {
            std::lock_guard lock(shared->mutex);
            if (shared->closed) {
                return;  // the worker has gone on; the command is no more
            }
        }
        // Run without the lock, so the handler may call Close, which takes the same non-recursive
        // mutex.
        shared->handler(result, command);
        std::lock_guard lock(shared->mutex);
        *done = true;
        shared->handled.notify_all();
    });
    std::unique_lock lock(shared->mutex);
    // The test runs under the lock, so a notify that came before the wait is not missed.
    shared->handled.wait(lock, [&] { return *done || shared->closed; });
}

void QtCompletionTarget::Close() {
    std::lock_guard lock(m_shared->mutex);
    m_shared->closed = true;
    m_shared->handled.notify_all();
}

}  // namespace tsl::ui
