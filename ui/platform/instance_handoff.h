#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>
#include <functional>

namespace tsl::ui {

// The running copy's end of the hand-over: a local socket in the user's
// runtime folder, reachable by the user alone. A second start with a file
// sends the file's absolute path, one line, and waits for "ok".
class HandoffServer : public QObject {
    Q_OBJECT
  public:
    explicit HandoffServer(const QString& socketPath, QObject* parent = nullptr);
    // Call only while holding the instance lock: a socket left by a copy
    // that died is removed first.
    bool listen();

  signals:
    // An absolute path another start of the program was asked to open.
    void fileHanded(const QString& path);

  private:
    void accept();

    QString m_path;
    QLocalServer m_server;
};

// The socket next to the instance lock.
QString HandoffSocketPath();

// From the second start: true once the running copy acknowledged the file;
// false when none answered within timeoutMs.
bool HandFileToRunningCopy(const QString& socketPath, const QString& file, int timeoutMs);

}  // namespace tsl::ui
