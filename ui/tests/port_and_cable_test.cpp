// The desktop program's widgets against the in-process simulated transmitter,
// offscreen; message boxes are answered through the program's seam.
#include <stdlib.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <deque>
#include <map>
#include <thread>

#include "cabledock/usb_control.h"
#include "cli/stored_settings.h"
#include "hart/hart_over_serial_comms.h"
#include "serial/peer_registry.h"
#include "serial/port_database.h"
#include "session/pages/texts.h"
#include "sim/cable.h"
#include "sim/in_process.h"
#include "ui/dialogs/custom_table_dialog.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/pages/number_edit.h"
#include "ui/platform/instance_lock.h"
#include "ui/platform/settings.h"
#include "ui/tests/port_and_cable_test.h"
#include "ui/tests/window_fixture.h"
#include "ui/window/main_window.h"

using namespace tsl;
using namespace tsl::ui::testing;

namespace {

// COM7 is the maker's cable: the port database of the test sends it to a
// simulated cable on the in-memory line, and its commands go through
// Cabledock's own cable protocol.
class CableOnCom7 : public session::CableDirectory {
  public:
    explicit CableOnCom7(const std::string& database)
        : m_opener(serial::databasePortOpener(database)), m_control(m_opener) {}

    // Answers from a constant without opening the line, so the 1 at the end claims the port is
    // free even while something holds it. find() is the call that probes.
    std::vector<session::PortRecord> list(bool) override {
        return {{7, "USB HART Modem (COM7)", session::kCableKind, 1}};
    }
    // Probes the line by opening it. An open that succeeds is closed at once, so that the next
    // user can have the port, and reported as 1; a failed open is reported as 2. Ports other than
    // 7 give no record and touch nothing.
    std::optional<session::PortRecord> find(int port) override {
        if (port != 7) {
            return std::nullopt;
        }
        auto opened = m_opener(hart::HartOverSerialComms::DevicePathFor(7));
        const bool free = opened.ok();
        if (free) {
            opened.port->close();
        }
        return session::PortRecord{7, "USB HART Modem (COM7)", session::kCableKind, free ? 1 : 2};
    }
    // Reads both halves of the set-up in one request and returns them volatile first, stored
    // second. A failed read gives an empty optional, not a zeroed configuration that a caller
    // could later write back.
    std::optional<session::CableConfiguration> configuration(int port) override {
        tsl_cabledock::full_configuration_t full{};
        if (!m_control.GetConfiguration(static_cast<std::uint8_t>(port), full)) {
            return std::nullopt;
        }
        return session::CableConfiguration{triple(full.volatileConfiguration),
                                           triple(full.nonVolatileConfiguration)};
    }
    // Differs from setNonVolatile just in the last argument of Apply. With false, the stored half
    // keeps its value, which the last test in the document checks by finding no "wr" among the
    // commands.
    void setVolatile(int port, const session::CableTriple& t) override {
        m_control.Apply(static_cast<std::uint8_t>(port), {t.interfaceMode, t.baudRate, t.parity},
                        false);
    }
    // Sends the same three settings as the volatile call, then has them stored: {2, 9600, 110}
    // goes out as "fi r", "fb 9600", "fp n", "wr".
    void setNonVolatile(int port, const session::CableTriple& t) override {
        m_control.Apply(static_cast<std::uint8_t>(port), {t.interfaceMode, t.baudRate, t.parity},
                        true);
    }
    void setDefault(int port) override {
        m_control.Apply(static_cast<std::uint8_t>(port), {1, -1, 110}, true);
    }

  private:
    static session::CableTriple triple(const tsl_cabledock::configuration_t& c) {
        return {c.interfaceMode, c.baudRate, c.parity};
    }
    // Must stay declared before m_control: members are constructed in the order of declaration,
    // and m_control is constructed from this opener.
    serial::PortOpener m_opener;
    tsl_cabledock::TSLUSBControl m_control;
};

}  // namespace

// Runs a table of start-ups. A row seeds the stored port and the machine's ports, scripts the
// message box and the port dialog, then compares the texts shown and the port in use afterwards.
void PortAndCableTest::theStoredPortIsCheckedAtStartUp() {
    struct Case {
        const char* name;
        std::vector<session::PortRecord> ports;
        int stored;
        std::vector<session::Answer> answers;
        std::optional<int> chosen;  // what the port dialog returns; nothing = Cancel
        std::vector<std::string> shown;
        int portAfter;
    };
    // The last field of a record is its availability: 1 is free, 2 is held elsewhere. The two
    // lists differ just in COM1, so the stored port 1 passes silently with one and raises the
    // question with the other.
    const std::vector<session::PortRecord> free{{1, "a", 0, 1}, {2, "b", 0, 1}};
    const std::vector<session::PortRecord> busy{{1, "a", 0, 2}, {2, "b", 0, 1}};
    const std::string busyQuestion =
        "The stored serial port (COM1) is not currently available. Do you want to select "
        "another serial port?";
    const std::string missingQuestion =
        "The stored serial port (COM5) is not currently present on the system. Do you want "
        "to select another serial port?";
    // Declining keeps the stored port even though it is busy (1 stays 1), while accepting and then
    // cancelling the dialog drops it (5 becomes 0). A stored 0 skips the question and goes
    // straight to the dialog.
    const Case cases[] = {
        {"no ports", {}, 1, {}, {}, {session::kNoPortsText}, 0},
        {"present and free", free, 1, {}, {}, {}, 1},
        {"busy, Yes", busy, 1, {session::Answer::Yes}, 2, {busyQuestion}, 2},
        {"busy, No", busy, 1, {session::Answer::No}, {}, {busyQuestion}, 1},
        {"absent, Yes, cancelled", free, 5, {session::Answer::Yes}, {}, {missingQuestion}, 0},
        {"port 0: the dialog at once", free, 0, {}, 2, {}, 2},
    };
    for (const auto& c : cases) {
        ScriptedAnswers answers;
        answers.answers.assign(c.answers.begin(), c.answers.end());
        auto settings = ui::OpenSettings();
        ui::WriteCommPort(*settings, c.stored);
        auto ports = std::make_shared<TestPorts>();
        ports->ports = c.ports;
        ui::WindowOptions options;
        options.timing = hart::Timing::fast();
        options.portDatabase = (m_dir.path() + QStringLiteral("/none")).toStdString();
        options.cables = ports;
        ui::MainWindow w(options);
        int asked = 0;
        // Stands in for the port dialog and has to be set before startSession, because the
        // start-up check may call it.
        w.link().setPortChooser([&](const std::vector<session::PortRecord>&, int) {
            ++asked;
            return c.chosen;
        });
        w.startSession();
        // The set-up goes on after startSession returns, so this keeps the event loop turning
        // until it has ended. The checks below would otherwise see a half-finished state.
        QTRY_VERIFY(!w.portSetupRunning());

        // Comparing the whole list also catches a box too many, as in the rows that expect none.
        QVERIFY2(answers.texts() == c.shown, c.name);
        // The machine's ports are listed off the window's thread, once.
        const auto listings = ports->listingThreads();
        QVERIFY2(listings.size() == 1, c.name);
        QVERIFY2(listings.front() != std::this_thread::get_id(), c.name);
        QVERIFY2(w.link().currentPort() == c.portAfter, c.name);
        // Reads through newly opened settings, so the port must really have been written back and
        // not just be held by the link. In the cancelled row the stored 5 has to read as 0.
        QVERIFY2(ui::ReadCommPort(*ui::OpenSettings()) == c.portAfter, c.name);
        QVERIFY2(w.menuBar()->isEnabled(), c.name);
    }
}

void PortAndCableTest::theCommsMenuListsThePortsAndSetsACableUp() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    auto* menu = w->findChild<QMenu*>(QStringLiteral("commsMenu"));
    // Rebuilds the menu before reading it, so a change to m_ports shows up in the next call.
    // Separators are returned as "-" to make their place comparable.
    auto names = [&] {
        w->link().rebuildMenu();
        QStringList texts;
        for (QAction* a : menu->actions()) {
            texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        }
        return texts;
    };
    QCOMPARE(names(),
             (QStringList{"COM1", "-", "Select Com Port", "Poll &Address...", "&Network Device...",
                          "&Fast Profile", "Master &Role", "Find &Devices..."}));
    QVERIFY(w->action(QStringLiteral("comPort1"))->isChecked());
    m_ports->ports = {};
    QCOMPARE(names(), (QStringList{"Select Com Port", "Poll &Address...", "&Network Device...",
                                   "&Fast Profile", "Master &Role", "Find &Devices..."}));
    for (int i = 1; i <= 10; ++i) {
        m_ports->ports.push_back({i, "p", i == 4 ? 2 : 0, i == 3 ? 2 : 1});
    }
    // Ten ports, one separator and the six fixed entries make 17.
    QCOMPARE(names().size(), 17);
    QVERIFY(!w->action(QStringLiteral("comPort3"))->isEnabled());  // held elsewhere
    QCOMPARE(w->action(QStringLiteral("comPort4"))->text(), QStringLiteral("COM4 (TSLUSBCable)"));
    // The eleventh port is one too many for the menu: the port entries and their separator
    // disappear together, leaving the six fixed entries, and a port is then picked through Select
    // Com Port.
    m_ports->ports.push_back({11, "p", 0, 1});
    QCOMPARE(names(), (QStringList{"Select Com Port", "Poll &Address...", "&Network Device...",
                                   "&Fast Profile", "Master &Role", "Find &Devices..."}));

    // To the cable: its configuration is read, the HART set-up written.
    m_ports->ports = {{1, "a", 0, 1}, {4, "cable", 2, 1}};
    // The volatile and stored halves differ on purpose (9600, 110 against 19200, 101), so a
    // restore that mixed them up would fail the comparison with own further down.
    const session::CableConfiguration own{{2, 9600, 110}, {2, 19200, 101}};
    m_ports->cables[4] = own;
    m_ports->calls.clear();
    w->link().choosePort(4);
    QVERIFY(!w->menuBar()->isEnabled());  // locked while the port changes
    QTRY_VERIFY(!w->portSetupRunning());
    QTRY_VERIFY(w->menuBar()->isEnabled());
    // The read has to come before the write, since the user's volatile settings are overwritten by
    // the HART set-up and could not be restored afterwards.
    QCOMPARE(m_ports->calls, (std::vector<std::string>{"get 4", "volatile 4"}));
    QCOMPARE(m_ports->cables[4].volatileTriple, session::kHartSetup);
    QCOMPARE(ui::ReadCommPort(*ui::OpenSettings()), 4);
    // And back: the stored half first, then the volatile one.
    m_ports->calls.clear();
    w->link().choosePort(1);
    QTRY_VERIFY(!w->portSetupRunning());
    QCOMPARE(m_ports->calls, (std::vector<std::string>{"stored 4", "volatile 4"}));
    QCOMPARE(m_ports->cables[4], own);
    // The current port again: the setting is rewritten, nothing else.
    m_ports->calls.clear();
    w->link().choosePort(1);
    QTRY_VERIFY(!w->portSetupRunning());
    QVERIFY(m_ports->calls.empty());

    // Closing the program while it holds a factory-state cable resets it.
    m_ports->cables[4] = session::kFactoryCable;
    w->link().choosePort(4);
    QTRY_VERIFY(!w->portSetupRunning());
    m_ports->calls.clear();
    w->close();
    QTRY_VERIFY(!w->isVisible());
    // A cable found in the factory state is put back with the single default call, in place of the
    // stored and volatile writes used for a user's own configuration.
    QCOMPARE(m_ports->calls, (std::vector<std::string>{"default 4"}));
}

void PortAndCableTest::anUnpluggedCableEndsTheOperationAndIsSetUpAgainOnItsReturn() {
    ScriptedAnswers answers;
    auto w = makeWindow();
    // COM1, the simulated transmitter's line, is the cable here.
    m_ports->ports = {{1, "cable", 2, 1}, {4, "serial", 0, 1}};
    const session::CableConfiguration own{{2, 9600, 110}, {2, 9600, 110}};
    m_ports->cables[1] = own;
    // Goes by way of COM4 because choosing the current port again just rewrites the setting.
    // Coming back from another port makes the link look COM1 up anew and find the cable.
    w->link().choosePort(4);
    QTRY_VERIFY(!w->portSetupRunning());
    w->link().choosePort(1);
    QTRY_VERIFY(!w->portSetupRunning());
    QCOMPARE(w->link().cableRecord().kind, session::kCableKind);
    QVERIFY(m_ports->handler);

    w->controller().Monitor();
    QTRY_VERIFY(w->controller().activity() == session::kMonitor);
    // Waits for real traffic, so that the unplugging hits a running poll and not an operation
    // still starting.
    waitForFrames(4);  // polling
    m_device->unplug();
    m_ports->announce(false, 1);
    waitIdle(*w, 5000);
    // Ended by the failed port, not by three silent retries (no-response).
    QCOMPARE(w->controller().lastEnd().outcome.kind, hart::OutcomeKind::PortGone);
    QTRY_VERIFY(w->statusBar()->currentMessage().contains(
        QStringLiteral("The HART cable on COM1 was removed")));
    QVERIFY(w->link().cableRecord().removed);

    // Another port's return is not ours; our own is set up again.
    m_ports->calls.clear();
    m_ports->cables[1] = own;  // the unplugged cable forgot its HART set-up
    m_ports->announce(true, 4);
    // Delivers the queued notice before the two negative checks. Without this they would pass
    // merely because nothing had been handled yet.
    QCoreApplication::sendPostedEvents();  // the notice is handled here and now
    QVERIFY(!w->portSetupRunning());
    QVERIFY(m_ports->calls.empty());
    // The line is restored before the notice goes out, because the notice starts the set-up on
    // that port.
    m_device->plugIn();
    m_ports->announce(true, 1);
    QTRY_VERIFY(!w->link().cableRecord().removed);
    QTRY_VERIFY(!w->portSetupRunning());
    QCOMPARE(m_ports->calls, (std::vector<std::string>{"get 1", "volatile 1"}));
    QCOMPARE(m_ports->cables[1].volatileTriple, session::kHartSetup);
    QTRY_VERIFY(w->statusBar()->currentMessage().contains(QStringLiteral("is back")));
    QTRY_VERIFY(w->menuBar()->isEnabled());
    w->controller().Upload();
    waitIdle(*w);
    QVERIFY2(w->controller().lastEnd().outcome.ok(), w->controller().lastEnd().text.c_str());
}

void PortAndCableTest::thePortChangeSetsTheSimulatedCableUpThroughCabledockAndRestoresIt() {
    ScriptedAnswers answers;
    sim::SimulatedCable cable;
    // The lambda holds the local cable by reference while the registry outlives this function, so
    // the name must be unregistered before the cable is destroyed.
    serial::registerPeer("ui-cable", [&] { return serial::OpenResult{cable.reconnect(), {}}; });
    const auto database = std::filesystem::path(m_dir.path().toStdString()) / "cable-ports";
    {
        // The inner scope ends the writer once the file is saved; the opener of CableOnCom7 then
        // works from the path alone.
        serial::PortDatabase ports(database);
        ports.put({7, serial::PortTargetKind::Peer, "ui-cable"});
        EXPECT(ports.save());
    }
    auto cables = std::make_shared<CableOnCom7>(database.string());
    // The user's own settings, stored in the cable.
    cables->setNonVolatile(7, {2, 9600, 110});
    cables->setVolatile(7, {2, 9600, 110});
    const sim::CableSettings user = cable.stored();
    QCOMPARE(cable.current(), user);
    auto settings = ui::OpenSettings();
    ui::WriteCommPort(*settings, 7);
    settings.reset();

    ui::WindowOptions options;
    options.timing = hart::Timing::fast();
    options.portDatabase = database;
    options.cables = cables;
    auto w = std::make_unique<ui::MainWindow>(options);
    w->show();
    // The log already holds the commands that stored the user's settings above, so the comparison
    // starts from this count.
    const auto before = cable.commands().size();
    w->startSession();
    QTRY_VERIFY_WITH_TIMEOUT(w->controller().configurationUploaded(), 20000);
    // Read, then only the volatile half set for HART; the upload went through it.
    const auto commands = cable.commands();
    QCOMPARE(std::vector<std::string>(commands.begin() + static_cast<std::ptrdiff_t>(before),
                                      commands.end()),
             (std::vector<std::string>{"gs", "fi t", "fb -1", "fp o"}));
    // The baud rate of -1 reads back as 0xFFFFFFFF, the same bits in an unsigned field.
    QCOMPARE(cable.current(), (sim::CableSettings{3, 111, 0xFFFFFFFF}));
    QCOMPARE(cable.stored(), user);

    // Closing: the stored half first, then the volatile one.
    const auto beforeClose = cable.commands().size();
    w->close();
    QTRY_VERIFY_WITH_TIMEOUT(!w->isVisible(), 15000);
    const auto closing = cable.commands();
    // The first four commands restore the stored half, ending in "wr"; the last three set the
    // volatile half again without storing.
    QCOMPARE(
        std::vector<std::string>(closing.begin() + static_cast<std::ptrdiff_t>(beforeClose),
                                 closing.end()),
        (std::vector<std::string>{"fi r", "fb 9600", "fp n", "wr", "fi r", "fb 9600", "fp n"}));
    cable.reconnect();
    QCOMPARE(cable.current(), user);
    QCOMPARE(cable.stored(), user);
    // The window goes before the peer name it reaches the cable through, and both go while the
    // cable still exists.
    w.reset();
    serial::unregisterPeer("ui-cable");
}
