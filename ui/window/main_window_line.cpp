/*
 * Works out what the user may do from three inputs: the runner's state, the controller's activity
 * and a pending request to close. activityChanged() mirrors the controller's activity into the
 * runner's state as a hold, and updateEnabling() turns the inputs into enabled or disabled items.
 * lineStateChanged() refreshes that and then lets whatever waited for the line go on, a close last
 * of all.
 */
#include "ui/window/main_window.h"

#include "link/link_traits.h"
#include "session/operations/line_enabling.h"
#include "ui/window/operation_host.h"

#include "ui/views/frame_view.h"
#include "ui/views/trend_view.h"

#include <QApplication>
#include <QCloseEvent>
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
#include <QPushButton>
#include <QScrollArea>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "session/devices/burst_watch.h"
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

// Who holds the line, as the window sees it: the runner's state, the
// enabling computed from it in one place, and a close that waits for it.
namespace tsl::ui {

bool MainWindow::operationsIdle() const {
    return m_operations->idle();
}

bool MainWindow::listening() const {
    return m_operations->state().holds(session::LineWork::Listen);
}

// Uses the same computation as updateEnabling(), so code that asks here and the items on screen
// follow one rule.
bool MainWindow::portChoiceEnabled() const {
    return session::EnablingFor(m_operations->state(), m_controller.activity(), m_closeRequested)
        .comms;
}

bool MainWindow::portSetupRunning() const {
    return m_operations->state().holds(session::LineWork::PortWork);
}

// The hold changes only at the edges of idle. Going from idle to monitoring takes it, a change
// from monitoring to an upload keeps it, and the return to idle releases it, so it is not taken
// twice or released unheld.
void MainWindow::activityChanged(int activity) {
    const bool held = m_operations->state().holds(session::LineWork::Activity);
    if (activity != session::kIdle && !held) {
        m_operations->hold(session::LineWork::Activity);
    } else if (activity == session::kIdle && held) {
        m_operations->release(session::LineWork::Activity);
    } else {
        updateEnabling();  // one activity followed another
    }
}

void MainWindow::stopLineWork() {
    // An operation stops its own activity; an activity on its own is the controller's.
    if (m_operations->state().running()) {
        m_operations->stop();
    } else {
        m_controller.Stop();
    }
}

// The request is an input of the enabling, so a change must be followed by a new computation;
// setting the same value again does nothing.
void MainWindow::setCloseRequested(bool requested) {
    if (m_closeRequested != requested) {
        m_closeRequested = requested;
        updateEnabling();
    }
}

// The order matters: pending connections are replayed before the close is considered, so if one of
// them takes the line for port work, the test below sees it and the close goes on waiting.
void MainWindow::lineStateChanged() {
    updateEnabling();
    m_link.replayPendingConnections();
    m_files.lineFreed();
    // A close that waited for port work or an operation goes on once the line is free.
    if (m_closeRequested && !portSetupRunning() && !m_operations->state().running()) {
        close();
    }
}

void MainWindow::updateEnabling() {
    m_link.updateStatus();
    const auto enabling =
        session::EnablingFor(m_operations->state(), m_controller.activity(), m_closeRequested);
    action(QStringLiteral("monitoringListen"))->setEnabled(enabling.listen);
    // Looked up by name and tested, because the button may not exist when this runs.
    if (auto* stopBurst = findChild<QPushButton*>(QStringLiteral("stopBurst"))) {
        stopBurst->setEnabled(enabling.start);
    }
    // The toolbar's items are actions of their own, so each is listed beside its menu twin;
    // enabling one does not enable the other.
    for (const char* name : {"transferUpload", "transferDownload", "monitoringMonitor",
                             "toolUpload", "toolDownload", "toolMonitor"}) {
        action(QString::fromLatin1(name))->setEnabled(enabling.start);
    }
    for (const char* name : {"monitoringStop", "toolStop"}) {
        action(QString::fromLatin1(name))->setEnabled(enabling.stop);
    }
    m_link.updateMenuEnabling();
    applyFormEditing();
}

}  // namespace tsl::ui
