#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "hart/timing.h"
#include "session/operations/operation_runner.h"
#include "ui/window/completion_target.h"

namespace tsl::ui {

// The window's one runner of operations on the active link: it sends from
// the window's thread and tells the window when the line's state changes.
class OperationHost : public QObject {
    Q_OBJECT
  public:
    explicit OperationHost(UiPoster* poster, QObject* parent = nullptr);
    ~OperationHost() override;

    void setTiming(const hart::Timing& timing) { m_runner.SetTiming(timing); }
    // False when the line is not free; `finished` is told once it has ended.
    bool run(std::shared_ptr<session::Operation> operation,
             std::function<void(session::Operation&)> finished = {});
    void stop() { m_runner.Stop(); }
    // Every end of a chain-table activity (an operation may be waiting for it).
    void activityEnded(const session::ActivityEnd& end) { m_runner.ActivityEnded(end); }
    // The window is closing: lets go of the line and tells nobody, so the
    // link's worker does not wait for this thread.
    void detach();

    void hold(session::LineWork work) { m_runner.Hold(work); }
    void release(session::LineWork work) { m_runner.Release(work); }
    const session::LineState& state() const { return m_runner.State(); }
    bool idle() const { return m_runner.Idle(); }
    // Whether this operation is the one running.
    bool runs(const session::Operation* operation) const {
        return operation != nullptr && m_runner.Running() == operation;
    }

  signals:
    // After each reply was taken.
    void stepped();
    void stateChanged();

  private:
    session::OperationRunner m_runner;
    std::shared_ptr<QtCompletionTarget> m_target;
};

}  // namespace tsl::ui
