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
    window.resize(window.sizeHint().expandedTo(QSize(1000, 640)));
    if (const QScreen* screen = window.screen()) {
        window.move(screen->availableGeometry().center() - window.rect().center());
    }
    window.show();
    window.startSession();
    return QApplication::exec();
}
