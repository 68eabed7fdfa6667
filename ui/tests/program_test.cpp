/*
 * Drives a real main window, a handoff socket and the built program, and checks what each does
 * through the actions, controller, form and stored settings. The fixture builds the windows and
 * holds the temporary folder and the simulated device. Actions are triggered by object name, file
 * names come from a scripted asker, and message boxes are collected in ScriptedAnswers instead of
 * waiting for a user. Settings, translations and device faults outlive a single window, so a test
 * that changes them for its own use puts them back for those that follow.
 */
#include "ui/tests/program_test.h"

#include <stdlib.h>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>
#include <deque>
#include <map>
#include <set>
#include <thread>
#include <tuple>
#include "cabledock/usb_control.h"
#include "cli/stored_settings.h"
#include "hart/hart_over_serial_comms.h"
#include "serial/peer_registry.h"
#include "serial/port_database.h"
#include "session/pages/texts.h"
#include "sim/cable.h"
#include "sim/device_line.h"
#include "sim/foreign_device.h"
#include "sim/hartip_server.h"
#include "sim/in_process.h"
#include "ui/dialogs/custom_table_dialog.h"
#include "ui/dialogs/device_dialogs.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/dialogs/record_dialog.h"
#include "ui/dialogs/review_dialog.h"
#include "ui/dialogs/select_port_dialog.h"
#include "ui/pages/number_edit.h"
#include "ui/platform/instance_handoff.h"
#include "ui/platform/instance_lock.h"
#include "ui/platform/settings.h"
#include "ui/platform/translations.h"
#include "ui/platform/widget_helpers.h"
#include "ui/tests/window_fixture.h"
#include "ui/views/frame_view.h"
#include "ui/views/trend_view.h"
#include "ui/window/main_window.h"

using namespace tsl;
using namespace tsl::ui::testing;

void ProgramTest::settingsAgreeWithTheCommandLine() {
    auto settings = ui::OpenSettings();
    ui::WriteCommPort(*settings, 7);
    // Both halves must name the same file: the port is written once through the window's settings
    // and read back by the command line's own reader, so a difference in path, key or format shows
    // here.
    QCOMPARE(settings->fileName().toStdString(), cli::SettingsPath().string());
    QCOMPARE(cli::StoredCommPort(cli::SettingsPath()), 7);
    QCOMPARE(ui::ReadCommPort(*settings), 7);
    // Where no manual is installed, the old default.
    const auto manual = ui::ReadManualSettings(*settings, m_dir.path());
    QCOMPARE(manual.path, QStringLiteral("qtx_man.pdf"));
    QCOMPARE(manual.operation, QStringLiteral("open"));
}

// Runs the built program as a separate process, since the exit status and the printed text are
// what is checked. For example, -v must end with status 1 and name the option 'v', while -V ends
// with 0 and the version.
void ProgramTest::theVersionOptionsAreTheCommandLinesOnes() {
    const QString program = QCoreApplication::applicationDirPath() + "/qtx-config";
    struct Case {
        const char* option;
        int status;
        const char* says;
    };
    for (const auto& c :
         {Case{"-V", 0, "QTX Configuration 1.0.0"}, Case{"--version", 0, "QTX Configuration 1.0.0"},
          Case{"-v", 1, "Unknown option 'v'"}}) {
        QProcess run;
        auto environment = QProcessEnvironment::systemEnvironment();
        // With the xcb platform and no display a Qt GUI application cannot start, so these options
        // have to be answered before one is built. The platform is set explicitly because this
        // process may carry "offscreen" in its environment, which the child would inherit and
        // which would hide the difference.
        environment.remove(QStringLiteral("DISPLAY"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        run.setProcessEnvironment(environment);
        run.start(program, {QString::fromLatin1(c.option)});
        QVERIFY2(run.waitForFinished(20000), c.option);
        // Both streams are joined, so the check holds whether the program prints to standard
        // output or to standard error.
        const QString said =
            QString::fromUtf8(run.readAllStandardOutput() + run.readAllStandardError());
        QCOMPARE(run.exitCode(), c.status);
        QVERIFY2(said.contains(QString::fromLatin1(c.says)), qPrintable(said));
    }
}

// Hands the same file over in three states: window idle, upload running, modal dialog open. Each
// time the sender is told at once that the file was taken; only the opening waits.
void ProgramTest::aFileHandedOverByASecondStartOpensWhenTheWindowIsFree() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    const QString handed = m_dir.path() + QStringLiteral("/handed.qtx");
    w->setFileNameAsker([&](const session::FileDialogRequest&) -> std::optional<std::string> {
        return handed.toStdString();
    });
    // Saving creates the file to hand over, and New then puts the name back to untitled.qtx, so a
    // later change of the file name can only come from the handover.
    w->action(QStringLiteral("fileSaveAs"))->trigger();
    w->action(QStringLiteral("fileNew"))->trigger();

    ui::HandoffServer server(m_dir.path() + QStringLiteral("/handoff.socket"));
    connect(&server, &ui::HandoffServer::fileHanded, w.get(), &ui::MainWindow::openHandedFile);
    QVERIFY(server.listen());
    // The sender blocks until it is answered, and the answer comes from this thread's event loop,
    // so the call needs a thread of its own; made here it would wait for itself. The result is -1
    // while pending, then 1 for taken or 0 for not taken.
    auto handOver = [&](const QString& file) {
        std::atomic<int> result{-1};
        std::thread second([&] {
            result = ui::HandFileToRunningCopy(m_dir.path() + QStringLiteral("/handoff.socket"),
                                               file, 5000)
                         ? 1
                         : 0;
        });
        // The window answers from its event loop while the second start waits.
        const bool answered = QTest::qWaitFor([&] { return result != -1; }, 10000);
        // The thread uses the local result and file by reference, so it must have ended before
        // this function returns.
        second.join();
        return answered && result == 1;
    };

    QVERIFY(handOver(handed));
    // The sender's answer does not mean the file is open yet, so the name is polled rather than
    // compared once.
    QTRY_COMPARE(QString::fromStdString(w->controller().fileName()), handed);

    w->action(QStringLiteral("fileNew"))->trigger();
    sim::Faults slow;
    // Twenty milliseconds on the replies keep the upload running long enough for a handover to
    // arrive in the middle of it.
    slow.replyDelay = std::chrono::milliseconds(20);
    m_device->setFaults(slow);
    w->action(QStringLiteral("transferUpload"))->trigger();
    QCOMPARE(w->controller().activity(), session::kUpload);
    QVERIFY(handOver(handed));
    // The handover succeeded, yet the upload is still running and the document is still the
    // untitled one. The status bar is the user's only sign here that a file is waiting.
    QCOMPARE(w->controller().activity(), session::kUpload);
    QCOMPARE(w->controller().fileName(), std::string("untitled.qtx"));
    QVERIFY(w->statusBar()->currentMessage().contains(QStringLiteral("opens when")));
    waitIdle(*w);
    m_device->setFaults({});
    QTRY_COMPARE(QString::fromStdString(w->controller().fileName()), handed);
    QVERIFY2(!w->statusBar()->currentMessage().contains(QStringLiteral("opens when")),
             qPrintable(w->statusBar()->currentMessage()));

    // An open dialog: the file waits for it to close, with no timer to poll.
    w->action(QStringLiteral("fileNew"))->trigger();
    QDialog dialog(w.get());
    QLineEdit field(&dialog);
    dialog.setModal(true);
    dialog.show();
    // The handover must meet a dialog that is already modal, or the file would open at once and
    // the next check would fail.
    QTRY_VERIFY(QApplication::activeModalWidget() == &dialog);
    QVERIFY(handOver(handed));
    QCOMPARE(w->controller().fileName(), std::string("untitled.qtx"));
    dialog.accept();
    QTRY_COMPARE(QString::fromStdString(w->controller().fileName()), handed);

    // Nobody listening: the second start is told no copy took the file.
    QVERIFY(
        !ui::HandFileToRunningCopy(m_dir.path() + QStringLiteral("/nobody.socket"), handed, 1000));
}

void ProgramTest::theWindowSpeaksTheDesktopsLanguage() {
    ScriptedAnswers answers;
    // The translators go in before the window is built, so its menus and actions take the German
    // texts from the start.
    QVERIFY(ui::InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany)));
    auto w = makeWindow();
    QCOMPARE(w->findChild<QMenu*>(QStringLiteral("fileMenu"))->title(), QStringLiteral("&Datei"));
    QCOMPARE(w->action(QStringLiteral("fileOpen"))->text(), QStringLiteral("Ö&ffnen..."));
    QCOMPARE(w->action(QStringLiteral("transferDownload"))->text(),
             QStringLiteral("In Gerät sch&reiben"));
    // This text belongs to Qt's standard button, not to the program's window, so it shows that the
    // standard buttons are translated too.
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    w.reset();
    // Translators belong to the application and not to the window. Left installed, they would turn
    // the English texts that later tests compare with, such as the menu items.
    removeTranslations();
    // English needs no translation.
    QVERIFY(!ui::InstallTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)));
    removeTranslations();
}

void ProgramTest::theLastFilesAreInTheFileMenuAndTheWindowKeepsItsPlace() {
    ScriptedAnswers answers;
    ui::WriteRecentFiles(*ui::OpenSettings(), {});  // whatever earlier tests opened
    auto w = makeWindow();
    QCOMPARE(w->action(QStringLiteral("fileExit"))->shortcut(), QKeySequence(QKeySequence::Quit));
    const QString path = m_dir.path() + QStringLiteral("/recent.qtx");
    w->setFileNameAsker([&](const session::FileDialogRequest&) -> std::optional<std::string> {
        return path.toStdString();
    });
    w->action(QStringLiteral("fileSaveAs"))->trigger();
    auto* file = w->findChild<QMenu*>(QStringLiteral("fileMenu"));
    // The menu is never really opened here, so the signal that comes before opening is emitted by
    // hand to bring the recent entries up to date.
    emit file->aboutToShow();
    auto* recent = w->findChild<QAction*>(QStringLiteral("fileRecent1"));
    QVERIFY(recent != nullptr);
    QVERIFY2(recent->text().startsWith(QStringLiteral("&1 recent.qtx")),
             qPrintable(recent->text()));
    w->action(QStringLiteral("fileNew"))->trigger();
    QCOMPARE(w->controller().fileName(), std::string("untitled.qtx"));
    recent->trigger();
    QCOMPARE(QString::fromStdString(w->controller().fileName()), path);

    // A file gone since is told and leaves the list.
    QVERIFY(QFile::remove(path));
    emit file->aboutToShow();
    answers.shown.clear();
    // The entry is looked up again after the signal, because the earlier pointer may not outlive a
    // refresh of the menu.
    w->findChild<QAction*>(QStringLiteral("fileRecent1"))->trigger();
    QCOMPARE(answers.shown.size(), std::size_t{1});
    QVERIFY(answers.shown[0].text.find("Unable to open file") != std::string::npos);
    emit file->aboutToShow();
    QVERIFY(w->findChild<QAction*>(QStringLiteral("fileRecent1")) == nullptr);

    // The page and place are kept for the next start.
    w->form().pages->setCurrentIndex(2);
    const QByteArray geometry = w->saveGeometry();
    ui::WriteWindowState(*ui::OpenSettings(), geometry, 2);
    w.reset();
    // A new window stands in for the next start; it is asked to restore the state explicitly and
    // must come up on page index 2, as stored.
    auto again = makeWindow();
    QVERIFY(again->restoreWindowState());
    QCOMPARE(again->form().pages->currentIndex(), 2);
    ui::WriteWindowState(*ui::OpenSettings(), {}, 0);  // the next tests start as new
}

void ProgramTest::aSecondInstanceIsRefused() {
    ui::InstanceLock first;
    // The first lock stays in scope and held while the second tries, so the refusal is seen within
    // one process.
    QVERIFY(first.acquire());
    ui::InstanceLock second;
    QVERIFY(!second.acquire());
    QCOMPARE(QString::fromLatin1(ui::kAlreadyRunning),
             QStringLiteral("Cannot execute, there is a copy already running."));
}

void ProgramTest::theManualAndAFileFromTheCommandLine() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    // By default the manual beside the program, every picture with it.
    std::vector<QUrl> opened;
    // The opener stands between the window and the desktop: it records the address and returns
    // true for opened, so no browser starts during the test.
    w->files().setDocumentOpener([&](const QUrl& url) {
        opened.push_back(url);
        return true;
    });
    w->action(QStringLiteral("helpManual"))->trigger();
    QCOMPARE(opened.size(), std::size_t{1});
    const QString manual = QCoreApplication::applicationDirPath() + "/manual/index.html";
    QCOMPARE(opened[0].toLocalFile(), QDir::cleanPath(manual));
    QVERIFY(answers.shown.empty());
    // No browser on the machine: the window says where the manual is.
    w->files().setDocumentOpener([](const QUrl&) { return false; });
    w->action(QStringLiteral("helpManual"))->trigger();
    QCOMPARE(answers.shown.size(), std::size_t{1});
    QVERIFY2(
        answers.shown.back().text.find(QDir::cleanPath(manual).toStdString()) != std::string::npos,
        answers.shown.back().text.c_str());
    answers.shown.clear();
    QFile page(manual);
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    int pictures = 0;
    // Picture paths in the page are relative, so they are resolved against the manual's own
    // folder, not the working directory.
    for (const auto& m : QRegularExpression(QStringLiteral("src=\"([^\"]+)\"")).globalMatch(html)) {
        QVERIFY2(QFileInfo::exists(QFileInfo(manual).dir().filePath(m.captured(1))),
                 qPrintable(m.captured(1)));
        ++pictures;
    }
    // Without a lower bound, a page whose pictures the pattern did not match would pass the loop
    // having checked nothing.
    QVERIFY(pictures >= 10);

    // A stored path that leads nowhere is told.
    ui::OpenSettings()->setValue(QStringLiteral("Help/User Manual Path"),
                                 m_dir.path() + QStringLiteral("/qtx_man.pdf"));
    w->action(QStringLiteral("helpManual"))->trigger();
    // The setting is removed before the checks, since a failing check returns from the test and
    // would leave the wrong path for later ones.
    ui::OpenSettings()->remove(QStringLiteral("Help/User Manual Path"));
    QCOMPARE(opened.size(), std::size_t{1});
    QCOMPARE(answers.shown.back().text, std::string("Unable to locate QTX manual."));
    QCOMPARE(answers.shown.back().title, std::string("QTX Configuration"));
    QCOMPARE(answers.shown.back().icon, session::Icon::Stop);

    const QString file = m_dir.path() + QStringLiteral("/plant.qtx");
    w->setFileNameAsker([&](const session::FileDialogRequest&) {
        return std::optional<std::string>(file.toStdString());
    });
    w->form().tag->setText(QStringLiteral("FT-42"));
    w->action(QStringLiteral("fileSave"))->trigger();
    // A second window opens the saved file through openFile, so the tag FT-42 can only have come
    // from the file. Its title shows the name without folder or extension: plant.qtx gives
    // "plant".
    auto other = std::make_unique<ui::MainWindow>(ui::WindowOptions{});
    other->openFile(file);
    QCOMPARE(other->form().tag->text(), QStringLiteral("FT-42"));
    QCOMPARE(other->windowTitle(), QStringLiteral("plant - QTX Configuration"));
}

void ProgramTest::everyMenuItemWithItsTextAndAccelerator() {
    auto w = makeWindow();
    struct Item {
        const char* name;
        const char* text;
        QKeySequence key;
    };
    // An empty key means the item must have no shortcut, so one added by accident fails as surely
    // as a missing one.
    const Item items[] = {
        {"fileNew", "&New", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"fileOpen", "&Open...", QKeySequence(Qt::CTRL | Qt::Key_O)},
        {"fileSave", "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"fileSaveAs", "Save &As...", {}},
        {"filePrint", "&Print...", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"filePrintPreview", "Print pre&view", {}},
        {"filePrintSetup", "P&rint Setup...", {}},
        {"fileExit", "E&xit", {}},
        {"viewDeviceInfo", "Device &Info", {}},
        {"viewAdditionalStatus", "&Additional Status Info", {}},
        {"transferUpload", "&Upload", {}},
        {"transferDownload", "&Download", {}},
        {"monitoringMonitor", "&Monitor", {}},
        {"monitoringStop", "&Stop", {}},
        {"helpTessaline", "&Tessaline", {}},
        {"helpManual", "&QTX Manual", QKeySequence(Qt::Key_F1)},
        {"helpAbout", "&About the QTX PC Program", {}},
    };
    for (const auto& item : items) {
        QAction* a = w->action(QString::fromLatin1(item.name));
        // Checked before the pointer is used, and the failure then names the missing item.
        QVERIFY2(a, item.name);
        QCOMPARE(a->text(), QString::fromLatin1(item.text));
        QCOMPARE(a->shortcut(), item.key);
    }
    QStringList menus;
    for (QAction* a : w->menuBar()->actions()) {
        menus << a->text();
    }
    // Compared as a whole list, so the order of the menus and an extra or missing one count as
    // well as their texts.
    QCOMPARE(menus, (QStringList{"&File", "&View", "&Transfer", "&Comms", "&Monitoring", "&Help"}));
    QCOMPARE(w->action(QStringLiteral("monitoringMonitor"))->statusTip(),
             QStringLiteral("Monitors QTX Variables"));
}
