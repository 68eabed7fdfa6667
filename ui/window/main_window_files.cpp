/*
 * Keeps the recent entries of the File menu in step with the stored list, opens files that arrive
 * from outside, and shows the record dialog. A handed file goes into the queue m_handedFiles,
 * which is emptied when the controller is idle and no modal dialog is up; until then a timer keeps
 * trying. The recent list and the technician's name live in the settings, so they are read from
 * there when needed.
 */
#include "session/record/configuration_fields.h"
#include "ui/platform/widget_helpers.h"
#include "ui/window/main_window.h"

#include "device/configuration_file.h"
#include "record/record_store.h"
#include "session/files/recent_files.h"
#include "session/files/suggested_file_name.h"
#include "ui/dialogs/record_dialog.h"
#include "ui/dialogs/review_dialog.h"
#include "ui/views/trend_logger.h"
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

// The report and its printing, the recent files, files handed over by a
// second start, and the commissioning record's dialog.
namespace tsl::ui {

// Throws away the old entries and builds new ones from the settings. Each insert lands directly
// before Exit, so the order of the list is kept: two files give first, second, separator, Exit. An
// empty list adds nothing, not even the separator.
void MainWindow::rebuildRecentFiles() {
    for (QAction* old : m_recentActions) {
        m_fileMenu->removeAction(old);
        delete old;  // never during its own signal: the menu is opening
    }
    m_recentActions.clear();
    const auto files = ReadRecentFiles(*m_settings);
    QAction* exitAction = action(QStringLiteral("fileExit"));
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto* recent = new QAction(QString::fromStdString(session::RecentFileCaption(i, files[i])),
                                   m_fileMenu);
        recent->setObjectName(QStringLiteral("fileRecent%1").arg(i + 1));
        recent->setStatusTip(QString::fromStdString(files[i]));
        recent->setEnabled(m_controller.IdleCommandsEnabled());
        // The path is copied into the lambda, because the list it comes from is a local that is
        // gone when the entry is clicked.
        connect(recent, &QAction::triggered, this,
                [this, path = files[i]] { openRecentFile(path); });
        m_fileMenu->insertAction(exitAction, recent);
        m_recentActions.push_back(recent);
    }
    if (!files.empty()) {
        auto* separator = new QAction(m_fileMenu);
        separator->setSeparator(true);
        m_fileMenu->insertAction(exitAction, separator);
        // The separator is remembered like the files, so the next rebuild removes it too.
        m_recentActions.push_back(separator);
    }
}

void MainWindow::openRecentFile(const std::string& path) {
    // Asked again here, since the entry's enabled state dates from when the menu was built.
    if (!m_controller.IdleCommandsEnabled()) {
        return;
    }
    if (!m_controller.OpenFile(path)) {
        // It could not be opened (the cause was shown): it leaves the list.
        WriteRecentFiles(*m_settings,
                         session::RemoveRecentFile(ReadRecentFiles(*m_settings), path));
    }
}

void MainWindow::openHandedFile(const QString& path) {
    // Only a minimized window is restored; showNormal() would also take a maximized one out of
    // that state.
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
    m_handedFiles.append(path);
    openHandedFilesWhenFree();
}

// Either empties the queue or leaves it as it is and arms the timer, which calls this same method
// again.
void MainWindow::openHandedFilesWhenFree() {
    // Never under a running operation or an open dialog: the file waits.
    const bool free =
        m_controller.IdleCommandsEnabled() && QApplication::activeModalWidget() == nullptr;
    if (!free) {
        // One timer is made at the first wait and reused. Starting it while it runs just begins
        // its 500 ms anew.
        if (m_handedFileRetry == nullptr) {
            m_handedFileRetry = new QTimer(this);
            m_handedFileRetry->setInterval(500);
            connect(m_handedFileRetry, &QTimer::timeout, this,
                    &MainWindow::openHandedFilesWhenFree);
        }
        m_handedFileRetry->start();
        // The notice names the newest file: with a.qtx and then b.qtx waiting, it shows b.qtx.
        statusBar()->showMessage(tr("%1 opens when the running operation ends.")
                                     .arg(QFileInfo(m_handedFiles.back()).fileName()));
        return;
    }
    // Without a timer no file has ever waited, so there is no such notice to clear and the status
    // text stays.
    if (m_handedFileRetry != nullptr) {
        m_handedFileRetry->stop();
        statusBar()->clearMessage();  // the notice that it waits is no longer true
    }
    // The last one handed over is the document; a refused one was told.
    while (!m_handedFiles.isEmpty()) {
        // Taken out before it is opened, so a file that is refused is not tried again.
        const QString path = m_handedFiles.takeFirst();
        (void)m_controller.OpenFile(path.toStdString());
    }
}

void MainWindow::showRecord() {
    // The dialog lists the record's files here: the entries on their way land first.
    m_controller.record().flush();
    // The first call builds the dialog; later calls reload the one that exists.
    if (m_recordDialog == nullptr) {
        m_recordDialog = new RecordDialog(
            record::DefaultRecordFolder(), m_controller.model().deviceId,
            [this](const session::FileDialogRequest& request) { return askFileName(request); },
            ReadTechnician(*m_settings), this);
        // The hook keeps the writer it gets now and drains it when the dialog calls, so entries
        // still queued there are written before the files are read. With no writer it does
        // nothing.
        m_recordDialog->setBeforeReading([writer = m_controller.record().writer()] {
            if (writer) {
                writer->drain();
            }
        });
        // Saved as soon as the dialog reports it, and read back above when a dialog is next built.
        connect(m_recordDialog, &RecordDialog::technicianUsed, this,
                [this](const QString& name) { WriteTechnician(*m_settings, name); });
    } else {
        m_recordDialog->reload();
    }
    m_recordDialog->show();
    m_recordDialog->raise();
}

void MainWindow::exportPdf() {
    m_printing.exportPdf();
}

}  // namespace tsl::ui
