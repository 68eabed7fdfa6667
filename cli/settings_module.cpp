// The module qtx loads to read the desktop program's settings with the same
// class the desktop program writes them with.
#include <QSettings>
#include <string>

extern "C" __attribute__((visibility("default"))) int qtx_stored_comm_port(
    const std::string& file) {
    const QSettings stored(QString::fromStdString(file), QSettings::IniFormat);
    bool ok = false;
    const int port = stored.value(QStringLiteral("Communications/Comm Port"), 0).toInt(&ok);
    return ok && port >= 0 && port <= 255 ? port : 0;
}
