// qtx-config: the desktop configuration program.
#include <QApplication>
#include <QCommandLineParser>
#include <QScreen>

#include "ui/dialogs/message_boxes.h"
#include "ui/platform/app_icon.h"
#include "ui/platform/instance_handoff.h"
#include "ui/platform/instance_lock.h"
#include "ui/platform/translations.h"
#include "ui/window/main_window.h"

namespace {

// Needed before the command line is processed, since the version text prints the name and version.
// Qt also uses these names as the default place for settings.
void setIdentity() {
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaline"));
    QCoreApplication::setApplicationName(QStringLiteral("QTX Configuration"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QTX_VERSION));
}

struct CommandLine {
    QCommandLineParser parser;
    QCommandLineOption demo{QStringLiteral("demo"),
                            QStringLiteral("Use the built-in simulated transmitter on COM1.")};
    // -V and --version, as qtx and qtx-sim have them: there -v is --verbose.
    QCommandLineOption version{{QStringLiteral("V"), QStringLiteral("version")},
                               QStringLiteral("Displays version information.")};

    CommandLine() {
        parser.setApplicationDescription(
            QStringLiteral("Configuration of the Tessaline QTX transmitter."));
        parser.addHelpOption();
        parser.addOption(version);
        parser.addOption(demo);
        parser.addPositionalArgument(QStringLiteral("FILE.qtx"),
                                     QStringLiteral("A configuration to open."),
                                     QStringLiteral("[FILE.qtx]"));
    }
    // Prints and exits for --help, --version and -V; refuses unknown options.
    void process(const QCoreApplication& app) {
        parser.process(app);
        if (parser.isSet(version)) {
            parser.showVersion();
        }
    }
};

// Help and version are answered without a display, as from a terminal over ssh.
bool asksOnlyForText(int argc, char** argv) {
    // Starts at 1 to pass over the program name. Only whole arguments match, so --demo or a file
    // name leads to the normal start.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-h" || arg == "--help" || arg == "-?" || arg == "-v" || arg == "--version" ||
            arg == "-V" || arg == "--help-all") {
            return true;
        }
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (asksOnlyForText(argc, argv)) {
        QCoreApplication app(argc, argv);
        setIdentity();
        CommandLine command;
        command.process(app);
        return 0;
    }
    QApplication app(argc, argv);
    setIdentity();
    (void)tsl::ui::InstallTranslations(app);
    QApplication::setWindowIcon(tsl::ui::ApplicationIcon());
    QApplication::setDesktopFileName(QStringLiteral("qtx-config"));

    CommandLine command;
    // Comes before the lock, so a wrong option ends the program without disturbing a running copy.
    command.process(app);
    QCommandLineParser& parser = command.parser;
    const QCommandLineOption& demo = command.demo;

    // Lives until main returns, which holds the lock for as long as the event loop runs.
    tsl::ui::InstanceLock instance;
    if (!instance.acquire()) {
        // A file goes to the running copy, which opens it and comes to the front.
        if (!parser.positionalArguments().isEmpty() &&
            tsl::ui::HandFileToRunningCopy(tsl::ui::HandoffSocketPath(),
                                           parser.positionalArguments().front(), 3000)) {
            return 0;
        }
        // Reached when no file was given, or when the running copy did not answer within 3000 ms.
        tsl::ui::ShowMessage(nullptr, {"QTX Configuration", tsl::ui::kAlreadyRunning,
                                       tsl::session::Icon::Exclamation, tsl::session::Buttons::Ok});
        return 1;
    }

    tsl::ui::WindowOptions options;
    options.demo = parser.isSet(demo);
    tsl::ui::MainWindow window(options);
    if (!parser.positionalArguments().isEmpty()) {
        // Only the first file is opened; further arguments are ignored.
        window.openFile(parser.positionalArguments().front());
    }
    // At least 1000x640, then cut to the screen below. A hint of 1100x800 on an available area of
    // 1280x720 is limited to 1272x680 and gives 1100x680.
    QSize size = window.sizeHint().expandedTo(QSize(1000, 640));
    if (window.restoreWindowState()) {
        // Where the user left it; restoreGeometry keeps it on a screen.
    } else if (const QScreen* screen = window.screen()) {
        // Never larger than the screen less its panels and a title bar.
        size = size.boundedTo(screen->availableGeometry().size() - QSize(8, 40));
        window.resize(size);
        // Depends on the resize above, because rect() must have its final size. An available area
        // of 1920x1040 at the origin has its centre at (959, 519); a 1000x640 window has (499,
        // 319), so it goes to (460, 200).
        window.move(screen->availableGeometry().center() - window.rect().center());
    } else {
        window.resize(size);
    }
    // Made only by the copy that holds the lock, because listen() removes an existing socket.
    // Declared after the window, it is destroyed first.
    tsl::ui::HandoffServer handoff(tsl::ui::HandoffSocketPath());
    // Connected before listening, so a path cannot arrive without a receiver.
    QObject::connect(&handoff, &tsl::ui::HandoffServer::fileHanded, &window,
                     &tsl::ui::MainWindow::openHandedFile);
    // A failure here costs only the hand-over; the program carries on.
    if (!handoff.listen()) {
        qWarning("Files given to a second start cannot be handed to this window.");
    }
    window.show();
    window.startSession();
    return QApplication::exec();
}
