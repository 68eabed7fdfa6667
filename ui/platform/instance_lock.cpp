#include "ui/platform/instance_lock.h"

#include <QDir>
#include <QStandardPaths>

namespace tsl::ui {

InstanceLock::InstanceLock() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty()) {
        folder = QDir::tempPath();
    }
    m_lock = std::make_unique<QLockFile>(folder + QStringLiteral("/QTXConfig.lock"));
    m_lock->setStaleLockTime(0);  // a lock of a dead process is taken over
}

bool InstanceLock::acquire() {
    return m_lock->tryLock(500);
}

}  // namespace tsl::ui
