#include "session/record/configuration_fields.h"
#include "session/texts/outcome_text.h"
#include "ui/platform/widget_helpers.h"
#include "ui/window/main_window.h"

#include "device/configuration_file.h"
#include "record/record_store.h"
#include "session/files/recent_files.h"
#include "session/files/suggested_file_name.h"
#include "ui/dialogs/record_dialog.h"
#include "ui/dialogs/review_dialog.h"
#include "ui/views/trend_view.h"
#include "ui/window/operation_host.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMetaObject>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QScrollArea>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "session/pages/form_editing.h"
#include "session/pages/texts.h"
#include "session/record/report.h"
#include "ui/views/report_drawing.h"

#include "ui/dialogs/custom_table_dialog.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/dialogs/select_port_dialog.h"
#include "ui/pages/curve_and_trim_pages.h"
#include "ui/pages/input_page.h"
#include "ui/pages/output_page.h"
#include "ui/pages/range_page.h"
#include "ui/platform/cabledock_directory.h"
#include "ui/platform/settings.h"
#include "ui/platform/sounds.h"

namespace tsl::ui {

namespace {

// "QTX Configuration Files (*.qtx)|*.qtx|" as a Qt filter.
QString qtFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        filters << parts[i];
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace

// --- What the session face forwards to ---

session::Answer MainWindow::showMessage(const session::Message& message) {
    return ShowMessage(this, message);
}

// The values stay readable and live; what the user may change follows the activity.
void MainWindow::applyFormEditing() {
    const auto editing = session::EditingDuring(m_controller.activity());
    for (QLineEdit* field : {m_form->tag, m_form->descriptor, m_form->message}) {
        field->setReadOnly(!editing.mainForm);
    }
    m_blocker->setBlocked(m_form->mode, !editing.mainForm);
    // The page, not its scroll area: scrolling stays free.
    for (std::size_t i = 0; i < m_pageWidgets.size(); ++i) {
        m_blocker->setBlocked(m_pageWidgets[i], !editing.pages[i]);
    }
}

void MainWindow::setMenusEnabled(bool enabled) {
    menuBar()->setEnabled(enabled);
}

std::optional<std::string> MainWindow::askFileName(const session::FileDialogRequest& request) {
    session::FileDialogRequest asked = request;
    // A file about the device (a log, a picture, a capture, a record) is
    // offered a name from its tag and the day; configurations keep theirs.
    const QString extension = QString::fromStdString(request.defaultExtension).toLower();
    if (request.save && session::IsFileNamePattern(request.fileName) &&
        extension != QStringLiteral("qtx")) {
        asked.fileName = session::SuggestedFileName(
            m_controller.model().tag, QDate::currentDate().toString(Qt::ISODate).toStdString(),
            request.defaultExtension);
    }
    const QString last = ReadLastFolder(*m_settings);
    if (!last.isEmpty() && QFileInfo(last).isDir()) {
        asked.folder = last.toStdString();
    }
    std::optional<std::string> chosen;
    if (m_askFileName) {
        chosen = m_askFileName(asked);
    } else {
        // The window that asked owns the dialog and keeps the focus after it.
        QWidget* owner =
            QApplication::activeWindow() != nullptr ? QApplication::activeWindow() : this;
        QFileDialog dialog(owner);
        dialog.setDirectory(QString::fromStdString(asked.folder));
        dialog.setNameFilter(qtFilter(asked.filter));
        dialog.setDefaultSuffix(QString::fromStdString(asked.defaultExtension));
        dialog.setAcceptMode(asked.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(asked.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!session::IsFileNamePattern(asked.fileName)) {
            dialog.selectFile(QString::fromStdString(asked.fileName));
        }
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
            chosen = dialog.selectedFiles().front().toStdString();
        }
    }
    if (chosen) {
        WriteLastFolder(*m_settings, QFileInfo(QString::fromStdString(*chosen)).absolutePath());
    }
    return chosen;
}

// The review names the device the download will reach: whoever answers at
// the poll address now. A device other than the one last read (another
// address, another link, a transmitter swapped) is read before the review.
void MainWindow::download() {
    if (!m_operations->idle()) {
        if (m_controller.activity() != session::kIdle) {
            m_controller.Download();  // the controller's refusal
        }
        return;
    }
    std::optional<session::ReviewAsk> review;
    if (action(QStringLiteral("transferReview"))->isChecked()) {
        const int address = m_controller.model().searchAddress;
        review = session::ReviewAsk{
            static_cast<std::uint8_t>(address),
            [this, address](const session::FoundDevice& found) {
                m_reviewDevice = session::ReviewDeviceText(found.tag, found.identity.deviceId,
                                                           address, m_link.text().toStdString());
                const auto& baseline = m_controller.record().deviceConfiguration();
                return baseline && m_baseline && baseline->deviceId == found.identity.deviceId &&
                       baseline->manufacturerCode == found.identity.manufacturerCode &&
                       baseline->deviceType == found.identity.DeviceTypeCode() &&
                       m_baseline->address == address && m_baseline->link == m_link.text();
            },
            [this](const session::PendingReview& changes) {
                return ReviewChanges(
                    this, {m_reviewDevice, changes.changes, changes.rows, changes.findings});
            }};
    }
    auto operation = std::make_shared<session::DownloadAndVerify>(
        m_controller, action(QStringLiteral("transferVerify"))->isChecked(), std::move(review));
    m_operations->setTiming(m_link.timing());
    m_operations->run(operation,
                      [this, operation](session::Operation&) { downloadEnded(*operation); });
}

void MainWindow::downloadEnded(const session::DownloadAndVerify& download) {
    if (const auto failure = download.Failure();
        failure && failure->kind == hart::OutcomeKind::Stopped) {
        return;  // the user stopped it; the last operation's line says how far it came
    }
    if (const auto& notice = download.reviewNotice()) {
        (void)showMessage(
            {"Review changes", *notice, session::Icon::Exclamation, session::Buttons::Ok});
        return;
    }
    const auto& verification = download.verification();
    if (!verification) {
        return;
    }
    if (!verification->readBack) {
        (void)showMessage({"Verify", session::NotVerifiedText(verification->failure),
                           session::Icon::Exclamation, session::Buttons::Ok});
    } else if (verification->notTaken.empty()) {
        m_lastEnd->setText(tr("Verified: the device holds every field sent."));
    } else {
        (void)showMessage({"Verify", session::NotTakenMessage(verification->notTaken),
                           session::Icon::Exclamation, session::Buttons::Ok});
    }
}

void MainWindow::activityEnded(const session::ActivityEnd& end) {
    m_lastEnd->setText(QString::fromStdString(end.text));
    // A screen reader says how it ended; a failure as an alert.
    AnnounceChange(m_lastEnd, !end.outcome.ok() && end.outcome.kind != hart::OutcomeKind::Stopped);
    if (m_loggerAfterMonitor && end.activity == session::kMonitor) {
        // Monitoring gave the line up for the trend's log; once this reply is handled.
        m_loggerAfterMonitor = false;
        QTimer::singleShot(0, this, &MainWindow::startTrendLogger);
    }
    if ((end.activity == session::kUpload || end.activity == session::kDownload) &&
        end.outcome.ok()) {
        // Where the record's configuration of the device was read or written.
        m_baseline = ReviewBaseline{m_controller.model().searchAddress, m_link.text()};
    }
    if (end.outcome.kind == hart::OutcomeKind::NoResponse &&
        !m_controller.configurationUploaded()) {
        // A poll address chosen long ago is easily forgotten.
        statusBar()->showMessage(tr("No device answered at poll address %1 (Comms > Poll Address).")
                                     .arg(m_controller.model().searchAddress));
    }
    if (end.outcome.kind == hart::OutcomeKind::WrongDevice) {
        // Refused as a QTX, still shown as the HART device it is.
        QTimer::singleShot(0, this, [this] {
            if (m_controller.activity() == session::kIdle) {
                m_liveLoop.showGenericDevice(m_controller.model().searchAddress);
            }
        });
    }
}

// The trend's log polls on a fixed schedule of its own, so a missed poll is
// a row and a gap and the log goes on (monitoring ends at one).
void MainWindow::startTrendLogger() {
    if (m_trendLog || !m_trend->logging()) {
        return;
    }
    if (m_controller.activity() == session::kMonitor) {
        m_loggerAfterMonitor = true;
        m_controller.Stop();
        return;
    }
    if (!portChoiceEnabled()) {
        m_trend->stopLog();
        (void)showMessage({"Log to CSV", "Must be idle before logging.", session::Icon::Exclamation,
                           session::Buttons::Ok});
        return;
    }
    // Who answers at the address is asked first: the link may have been made anew.
    auto log = std::make_shared<session::IntervalLog>(
        m_controller.model(), session::IntervalLog::Plan{std::chrono::seconds(1), {}, true},
        [trend = QPointer<TrendView>(m_trend)](const session::MonitorSample& sample) {
            if (trend) {
                trend->addLogSample(sample);
            }
            return trend && trend->logging();  // a log that could not be written ends it
        });
    m_trend->monitoringStarted();
    setMenusEnabled(false);
    m_operations->setTiming(m_link.timing());
    m_trendLog = log;
    const bool started = m_operations->run(log, [this, log](session::Operation&) {
        m_trendLog.reset();
        setMenusEnabled(true);
        QString why;
        const int address = log->Device().searchAddress;
        if (const auto failure = log->Failure()) {
            why = failure->kind == hart::OutcomeKind::WrongDevice
                      ? tr("The device at poll address %1 is not a Tessaline QTX.").arg(address)
                      : tr("No device answered at poll address %1: %2")
                            .arg(address)
                            .arg(QString::fromStdString(session::DescribeOutcome(*failure)));
        }
        // Ended here (Stop, a refusal): the trend's log ends with it. A
        // message box waits until the reply's handling is done.
        QTimer::singleShot(0, this, [this, why] {
            if (!m_trendLog) {
                m_trend->stopLog();
            }
            if (!why.isEmpty()) {
                (void)showMessage({"Log to CSV", why.toStdString(), session::Icon::Exclamation,
                                   session::Buttons::Ok});
            }
        });
    });
    if (!started) {
        m_trendLog.reset();
        setMenusEnabled(true);
        m_trend->stopLog();
    }
}

void MainWindow::stopTrendLogger() {
    m_loggerAfterMonitor = false;
    if (m_operations->runs(m_trendLog.get())) {
        m_operations->stop();
    }
}

// --- PageHost ---

}  // namespace tsl::ui
