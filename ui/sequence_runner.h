#pragma once

#include <QObject>
#include <memory>

#include "hart/timing.h"
#include "session/universal_device.h"
#include "ui/completion_target.h"

namespace tsl::ui {

// Runs a command sequence through the active link from the window's thread:
// each command goes out once the one before is back. Stop abandons the
// command in flight; nothing of it is delivered afterwards.
class SequenceRunner : public QObject {
    Q_OBJECT
  public:
    SequenceRunner(UiPoster* poster, std::unique_ptr<session::CommandSequence> sequence,
                   hart::Timing timing, QObject* parent = nullptr);
    ~SequenceRunner() override;

    void start();
    void stop();
    // Lets go of the line for good, telling nobody: the window is closing and
    // its worker must not wait for this thread.
    void detach();
    bool running() const { return m_running; }
    session::CommandSequence& sequence() { return *m_sequence; }

  signals:
    // After each command's answer was taken.
    void stepped();
    void finished();

  private:
    void sendNext();
    void take(bool result, hart::HARTCommand* command);

    std::unique_ptr<session::CommandSequence> m_sequence;
    hart::Timing m_timing;
    std::shared_ptr<QtCompletionTarget> m_target;
    bool m_running = false;
};

}  // namespace tsl::ui
