/*
 * Runs the main window against simulated devices and checks how the chosen line, poll address,
 * master role and link profile change what is sent, shown and stored. A scripted asker stands in
 * for a question to the user, a menu action sets the choice, and an upload then puts it to use.
 * The outcome is read from several sides: the settings, the form and status texts, the frames the
 * simulated device received, or the HART-IP server's counts. The simulated device and the
 * temporary folder come from the fixture, so tests that move the device or store another address
 * set it back to 0 at their end.
 */
#include "ui/tests/link_choices_test.h"

#include <stdlib.h>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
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

// Moves the simulated device to 5 and has the window follow it, so the first upload can only
// succeed at the chosen address. The window then goes back to 0 while the device stays at 5, and
// the second upload has to fail with a status message that names address 0.
void LinkChoicesTest::thePollAddressIsWhereTheDeviceIsLookedFor() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    m_device->transmitter().update([](sim::TransmitterState& st) { st.pollingAddress = 5; });
    std::vector<int> offered;
    w->link().setPollAddressAsker([&](int current) {
        offered.push_back(current);
        return std::optional<int>(5);
    });
    auto* comms = w->findChild<QMenu*>(QStringLiteral("commsMenu"));
    // The menu is never opened on screen, so the test sends the signal a real opening would send,
    // before it looks up the entries by name.
    emit comms->aboutToShow();
    w->action(QStringLiteral("commsPollAddress"))->trigger();
    // Read from the settings and not from the window, which shows that the choice was stored as
    // well as applied.
    QCOMPARE(ui::ReadPollAddress(*ui::OpenSettings()), 5);
    QCOMPARE(w->findChild<QLabel*>(QStringLiteral("linkStatus"))->text(),
             QStringLiteral("COM1, poll address 5"));
    w->action(QStringLiteral("transferUpload"))->trigger();
    waitIdle(*w);
    QVERIFY(w->controller().configurationUploaded());
    QVERIFY(answers.shown.empty());

    // Back to 0, the device at 5 is not found; the choice is kept.
    emit comms->aboutToShow();
    // The asker is handed the address in force before the choice: 0 the first time, then 5, which
    // makes the final list {0, 5}.
    std::vector<int> expectedOffers{0};
    QCOMPARE(offered, expectedOffers);
    w->link().setPollAddressAsker([&](int current) {
        offered.push_back(current);
        return std::optional<int>(0);
    });
    w->action(QStringLiteral("commsPollAddress"))->trigger();
    QCOMPARE(ui::ReadPollAddress(*ui::OpenSettings()), 0);
    w->action(QStringLiteral("transferUpload"))->trigger();
    // An upload that finds no device gets up to 30 seconds to return to idle.
    QTRY_VERIFY_WITH_TIMEOUT(w->controller().activity() == session::kIdle, 30000);
    // The upload at address 5 had set this to true, so false also shows that the earlier result
    // was not carried over.
    QVERIFY(!w->controller().configurationUploaded());
    QVERIFY2(w->statusBar()->currentMessage().contains(QStringLiteral("at poll address 0")),
             qPrintable(w->statusBar()->currentMessage()));
    QCOMPARE(offered, (std::vector<int>{0, 5}));
    m_device->transmitter().update([](sim::TransmitterState& st) { st.pollingAddress = 0; });
}

// For each role in turn: pick it in the menu, check the setting, wait for the port, upload, then
// look at the top bit of the first address byte in the upload's requests. The bits go into a set,
// so equality with a set of one value means that all sixteen requests carried the same, expected
// bit.
void LinkChoicesTest::theMasterRoleSetsTheMasterBitOfEveryRequestAndIsKept() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    // The device's list starts anew with the new link's port: an upload's
    // sixteen requests are its last ones.
    const auto masterBitsOfTheUpload = [this] {
        const auto frames = m_device->receivedFrames();
        std::set<int> bits;
        // With 20 frames received the loop covers 4 to 19. The size is tested before the
        // subtraction because it is unsigned and would wrap below sixteen.
        for (std::size_t i = frames.size() >= 16 ? frames.size() - 16 : 0; i < frames.size(); ++i) {
            bits.insert(frames[i].address[0] & 0x80);
        }
        // Fewer than sixteen frames give an empty set, which equals neither {0x00} nor {0x80}, so
        // the comparison fails instead of passing on part of an upload.
        return frames.size() >= 16 ? bits : std::set<int>{};
    };
    auto* comms = w->findChild<QMenu*>(QStringLiteral("commsMenu"));
    // The two roles differ, so whichever was in force before, at least one pass has to change it.
    for (const auto& [name, bit, role] :
         {std::tuple{"commsMasterSecondary", 0x00, hart::MasterRole::Secondary},
          std::tuple{"commsMasterPrimary", 0x80, hart::MasterRole::Primary}}) {
        emit comms->aboutToShow();
        // Carries out pending deleteLater calls now. A submenu still waiting for its deletion
        // remains a child of the menu and would be counted below.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto menus = comms->findChildren<QMenu*>(QStringLiteral("commsMasterRole"));
        QCOMPARE(menus.size(), 1);  // one, however often the menu was rebuilt
        QVERIFY(menus.front()->menuAction()->isEnabled());
        w->action(QString::fromLatin1(name))->trigger();
        QCOMPARE(ui::ReadMasterRole(*ui::OpenSettings()), role);
        // The new role comes with a new link and its port, so the upload has to wait until the
        // port is set up.
        QTRY_VERIFY(!w->portSetupRunning());
        w->action(QStringLiteral("transferUpload"))->trigger();
        waitIdle(*w);
        QVERIFY(w->controller().configurationUploaded());
        QCOMPARE(masterBitsOfTheUpload(), std::set<int>{bit});
        QVERIFY(answers.shown.empty());
    }
}

// Counts the identification requests sent in a long frame. With the fast profile on, three uploads
// send one between them; with it off, every upload sends its own.
void LinkChoicesTest::theFastProfileIdentifiesAKnownDeviceOnceAndIsKept() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    // Only command 0 in a long frame counts; the short-frame command 0 that looks for a device by
    // its poll address is left out.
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
    // Three uploads made 1 + 0 + 0: the device was known after the first.
    QCOMPARE(longIdentifications(), 1);
    QVERIFY(answers.shown.empty());

    emit comms->aboutToShow();
    QVERIFY(w->action(QStringLiteral("commsFastProfile"))->isChecked());
    w->action(QStringLiteral("commsFastProfile"))->trigger();
    QVERIFY(!ui::ReadFastProfile(*ui::OpenSettings()));
    // Two uploads without the fast profile give 1 + 1 = 2. Had the device's list not started anew
    // with the new link, the total would be 3.
    upload();
    upload();
    QCOMPARE(longIdentifications(), 2);  // a new line: counted from its start
}

// Puts a second device of another make on the loop, finds both, and opens the generic view for the
// foreign one. It then checks that an upload meant for the QTX is refused there, and that Stop
// ends the view's own read.
void LinkChoicesTest::findDevicesListsTheLoopAndShowsAnotherMakersDeviceReadOnly() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    m_device->addDevice(std::make_shared<sim::Transmitter>(sim::ForeignDeviceState(5)));
    auto* comms = w->findChild<QMenu*>(QStringLiteral("commsMenu"));
    emit comms->aboutToShow();
    QVERIFY(w->action(QStringLiteral("commsFindDevices"))->isEnabled());
    auto* dialog = w->liveLoop().findDevices();
    QVERIFY(dialog != nullptr);
    // The scan is already under way when findDevices returns, so the wait below cannot pass before
    // it has begun.
    QVERIFY(dialog->scanning());
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->scanning(), 60000);
    auto* list = dialog->findChild<QTableWidget*>(QStringLiteral("findDevicesList"));
    // One row for each device that answered, the QTX first and address 5 second; column 0 holds
    // the address.
    QCOMPARE(list->rowCount(), 2);
    QCOMPARE(list->item(0, 2)->text(), QStringLiteral("QTX"));
    QCOMPARE(list->item(1, 0)->text(), QStringLiteral("5"));
    QCOMPARE(list->item(1, 4)->text(), QStringLiteral("FT-105"));

    QVERIFY(dialog->selectAddress(5));
    // Using a row stores its address as the poll address and, as this device is not a QTX, leads
    // to the generic view.
    dialog->useSelected();
    QCOMPARE(ui::ReadPollAddress(*ui::OpenSettings()), 5);
    QTRY_VERIFY_WITH_TIMEOUT(w->liveLoop().genericDeviceDialog() != nullptr &&
                                 w->liveLoop().genericDeviceDialog()->isVisible(),
                             15000);
    auto* generic = w->liveLoop().genericDeviceDialog();
    QCOMPARE(generic->value(QStringLiteral("Device type")), QStringLiteral("0x115A"));
    QCOMPARE(generic->value(QStringLiteral("Long tag")),
             QStringLiteral("FT-105 COOLING WATER RETURN"));
    QCOMPARE(generic->value(QStringLiteral("Range")), QStringLiteral("0 to 250 m3/hr"));
    QVERIFY(answers.shown.empty());
    // The view may be visible a moment before the line is free again, so this is waited for.
    QTRY_VERIFY(w->action(QStringLiteral("transferUpload"))->isEnabled());

    // The QTX's own operation stays refused with its text, then the view comes.
    generic->hide();
    w->action(QStringLiteral("transferUpload"))->trigger();
    waitIdle(*w);
    QVERIFY(!answers.shown.empty());
    QVERIFY(answers.shown.back().text.find("Device is not a Tessaline QTX") != std::string::npos);
    // The same dialog object is shown again, which is why the pointer taken earlier still serves.
    QTRY_VERIFY_WITH_TIMEOUT(generic->isVisible(), 15000);
    generic->hide();

    // Stop ends a read of the window's own like any operation, without a complaint.
    sim::Faults slow;
    // Slows each reply so that the read is still running when the checks below look at it.
    slow.replyDelay = std::chrono::milliseconds(40);
    m_device->setFaults(slow);
    // Drops the refusal told above, so that the later check for an empty list speaks only of the
    // stop.
    answers.shown.clear();
    w->liveLoop().showGenericDevice(5);
    QVERIFY(w->lineBusy());
    QVERIFY(w->action(QStringLiteral("monitoringStop"))->isEnabled());
    QVERIFY(!w->action(QStringLiteral("transferUpload"))->isEnabled());
    w->action(QStringLiteral("monitoringStop"))->trigger();
    // Checked without a wait: the line has to be free by the time the Stop action returns.
    QVERIFY(!w->lineBusy());
    QVERIFY(!generic->isVisible());
    QVERIFY(answers.shown.empty());
    QVERIFY(w->menuBar()->isEnabled());
    QVERIFY(w->action(QStringLiteral("transferUpload"))->isEnabled());
    m_device->setFaults({});
    // Using the found device stored 5; the next window to open should look at 0 again.
    ui::WritePollAddress(*ui::OpenSettings(), 0);
}

// The generic device view writes another maker's device with the universal
// commands: the review lists what changes (nothing is sent when it is
// cancelled), each field is read back and what the device clamped is told.
void LinkChoicesTest::anotherMakersDeviceIsEditedWithAReviewAndReadBack() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    // The test keeps its own pointer to the simulated device, so it can compare what the device
    // really holds with what the view shows.
    auto foreign = std::make_shared<sim::Transmitter>(sim::ForeignDeviceState(5));
    m_device->addDevice(foreign);
    w->liveLoop().showGenericDevice(5);
    QTRY_VERIFY_WITH_TIMEOUT(w->liveLoop().genericDeviceDialog() != nullptr &&
                                 w->liveLoop().genericDeviceDialog()->isVisible(),
                             15000);
    auto* generic = w->liveLoop().genericDeviceDialog();
    QCOMPARE(generic->value(QStringLiteral("Status (NE 107)")), QStringLiteral("good"));
    auto* tag = generic->findChild<QLineEdit*>(QStringLiteral("genericTag"));
    auto* upper = generic->findChild<QLineEdit*>(QStringLiteral("genericUpperRange"));
    auto* damping = generic->findChild<QLineEdit*>(QStringLiteral("genericDamping"));
    auto* write = generic->findChild<QPushButton*>(QStringLiteral("genericWrite"));
    auto* result = generic->findChild<QLabel*>(QStringLiteral("genericWriteResult"));
    QCOMPARE(tag->text(), QStringLiteral("FT-105"));

    tag->setText(QStringLiteral("NOT-SENT"));
    // One scripted answer declines the first review. The second write needs no further answer to
    // go through.
    answers.reviewAnswers = {false};
    write->click();
    QCOMPARE(answers.reviewRequests.size(), std::size_t{1});
    QVERIFY(!w->lineBusy());
    QCOMPARE(QString::fromStdString(foreign->state().tag).trimmed(), QStringLiteral("FT-105"));

    tag->setText(QStringLiteral("FT-101"));
    upper->setText(QLocale().toString(150.0));
    // The number is written the way the user's locale writes it, as the field expects: 2.5 becomes
    // 2,5 where the comma is the decimal sign.
    damping->setText(QLocale().toString(2.5));
    write->click();
    QCOMPARE(answers.reviewRequests.size(), std::size_t{2});
    const auto& changes = answers.reviewRequests.back().changes;
    // Only the edited fields are listed: tag, upper range and damping. The declined NOT-SENT was
    // overwritten and does not appear.
    QCOMPARE(changes.size(), std::size_t{3});
    QCOMPARE(changes[0].key, std::string("tag"));
    QCOMPARE(changes[0].right.text, std::string("FT-101"));
    QCOMPARE(changes[2].key, std::string("damping"));
    QVERIFY(w->lineBusy());
    QVERIFY(!write->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(!w->lineBusy(), 15000);
    // The device holds 2 s after being sent 2.5 s, and the result tells both values. The range end
    // of 150 is taken as sent.
    QVERIFY2(result->text().contains(QStringLiteral("damping: sent 2.5 s, the device holds 2 s")),
             qPrintable(result->text()));
    QCOMPARE(generic->value(QStringLiteral("Tag")), QStringLiteral("FT-101"));
    QCOMPARE(generic->value(QStringLiteral("Range")), QStringLiteral("0 to 150 m3/hr"));
    QCOMPARE(foreign->state().upperRangeValue, 150.0f);
    QVERIFY(write->isEnabled());
    QVERIFY(answers.shown.empty());
    ui::WritePollAddress(*ui::OpenSettings(), 0);
}

// The network device carries the tag OVER-IP and the one on COM1 the tag QTX, so the tag in the
// form tells which of them answered an upload. The server's count of opened and closed sessions
// shows when the link was made anew.
void LinkChoicesTest::aNetworkDeviceReplacesTheComPortUntilTheUserGoesBack() {
    ScriptedAnswers answers;
    sim::TransmitterState remote;
    remote.tag = "OVER-IP";
    auto line = std::make_shared<sim::DeviceLine>(std::make_shared<sim::Transmitter>(remote));
    sim::HartIpServer server(line);
    std::string error;
    // The server is started before its port is asked for in the asker below.
    QVERIFY2(server.start(error), error.c_str());
    auto w = makeWindow();
    auto* comms = w->findChild<QMenu*>(QStringLiteral("commsMenu"));
    emit comms->aboutToShow();
    std::vector<bool> offeredServer;
    w->link().setNetworkDeviceAsker([&](const std::optional<hartip::Endpoint>& current) {
        offeredServer.push_back(current.has_value());
        return std::optional<std::optional<hartip::Endpoint>>(
            hartip::Endpoint{"127.0.0.1", server.port(), true});
    });
    w->action(QStringLiteral("commsNetworkDevice"))->trigger();
    QTRY_VERIFY(!w->portSetupRunning());
    QVERIFY(w->link().networkDevice().has_value());
    QVERIFY(ui::ReadNetworkDevice(*ui::OpenSettings()).has_value());
    QCOMPARE(
        w->findChild<QLabel*>(QStringLiteral("linkStatus"))->text(),
        QStringLiteral("HART-IP %1, poll address 0")
            .arg(QString::fromStdString(hartip::EndpointText(w->link().networkDevice()->server))));
    // The sixteen requests of the upload that follows and a reply to each make up the 32 messages
    // waited for below.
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
    // The message can be evaluated even when the check passes, so back() is kept from an empty
    // list.
    QVERIFY2(answers.shown.empty(), answers.shown.empty() ? "" : answers.shown.back().text.c_str());
    QCOMPARE(server.counts().initiates, 2);
    w->action(QStringLiteral("commsFastProfile"))->trigger();
    QTRY_VERIFY(!w->portSetupRunning());

    // Back to COM1: the session is closed, the simulator on COM1 answers.
    emit comms->aboutToShow();
    QVERIFY(w->action(QStringLiteral("commsNetworkDevice"))->isChecked());
    // The outer optional says that a choice was made, the empty inner one that it is no network
    // device, which means the COM port.
    w->link().setNetworkDeviceAsker([&](const std::optional<hartip::Endpoint>& current) {
        offeredServer.push_back(current.has_value());
        return std::optional<std::optional<hartip::Endpoint>>(std::optional<hartip::Endpoint>{});
    });
    w->action(QStringLiteral("commsNetworkDevice"))->trigger();
    QTRY_VERIFY(!w->portSetupRunning());
    QVERIFY(!ui::ReadNetworkDevice(*ui::OpenSettings()).has_value());
    // The server counts a close in its own time, hence the wait. Two sessions are known to have
    // been opened; whether the last link setup opened a third is left open, so 2 of 2 or 3 of 3
    // closed passes and 2 of 3 does not.
    QVERIFY(server.waitFor([](const auto& c) { return c.closes >= 2 && c.closes == c.initiates; },
                           std::chrono::seconds(5)));
    w->action(QStringLiteral("transferUpload"))->trigger();
    waitIdle(*w);
    QCOMPARE(w->form().findChild<QLineEdit*>(QStringLiteral("tag"))->text(), QStringLiteral("QTX"));
    QVERIFY(answers.shown.empty());
}

void LinkChoicesTest::closingFindDevicesStopsTheScan() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    auto* dialog = w->liveLoop().findDevices();
    QVERIFY(dialog != nullptr);
    // Under way: the device at 0 is listed, the rest of the loop is not asked yet.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->selectAddress(0), 15000);
    QVERIFY(dialog->scanning());
    // Stopped early, it says which addresses it did not ask.
    dialog->findChild<QPushButton*>(QStringLiteral("findDevicesStop"))->click();
    // Stop need not end the scan at once, so its end is waited for before the status is read.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->scanning(), 15000);
    const QString status = dialog->findChild<QLabel*>(QStringLiteral("findDevicesStatus"))->text();
    // How far the scan came depends on timing, so only the fixed end of the text is compared.
    QVERIFY2(status.contains(QStringLiteral("to 63 were not asked")), qPrintable(status));
    QVERIFY(dialog->findChild<QProgressBar*>(QStringLiteral("findDevicesProgress"))->value() < 100);
    dialog->reject();
    // An upload straight after the dialog closes shows that the scan has given the line back.
    w->action(QStringLiteral("transferUpload"))->trigger();
    waitIdle(*w);
    QVERIFY(w->controller().configurationUploaded());
    QVERIFY(answers.shown.empty());
    // The scan must not leave one of its own addresses behind as the one the window searches.
    QCOMPARE(w->controller().model().searchAddress, 0);
}

// No action is triggered here: making the window is enough to start the search, and the form, the
// comms text and the title show that it ended in an upload.
void LinkChoicesTest::startupSearchUploadsTheStoredPortsTransmitter() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    waitIdle(*w);
    QVERIFY(w->form().identity->text().contains(QStringLiteral("Device ID = 41394")));
    QCOMPARE(w->form().tag->text(), QStringLiteral("QTX"));
    QCOMPARE(w->form().comms->text(), QStringLiteral("Comms OK"));
    QCOMPARE(w->windowTitle(), QStringLiteral("untitled - QTX Configuration"));
    QVERIFY(answers.shown.empty());
}
