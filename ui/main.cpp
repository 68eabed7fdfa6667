// qtx-config: the desktop configuration program.
#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>

#include "ui/app_icon.h"
#include "ui/instance_lock.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tessaline"));
    QApplication::setApplicationName(QStringLiteral("QTX Configuration"));
    QApplication::setApplicationVersion(QStringLiteral(QTX_VERSION));
    QApplication::setWindowIcon(tsl::ui::ApplicationIcon());
    QApplication::setDesktopFileName(QStringLiteral("qtx-config"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Configuration of the Tessaline QTX transmitter."));
    parser.addHelpOption();
    parser.addVersionOption();
    QCommandLineOption demo(QStringLiteral("demo"),
                            QStringLiteral("Use the built-in simulated transmitter on COM1."));
    parser.addOption(demo);
    parser.addPositionalArgument(QStringLiteral("FILE.qtx"),
                                 QStringLiteral("A configuration to open."),
                                 QStringLiteral("[FILE.qtx]"));
    parser.process(app);

    tsl::ui::InstanceLock instance;
    if (!instance.acquire()) {
        tsl::ui::ShowMessage(nullptr, {"QTX Configuration", tsl::ui::kAlreadyRunning,
                                       tsl::session::Icon::Exclamation, tsl::session::Buttons::Ok});
        return 1;
    }

    tsl::ui::WindowOptions options;
    options.demo = parser.isSet(demo);
    tsl::ui::MainWindow window(options);
    if (!parser.positionalArguments().isEmpty()) {
        window.openFile(parser.positionalArguments().front());
    }
    QSize size = window.sizeHint().expandedTo(QSize(1000, 640));
    if (window.restoreWindowState()) {
        // Where the user left it; restoreGeometry keeps it on a screen.
    } else if (const QScreen* screen = window.screen()) {
        // Never larger than the screen less its panels and a title bar.
        size = size.boundedTo(screen->availableGeometry().size() - QSize(8, 40));
        window.resize(size);
        window.move(screen->availableGeometry().center() - window.rect().center());
    } else {
        window.resize(size);
    }
    window.show();
    window.startSession();
    return QApplication::exec();
}
