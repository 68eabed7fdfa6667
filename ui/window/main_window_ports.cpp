#include "ui/window/main_window.h"

#include "session/operations/line_enabling.h"
#include "ui/dialogs/device_dialogs.h"
#include "ui/window/operation_host.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenuBar>
#include <QMetaObject>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QProcess>
#include <QScrollArea>
#include <QSessionManager>
#include <QStatusBar>
#include <QToolBar>
#include <QUrl>
#include <tuple>

#include "session/pages/form_editing.h"
#include "session/pages/texts.h"
#include "session/record/report.h"
#include "ui/views/report_drawing.h"

#include "ui/dialogs/custom_table_dialog.h"
#include "ui/dialogs/message_boxes.h"
#include "ui/dialogs/select_port_dialog.h"
#include "ui/pages/curve_and_trim_pages.h"
#include "ui/pages/input_page.h"
#include "ui/pages/output_page.h"
#include "ui/pages/range_page.h"
#include "ui/platform/cabledock_directory.h"
#include "ui/platform/settings.h"
#include "ui/platform/sounds.h"

namespace tsl::ui {

namespace {

// Whether a Comms entry may be chosen at all, whatever the session does.
constexpr const char* kUsableProperty = "usable";

}  // namespace

// The COM port: choosing it, following the cable as it comes and goes, and
// the port work that runs on the link's worker.

bool MainWindow::checkStoredPort(const std::vector<session::PortRecord>& ports) {
    bool refused = false;
    const auto step = session::CheckStoredPort(ports, m_currentPort);
    switch (step) {
        case session::StoredPort::Usable:
            break;
        case session::StoredPort::NoPorts:
            (void)showMessage({"QTX Configuration", session::kNoPortsText, session::Icon::None,
                               session::Buttons::Ok});
            m_currentPort = 0;
            break;
        case session::StoredPort::AskBusy:
        case session::StoredPort::AskMissing:
            if (showMessage({"QTX Configuration", session::StoredPortQuestion(step, m_currentPort),
                             session::Icon::Exclamation, session::Buttons::YesNo}) !=
                session::Answer::Yes) {
                refused = true;
                break;
            }
            [[fallthrough]];
        case session::StoredPort::SelectAtOnce:
            m_currentPort = askPort(m_currentPort, ports).value_or(0);
            break;
    }
    WriteCommPort(*m_settings, m_currentPort);
    return m_currentPort != 0 && !refused;
}

std::optional<int> MainWindow::askPort(int initial,
                                       std::optional<std::vector<session::PortRecord>> listed) {
    const auto ports = listed ? std::move(*listed) : m_cables->list(true);
    if (m_choosePort) {
        return m_choosePort(ports, initial);
    }
    SelectPortDialog dialog(ports, initial, this);
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.port();
}

void MainWindow::rebuildCommsMenu() {
    fillCommsMenu(m_options.demo ? std::vector<session::PortRecord>{} : m_cables->list(true));
}

void MainWindow::fillCommsMenu(const std::vector<session::PortRecord>& ports) {
    // A submenu is the menu's child, not one of its actions: it goes by hand.
    for (QMenu* old : m_commsMenu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
        old->deleteLater();
    }
    m_commsMenu->clear();
    if (!m_options.demo) {
        const auto entries = session::CommsMenuEntries(ports, m_currentPort);
        for (const auto& entry : entries) {
            QAction* item = m_commsMenu->addAction(QString::fromStdString(entry.text));
            item->setObjectName(QStringLiteral("comPort%1").arg(entry.port));
            item->setCheckable(true);
            item->setChecked(entry.checked);
            item->setProperty(kUsableProperty, entry.enabled);
            connect(item, &QAction::triggered, this,
                    [this, port = entry.port] { choosePort(port); });
        }
        if (!entries.empty()) {
            m_commsMenu->addSeparator();
        }
    }
    QAction* select = m_commsMenu->addAction(tr("Select Com Port"));
    select->setObjectName(QStringLiteral("selectComPort"));
    select->setProperty(kUsableProperty, !m_options.demo);
    connect(select, &QAction::triggered, this, &MainWindow::selectPortDialog);
    QAction* address = m_commsMenu->addAction(tr("Poll &Address..."));
    address->setObjectName(QStringLiteral("commsPollAddress"));
    address->setStatusTip(tr("The device's poll address on a multidrop loop"));
    address->setProperty(kUsableProperty, true);
    connect(address, &QAction::triggered, this, &MainWindow::choosePollAddress);
    QAction* network = m_commsMenu->addAction(tr("&Network Device..."));
    network->setObjectName(QStringLiteral("commsNetworkDevice"));
    network->setStatusTip(tr("Reach the device through a HART-IP server instead of a COM port"));
    network->setCheckable(true);
    network->setChecked(m_network.has_value());
    network->setProperty(kUsableProperty, !m_options.demo);
    connect(network, &QAction::triggered, this, [this, network] {
        network->setChecked(m_network.has_value());  // the choice, not the click, decides
        chooseNetworkDevice();
    });
    QAction* fast = m_commsMenu->addAction(tr("&Fast Profile"));
    fast->setObjectName(QStringLiteral("commsFastProfile"));
    fast->setStatusTip(
        tr("A shorter wait after each read, and a known device is not identified "
           "twice; writes keep their full wait"));
    fast->setCheckable(true);
    fast->setChecked(m_fastProfile);
    fast->setProperty(kUsableProperty, true);
    connect(fast, &QAction::toggled, this, &MainWindow::setFastProfile);
    QMenu* role = m_commsMenu->addMenu(tr("Master &Role"));
    role->setObjectName(QStringLiteral("commsMasterRole"));
    role->menuAction()->setStatusTip(
        tr("Which master this program is on the loop: the primary, or the secondary beside a "
           "control system's HART card"));
    role->menuAction()->setProperty(kUsableProperty, true);
    auto* roles = new QActionGroup(role);
    for (const auto& [text, name, value] :
         {std::tuple{tr("&Primary"), "commsMasterPrimary", hart::MasterRole::Primary},
          std::tuple{tr("&Secondary"), "commsMasterSecondary", hart::MasterRole::Secondary}}) {
        QAction* item = role->addAction(text);
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        item->setChecked(m_masterRole == value);
        roles->addAction(item);
        connect(item, &QAction::triggered, this, [this, value = value] { setMasterRole(value); });
    }
    QAction* find = m_commsMenu->addAction(tr("Find &Devices..."));
    find->setObjectName(QStringLiteral("commsFindDevices"));
    find->setStatusTip(tr("List the devices that answer on the loop and choose one"));
    find->setProperty(kUsableProperty, true);
    connect(find, &QAction::triggered, this, [this] { (void)findDevices(); });
    updateCommsEnabling();
}

// A port entry is usable by itself (free, or ours) and only while nothing runs.
void MainWindow::updateCommsEnabling() {
    const bool idle = portChoiceEnabled();
    for (QAction* item : m_commsMenu->actions()) {
        if (!item->isSeparator()) {
            item->setEnabled(idle && item->property(kUsableProperty).toBool());
        }
    }
}

// Only while nothing runs (the menu says so): the new link starts a session
// of its own, so a device known to the old one is identified in full again.
void MainWindow::setFastProfile(bool on) {
    if (on == m_fastProfile || !portChoiceEnabled()) {
        return;
    }
    m_fastProfile = on;
    WriteFastProfile(*m_settings, on);
    remakeLinkForTiming();
}

// As the fast profile: only while nothing runs, and on a link made anew.
void MainWindow::setMasterRole(hart::MasterRole role) {
    if (role == m_masterRole || !portChoiceEnabled()) {
        return;
    }
    m_masterRole = role;
    WriteMasterRole(*m_settings, role);
    remakeLinkForTiming();
    statusBar()->showMessage(role == hart::MasterRole::Secondary
                                 ? tr("Secondary master: each request waits for its turn on "
                                      "the loop.")
                                 : tr("Primary master."));
}

void MainWindow::remakeLinkForTiming() {
    m_controller.model().timing = timing();
    if (m_network) {
        openNetworkDevice();  // a network link opens its session on the worker
    } else {
        makeTransport(localLink());
    }
}

void MainWindow::choosePollAddress() {
    const int current = m_controller.model().searchAddress;
    const auto chosen = m_askPollAddress(current);
    if (!chosen || !portChoiceEnabled()) {
        return;
    }
    const int address = std::clamp(*chosen, 0, 63);
    m_controller.model().searchAddress = static_cast<std::uint8_t>(address);
    WritePollAddress(*m_settings, address);
    updateLinkStatus();
    statusBar()->showMessage(
        tr("Poll address %1: the next operation looks for the device there.").arg(address));
}

bool MainWindow::portChoiceEnabled() const {
    return session::EnablingFor(m_operations->state(), m_controller.activity(), m_closeRequested)
        .comms;
}

void MainWindow::chooseNetworkDevice() {
    if (!portChoiceEnabled() || m_options.demo) {
        return;
    }
    std::optional<hartip::Endpoint> current;
    if (m_network) {
        current = m_network->server;
    }
    const auto chosen =
        m_askNetworkDevice ? m_askNetworkDevice(current) : AskNetworkDevice(this, current);
    if (!chosen || !portChoiceEnabled()) {
        return;
    }
    if (!*chosen) {
        if (m_network) {
            // Back to the COM port that was stored.
            m_network.reset();
            WriteNetworkDevice(*m_settings, std::nullopt);
            m_currentPort = ReadCommPort(*m_settings);
            makeTransport(localLink());
            rebuildCommsMenu();
            changePort();
        }
        return;
    }
    links::LinkDescription link;
    link.kind = links::LinkDescription::Kind::HartIp;
    link.server = **chosen;
    m_network = link;
    WriteNetworkDevice(*m_settings, link);
    m_controller.record().forgetDevice();
    openNetworkDevice();
}

void MainWindow::openNetworkDevice() {
    makeTransport(*m_network);
    rebuildCommsMenu();
    runPortWork([](const session::PortChangeHooks& hooks) { hooks.setTransportPort(1); },
                [this] {
                    statusBar()->showMessage(
                        tr("%1: the next operation goes there.")
                            .arg(QString::fromStdString(hartip::EndpointText(m_network->server))));
                });
}

void MainWindow::choosePort(int port) {
    // The port belongs to the operation under way until it ends.
    if (!portChoiceEnabled()) {
        return;
    }
    if (m_network) {
        // A COM port chosen: the network device is left.
        m_network.reset();
        WriteNetworkDevice(*m_settings, std::nullopt);
        m_currentPort = port;
        makeTransport(localLink());
    }
    m_currentPort = port;
    WriteCommPort(*m_settings, port);
    updateLinkStatus();
    changePort();
}

void MainWindow::connectionChanged(bool arrived, int port) {
    if (m_closing) {
        return;
    }
    if (portSetupRunning()) {
        // The record belongs to the port change under way; looked at again after it.
        m_pendingConnections.emplace_back(arrived, port);
        return;
    }
    if (!arrived) {
        bool cable = false;
        {
            std::lock_guard lock(m_cableMutex);
            if (!session::NoteRemoval(m_cable, port)) {
                return;
            }
            cable = m_cable.kind == session::kCableKind;
        }
        const QString what =
            cable ? tr("The HART cable on COM%1").arg(port) : tr("The device on COM%1").arg(port);
        // An exchange on the wire ends by itself when its port fails; the
        // transport lets go of the vanished port after it.
        hart::Link* transport = m_transport.get();
        (void)transport->Worker().Post([transport] { transport->SetPort(0); });
        statusBar()->showMessage(
            tr("%1 was removed. It is set up again when it is plugged back in.").arg(what));
        PlaySound(session::Sound::Warning);
        return;
    }
    if (const auto cable = cableRecord(); !cable.removed || port != cable.port) {
        return;
    }
    if (!m_operations->idle()) {
        m_pendingConnections.emplace_back(true, port);  // set up once the line is free
        return;
    }
    retakePort();
}

// The recorded port is back: taken again with the same set-up, off this thread.
void MainWindow::retakePort() {
    const int port = cableRecord().port;
    runPortWork(
        [this, port](const session::PortChangeHooks& hooks) {
            std::lock_guard lock(m_cableMutex);
            session::RetakePort(*m_cables, m_cable, port, hooks);
        },
        [this, port] {
            statusBar()->showMessage(
                cableRecord().kind == session::kCableKind
                    ? tr("The HART cable on COM%1 is back and set up for HART.").arg(port)
                    : tr("COM%1 is back.").arg(port));
        });
}

void MainWindow::selectPortDialog() {
    if (!portChoiceEnabled()) {
        return;
    }
    if (const auto port = askPort(m_currentPort)) {
        choosePort(*port);
    }
}

// The port waits and the cable's commands take seconds: they run as tasks on
// the transport's worker, which owns the port, while the menus are locked;
// what they show reaches the window through the poster, so it keeps painting.
session::PortChangeHooks MainWindow::portHooks() {
    session::PortChangeHooks hooks;
    hart::Link* transport = m_transport.get();
    hooks.setTransportPort = [transport](int port) {
        transport->SetPort(static_cast<std::uint8_t>(port));
        transport->SetPollingAddress(0);
    };
    hooks.progress = [this](int percent) {
        m_poster->post([this, percent] { m_session.showProgress(percent); });
    };
    hooks.indicateCable = [this] {
        m_poster->post([this] { m_session.showIndicator(session::Indicator::DarkGreen); });
    };
    hooks.sleep = [transport](std::chrono::milliseconds wait) {
        (void)transport->Worker().Stop().WaitFor(wait);
    };
    return hooks;
}

void MainWindow::changePort(std::function<void()> then) {
    const int port = m_currentPort;
    // Another port may reach another device: what this run knew of one is not a baseline.
    m_controller.record().forgetDevice();
    runPortWork(
        [this, port](const session::PortChangeHooks& hooks) {
            std::lock_guard lock(m_cableMutex);
            session::ChangePort(*m_cables, m_cable, port, hooks);
        },
        std::move(then));
}

// Port work runs on the transport's worker, after any exchange and before the
// next, with the menus locked; back on this thread the menus open again and
// `then` follows.
void MainWindow::runPortWork(std::function<void(const session::PortChangeHooks&)> work,
                             std::function<void()> then) {
    if (!portSetupRunning()) {
        m_controller.LockMenus();
    }
    m_operations->hold(session::LineWork::PortWork);
    const auto hooks = portHooks();
    const bool posted = m_transport->Worker().Post(
        [this, hooks, work = std::move(work), then = std::move(then)]() mutable {
            work(hooks);
            m_poster->post([this, then = std::move(then)] { portWorkEnded(then); });
        });
    if (!posted) {
        portWorkEnded(nullptr);
    }
}

void MainWindow::portWorkEnded(const std::function<void()>& then) {
    m_operations->release(session::LineWork::PortWork);
    if (!portSetupRunning()) {
        m_controller.UnlockMenus();
        m_session.showProgress(0);
    }
    if (then) {
        then();
    }
    if (!portSetupRunning() && m_closeRequested) {
        close();
    }
}

// Leaving the program gives the cable its own configuration back first.
void MainWindow::restoreCableAndClose() {
    runPortWork([this](const session::PortChangeHooks& hooks) { restoreCable(hooks); },
                [this] {
                    m_cableRestored = true;
                    close();
                });
}

// On the worker: the recorded port's cable gets its own configuration back.
void MainWindow::restoreCable(const session::PortChangeHooks& hooks) {
    std::lock_guard lock(m_cableMutex);
    session::RestoreCable(*m_cables, m_cable, hooks);
}

session::CableRecord MainWindow::cableRecord() const {
    std::lock_guard lock(m_cableMutex);
    return m_cable;
}

}  // namespace tsl::ui
