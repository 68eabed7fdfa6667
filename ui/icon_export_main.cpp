// Writes the program's icon as PNG files for the icon theme:
// qtx-config-icons FOLDER writes FOLDER/NxN/qtx-config.png.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>

#include "ui/platform/app_icon.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        qCritical("usage: qtx-config-icons FOLDER");
        return 1;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString sub = QStringLiteral("%1x%1").arg(size);
        if (!folder.mkpath(sub) ||
            !tsl::ui::ApplicationIconPixmap(size).save(folder.filePath(sub + "/qtx-config.png"))) {
            qCritical("cannot write the %dx%d icon", size, size);
            return 1;
        }
    }
    return 0;
}
