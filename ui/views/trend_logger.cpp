/*
 * Identifies the device first and then leaves it to an IntervalPoller to poll at the given
 * interval, passing its samples on as a signal. Replies of both phases reach take() through one
 * completion target, and m_identifying tells them apart. While m_running is false, replies and due
 * timers have no effect. A failed start emits failed() and then finished().
 */
#include "ui/views/trend_logger.h"

#include <QTimer>

#include "device/command_table.h"
#include "hart/command_runner.h"
#include "session/devices/universal_device.h"
#include "session/pages/texts.h"

namespace tsl::ui {

TrendLogger::TrendLogger(UiPoster* poster, const device::QTXHartHelper& device,
                         std::chrono::milliseconds interval, QObject* parent)
    : QObject(parent), m_model(device), m_interval(interval) {
    m_target = std::make_shared<QtCompletionTarget>(
        poster, [this](bool result, hart::HARTCommand* command) { take(result, command); });
    m_model.notifyWindow = m_target;
    m_poller = std::make_unique<session::IntervalPoller>(
        m_model,
        [this](session::SteadyClock::time_point due, std::function<void()> task) {
            // Rounded up so that the wait is not cut short: 10.2 ms left becomes 11 ms. A due time
            // already past gives a negative wait, which is raised to 0 below.
            const auto wait =
                std::chrono::ceil<std::chrono::milliseconds>(due - session::SteadyClock::now());
            QTimer::singleShot(std::max(wait, std::chrono::milliseconds(0)), this,
                               [this, task = std::move(task)] {
                                   if (m_running) {
                                       task();
                                   }
                               });
        },
        [this](const session::MonitorSample& s) { emit sample(s); },
        [] { hart::StopActiveCommand(); });
}

TrendLogger::~TrendLogger() {
    // Unlike stop(), this emits no finished().
    if (m_running) {
        m_running = false;
        m_poller->stop();
        hart::StopActiveCommand();
    }
    m_target->Close();
}

void TrendLogger::start() {
    // The link may have been made anew since the last operation: who
    // answers at the address is asked first.
    m_running = true;
    m_identifying = true;
    m_model.sendTag = 0;
    m_model.SendCommand(device::cmd::ReadUniqueIdentifier);
}

void TrendLogger::stop() {
    if (!m_running) {
        return;
    }
    // Cleared before the command is stopped, so a completion arriving from here on is dropped by
    // take().
    m_running = false;
    m_poller->stop();
    hart::StopActiveCommand();
    emit finished();
}

void TrendLogger::take(bool result, hart::HARTCommand* command) {
    if (!m_running) {
        return;
    }
    if (!m_identifying) {
        m_poller->onReply(result, command);
        return;
    }
    m_identifying = false;
    const auto outcome = session::FinishedOutcome(result, command);
    // A reply with an error response code is not applied; IsQtx() below then judges the model as
    // it was before.
    if (outcome.ok() && command != nullptr && hart::IsSuccess(command->responseCode)) {
        m_model.ApplyReply(*command);
    }
    QString why;
    if (!outcome.ok()) {
        why = tr("No device answered at poll address %1: %2")
                  .arg(m_model.searchAddress)
                  .arg(QString::fromStdString(hart::Describe(outcome)));
    } else if (!session::IsQtx(m_model)) {
        why =
            tr("The device at poll address %1 is not a Tessaline QTX.").arg(m_model.searchAddress);
    }
    if (!why.isEmpty()) {
        m_running = false;
        emit failed(why);
        emit finished();
        return;
    }
    m_poller->start(m_interval);
}

}  // namespace tsl::ui
