// The window's files: the recent files, files handed over by a second
// start, the manual, and the commissioning record's dialog.
#include "ui/window/window_files.h"

#include "ui/dialogs/batch_dialog.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMenu>
#include <QProcess>
#include <QStatusBar>

#include "record/record_store.h"
#include "session/files/recent_files.h"
#include "ui/dialogs/record_dialog.h"
#include "ui/platform/settings.h"
#include "ui/window/main_window.h"
#include "ui/window/operation_host.h"

namespace tsl::ui {

void WindowFiles::rebuildRecentFiles(QMenu* fileMenu) {
    for (QAction* old : m_recentActions) {
        fileMenu->removeAction(old);
        delete old;  // never during its own signal: the menu is opening
    }
    m_recentActions.clear();
    const auto files = ReadRecentFiles(*m_window.m_settings);
    QAction* exitAction = m_window.action(QStringLiteral("fileExit"));
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto* recent =
            new QAction(QString::fromStdString(session::RecentFileCaption(i, files[i])), fileMenu);
        recent->setObjectName(QStringLiteral("fileRecent%1").arg(i + 1));
        recent->setStatusTip(QString::fromStdString(files[i]));
        recent->setEnabled(m_window.m_controller.IdleCommandsEnabled());
        QObject::connect(recent, &QAction::triggered, fileMenu,
                         [this, path = files[i]] { openRecentFile(path); });
        fileMenu->insertAction(exitAction, recent);
        m_recentActions.push_back(recent);
    }
    if (!files.empty()) {
        auto* separator = new QAction(fileMenu);
        separator->setSeparator(true);
        fileMenu->insertAction(exitAction, separator);
        m_recentActions.push_back(separator);
    }
}

void WindowFiles::openRecentFile(const std::string& path) {
    if (!m_window.m_controller.IdleCommandsEnabled()) {
        return;
    }
    if (!m_window.m_controller.OpenFile(path)) {
        // It could not be opened (the cause was shown): it leaves the list.
        WriteRecentFiles(*m_window.m_settings,
                         session::RemoveRecentFile(ReadRecentFiles(*m_window.m_settings), path));
    }
}

void WindowFiles::openHandedFile(const QString& path) {
    m_handedFiles.append(path);
    openHandedFilesWhenFree();
}

void WindowFiles::lineFreed() {
    if (!m_handedFiles.isEmpty()) {
        openHandedFilesWhenFree();
    }
}

void WindowFiles::openHandedFilesWhenFree() {
    // Never under a running operation or an open dialog: the file waits for
    // the line to be free or the dialog to close (the window says when; the
    // focus moving tells of a dialog that blocked nothing).
    const bool free =
        m_window.m_controller.IdleCommandsEnabled() && QApplication::activeModalWidget() == nullptr;
    if (!free) {
        if (!m_waitForDialog) {
            m_waitForDialog =
                QObject::connect(qApp, &QApplication::focusChanged, &m_window, [this] {
                    // After the dialog's own close has run to its end.
                    QMetaObject::invokeMethod(
                        &m_window, [this] { lineFreed(); }, Qt::QueuedConnection);
                });
        }
        m_window.statusBar()->showMessage(
            MainWindow::tr("%1 opens when the running operation ends.")
                .arg(QFileInfo(m_handedFiles.back()).fileName()));
        return;
    }
    if (m_waitForDialog) {
        QObject::disconnect(m_waitForDialog);
        m_waitForDialog = {};
        m_window.statusBar()->clearMessage();  // the notice that it waits is no longer true
    }
    // The last one handed over is the document; a refused one was told.
    while (!m_handedFiles.isEmpty()) {
        const QString path = m_handedFiles.takeFirst();
        (void)m_window.m_controller.OpenFile(path.toStdString());
    }
}

void WindowFiles::showRecord() {
    // The dialog lists the record's files here: the entries on their way land first.
    m_window.m_controller.record().flush();
    if (m_recordDialog == nullptr) {
        m_recordDialog = new RecordDialog(
            record::DefaultRecordFolder(), m_window.m_controller.model().deviceId,
            [this](const session::FileDialogRequest& request) {
                return m_window.askFileName(request);
            },
            ReadTechnician(*m_window.m_settings), &m_window);
        m_recordDialog->setBeforeReading([writer = m_window.m_controller.record().writer()] {
            if (writer) {
                writer->drain();
            }
        });
        QObject::connect(
            m_recordDialog, &RecordDialog::technicianUsed, &m_window,
            [this](const QString& name) { WriteTechnician(*m_window.m_settings, name); });
    } else {
        m_recordDialog->reload();
    }
    m_recordDialog->show();
    m_recordDialog->raise();
}

BatchDialog* WindowFiles::batch() {
    if (m_batch == nullptr) {
        BatchDialogHooks hooks;
        hooks.formConfiguration = [this] {
            auto& c = m_window.m_controller;
            if (c.activity() == session::kIdle) {
                c.GatherForm();
            }
            return c.model();
        };
        hooks.ask = [this](const session::Message& message) {
            return m_window.showMessage(message);
        };
        hooks.askFileName = [this](const session::FileDialogRequest& request) {
            return m_window.askFileName(request);
        };
        hooks.prepare = [this] { m_window.m_operations->setTiming(m_window.m_link.timing()); };
        hooks.simulated = m_window.m_options.demo;
        m_batch = new BatchDialog(m_window.m_operations, m_window.m_controller, std::move(hooks),
                                  &m_window);
    }
    m_batch->show();
    m_batch->raise();
    return m_batch;
}

void WindowFiles::openManual() {
    const auto manual =
        ReadManualSettings(*m_window.m_settings, QCoreApplication::applicationDirPath());
    QFileInfo file(manual.path);
    if (!file.exists()) {
        (void)m_window.showMessage({"QTX Configuration", "Unable to locate QTX manual.",
                                    session::Icon::Stop, session::Buttons::Ok});
        return;
    }
    // The desktop's opener with an argument list, never a shell string.
    bool opened = false;
    if (manual.operation == QStringLiteral("open") && manual.parameters.isEmpty()) {
        const QUrl url = QUrl::fromLocalFile(file.absoluteFilePath());
        opened = m_openDocument ? m_openDocument(url) : QDesktopServices::openUrl(url);
    } else {
        QStringList arguments{file.absoluteFilePath()};
        if (!manual.parameters.isEmpty()) {
            arguments += QProcess::splitCommand(manual.parameters);
        }
        opened = QProcess::startDetached(QStringLiteral("xdg-open"), arguments, manual.directory);
    }
    if (!opened) {
        // No browser: the user can still open the file by hand.
        (void)m_window.showMessage(
            {"QTX Configuration",
             MainWindow::tr("No program to show the manual was found. The manual is at:\n\n%1")
                 .arg(file.absoluteFilePath())
                 .toStdString(),
             session::Icon::Exclamation, session::Buttons::Ok});
    }
}

}  // namespace tsl::ui
