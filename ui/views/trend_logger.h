#pragma once

#include <QObject>
#include <chrono>
#include <memory>
#include <string>

#include "device/qtx_hart_helper.h"
#include "session/monitor/interval_poller.h"
#include "ui/window/completion_target.h"

namespace tsl::ui {

// Unattended logging for the trend: identifies the device at the poll
// address, then polls it at fixed times as qtx monitor --interval does. A
// missed poll is a row and a gap, and the log goes on; it ends only when
// stopped or when the device cannot be identified at the start.
class TrendLogger : public QObject {
    Q_OBJECT
  public:
    // `device` gives the poll address and the link's timing; the logger polls
    // with a copy of its own.
    TrendLogger(UiPoster* poster, const device::QTXHartHelper& device,
                std::chrono::milliseconds interval, QObject* parent = nullptr);
    ~TrendLogger() override;

    void start();
    // No further poll; the command on the wire is abandoned.
    void stop();
    bool running() const { return m_running; }

  signals:
    void sample(const tsl::session::MonitorSample& sample);
    // The start failed (nothing answered, not a QTX); the text says why.
    void failed(const QString& text);
    void finished();

  private:
    void take(bool result, hart::HARTCommand* command);

    device::QTXHartHelper m_model;
    std::chrono::milliseconds m_interval;
    std::shared_ptr<QtCompletionTarget> m_target;
    std::unique_ptr<session::IntervalPoller> m_poller;
    bool m_identifying = false;
    bool m_running = false;
};

}  // namespace tsl::ui
