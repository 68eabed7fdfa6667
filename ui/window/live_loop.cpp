// The window's part in sharing a live loop: the devices on it found and
// shown, a device in burst mode stopped on request and started again at the
// end, and listening without sending.
#include "ui/window/live_loop.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStatusBar>

#include "session/devices/burst_control.h"
#include "session/devices/heard_frame.h"
#include "session/devices/universal_device.h"
#include "session/devices/universal_write.h"
#include "session/operations/loop_check_report.h"
#include "session/texts/outcome_text.h"
#include "ui/dialogs/device_dialogs.h"
#include "ui/dialogs/loop_check_dialog.h"
#include "ui/dialogs/review_dialog.h"
#include "ui/pages/number_edit.h"
#include "ui/platform/settings.h"
#include "ui/views/frame_view.h"
#include "ui/window/main_window.h"
#include "ui/window/operation_host.h"

namespace tsl::ui {

namespace {

// Formats the tally for the status bar: 3 primary, 0 secondary and 4 device frames with a total of
// 7 read "Listening: 7 frames (primary 3, secondary 0, device 4); nothing is sent." During a
// listen the worker may count on between these reads, so the total and its parts can differ for a
// moment.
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

// Shows the notice on each call, but builds the two buttons only when no offer is open and no
// stopped burst waits to be restored. The command is the one that starts the burst again; both the
// tooltip and the stop button's handler carry it.
void LiveLoopWork::offerBurstStop(const QString& notice, int command) {
    m_window.statusBar()->showMessage(notice);
    if (m_burstOffer != nullptr || m_burstToRestore) {
        return;  // offered once a session
    }
    m_burstOffer = new QWidget(&m_window);
    m_burstOffer->setObjectName(QStringLiteral("burstOffer"));
    auto* row = new QHBoxLayout(m_burstOffer);
    row->setContentsMargins(0, 0, 0, 0);
    auto* stop = new QPushButton(MainWindow::tr("Stop Burst"), m_burstOffer);
    stop->setObjectName(QStringLiteral("stopBurst"));
    stop->setAccessibleName(MainWindow::tr("Stop the device's burst mode"));
    stop->setToolTip(
        MainWindow::tr("Sends command 109 to stop burst mode; it is started again (command %1) "
                       "when the program closes")
            .arg(command));
    auto* leave = new QPushButton(MainWindow::tr("Leave It"), m_burstOffer);
    leave->setObjectName(QStringLiteral("leaveBurst"));
    leave->setAccessibleName(MainWindow::tr("Leave the device in burst mode"));
    row->addWidget(stop);
    row->addWidget(leave);
    m_window.statusBar()->addPermanentWidget(m_burstOffer);
    m_burstToRestore.reset();
    QObject::connect(stop, &QPushButton::clicked, &m_window, [this, command] {
        m_burstToRestore = command;  // kept only once the device took the stop
        stopBurst();
    });
    QObject::connect(leave, &QPushButton::clicked, &m_window, [this] {
        m_burstOffer->hide();
        // deleteLater, because this runs inside the click of a button the widget owns; hiding
        // takes it off the status bar at once.
        m_burstOffer->deleteLater();
        m_burstOffer = nullptr;
    });
    m_window.updateEnabling();
}

// Sends the stop as an operation and returns before it has finished; the outcome is dealt with in
// the callback. It needs a command in m_burstToRestore, which the Stop Burst button sets just
// before the call.
void LiveLoopWork::stopBurst() {
    if (m_window.lineBusy() || !m_burstToRestore) {
        return;
    }
    const int command = *m_burstToRestore;
    // Cleared while the outcome is open, so a close during the stop, or after a failed one, finds
    // no burst to start again. The local copy puts it back on success.
    m_burstToRestore.reset();
    auto control = std::make_shared<session::BurstControl>(
        m_window.m_controller.model().searchAddress, session::BurstAction::Off);
    m_window.setMenusEnabled(false);
    m_window.m_operations->setTiming(m_window.m_link.timing());
    const bool started =
        m_window.m_operations->run(control, [this, control, command](session::Operation&) {
            m_window.setMenusEnabled(true);
            // After a failure the offer stays on the status bar and the user can press Stop Burst
            // again.
            if (const auto failure = control->Failure()) {
                m_window.statusBar()->showMessage(
                    MainWindow::tr("Burst mode could not be stopped: %1")
                        .arg(QString::fromStdString(session::DescribeOutcome(*failure))));
            } else {
                m_burstToRestore = command;
                if (m_burstOffer != nullptr) {
                    m_burstOffer->hide();
                    m_burstOffer->deleteLater();
                    m_burstOffer = nullptr;
                }
                m_window.statusBar()->showMessage(
                    MainWindow::tr(
                        "Burst mode stopped; command %1 bursts again when the program closes.")
                        .arg(command));
            }
        });
    if (!started) {
        m_window.setMenusEnabled(true);  // still bursting: nothing to start again at the close
    }
}

// Decides whether the close must wait. With command 3 to restore, the first call starts the
// operation and returns true; further calls return true while it runs. Its callback then sets
// m_burstRestored and closes the window, and a call after that returns false.
bool LiveLoopWork::restoreBurstBeforeClose() {
    if (!m_burstToRestore || m_burstRestored) {
        return false;
    }
    if (m_restoringBurst) {
        return true;  // the restore under way closes the window
    }
    auto control = std::make_shared<session::BurstControl>(
        m_window.m_controller.model().searchAddress, session::BurstAction::On, *m_burstToRestore);
    m_window.setMenusEnabled(false);
    m_window.statusBar()->showMessage(
        MainWindow::tr("Starting burst mode again (command %1) before closing...")
            .arg(*m_burstToRestore));
    m_restoringBurst = true;
    m_window.m_operations->setTiming(m_window.m_link.timing());
    const bool started = m_window.m_operations->run(control, [this, control](session::Operation&) {
        m_restoringBurst = false;
        // Closing goes on either way; a device that did not take it is told.
        if (const auto failure = control->Failure()) {
            qWarning("qtx-config: burst mode could not be started again: %s",
                     session::DescribeOutcome(*failure).c_str());
        }
        // Set after a failure as well and before close, or the next close would try the restore
        // again and a device that does not answer would keep the window open.
        m_burstRestored = true;
        m_window.close();
    });
    // When the operation cannot start, false lets the close go on without the restore.
    if (!started) {
        m_restoringBurst = false;
        return false;
    }
    return true;
}

// Turning on starts a listen on the link's worker; turning off only raises the stop flag. The
// worker polls that flag through the last callback given to Listen, and listeningEnded then
// unchecks the action, shows the result and frees the line.
void LiveLoopWork::setListening(bool on) {
    auto* listen = m_window.action(QStringLiteral("monitoringListen"));
    if (!on) {
        if (m_listen) {
            m_listen->stop = true;
        }
        return;
    }
    // The check mark is corrected below to match what really happened, and that must not send the
    // action's toggled signal as if the user had clicked.
    const QSignalBlocker quiet(listen);
    // A second start, or one while the line is busy, changes nothing but puts the mark back to the
    // true state.
    if (m_window.listening() || m_window.lineBusy()) {
        listen->setChecked(m_window.listening());
        return;
    }
    if (m_window.m_link.networkDevice()) {
        listen->setChecked(false);
        m_window.statusBar()->showMessage(
            MainWindow::tr("Listening needs a serial line: a HART-IP gateway answers "
                           "only what it is asked."));
        return;
    }
    listen->setChecked(true);
    if (!m_window.m_frameView->isVisible()) {
        m_window.action(QStringLiteral("viewFrames"))->trigger();
    }
    m_window.m_operations->hold(session::LineWork::Listen);
    // New counts for each listen: the worker and the posted updates hold this object too, so its
    // address tells one listen from the next.
    m_listen = std::make_shared<ListenCounts>();
    m_window.statusBar()->showMessage(ListenText(*m_listen, false));
    auto ended = std::make_shared<hart::Outcome>();
    // The deadline is the largest time there is, so time does not end the listen; the stop flag or
    // a lost port does.
    m_window.m_link.runPortWork(
        [this, link = &m_window.m_link.transport(), counts = m_listen,
         ended](const session::PortChangeHooks&) {
            *ended = link->Listen(
                std::chrono::steady_clock::time_point::max(),
                [this, counts](const std::vector<std::uint8_t>& bytes) {
                    const auto frame = session::DecodeHeardFrame(bytes);
                    if (!frame) {
                        return;
                    }
                    counts->heard.add(*frame);
                    m_window.m_poster->post([this, counts] {
                        // Runs later on the UI thread, when this listen may have been stopped or
                        // replaced; a late count must not overwrite the message of what came
                        // after.
                        if (m_listen == counts && !counts->stop) {
                            m_window.statusBar()->showMessage(ListenText(*counts, false));
                        }
                    });
                },
                [counts] { return counts->stop.load(); });
        },
        [this, ended] { listeningEnded(*ended); });
}

// Runs once the port work is over. A port that could not be opened or went away gets its reason
// shown; other ends, a requested stop included, show the final count.
void LiveLoopWork::listeningEnded(const hart::Outcome& ended) {
    {
        const QSignalBlocker quiet(m_window.action(QStringLiteral("monitoringListen")));
        m_window.action(QStringLiteral("monitoringListen"))->setChecked(false);
    }
    if (ended.kind == hart::OutcomeKind::PortUnavailable ||
        ended.kind == hart::OutcomeKind::PortGone) {
        m_window.statusBar()->showMessage(
            MainWindow::tr("Listening ended: %1")
                .arg(QString::fromStdString(session::DescribeOutcome(ended))));
    } else if (m_listen) {
        m_window.statusBar()->showMessage(ListenText(*m_listen, true));
    }
    // Let go only after the last text has read the counts; updates still queued then no longer
    // match m_listen and do nothing.
    m_listen.reset();
    m_window.m_operations->release(session::LineWork::Listen);
}

// Only asks: the worker sees the flag at its next poll, so the listen can still be running when
// this returns.
void LiveLoopWork::endListen() {
    if (m_listen) {
        m_listen->stop = true;  // a listen ends only when told
    }
}

// Makes the dialog on the first call and brings the same one forward afterwards; the hooks lend it
// the window's model, message boxes, file dialog and record.
LoopCheckDialog* LiveLoopWork::loopCheck() {
    if (m_loopCheck == nullptr) {
        LoopCheckHooks hooks;
        hooks.device = [this] {
            m_window.m_operations->setTiming(m_window.m_link.timing());
            return m_window.m_controller.model();
        };
        hooks.ask = [this](const session::Message& message) {
            return m_window.showMessage(message);
        };
        hooks.askFileName = [this](const session::FileDialogRequest& request) {
            return m_window.askFileName(request);
        };
        hooks.recorded = [this](const session::LoopCheck& check, const std::string& kind,
                                const std::string& connection) {
            auto& record = m_window.m_controller.record();
            record.calibrated(check.device(), session::LoopCheckJson(check, kind, connection));
            m_window.m_controller.TellRecordFailure();
        };
        hooks.simulated = m_window.m_options.demo;
        m_loopCheck = new LoopCheckDialog(m_window.m_operations, m_window.m_poster,
                                          std::move(hooks), &m_window);
    }
    m_loopCheck->show();
    m_loopCheck->raise();
    return m_loopCheck;
}

// The other devices on the loop: found, chosen, or read and shown.

FindDevicesDialog* LiveLoopWork::findDevices() {
    // Null when the port choice is disabled, so the caller has to test the result.
    if (!m_window.portChoiceEnabled()) {
        return nullptr;
    }
    m_window.m_operations->setTiming(m_window.m_link.timing());
    auto* dialog = new FindDevicesDialog(m_window.m_operations, 0, 63, &m_window);
    // The dialog deletes itself on closing; the returned pointer must not be kept beyond that, and
    // a later call makes a new one.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setWindowModality(Qt::WindowModal);
    QObject::connect(dialog, &FindDevicesDialog::deviceChosen, &m_window,
                     [this](const session::FoundDevice& device) { useFoundDevice(device); });
    dialog->show();
    return dialog;
}

// Makes the found device's poll address the current one, in the model and the saved settings, then
// reads the device: a QTX by Upload, another by showGenericDevice. A device found without an
// address is passed over.
void LiveLoopWork::useFoundDevice(const session::FoundDevice& device) {
    if (!device.address || !m_window.portChoiceEnabled()) {
        return;
    }
    m_window.m_controller.model().searchAddress = static_cast<std::uint8_t>(*device.address);
    WritePollAddress(*m_window.m_settings, *device.address);
    m_window.m_link.updateStatus();
    m_window.statusBar()->showMessage(
        MainWindow::tr("Poll address %1: the next operation looks for the device there.")
            .arg(*device.address));
    if (session::IsQtxIdentity(device.identity)) {
        m_window.m_controller.Upload();
    } else {
        showGenericDevice(*device.address);
    }
}

// Reads the device with an operation and shows it in the callback, so nothing new is on screen
// when this returns. The address has to fit in eight bits, as the operation takes it as a uint8.
void LiveLoopWork::showGenericDevice(int pollAddress) {
    if (!m_window.portChoiceEnabled()) {
        return;
    }
    auto read = std::make_shared<session::UniversalRead>(static_cast<std::uint8_t>(pollAddress));
    m_window.setMenusEnabled(false);
    m_window.m_operations->setTiming(m_window.m_link.timing());
    const bool started =
        m_window.m_operations->run(read, [this, read, pollAddress](session::Operation&) {
            m_window.setMenusEnabled(true);
            if (const auto failure = read->Failure()) {
                if (failure->kind == hart::OutcomeKind::Stopped) {
                    return;  // the user stopped it
                }
                (void)m_window.showMessage(
                    {"QTX Configuration",
                     "The device at poll address " + std::to_string(pollAddress) +
                         " could not be read: " + session::DescribeOutcome(*failure),
                     session::Icon::Exclamation, session::Buttons::Ok});
                return;
            }
            // The view is kept and reused, so its signal is connected once; connecting at each
            // read would start one write for each connection.
            if (m_genericDevice == nullptr) {
                m_genericDevice = new GenericDeviceDialog(&m_window);
                QObject::connect(
                    m_genericDevice, &GenericDeviceDialog::writeAsked, &m_window,
                    [this](const session::TypedUniversal& typed) { writeGenericDevice(typed); });
            }
            m_genericDevice->show(read->Device());
        });
    if (!started) {
        m_window.setMenusEnabled(true);
    }
}

// The generic device's fields as typed: reviewed, written with the universal
// commands, read back and recorded.
void LiveLoopWork::writeGenericDevice(const session::TypedUniversal& typed) {
    auto* dialog = m_genericDevice;
    const auto device = dialog->device();
    std::string why;
    const auto settings = session::TypedChanges(typed, device, DesktopNumberFormat(), why);
    // No value means a field could not be accepted, with the reason in why; an empty list means
    // that nothing differs from the device.
    if (!settings) {
        dialog->showResult(QString::fromStdString(why), true);
        return;
    }
    if (settings->empty()) {
        dialog->showResult(MainWindow::tr("Nothing was changed, so nothing is written."), false);
        return;
    }
    ReviewRequest request;
    // A device tagged PT-101 with ID 4660 at address 2 reads "PT-101, device ID 4660, poll address
    // 2"; without a tag the text begins at "device ID".
    request.device = (device.tag ? *device.tag + ", " : std::string()) + "device ID " +
                     std::to_string(device.identity.deviceId) + ", poll address " +
                     std::to_string(device.pollAddress);
    request.changes = session::ReviewOfSettings(*settings, device);
    for (const auto& change : request.changes) {
        request.rows.push_back({"Device", change.key, change.left.text, change.right.text});
    }
    if (!ReviewChanges(&m_window, request)) {
        return;
    }
    // Uses the shown device's own poll address, since the current search address may have moved to
    // another one meanwhile.
    auto write = std::make_shared<session::UniversalWrite>(device.pollAddress, *settings);
    m_window.m_operations->setTiming(m_window.m_link.timing());
    dialog->setWriting(true);
    m_window.setMenusEnabled(false);
    // The callback takes its own copy of the settings and a QPointer to the dialog, as this
    // function's locals are gone by then and the dialog may be too.
    const bool started = m_window.m_operations->run(
        write, [this, write, settings = *settings, dialog = QPointer(dialog)](session::Operation&) {
            m_window.setMenusEnabled(true);
            // Recorded before the dialog is looked at, so the writes go into the record even when
            // the dialog is gone. An attempt without writes leaves no entry.
            if (!write->writes().empty()) {
                auto& record = m_window.m_controller.record();
                record.universalWritten(write->before(),
                                        session::UniversalWriteEntries(*write, settings),
                                        session::UniversalWriteOutcomeEntry(*write));
                m_window.m_controller.TellRecordFailure();
            }
            if (!dialog) {
                return;
            }
            dialog->setWriting(false);
            QStringList lines;
            if (!write->refusal().empty()) {
                lines << QString::fromStdString(write->refusal());
            }
            for (const auto& w : write->writes()) {
                lines << MainWindow::tr("Command %1: %2")
                             .arg(w.command)
                             .arg(QString::fromStdString(w.text));
            }
            for (const auto& h : write->heldOtherwise()) {
                lines << QString::fromStdString(h.text());
            }
            if (!write->changedElsewhere().empty()) {
                lines << QString::fromStdString(write->changedElsewhere());
            }
            if (write->complete()) {
                lines << MainWindow::tr("Read back: the device holds every field sent.");
            }
            if (write->after()) {
                dialog->show(*write->after());
            }
            dialog->showResult(lines.join(QLatin1Char('\n')), !write->complete());
        });
    // A refused start is undone here: the dialog can write again, the menus return and the user is
    // told why.
    if (!started) {
        dialog->setWriting(false);
        m_window.setMenusEnabled(true);
        dialog->showResult(MainWindow::tr("Must be idle before writing the device."), true);
    }
}

}  // namespace tsl::ui
