// The desktop program's widgets against the in-process simulated transmitter,
// offscreen; message boxes are answered through the program's seam.
#include <stdlib.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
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
#include "session/texts.h"
#include "sim/cable.h"
#include "sim/device_line.h"
#include "sim/foreign_device.h"
#include "sim/hartip_server.h"
#include "sim/in_process.h"
#include "ui/custom_table_dialog.h"
#include "ui/device_dialogs.h"
#include "ui/dialogs.h"
#include "ui/frame_view.h"
#include "ui/instance_handoff.h"
#include "ui/instance_lock.h"
#include "ui/main_window.h"
#include "ui/message_boxes.h"
#include "ui/number_edit.h"
#include "ui/record_dialog.h"
#include "ui/review_dialog.h"
#include "ui/select_port_dialog.h"
#include "ui/settings.h"
#include "ui/tests/operation_safety_test.h"
#include "ui/tests/port_and_cable_test.h"
#include "ui/tests/watch_test.h"
#include "ui/tests/window_fixture.h"
#include "ui/translations.h"
#include "ui/trend_view.h"
#include "ui/widget_helpers.h"

using namespace tsl;
using namespace tsl::ui::testing;

class UiTest : public QObject, protected WindowFixture {
    Q_OBJECT

  private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void settingsAgreeWithTheCommandLine() {
        auto settings = ui::OpenSettings();
        ui::WriteCommPort(*settings, 7);
        QCOMPARE(settings->fileName().toStdString(), cli::SettingsPath().string());
        QCOMPARE(cli::StoredCommPort(cli::SettingsPath()), 7);
        QCOMPARE(ui::ReadCommPort(*settings), 7);
        // Where no manual is installed, the old default.
        const auto manual = ui::ReadManualSettings(*settings, m_dir.path());
        QCOMPARE(manual.path, QStringLiteral("qtx_man.pdf"));
        QCOMPARE(manual.operation, QStringLiteral("open"));
    }

    // -V and --version print the version, as in qtx; -v is no version here
    // (qtx has it for --verbose) and is refused. None needs a display.
    void theVersionOptionsAreTheCommandLinesOnes() {
        const QString program = QCoreApplication::applicationDirPath() + "/qtx-config";
        struct Case {
            const char* option;
            int status;
            const char* says;
        };
        for (const auto& c : {Case{"-V", 0, "QTX Configuration 1.0.0"},
                              Case{"--version", 0, "QTX Configuration 1.0.0"},
                              Case{"-v", 1, "Unknown option 'v'"}}) {
            QProcess run;
            auto environment = QProcessEnvironment::systemEnvironment();
            environment.remove(QStringLiteral("DISPLAY"));
            environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
            run.setProcessEnvironment(environment);
            run.start(program, {QString::fromLatin1(c.option)});
            QVERIFY2(run.waitForFinished(20000), c.option);
            const QString said =
                QString::fromUtf8(run.readAllStandardOutput() + run.readAllStandardError());
            QCOMPARE(run.exitCode(), c.status);
            QVERIFY2(said.contains(QString::fromLatin1(c.says)), qPrintable(said));
        }
    }

    // Comms › Poll Address: the search and every operation look there, and
    // the choice is kept for the next start.
    void thePollAddressIsWhereTheDeviceIsLookedFor() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        m_device->transmitter().update([](sim::TransmitterState& st) { st.pollingAddress = 5; });
        std::vector<int> offered;
        w->setPollAddressAsker([&](int current) {
            offered.push_back(current);
            return std::optional<int>(5);
        });
        auto* comms = w->findChild<QMenu*>(QStringLiteral("commsMenu"));
        emit comms->aboutToShow();
        w->action(QStringLiteral("commsPollAddress"))->trigger();
        QCOMPARE(ui::ReadPollAddress(*ui::OpenSettings()), 5);
        QCOMPARE(w->findChild<QLabel*>(QStringLiteral("linkStatus"))->text(),
                 QStringLiteral("COM1, poll address 5"));
        w->action(QStringLiteral("transferUpload"))->trigger();
        waitIdle(*w);
        QVERIFY(w->controller().configurationUploaded());
        QVERIFY(answers.shown.empty());

        // Back to 0, the device at 5 is not found; the choice is kept.
        emit comms->aboutToShow();
        std::vector<int> expectedOffers{0};
        QCOMPARE(offered, expectedOffers);
        w->setPollAddressAsker([&](int current) {
            offered.push_back(current);
            return std::optional<int>(0);
        });
        w->action(QStringLiteral("commsPollAddress"))->trigger();
        QCOMPARE(ui::ReadPollAddress(*ui::OpenSettings()), 0);
        w->action(QStringLiteral("transferUpload"))->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(w->controller().activity() == session::kIdle, 30000);
        QVERIFY(!w->controller().configurationUploaded());
        QVERIFY2(w->statusBar()->currentMessage().contains(QStringLiteral("at poll address 0")),
                 qPrintable(w->statusBar()->currentMessage()));
        QCOMPARE(offered, (std::vector<int>{0, 5}));
        m_device->transmitter().update([](sim::TransmitterState& st) { st.pollingAddress = 0; });
    }

    // Comms › Master Role: as the secondary every request goes out with the
    // master bit clear and the device's echoing answers are taken; the choice
    // is kept, and back to primary the bit is set again.
    void theMasterRoleSetsTheMasterBitOfEveryRequestAndIsKept() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        // The device's list starts anew with the new link's port: an upload's
        // sixteen requests are its last ones.
        const auto masterBitsOfTheUpload = [this] {
            const auto frames = m_device->receivedFrames();
            std::set<int> bits;
            for (std::size_t i = frames.size() >= 16 ? frames.size() - 16 : 0; i < frames.size();
                 ++i) {
                bits.insert(frames[i].address[0] & 0x80);
            }
            return frames.size() >= 16 ? bits : std::set<int>{};
        };
        auto* comms = w->findChild<QMenu*>(QStringLiteral("commsMenu"));
        for (const auto& [name, bit, role] :
             {std::tuple{"commsMasterSecondary", 0x00, hart::MasterRole::Secondary},
              std::tuple{"commsMasterPrimary", 0x80, hart::MasterRole::Primary}}) {
            emit comms->aboutToShow();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            const auto menus = comms->findChildren<QMenu*>(QStringLiteral("commsMasterRole"));
            QCOMPARE(menus.size(), 1);  // one, however often the menu was rebuilt
            QVERIFY(menus.front()->menuAction()->isEnabled());
            w->action(QString::fromLatin1(name))->trigger();
            QCOMPARE(ui::ReadMasterRole(*ui::OpenSettings()), role);
            QTRY_VERIFY(!w->portSetupRunning());
            w->action(QStringLiteral("transferUpload"))->trigger();
            waitIdle(*w);
            QVERIFY(w->controller().configurationUploaded());
            QCOMPARE(masterBitsOfTheUpload(), std::set<int>{bit});
            QVERIFY(answers.shown.empty());
        }
    }

    // Comms › Fast Profile: within the window's session a known device is
    // identified in the short frame only; the choice is kept, and turning it
    // off asks in both frames again.
    void theFastProfileIdentifiesAKnownDeviceOnceAndIsKept() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        const auto longIdentifications = [this] {
            const auto frames = m_device->receivedFrames();
            return std::count_if(frames.begin(), frames.end(), [](const sim::MasterFrame& f) {
                return f.longFrame && f.command == 0;
            });
        };
        const auto upload = [&] {
            w->action(QStringLiteral("transferUpload"))->trigger();
            waitIdle(*w);
            QVERIFY(w->controller().configurationUploaded());
        };
        auto* comms = w->findChild<QMenu*>(QStringLiteral("commsMenu"));
        emit comms->aboutToShow();
        QVERIFY(!w->action(QStringLiteral("commsFastProfile"))->isChecked());
        w->action(QStringLiteral("commsFastProfile"))->trigger();
        QVERIFY(ui::ReadFastProfile(*ui::OpenSettings()));
        upload();
        QCOMPARE(longIdentifications(), 1);  // not yet known: both frames
        upload();
        upload();
        QCOMPARE(longIdentifications(), 1);
        QVERIFY(answers.shown.empty());

        emit comms->aboutToShow();
        QVERIFY(w->action(QStringLiteral("commsFastProfile"))->isChecked());
        w->action(QStringLiteral("commsFastProfile"))->trigger();
        QVERIFY(!ui::ReadFastProfile(*ui::OpenSettings()));
        upload();
        upload();
        QCOMPARE(longIdentifications(), 2);  // a new line: counted from its start
    }

    // Comms › Find Devices lists what answers on the loop; a device that is not
    // a QTX is shown read-only, whether chosen there or found by an upload.
    void findDevicesListsTheLoopAndShowsAnotherMakersDeviceReadOnly() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        m_device->addDevice(std::make_shared<sim::Transmitter>(sim::ForeignDeviceState(5)));
        auto* comms = w->findChild<QMenu*>(QStringLiteral("commsMenu"));
        emit comms->aboutToShow();
        QVERIFY(w->action(QStringLiteral("commsFindDevices"))->isEnabled());
        auto* dialog = w->findDevices();
        QVERIFY(dialog != nullptr);
        QVERIFY(dialog->scanning());
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->scanning(), 60000);
        auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("findDevicesList"));
        QCOMPARE(list->rowCount(), 2);
        QCOMPARE(list->item(0, 2)->text(), QStringLiteral("QTX"));
        QCOMPARE(list->item(1, 0)->text(), QStringLiteral("5"));
        QCOMPARE(list->item(1, 4)->text(), QStringLiteral("FT-105"));

        QVERIFY(dialog->selectAddress(5));
        dialog->useSelected();
        QCOMPARE(ui::ReadPollAddress(*ui::OpenSettings()), 5);
        QTRY_VERIFY_WITH_TIMEOUT(
            w->genericDeviceDialog() != nullptr && w->genericDeviceDialog()->isVisible(), 15000);
        auto* generic = w->genericDeviceDialog();
        QCOMPARE(generic->value(QStringLiteral("Device type")), QStringLiteral("0x115A"));
        QCOMPARE(generic->value(QStringLiteral("Long tag")),
                 QStringLiteral("FT-105 COOLING WATER RETURN"));
        QCOMPARE(generic->value(QStringLiteral("Range")), QStringLiteral("0 to 250 m3/hr"));
        QVERIFY(answers.shown.empty());
        QTRY_VERIFY(w->action(QStringLiteral("transferUpload"))->isEnabled());

        // The QTX's own operation stays refused with its text, then the view comes.
        generic->hide();
        w->action(QStringLiteral("transferUpload"))->trigger();
        waitIdle(*w);
        QVERIFY(!answers.shown.empty());
        QVERIFY(answers.shown.back().text.find("Device is not a Tessaline QTX") !=
                std::string::npos);
        QTRY_VERIFY_WITH_TIMEOUT(generic->isVisible(), 15000);
        generic->hide();
        ui::WritePollAddress(*ui::OpenSettings(), 0);
    }

    // Comms › Network Device: the window reaches the device through a HART-IP
    // server, keeps the choice, and goes back to the COM port when asked.
    void aNetworkDeviceReplacesTheComPortUntilTheUserGoesBack() {
        ScriptedAnswers answers;
        sim::TransmitterState remote;
        remote.tag = "OVER-IP";
        auto line = std::make_shared<sim::DeviceLine>(std::make_shared<sim::Transmitter>(remote));
        sim::HartIpServer server(line);
        std::string error;
        QVERIFY2(server.start(error), error.c_str());
        auto w = makeWindow();
        auto* comms = w->findChild<QMenu*>(QStringLiteral("commsMenu"));
        emit comms->aboutToShow();
        std::vector<bool> offeredServer;
        w->setNetworkDeviceAsker([&](const std::optional<hartip::Endpoint>& current) {
            offeredServer.push_back(current.has_value());
            return std::optional<std::optional<hartip::Endpoint>>(
                hartip::Endpoint{"127.0.0.1", server.port(), true});
        });
        w->action(QStringLiteral("commsNetworkDevice"))->trigger();
        QTRY_VERIFY(!w->portSetupRunning());
        QVERIFY(w->networkDevice().has_value());
        QVERIFY(ui::ReadNetworkDevice(*ui::OpenSettings()).has_value());
        QCOMPARE(
            w->findChild<QLabel*>(QStringLiteral("linkStatus"))->text(),
            QStringLiteral("HART-IP %1, poll address 0")
                .arg(QString::fromStdString(hartip::EndpointText(w->networkDevice()->server))));
        w->action(QStringLiteral("viewFrames"))->trigger();
        QTRY_VERIFY(w->frameView().isVisible());
        w->action(QStringLiteral("transferUpload"))->trigger();
        waitIdle(*w);
        QVERIFY(answers.shown.empty());
        // Its capture holds the HART-IP messages and says so.
        QTRY_VERIFY(w->frameView().messageCount() >= 32);
        std::string cause;
        const QString capture = m_dir.path() + QStringLiteral("/network.pcapng");
        QVERIFY2(w->frameView().saveCaptureTo(capture.toStdString(), cause), cause.c_str());
        QFile captured(capture);
        QVERIFY(captured.open(QIODevice::ReadOnly));
        QVERIFY(captured.readAll().contains("HART-IP messages exchanged with"));
        w->action(QStringLiteral("viewFrames"))->trigger();
        QCOMPARE(w->form().findChild<QLineEdit*>(QStringLiteral("tag"))->text(),
                 QStringLiteral("OVER-IP"));
        QCOMPARE(server.counts().initiates, 1);

        // The fast profile makes the link anew: it must reach the server again.
        w->action(QStringLiteral("commsFastProfile"))->trigger();
        QTRY_VERIFY(!w->portSetupRunning());
        w->action(QStringLiteral("transferUpload"))->trigger();
        waitIdle(*w);
        QVERIFY2(answers.shown.empty(),
                 answers.shown.empty() ? "" : answers.shown.back().text.c_str());
        QCOMPARE(server.counts().initiates, 2);
        w->action(QStringLiteral("commsFastProfile"))->trigger();
        QTRY_VERIFY(!w->portSetupRunning());

        // Back to COM1: the session is closed, the simulator on COM1 answers.
        emit comms->aboutToShow();
        QVERIFY(w->action(QStringLiteral("commsNetworkDevice"))->isChecked());
        w->setNetworkDeviceAsker([&](const std::optional<hartip::Endpoint>& current) {
            offeredServer.push_back(current.has_value());
            return std::optional<std::optional<hartip::Endpoint>>(
                std::optional<hartip::Endpoint>{});
        });
        w->action(QStringLiteral("commsNetworkDevice"))->trigger();
        QTRY_VERIFY(!w->portSetupRunning());
        QVERIFY(!ui::ReadNetworkDevice(*ui::OpenSettings()).has_value());
        QVERIFY(
            server.waitFor([](const auto& c) { return c.closes >= 2 && c.closes == c.initiates; },
                           std::chrono::seconds(5)));
        w->action(QStringLiteral("transferUpload"))->trigger();
        waitIdle(*w);
        QCOMPARE(w->form().findChild<QLineEdit*>(QStringLiteral("tag"))->text(),
                 QStringLiteral("QTX"));
        QVERIFY(answers.shown.empty());
    }

    // Closing Find Devices stops the scan; the line is free for the next operation.
    void closingFindDevicesStopsTheScan() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        auto* dialog = w->findDevices();
        QVERIFY(dialog != nullptr);
        // Under way: the device at 0 is listed, the rest of the loop is not asked yet.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->selectAddress(0), 15000);
        QVERIFY(dialog->scanning());
        // Stopped early, it says which addresses it did not ask.
        dialog->findChild<QPushButton*>(QStringLiteral("findDevicesStop"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->scanning(), 15000);
        const QString status =
            dialog->findChild<QLabel*>(QStringLiteral("findDevicesStatus"))->text();
        QVERIFY2(status.contains(QStringLiteral("to 63 were not asked")), qPrintable(status));
        QVERIFY(dialog->findChild<QProgressBar*>(QStringLiteral("findDevicesProgress"))->value() <
                100);
        dialog->reject();
        w->action(QStringLiteral("transferUpload"))->trigger();
        waitIdle(*w);
        QVERIFY(w->controller().configurationUploaded());
        QVERIFY(answers.shown.empty());
        QCOMPARE(w->controller().model().searchAddress, 0);
    }

    // A second start with a file hands it to this window: at once when idle,
    // after the operation when one runs; the upload is not disturbed.
    void aFileHandedOverByASecondStartOpensWhenTheWindowIsFree() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        const QString handed = m_dir.path() + QStringLiteral("/handed.qtx");
        w->setFileNameAsker([&](const session::FileDialogRequest&) -> std::optional<std::string> {
            return handed.toStdString();
        });
        w->action(QStringLiteral("fileSaveAs"))->trigger();
        w->action(QStringLiteral("fileNew"))->trigger();

        ui::HandoffServer server(m_dir.path() + QStringLiteral("/handoff.socket"));
        connect(&server, &ui::HandoffServer::fileHanded, w.get(), &ui::MainWindow::openHandedFile);
        QVERIFY(server.listen());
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
            second.join();
            return answered && result == 1;
        };

        QVERIFY(handOver(handed));
        QTRY_COMPARE(QString::fromStdString(w->controller().fileName()), handed);

        w->action(QStringLiteral("fileNew"))->trigger();
        sim::Faults slow;
        slow.replyDelay = std::chrono::milliseconds(20);
        m_device->setFaults(slow);
        w->action(QStringLiteral("transferUpload"))->trigger();
        QCOMPARE(w->controller().activity(), session::kUpload);
        QVERIFY(handOver(handed));
        QCOMPARE(w->controller().activity(), session::kUpload);
        QCOMPARE(w->controller().fileName(), std::string("untitled.qtx"));
        QVERIFY(w->statusBar()->currentMessage().contains(QStringLiteral("opens when")));
        waitIdle(*w);
        m_device->setFaults({});
        QTRY_COMPARE(QString::fromStdString(w->controller().fileName()), handed);
        QVERIFY2(!w->statusBar()->currentMessage().contains(QStringLiteral("opens when")),
                 qPrintable(w->statusBar()->currentMessage()));

        // Nobody listening: the second start is told no copy took the file.
        QVERIFY(!ui::HandFileToRunningCopy(m_dir.path() + QStringLiteral("/nobody.socket"), handed,
                                           1000));
    }

    // Under a German locale the window and Qt's own buttons speak German.
    void theWindowSpeaksTheDesktopsLanguage() {
        ScriptedAnswers answers;
        QVERIFY(ui::InstallTranslations(*qApp, QLocale(QLocale::German, QLocale::Germany)));
        auto w = makeWindow();
        QCOMPARE(w->findChild<QMenu*>(QStringLiteral("fileMenu"))->title(),
                 QStringLiteral("&Datei"));
        QCOMPARE(w->action(QStringLiteral("fileOpen"))->text(), QStringLiteral("Ö&ffnen..."));
        QCOMPARE(w->action(QStringLiteral("transferDownload"))->text(),
                 QStringLiteral("In Gerät sch&reiben"));
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
        w.reset();
        removeTranslations();
        // English needs no translation.
        QVERIFY(!ui::InstallTranslations(*qApp, QLocale(QLocale::English, QLocale::UnitedStates)));
        removeTranslations();
    }

    void theLastFilesAreInTheFileMenuAndTheWindowKeepsItsPlace() {
        ScriptedAnswers answers;
        ui::WriteRecentFiles(*ui::OpenSettings(), {});  // whatever earlier tests opened
        auto w = makeWindow();
        QCOMPARE(w->action(QStringLiteral("fileExit"))->shortcut(),
                 QKeySequence(QKeySequence::Quit));
        const QString path = m_dir.path() + QStringLiteral("/recent.qtx");
        w->setFileNameAsker([&](const session::FileDialogRequest&) -> std::optional<std::string> {
            return path.toStdString();
        });
        w->action(QStringLiteral("fileSaveAs"))->trigger();
        auto* file = w->findChild<QMenu*>(QStringLiteral("fileMenu"));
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
        auto again = makeWindow();
        QVERIFY(again->restoreWindowState());
        QCOMPARE(again->form().pages->currentIndex(), 2);
        ui::WriteWindowState(*ui::OpenSettings(), {}, 0);  // the next tests start as new
    }

    void aSecondInstanceIsRefused() {
        ui::InstanceLock first;
        QVERIFY(first.acquire());
        ui::InstanceLock second;
        QVERIFY(!second.acquire());
        QCOMPARE(QString::fromLatin1(ui::kAlreadyRunning),
                 QStringLiteral("Cannot execute, there is a copy already running."));
    }

    void startupSearchUploadsTheStoredPortsTransmitter() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        waitIdle(*w);
        QVERIFY(w->form().identity->text().contains(QStringLiteral("Device ID = 41394")));
        QCOMPARE(w->form().tag->text(), QStringLiteral("QTX"));
        QCOMPARE(w->form().comms->text(), QStringLiteral("Comms OK"));
        QCOMPARE(w->windowTitle(), QStringLiteral("untitled - QTX Configuration"));
        QVERIFY(answers.shown.empty());
    }

    void editDownloadAndReadBack() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        w->controller().Upload();
        waitIdle(*w);
        w->form().pages->setCurrentIndex(1);  // Range
        typeAndLeave(*w, QStringLiteral("upperRangeValue"), QStringLiteral("2000"));
        QVERIFY(answers.shown.empty());
        w->form().tag->setText(QStringLiteral("LOOP-7"));
        w->action(QStringLiteral("transferDownload"))->trigger();
        waitIdle(*w, 30000);
        QCOMPARE(answers.shown.front().text, std::string("Do you really want to do this ?"));
        QCOMPARE(m_device->transmitter().state().upperRangeValue, 2000.0f);
        w->form().tag->setText(QStringLiteral("X"));
        w->action(QStringLiteral("transferUpload"))->trigger();
        waitIdle(*w);
        QCOMPARE(w->form().tag->text(), QStringLiteral("LOOP-7"));
        QCOMPARE(w->findChild<ui::NumberEdit*>(QStringLiteral("upperRangeValue"))->text(),
                 QStringLiteral("2000"));
    }

    void stopDuringAnUploadAndMenuEnabling() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        auto* upload = w->action(QStringLiteral("transferUpload"));
        auto* stop = w->action(QStringLiteral("monitoringStop"));
        QVERIFY(upload->isEnabled());
        QVERIFY(!stop->isEnabled());
        // Slow, but well inside the wait for a reply.
        sim::Faults slow;
        slow.replyDelay = std::chrono::milliseconds(20);
        m_device->setFaults(slow);
        upload->trigger();
        QVERIFY(!upload->isEnabled());
        QVERIFY(!w->action(QStringLiteral("toolDownload"))->isEnabled());
        QVERIFY(stop->isEnabled());
        waitForFrames(2);  // under way, not finished
        w->action(QStringLiteral("toolStop"))->trigger();
        QCOMPARE(w->controller().activity(), int{session::kIdle});
        QVERIFY(upload->isEnabled());
        QCOMPARE(w->form().caption->text(), QStringLiteral("IDLE"));
        const QString last = w->findChild<QLabel*>(QStringLiteral("lastOperation"))->text();
        QVERIFY2(last.startsWith(QStringLiteral("Upload stopped")), qPrintable(last));
    }

    void everyMenuItemWithItsTextAndAccelerator() {
        auto w = makeWindow();
        struct Item {
            const char* name;
            const char* text;
            QKeySequence key;
        };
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
            QVERIFY2(a, item.name);
            QCOMPARE(a->text(), QString::fromLatin1(item.text));
            QCOMPARE(a->shortcut(), item.key);
        }
        QStringList menus;
        for (QAction* a : w->menuBar()->actions()) {
            menus << a->text();
        }
        QCOMPARE(menus,
                 (QStringList{"&File", "&View", "&Transfer", "&Comms", "&Monitoring", "&Help"}));
        QCOMPARE(w->action(QStringLiteral("monitoringMonitor"))->statusTip(),
                 QStringLiteral("Monitors QTX Variables"));
    }

    void pageChecksShowTheirMessagesAndCorrect() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        w->form().pages->setCurrentIndex(2);  // Output
        typeAndLeave(*w, QStringLiteral("lowerRangeOutputCurrent"), QStringLiteral("2"));
        QCOMPARE(answers.texts(),
                 (std::vector<std::string>{"Output zero current value is out of limits.\rAllowable "
                                           "range = 3.8mA to 17.6mA"}));
        QCOMPARE(w->findChild<ui::NumberEdit*>(QStringLiteral("lowerRangeOutputCurrent"))->text(),
                 QStringLiteral("3.8"));
        answers.shown.clear();
        typeAndLeave(*w, QStringLiteral("pvDamping"), QStringLiteral("abc"));
        QCOMPARE(answers.texts(), (std::vector<std::string>{"Please enter a number."}));
        QVERIFY(w->findChild<ui::NumberEdit*>(QStringLiteral("pvDamping"))->hasFocus());
        // The page with a field that is no number cannot be left.
        w->form().pages->setCurrentIndex(0);
        QCOMPARE(w->form().pages->currentIndex(), 2);

        answers.shown.clear();
        w->findChild<ui::NumberEdit*>(QStringLiteral("pvDamping"))->setText(QStringLiteral("2"));
        w->form().pages->setCurrentIndex(0);  // Input
        w->findChild<QRadioButton*>(QStringLiteral("dc"))->click();
        QCOMPARE(w->findChild<ui::NumberEdit*>(QStringLiteral("inputHysteresis"))->text(),
                 QStringLiteral("1200"));
        QVERIFY(w->findChild<ui::NumberEdit*>(QStringLiteral("inputThreshold"))->isEnabled());
        typeAndLeave(*w, QStringLiteral("timeoutPeriod"), QStringLiteral("0.2"));
        QCOMPARE(answers.texts(),
                 (std::vector<std::string>{"Timeout period set to minimum value (0.5s)."}));
        QCOMPARE(w->findChild<ui::NumberEdit*>(QStringLiteral("timeoutPeriod"))->text(),
                 QStringLiteral("0.5"));
    }

    void dialogsShowTheirTexts() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        w->controller().Upload();
        waitIdle(*w);
        w->action(QStringLiteral("viewDeviceInfo"))->trigger();
        QCOMPARE(answers.shown.back().title, std::string("Device Information"));
        QCOMPARE(answers.shown.back().text,
                 std::string("Software (firmware) Rev. : 6\r\r\nHardware Revision : 2\r\r\n"));

        w->action(QStringLiteral("viewAdditionalStatus"))->trigger();
        auto* dialog = w->findChild<QDialog*>(QStringLiteral("additionalStatusDialog"));
        QVERIFY(dialog->isVisible());
        waitIdle(*w);
        QTRY_VERIFY(!w->findChild<QLineEdit*>(QStringLiteral("statusBytes"))->text().isEmpty());
        QVERIFY(w->findChild<QLineEdit*>(QStringLiteral("statusBytes"))
                    ->text()
                    .startsWith(QStringLiteral("00 ")));
        dialog->findChild<QPushButton*>(QStringLiteral("close"))->click();
        QVERIFY(!dialog->isVisible());

        // While monitoring, the status dialog is refused.
        w->controller().Monitor();
        answers.shown.clear();
        w->action(QStringLiteral("viewAdditionalStatus"))->trigger();
        QCOMPARE(answers.texts(),
                 (std::vector<std::string>{"Must be idle before reading additional information."}));
        QVERIFY(!dialog->isVisible());
        w->controller().Stop();

        // The factory dialog: only the controller's command opens it.
        w->controller().OpenFactoryDialog();
        auto* factory = w->findChild<QDialog*>(QStringLiteral("factoryDialog"));
        QVERIFY(factory->isVisible());
        QCOMPARE(factory->findChild<ui::NumberEdit*>(QStringLiteral("deviceId"))->text(),
                 QStringLiteral("41394"));
        factory->findChild<ui::NumberEdit*>(QStringLiteral("hardwareRevision"))
            ->setText(QStringLiteral("300"));
        factory->findChild<QPushButton*>(QStringLiteral("setHardwareRevision"))->click();
        QCOMPARE(answers.shown.back().text,
                 std::string("Please enter an integer between 0 and 255."));
        factory->findChild<ui::NumberEdit*>(QStringLiteral("hardwareRevision"))
            ->setText(QStringLiteral("9"));
        factory->findChild<QPushButton*>(QStringLiteral("setHardwareRevision"))->click();
        waitIdle(*w);
        QCOMPARE(int{m_device->transmitter().state().hardwareRevision}, 9);
        factory->findChild<QPushButton*>(QStringLiteral("cancel"))->click();
        QVERIFY(!factory->isVisible());

        QCOMPARE(ui::VersionText(), QStringLiteral("Version 1.0.00"));
        ui::AboutDialog about(w.get());
        QCOMPARE(about.windowTitle(), QStringLiteral("About QTX Configuration Program"));
    }

    void closingDuringAnOperationStopsItAndJoins() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        sim::Faults slow;
        slow.replyDelay = std::chrono::milliseconds(20);
        m_device->setFaults(slow);
        w->controller().Upload();
        waitForFrames(2);
        w->close();  // asked first; Yes stops the upload, gives the port back, then closes
        // An upload only reads: no word of a half-written device.
        QCOMPARE(answers.texts(),
                 (std::vector<std::string>{session::kStopReadingAndCloseQuestion}));
        QCOMPARE(w->controller().activity() == session::kUpload, false);
        QTRY_VERIFY(!w->isVisible());
        w.reset();  // joins the worker; nothing is delivered to a window that is gone
    }

    void theManualAndAFileFromTheCommandLine() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        // By default the manual beside the program, every picture with it.
        std::vector<QUrl> opened;
        w->setDocumentOpener([&](const QUrl& url) {
            opened.push_back(url);
            return true;
        });
        w->action(QStringLiteral("helpManual"))->trigger();
        QCOMPARE(opened.size(), std::size_t{1});
        const QString manual = QCoreApplication::applicationDirPath() + "/manual/index.html";
        QCOMPARE(opened[0].toLocalFile(), QDir::cleanPath(manual));
        QVERIFY(answers.shown.empty());
        // No browser on the machine: the window says where the manual is.
        w->setDocumentOpener([](const QUrl&) { return false; });
        w->action(QStringLiteral("helpManual"))->trigger();
        QCOMPARE(answers.shown.size(), std::size_t{1});
        QVERIFY2(answers.shown.back().text.find(QDir::cleanPath(manual).toStdString()) !=
                     std::string::npos,
                 answers.shown.back().text.c_str());
        answers.shown.clear();
        QFile page(manual);
        QVERIFY(page.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(page.readAll());
        int pictures = 0;
        for (const auto& m :
             QRegularExpression(QStringLiteral("src=\"([^\"]+)\"")).globalMatch(html)) {
            QVERIFY2(QFileInfo::exists(QFileInfo(manual).dir().filePath(m.captured(1))),
                     qPrintable(m.captured(1)));
            ++pictures;
        }
        QVERIFY(pictures >= 10);

        // A stored path that leads nowhere is told.
        ui::OpenSettings()->setValue(QStringLiteral("Help/User Manual Path"),
                                     m_dir.path() + QStringLiteral("/qtx_man.pdf"));
        w->action(QStringLiteral("helpManual"))->trigger();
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
        auto other = std::make_unique<ui::MainWindow>(ui::WindowOptions{});
        other->openFile(file);
        QCOMPARE(other->form().tag->text(), QStringLiteral("FT-42"));
        QCOMPARE(other->windowTitle(), QStringLiteral("plant - QTX Configuration"));
    }

    void aTwoPointUserTrimChangesWhatTheDeviceReports() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        w->form().pages->setCurrentIndex(3);  // Trimming
        auto* user = w->findChild<QRadioButton*>(QStringLiteral("trimUser"));
        auto* two = w->findChild<QRadioButton*>(QStringLiteral("twoPoints"));
        auto* trim1 = w->findChild<QPushButton*>(QStringLiteral("trimPoint1"));
        auto* trim2 = w->findChild<QPushButton*>(QStringLiteral("trimPoint2"));
        QVERIFY(!trim1->isEnabled());  // factory trim: nothing to trim
        answers.answers = {session::Answer::No};
        user->click();
        QVERIFY(w->findChild<QRadioButton*>(QStringLiteral("trimFactory"))->isChecked());
        user->click();  // Yes this time
        waitIdle(*w);
        QCOMPARE(m_device->transmitter().state().config3 & 0x02, 0x02);
        two->click();
        waitIdle(*w);
        QCOMPARE(m_device->transmitter().state().config3 & 0x04, 0x04);
        QVERIFY(trim2->isEnabled());

        // New set values: the trim buttons wait until "Set" has sent them.
        auto* set1 = w->findChild<ui::NumberEdit*>(QStringLiteral("point1SetValue"));
        set1->setFocus();
        set1->setText(QStringLiteral("100"));
        emit set1->left();
        QVERIFY(!trim1->isEnabled());
        auto* set2 = w->findChild<ui::NumberEdit*>(QStringLiteral("point2SetValue"));
        set2->setText(QStringLiteral("900"));
        w->findChild<QPushButton*>(QStringLiteral("setPoint2"))->click();
        waitIdle(*w);
        QCOMPARE(m_device->transmitter().state().trimPoint1Value, 100.0f);
        QCOMPARE(m_device->transmitter().state().trimPoint2Value, 900.0f);
        QVERIFY(trim1->isEnabled() && trim2->isEnabled());

        // The loop reads 120 Hz at point 1 and 880 Hz at point 2.
        m_device->transmitter().update([](sim::TransmitterState& st) { st.inputValue = 120.0f; });
        trim1->click();
        waitIdle(*w);
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("point1Trim"))->text(),
                 QStringLiteral("120.00000"));
        m_device->transmitter().update([](sim::TransmitterState& st) { st.inputValue = 880.0f; });
        trim2->click();
        waitIdle(*w);
        QCOMPARE(w->findChild<QLineEdit*>(QStringLiteral("point2Trim"))->text(),
                 QStringLiteral("880.00000"));
        // The trimmed transmitter now reports the set values at those inputs.
        QCOMPARE(m_device->transmitter().primaryVariable(), 900.0f);
        m_device->transmitter().update([](sim::TransmitterState& st) { st.inputValue = 120.0f; });
        QCOMPARE(m_device->transmitter().primaryVariable(), 100.0f);
    }

    void outputTrimAndLoopTestDriveTheDevice() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        w->form().pages->setCurrentIndex(3);
        auto* loop = w->findChild<ui::NumberEdit*>(QStringLiteral("loopTestValue"));
        loop->setText(QStringLiteral("3"));
        w->findChild<QPushButton*>(QStringLiteral("loopFix"))->click();
        QCOMPARE(answers.shown.back().text, std::string("Please enter a number between 4 and 21."));
        loop->setText(QStringLiteral("12"));
        w->findChild<QPushButton*>(QStringLiteral("loopFix"))->click();
        waitIdle(*w);
        QVERIFY(m_device->transmitter().state().fixedCurrentMode);
        QCOMPARE(m_device->transmitter().loopCurrent(), 12.0f);
        QVERIFY(
            w->form().deviceStatus->text().contains(QStringLiteral("Fixed"), Qt::CaseInsensitive));
        w->findChild<QPushButton*>(QStringLiteral("loopUnfix"))->click();
        waitIdle(*w);
        QVERIFY(!m_device->transmitter().state().fixedCurrentMode);

        // Output trim at the low end: fix, read 4.02 mA on the meter, trim, unfix.
        auto* low = w->findChild<QPushButton*>(QStringLiteral("fixCurrentLow"));
        low->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_device->transmitter().state().fixedCurrentMode, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(low->text(), QStringLiteral("Trim &Zero"), 10000);
        w->findChild<QLineEdit*>(QStringLiteral("outputCurrent"))->setText(QStringLiteral("4.02"));
        low->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_device->transmitter().state().outputZeroTrim, 4.02f, 10000);
        // At once, while the trim's write may still be settling: the release wins.
        w->findChild<QPushButton*>(QStringLiteral("unfixCurrent"))->click();
        waitIdle(*w);
        QVERIFY(!m_device->transmitter().state().fixedCurrentMode);
    }

    void customCurveAndScalingExcludeEachOther() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        w->form().pages->setCurrentIndex(1);  // Range: switch scaling on
        w->findChild<QCheckBox*>(QStringLiteral("scalingEnabled"))->click();
        QVERIFY(w->controller().pages().range.scalingEnabled);
        w->form().pages->setCurrentIndex(4);  // Custom Curve
        auto* enabled = w->findChild<QCheckBox*>(QStringLiteral("customCurveEnabled"));
        enabled->click();
        QCOMPARE(answers.shown.back().title, std::string("Setting Error"));
        QVERIFY(answers.shown.back().text.rfind("The Custom Curve feature is disabled while the "
                                                "Scaling feature is enabled.",
                                                0) == 0);
        QVERIFY(!enabled->isChecked());
        QVERIFY(!w->findChild<QPushButton*>(QStringLiteral("setCurveRange"))->isEnabled());

        w->form().pages->setCurrentIndex(1);
        w->findChild<QCheckBox*>(QStringLiteral("scalingEnabled"))->click();  // off
        w->form().pages->setCurrentIndex(4);
        answers.shown.clear();
        enabled->click();
        QVERIFY(answers.shown.empty());
        QVERIFY(enabled->isChecked());
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("setCurveRange"))->isEnabled());
        w->form().pages->setCurrentIndex(1);
        w->findChild<QCheckBox*>(QStringLiteral("scalingEnabled"))->click();  // on again: refused
        QCOMPARE(answers.shown.back().title, std::string("Setting Error"));
        QVERIFY(!w->controller().pages().range.scalingEnabled);
    }

    void tableEditorScrollsValidatesSavesAndPastes() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        w->form().pages->setCurrentIndex(4);
        w->findChild<QPushButton*>(QStringLiteral("editTable"))->click();
        auto* editor = w->findChild<ui::CustomTableDialog*>(QStringLiteral("customTableDialog"));
        QVERIFY(editor->isVisible());
        auto* on = editor->findChild<QToolButton*>(QStringLiteral("pageOn"));
        on->click();
        QCOMPARE(editor->block(), 0);  // two points: nowhere to scroll
        auto* up = editor->findChild<QToolButton*>(QStringLiteral("countUp"));
        for (int i = 0; i < 140; ++i) {
            up->click();
        }
        QCOMPARE(editor->table().count, 128);
        for (int i = 0; i < 10; ++i) {
            on->click();
        }
        QCOMPARE(editor->block(), 6);
        QVERIFY(editor->findChild<ui::NumberEdit*>(QStringLiteral("x32"))->isEnabled());

        // Validation before a download: X must increase.
        w->controller().tableDialog() = editor->table();
        editor->findChild<QPushButton*>(QStringLiteral("tableDownload"))->click();
        QCOMPARE(answers.shown.back().text, std::string("X points must increment !"));

        // Paste ten rows from a spreadsheet at point 0.
        editor->findChild<QToolButton*>(QStringLiteral("pageBack"))->click();
        for (int i = 0; i < 10; ++i) {
            editor->findChild<QToolButton*>(QStringLiteral("pageBack"))->click();
        }
        QString rows;
        for (int i = 0; i < 10; ++i) {
            rows += QStringLiteral("%1\t%2\n").arg(i * 10).arg(i * 2.5);
        }
        QApplication::clipboard()->setText(rows);
        for (int i = 0; i < 140; ++i) {
            editor->findChild<QToolButton*>(QStringLiteral("countDown"))->click();
        }
        auto* x1 = editor->findChild<ui::NumberEdit*>(QStringLiteral("x1"));
        x1->setFocus();
        QTest::keySequence(x1, QKeySequence::Paste);
        QCOMPARE(editor->table().count, 10);
        QCOMPARE(editor->table().x[9], 90.0f);
        QCOMPARE(editor->table().y[3], 7.5f);
        QCOMPARE(editor->findChild<ui::NumberEdit*>(QStringLiteral("y10"))->text(),
                 QStringLiteral("22.5"));

        // Save, clear, open: the same table bit for bit.
        const QString file = m_dir.path() + QStringLiteral("/curve.csv");
        w->setFileNameAsker([&](const session::FileDialogRequest&) {
            return std::optional<std::string>(file.toStdString());
        });
        const auto saved = editor->table();
        editor->findChild<QAction*>(QStringLiteral("tableSave"))->trigger();
        editor->findChild<QPushButton*>(QStringLiteral("clearTable"))->click();
        QCOMPARE(editor->table().count, 2);
        editor->findChild<QAction*>(QStringLiteral("tableOpen"))->trigger();
        QCOMPARE(editor->table().count, saved.count);
        QCOMPARE(editor->table().x, saved.x);
        QCOMPARE(editor->table().y, saved.y);

        // Down to the device and back up again.
        editor->findChild<QPushButton*>(QStringLiteral("tableDownload"))->click();
        waitIdle(*w, 30000);
        QCOMPARE(int{m_device->transmitter().state().curvePointCount}, 10);
        editor->findChild<QPushButton*>(QStringLiteral("clearTable"))->click();
        editor->findChild<QPushButton*>(QStringLiteral("tableUpload"))->click();
        waitIdle(*w, 30000);
        QCOMPARE(editor->table().count, 10);
        QCOMPARE(editor->table().y, saved.y);
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("tableStatus"))->text(),
                 QStringLiteral("Upload complete."));
    }

    void stopDuringATableUploadKeepsTheEditorsTable() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        m_device->transmitter().update([](sim::TransmitterState& st) {
            st.curvePointCount = 40;
            for (std::size_t i = 0; i < 40; ++i) {
                st.curve[i] = {static_cast<float>(i), 5.0f};
            }
        });
        sim::Faults slow;
        slow.replyDelay = std::chrono::milliseconds(10);
        m_device->setFaults(slow);
        w->controller().OpenCustomTableDialog();
        auto* editor = w->findChild<ui::CustomTableDialog*>(QStringLiteral("customTableDialog"));
        const auto before = editor->table();
        editor->findChild<QPushButton*>(QStringLiteral("tableUpload"))->click();
        auto* stop = editor->findChild<QPushButton*>(QStringLiteral("stopTransfer"));
        QTRY_VERIFY(stop->isVisible());
        QTRY_VERIFY(w->controller().tablePoints().first >= 2);
        stop->click();
        QCOMPARE(w->controller().activity(), int{session::kIdle});
        QCOMPARE(editor->findChild<QLabel*>(QStringLiteral("tableStatus"))->text(),
                 QStringLiteral("Transfer Cancelled."));
        QVERIFY(!stop->isVisible());
        QCOMPARE(editor->table().count, before.count);
        QCOMPARE(editor->table().x, before.x);
    }

    void theReportShowsEachRowAtItsPlace() {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
        ScriptedAnswers answers;
        auto w = makeWindow();
        const QString pdf = m_dir.path() + QStringLiteral("/report.pdf");
        w->setFileNameAsker([&](const session::FileDialogRequest&) {
            return std::optional<std::string>(pdf.toStdString());
        });
        auto text = [&] {
            QFile::remove(pdf);
            w->exportPdf();
            QProcess convert;
            convert.start(QStringLiteral("pdftotext"),
                          {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            convert.waitForFinished(10000);
            return QString::fromUtf8(convert.readAllStandardOutput());
        };
        auto inOrder = [](const QString& page, const QStringList& rows) {
            qsizetype at = 0;
            for (const auto& row : rows) {
                const QRegularExpression pattern(QRegularExpression::escape(row).replace(
                    QStringLiteral("\\ "), QStringLiteral("\\s+")));
                const auto match = pattern.match(page, at);
                if (!match.hasMatch()) {
                    qWarning("missing or out of order: %s", qPrintable(row));
                    return false;
                }
                at = match.capturedEnd();
            }
            return true;
        };
        // Frequency, AC input, factory trim, as the transmitter was uploaded.
        QString page = text();
        QVERIFY(inOrder(page, {"TESSALINE - QTX Configuration", "Configuration File: untitled.qtx",
                               "Device ID (S/N): 41394", "Measurement Mode: Frequency",
                               "Input Hysteresis: 10 mV", "Input Type: AC",
                               "PV Range: 0.00 to 1000.00 Hz", "Input Trim Mode: Factory"}));
        QVERIFY(!page.contains(QStringLiteral("Input Threshold:")));
        // Contact closure with an invalid programmed date.
        w->controller().ModeChanged(4);
        w->controller().model().dateMonth = 0;
        page = text();
        QVERIFY(inOrder(page, {"Programmed Date: Invalid", "Measurement Mode: Contact Closure",
                               "Input Threshold:", "Minimum Debounce Period:"}));
        QVERIFY(!page.contains(QStringLiteral("Low Pass Filter:")));
        // Period: the range in ms.
        w->controller().ModeChanged(1);
        page = text();
        QVERIFY(inOrder(page, {"Measurement Mode: Period", "PV Range:"}));
        QVERIFY(page.contains(
            QRegularExpression(QStringLiteral("PV Range:\\s+[0-9.]+ to [0-9.]+ ms"))));
    }

    // A screen reader says each control by its name: every control that
    // takes the focus has one, on every page and in the frames dock and the
    // trend, and none is an identifier of the code.
    void everyControlHasANameAScreenReaderCanSay() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        w->action(QStringLiteral("viewFrames"))->trigger();
        w->action(QStringLiteral("monitoringTrend"))->trigger();
        const QRegularExpression identifier(QStringLiteral("^[a-z]+[A-Z0-9][A-Za-z0-9]*$"));
        QStringList unnamed;
        const auto walk = [&](QWidget* top) {
            for (auto* widget : top->findChildren<QWidget*>()) {
                if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisibleTo(top)) {
                    continue;
                }
                auto* accessible = QAccessible::queryAccessibleInterface(widget);
                const QString name = accessible ? accessible->text(QAccessible::Name) : QString();
                if (name.trimmed().isEmpty() || identifier.match(name).hasMatch() ||
                    name == widget->objectName()) {
                    unnamed << QStringLiteral("%1 %2 \"%3\"")
                                   .arg(QString::fromLatin1(widget->metaObject()->className()),
                                        widget->objectName(), name);
                }
            }
        };
        auto* pages = w->findChild<QTabWidget*>();
        QVERIFY(pages != nullptr);
        for (int page = 0; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            walk(w.get());
        }
        // The windows beside it: the trend, the table editor, the status.
        w->controller().OpenCustomTableDialog();
        w->controller().OpenAdditionalStatusDialog();
        for (auto* top : QApplication::topLevelWidgets()) {
            if (top != w.get() && top->isVisible()) {
                walk(top);
            }
        }
        // The dialogs the window asks with, made as it makes them.
        ui::SelectPortDialog ports({{1, "Simulated transmitter (COM1)", 0, 1}}, 1, w.get());
        ui::GenericDeviceDialog generic(w.get());
        ui::RecordDialog record(m_dir.path().toStdString(), 41394, nullptr,
                                QStringLiteral("A. Tech"), w.get());
        ui::ReviewRequest request;
        request.device = "QTX, device ID 41394, poll address 0, COM1";
        request.rows = {{"Range", "Upper range value", "1000 Hz", "1500 Hz"}};
        const auto review = ui::MakeReviewDialog(w.get(), request);
        for (QDialog* dialog :
             std::initializer_list<QDialog*>{&ports, &generic, &record, review.get()}) {
            dialog->show();
            walk(dialog);
            dialog->hide();
        }
        unnamed.removeDuplicates();
        for (const auto& line : unnamed) {
            qWarning("unnamed: %s", qPrintable(line));
        }
        QVERIFY2(unnamed.isEmpty(), "controls without a name a screen reader can say (above)");
    }

    // With the keyboard alone: Enter on the one port there is chooses it, the
    // row the list made current on taking the focus.
    void selectComPortChoosesTheOnePortWithEnter() {
        ui::SelectPortDialog dialog({{4, "USB HART Modem (COM4)", session::kCableKind, 1}}, 0);
        dialog.show();
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("ports"));
        QVERIFY(list != nullptr);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.port(), 4);
    }

    // A screen reader hears an operation begin and end, and a failure as an
    // alert, without looking for it.
    void operationsAreAnnouncedToAScreenReader() {
        ScriptedAnswers answers;
        auto w = makeWindow();
        std::vector<std::pair<QString, bool>> heard;
        ui::SetAnnouncementObserver([&heard](QWidget* widget, bool alert) {
            heard.emplace_back(widget->objectName(), alert);
        });
        const auto saw = [&heard](const char* name, bool alert) {
            return std::find(heard.begin(), heard.end(),
                             std::pair{QString::fromLatin1(name), alert}) != heard.end();
        };
        w->action(QStringLiteral("transferUpload"))->trigger();
        waitIdle(*w);
        QVERIFY(saw("programStatus", false));  // UPLOADING, then IDLE
        QVERIFY(saw("lastOperation", false));
        QVERIFY(!saw("lastOperation", true));
        sim::Faults silent;
        silent.noReply = true;
        m_device->setFaults(silent);
        w->action(QStringLiteral("transferUpload"))->trigger();
        waitIdle(*w, 30000);
        m_device->setFaults({});
        QVERIFY(saw("lastOperation", true));
        ui::SetAnnouncementObserver(nullptr);
    }

    void cleanupTestCase() { m_device.reset(); }
};

// The settings and the instance lock live in a folder of the test's own, set
// before the application reads where they are.
int main(int argc, char** argv) {
    char pattern[] = "/tmp/qtx-ui-XXXXXX";
    const char* home = ::mkdtemp(pattern);
    if (home == nullptr) {
        return 1;
    }
    ::setenv("XDG_CONFIG_HOME", home, 1);
    ::setenv("XDG_DATA_HOME", home, 1);
    ::setenv("XDG_RUNTIME_DIR", home, 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The tests' sounds go nowhere: no sound server's threads in the test process.
    ::setenv("CANBERRA_DRIVER", "null", 1);
    QApplication app(argc, argv);
    UiTest test;
    OperationSafetyTest safety;
    PortAndCableTest ports;
    WatchTest watch;
    // "ui_tests CLASS [test options]" runs one class; otherwise both run.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const bool chosen =
        only == QStringLiteral("UiTest") || only == QStringLiteral("OperationSafetyTest") ||
        only == QStringLiteral("PortAndCableTest") || only == QStringLiteral("WatchTest");
    if (chosen) {
        argv[1] = argv[0];
    }
    char** args = chosen ? argv + 1 : argv;
    const int count = chosen ? argc - 1 : argc;
    int status = 0;
    if (!chosen || only == QStringLiteral("UiTest")) {
        status |= QTest::qExec(&test, count, args);
    }
    if (!chosen || only == QStringLiteral("OperationSafetyTest")) {
        status |= QTest::qExec(&safety, count, args);
    }
    if (!chosen || only == QStringLiteral("PortAndCableTest")) {
        status |= QTest::qExec(&ports, count, args);
    }
    if (!chosen || only == QStringLiteral("WatchTest")) {
        status |= QTest::qExec(&watch, count, args);
    }
    QDir(QString::fromLocal8Bit(home)).removeRecursively();
    return status;
}

#include "ui_test.moc"
