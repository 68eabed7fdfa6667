// The window's part in sharing a live loop: a device in burst mode stopped
// on request and started again at the end, and listening without sending.
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>

#include "session/devices/burst_control.h"
#include "session/devices/heard_frame.h"
#include "ui/views/frame_view.h"
#include "ui/window/main_window.h"
#include "ui/window/operation_host.h"

namespace tsl::ui {

namespace {

// The parts are put in by number: a total of 5 with 2 primary, 1 secondary and 2 device frames
// ends as "Listening ended: 5 frames (primary 2, secondary 1, device 2); nothing was sent."
QString ListenText(const ListenCounts& counts, bool ended) {
    const auto& h = counts.heard;
    const QString heard = MainWindow::tr("%1 frames (primary %2, secondary %3, device %4)")
                              .arg(h.total())
                              .arg(h.primary.load())
                              .arg(h.secondary.load())
                              .arg(h.device.load());
    return ended ? MainWindow::tr("Listening ended: %1; nothing was sent.").arg(heard)
                 : MainWindow::tr("Listening: %1; nothing is sent.").arg(heard);
}

}  // namespace

// Puts the offer on the status bar without sending anything; the work begins when Stop Burst is
// pressed. While an offer is open or a burst waits to be restored, a further call changes only the
// message.
void MainWindow::offerBurstStop(const QString& notice, int command) {
    statusBar()->showMessage(notice);
    if (m_burstOffer != nullptr || m_burstToRestore) {
        return;  // offered once a session
    }
    m_burstOffer = new QWidget(this);
    m_burstOffer->setObjectName(QStringLiteral("burstOffer"));
    auto* row = new QHBoxLayout(m_burstOffer);
    row->setContentsMargins(0, 0, 0, 0);
    auto* stop = new QPushButton(tr("Stop Burst"), m_burstOffer);
    stop->setObjectName(QStringLiteral("stopBurst"));
    stop->setAccessibleName(tr("Stop the device's burst mode"));
    stop->setToolTip(tr("Sends command 109 to stop burst mode; it is started again (command %1) "
                        "when the program closes")
                         .arg(command));
    auto* leave = new QPushButton(tr("Leave It"), m_burstOffer);
    leave->setObjectName(QStringLiteral("leaveBurst"));
    leave->setAccessibleName(tr("Leave the device in burst mode"));
    row->addWidget(stop);
    row->addWidget(leave);
    statusBar()->addPermanentWidget(m_burstOffer);
    m_burstToRestore.reset();
    connect(stop, &QPushButton::clicked, this, [this, command] {
        m_burstToRestore = command;  // kept only once the device took the stop
        stopBurst();
    });
    connect(leave, &QPushButton::clicked, this, [this] {
        m_burstOffer->hide();
        // The clicked button is a child of this widget, so deletion has to wait until the click
        // has been handled.
        m_burstOffer->deleteLater();
        m_burstOffer = nullptr;
    });
    updateEnabling();
}

// Runs the stop as an operation and learns its outcome in the callback. Menus are off in between
// and come back after success, failure or a refused start.
void MainWindow::stopBurst() {
    if (lineBusy() || !m_burstToRestore) {
        return;
    }
    const int command = *m_burstToRestore;
    // The command is held only in the callback while the device has not confirmed, so a close in
    // that time has nothing to restore.
    m_burstToRestore.reset();
    auto control = std::make_shared<session::BurstControl>(m_controller.model().searchAddress,
                                                           session::BurstAction::Off);
    setMenusEnabled(false);
    m_operations->setTiming(timing());
    const bool started = m_operations->run(control, [this, control, command](session::Operation&) {
        setMenusEnabled(true);
        if (const auto failure = control->Failure()) {
            statusBar()->showMessage(tr("Burst mode could not be stopped: %1")
                                         .arg(QString::fromStdString(hart::Describe(*failure))));
        } else {
            m_burstToRestore = command;
            if (m_burstOffer != nullptr) {
                m_burstOffer->hide();
                m_burstOffer->deleteLater();
                m_burstOffer = nullptr;
            }
            statusBar()->showMessage(
                tr("Burst mode stopped; command %1 bursts again when the program closes.")
                    .arg(command));
        }
    });
    if (!started) {
        setMenusEnabled(true);  // still bursting: nothing to start again at the close
    }
}

// Returns true to hold the close back until the burst runs again, and false when the window may
// go. The flags cover three states: nothing to restore or already tried, under way, and not yet
// begun, which starts the operation here.
bool MainWindow::restoreBurstBeforeClose() {
    if (!m_burstToRestore || m_burstRestored) {
        return false;
    }
    if (m_restoringBurst) {
        return true;  // the restore under way closes the window
    }
    auto control = std::make_shared<session::BurstControl>(
        m_controller.model().searchAddress, session::BurstAction::On, *m_burstToRestore);
    setMenusEnabled(false);
    statusBar()->showMessage(
        tr("Starting burst mode again (command %1) before closing...").arg(*m_burstToRestore));
    m_restoringBurst = true;
    m_operations->setTiming(timing());
    const bool started = m_operations->run(control, [this, control](session::Operation&) {
        m_restoringBurst = false;
        // Closing goes on either way; a device that did not take it is told.
        if (const auto failure = control->Failure()) {
            qWarning("qtx-config: burst mode could not be started again: %s",
                     hart::Describe(*failure).c_str());
        }
        // Marks the attempt as made, successful or not, before closing, so a later call answers
        // false; otherwise a silent device could hold the window open.
        m_burstRestored = true;
        close();
    });
    if (!started) {
        m_restoringBurst = false;
        return false;
    }
    return true;
}

// Starts a listen or asks a running one to stop. Stopping takes effect later: the worker reads the
// flag, Listen returns, and listeningEnded clears up.
void MainWindow::setListening(bool on) {
    auto* listen = action(QStringLiteral("monitoringListen"));
    if (!on) {
        if (m_listen) {
            m_listen->stop = true;
        }
        return;
    }
    // The mark is set by code from here on, and toggled must not be sent for it.
    const QSignalBlocker quiet(listen);
    if (listening() || lineBusy()) {
        listen->setChecked(listening());
        return;
    }
    if (m_network) {
        listen->setChecked(false);
        statusBar()->showMessage(
            tr("Listening needs a serial line: a HART-IP gateway answers "
               "only what it is asked."));
        return;
    }
    listen->setChecked(true);
    if (!m_frameView->isVisible()) {
        action(QStringLiteral("viewFrames"))->trigger();
    }
    m_operations->hold(session::LineWork::Listen);
    m_listen = std::make_shared<ListenCounts>();
    statusBar()->showMessage(ListenText(*m_listen, false));
    // Shared by the work, which fills it, and the ending callback, which reads it after this
    // function has returned.
    auto ended = std::make_shared<hart::Outcome>();
    runPortWork(
        [this, link = m_transport.get(), counts = m_listen,
         ended](const session::PortChangeHooks&) {
            *ended = link->Listen(
                std::chrono::steady_clock::time_point::max(),
                [this, counts](const std::vector<std::uint8_t>& bytes) {
                    const auto frame = session::DecodeHeardFrame(bytes);
                    if (!frame) {
                        return;
                    }
                    counts->heard.add(*frame);
                    m_poster->post([this, counts] {
                        // An update may wait in the queue past the end of its listen. Comparing
                        // the counts object drops it then, and the stop flag drops it while a stop
                        // is pending.
                        if (m_listen == counts && !counts->stop) {
                            statusBar()->showMessage(ListenText(*counts, false));
                        }
                    });
                },
                [counts] { return counts->stop.load(); });
        },
        [this, ended] { listeningEnded(*ended); });
}

// Called when the port work has finished, so the line can be given back. The action is unchecked
// without a signal, since toggled would report a click the user did not make.
void MainWindow::listeningEnded(const hart::Outcome& ended) {
    {
        const QSignalBlocker quiet(action(QStringLiteral("monitoringListen")));
        action(QStringLiteral("monitoringListen"))->setChecked(false);
    }
    if (ended.kind == hart::OutcomeKind::PortUnavailable ||
        ended.kind == hart::OutcomeKind::PortGone) {
        statusBar()->showMessage(
            tr("Listening ended: %1").arg(QString::fromStdString(hart::Describe(ended))));
    } else if (m_listen) {
        statusBar()->showMessage(ListenText(*m_listen, true));
    }
    // Reset only after the text above has read the counts; releasing the line then ends the hold
    // taken in setListening.
    m_listen.reset();
    m_operations->release(session::LineWork::Listen);
}

}  // namespace tsl::ui
