/*
 * Passes a file name from a second start of the program to the running copy over a local socket.
 * The sender connects, writes one UTF-8 line and blocks until the reply; the server works from
 * signals, answers "ok" and emits the path. Both ends must use the same socket path.
 */
#include "ui/platform/instance_handoff.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>

namespace tsl::ui {

namespace {

// A path longer than this is not a file name; the line is dropped.
constexpr qint64 kLongestLine = 8192;

}  // namespace

QString HandoffSocketPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    return folder + QStringLiteral("/QTXConfig.socket");
}

HandoffServer::HandoffServer(const QString& socketPath, QObject* parent)
    : QObject(parent), m_path(socketPath) {
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &HandoffServer::accept);
}

bool HandoffServer::listen() {
    // On Unix a leftover socket file would make listen() fail because the address is in use.
    QLocalServer::removeServer(m_path);
    return m_server.listen(m_path);
}

void HandoffServer::accept() {
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // A line may arrive in pieces, so an incomplete one waits for the next readyRead; past
            // 8192 bytes without a line end the connection is cut.
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > kLongestLine) {
                    socket->abort();
                }
                return;
            }
            const QString path = QString::fromUtf8(socket->readLine(kLongestLine)).trimmed();
            // The reply leaves before fileHanded is emitted, so a slow slot does not use up the
            // sender's timeout.
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
            // Only an absolute path: the sender's working folder is not ours.
            if (!path.isEmpty() && QFileInfo(path).isAbsolute()) {
                emit fileHanded(path);
            }
        });
    }
}

bool HandFileToRunningCopy(const QString& socketPath, const QString& file, int timeoutMs) {
    // One budget for all the waits: of 2000 ms, a connection that took 300 leaves 1700 for writing
    // and the reply.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(static_cast<int>(deadline.remainingTime()))) {
        return false;
    }
    socket.write(QFileInfo(file).absoluteFilePath().toUtf8() + '\n');
    if (!socket.waitForBytesWritten(static_cast<int>(deadline.remainingTime()))) {
        return false;
    }
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) {
            return false;
        }
    }
    return socket.readLine().trimmed() == "ok";
}

}  // namespace tsl::ui
