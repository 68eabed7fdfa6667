#pragma once

#include <QObject>
#include <QStringList>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;

namespace tsl::ui {

class BatchDialog;
class MainWindow;
class RecordDialog;

// The window's files: the recent files in the File menu, files a second
// start hands over, the manual, the commissioning record's dialog and the
// batch of a plan.
class WindowFiles {
  public:
    explicit WindowFiles(MainWindow& window) : m_window(window) {}

    // The last files, put before Exit each time the File menu opens.
    void rebuildRecentFiles(QMenu* fileMenu);
    void openRecentFile(const std::string& path);
    // Opened now, or once the running operation or open dialog is done.
    void openHandedFile(const QString& path);
    // The line is free again: files that waited for it are opened.
    void lineFreed();
    void openManual();
    void showRecord();
    // File › Batch: a plan of many devices; the dialog stays until closed.
    BatchDialog* batch();

    // How a document (the manual) is handed to the desktop; tests watch it.
    // False when the desktop has no program for the document.
    using DocumentOpener = std::function<bool(const QUrl&)>;
    void setDocumentOpener(DocumentOpener opener) { m_openDocument = std::move(opener); }

  private:
    void openHandedFilesWhenFree();

    MainWindow& m_window;
    std::vector<QAction*> m_recentActions;
    // Files handed over while the window could not open them yet, in order.
    QStringList m_handedFiles;
    // Set while handed files wait for a dialog to close.
    QMetaObject::Connection m_waitForDialog;
    DocumentOpener m_openDocument;
    RecordDialog* m_recordDialog = nullptr;
    BatchDialog* m_batch = nullptr;
};

}  // namespace tsl::ui
