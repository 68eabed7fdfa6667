#pragma once

#include <QObject>
#include <deque>
#include <functional>
#include <mutex>

namespace tsl::ui {

// Hands work from a worker thread to the UI thread. The work travels through
// a queue under our own mutex, and only a bare wake-up goes through Qt's event
// queue, so the hand-over is visible to the thread sanitizer.
class UiPoster : public QObject {
    Q_OBJECT
  public:
    explicit UiPoster(QObject* parent = nullptr) : QObject(parent) {}
    // Any thread. Runs `work` on this object's thread; dropped if the object
    // goes first.
    void post(std::function<void()> work);

  private slots:
    void drain();

  private:
    std::mutex m_mutex;
    std::deque<std::function<void()>> m_queue;
};

// One poster to the UI thread for work whose window may be gone when it
// ends (a detached reader thread). It is never deleted, so a late post
// never reaches freed memory. First call on the UI thread.
UiPoster& ApplicationPoster();

}  // namespace tsl::ui
