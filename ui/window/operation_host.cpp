/*
 * Binds the session's operation runner to Qt and the HART command layer: requests start against a
 * shared completion target, whose replies go back into the runner, and the runner's observers
 * become signals.
 */
#include "ui/window/operation_host.h"

#include <QTimer>

#include "hart/command_runner.h"

namespace tsl::ui {

OperationHost::OperationHost(UiPoster* poster, QObject* parent)
    : QObject(parent),
      m_runner(
          [this](hart::HARTCommand& request, const hart::Timing& timing) {
              hart::StartCommand(request, m_target, timing);
          },
          [] { hart::StopActiveCommand(); },
          [this](std::chrono::milliseconds delay, std::function<void()> task) {
              // With this object as the timer's context, a delayed task is dropped if the host is
              // destroyed first.
              QTimer::singleShot(delay, this, std::move(task));
          }) {
    m_target = std::make_shared<QtCompletionTarget>(
        poster,
        [this](bool result, hart::HARTCommand* command) { m_runner.Deliver(result, command); });
    m_runner.SetStepObserver([this](const session::Operation&) { emit stepped(); });
    m_runner.SetStateObserver([this](const session::LineState&) { emit stateChanged(); });
}

OperationHost::~OperationHost() {
    detach();
}

// The destructor calls this too, so both steps must bear being repeated.
void OperationHost::detach() {
    m_runner.Detach();
    m_target->Close();
}

bool OperationHost::run(std::shared_ptr<session::Operation> operation,
                        std::function<void(session::Operation&)> finished) {
    return m_runner.Run(std::move(operation), std::move(finished));
}

}  // namespace tsl::ui
