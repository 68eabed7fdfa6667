/*
 * Runs posted work in order on the poster's thread, each post queuing one wake-up for drain.
 */
#include "ui/window/ui_poster.h"

#include <QMetaObject>

namespace tsl::ui {

void UiPoster::post(std::function<void()> work) {
    {
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(work));
    }
    QMetaObject::invokeMethod(this, "drain", Qt::QueuedConnection);
}

UiPoster& ApplicationPoster() {
    static auto* const poster = new UiPoster();
    return *poster;
}

void UiPoster::drain() {
    for (;;) {
        std::function<void()> work;
        {
            std::lock_guard lock(m_mutex);
            // An earlier wake-up may have taken this one's work already.
            if (m_queue.empty()) {
                return;
            }
            work = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // Called unlocked, so work can itself post without deadlock.
        work();
    }
}

}  // namespace tsl::ui
