// The Comms menu and the choices the user makes in it: the stored port
// checked, a port, a network device, the poll address, the waits and the
// master role.
#include "ui/window/window_link.h"

#include <QAction>
#include <QActionGroup>
#include <QInputDialog>
#include <QMenu>
#include <QStatusBar>
#include <algorithm>
#include <tuple>

#include "ui/dialogs/device_dialogs.h"
#include "ui/dialogs/select_port_dialog.h"
#include "ui/platform/settings.h"
#include "ui/window/main_window.h"
#include "ui/window/operation_host.h"

namespace tsl::ui {

namespace {

// Whether a Comms entry may be chosen at all, whatever the session does.
constexpr const char* kUsableProperty = "usable";

}  // namespace

// Checks m_currentPort against the ports just listed and leaves in it the port that start() then
// sets up with changePort(), whatever is returned. The result only tells start()'s `ready` whether
// the line can be used.
bool WindowLink::checkStoredPort(const std::vector<session::PortRecord>& ports) {
    bool refused = false;
    const auto step = session::CheckStoredPort(ports, m_currentPort);
    switch (step) {
        case session::StoredPort::Usable:
            break;
        case session::StoredPort::NoPorts:
            (void)m_window.showMessage({"QTX Configuration",
                                        session::Tr("Session", session::kNoPortsText),
                                        session::Icon::None, session::Buttons::Ok});
            m_currentPort = 0;
            break;
        case session::StoredPort::AskBusy:
        case session::StoredPort::AskMissing:
            if (m_window.showMessage({"QTX Configuration",
                                      session::StoredPortQuestion(step, m_currentPort),
                                      session::Icon::Exclamation, session::Buttons::YesNo}) !=
                session::Answer::Yes) {
                // A No keeps the port number: it is stored again and start() still sets it up, but
                // the line is reported as not usable.
                refused = true;
                break;
            }
            [[fallthrough]];
        case session::StoredPort::SelectAtOnce:
            // The list made on the worker is passed on, so the ports are not listed a second time.
            // A cancelled choice becomes 0, which text() shows as no COM port.
            m_currentPort = askPort(m_currentPort, ports).value_or(0);
            break;
    }
    // Written on each path, so the settings follow what was decided: with COM3 stored and no ports
    // found, 0 is stored and the next start begins without a port.
    WriteCommPort(*m_window.m_settings, m_currentPort);
    return m_currentPort != 0 && !refused;
}

std::optional<int> WindowLink::askPort(int initial,
                                       std::optional<std::vector<session::PortRecord>> listed) {
    // Without a list from the caller the ports are listed here, on the calling thread, and not on
    // the link's worker as in start().
    const auto ports = listed ? std::move(*listed) : m_cables->list(true);
    if (m_choosePort) {
        return m_choosePort(ports, initial);
    }
    SelectPortDialog dialog(ports, initial, &m_window);
    if (dialog.exec() != QDialog::Accepted) {
        // Cancel is kept apart from a port number because the callers differ: checkStoredPort()
        // turns it into 0, selectPortDialog() leaves the line as it is.
        return std::nullopt;
    }
    return dialog.port();
}

void WindowLink::rebuildMenu() {
    fillMenu(m_window.m_options.demo ? std::vector<session::PortRecord>{} : m_cables->list(true));
}

// Builds the whole menu anew from `ports` and the present choices; ticks are set here, before the
// signals are connected. Each entry notes in kUsableProperty whether it may be chosen at all, and
// updateMenuEnabling() makes the enabled state from that.
void WindowLink::fillMenu(const std::vector<session::PortRecord>& ports) {
    // A submenu is the menu's child, not one of its actions: it goes by hand.
    for (QMenu* old : m_menu->findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Deleted later, not at once: choosing a master role can lead here through
        // openNetworkDevice() while the old submenu's own action is still emitting its signal.
        old->deleteLater();
    }
    m_menu->clear();
    if (!m_window.m_options.demo) {
        const auto entries = session::CommsMenuEntries(ports, m_currentPort);
        for (const auto& entry : entries) {
            QAction* item = m_menu->addAction(QString::fromStdString(entry.text));
            item->setObjectName(QStringLiteral("comPort%1").arg(entry.port));
            item->setCheckable(true);
            item->setChecked(entry.checked);
            // Kept as a property and not set as the enabled state, since that state also changes
            // with the session: an entry that may not be chosen stays grey when the line falls
            // idle.
            item->setProperty(kUsableProperty, entry.enabled);
            QObject::connect(item, &QAction::triggered, m_menu,
                             [this, port = entry.port] { choosePort(port); });
        }
        if (!entries.empty()) {
            m_menu->addSeparator();
        }
    }
    QAction* select = m_menu->addAction(MainWindow::tr("Select Com Port"));
    select->setObjectName(QStringLiteral("selectComPort"));
    select->setProperty(kUsableProperty, !m_window.m_options.demo);
    QObject::connect(select, &QAction::triggered, m_menu, [this] { selectPortDialog(); });
    QAction* address = m_menu->addAction(MainWindow::tr("Poll &Address..."));
    address->setObjectName(QStringLiteral("commsPollAddress"));
    address->setStatusTip(MainWindow::tr("The device's poll address on a multidrop loop"));
    address->setProperty(kUsableProperty, true);
    QObject::connect(address, &QAction::triggered, m_menu, [this] { choosePollAddress(); });
    QAction* network = m_menu->addAction(MainWindow::tr("&Network Device..."));
    network->setObjectName(QStringLiteral("commsNetworkDevice"));
    network->setStatusTip(
        MainWindow::tr("Reach the device through a HART-IP server instead of a COM port"));
    network->setCheckable(true);
    network->setChecked(m_network.has_value());
    network->setProperty(kUsableProperty, !m_window.m_options.demo);
    QObject::connect(network, &QAction::triggered, m_menu, [this, network] {
        // The click has already flipped the tick, so it is put back first. This has to come before
        // chooseNetworkDevice(), which may rebuild the menu and delete this action.
        network->setChecked(m_network.has_value());  // the choice, not the click, decides
        chooseNetworkDevice();
    });
    QAction* fast = m_menu->addAction(MainWindow::tr("&Fast Profile"));
    fast->setObjectName(QStringLiteral("commsFastProfile"));
    fast->setStatusTip(
        MainWindow::tr("A shorter wait after each read, and a known device is not identified "
                       "twice; writes keep their full wait"));
    fast->setCheckable(true);
    fast->setChecked(m_fastProfile);
    fast->setProperty(kUsableProperty, true);
    // Connected after setChecked(), so filling the menu with the profile on does not run
    // setFastProfile().
    QObject::connect(fast, &QAction::toggled, m_menu, [this](bool on) { setFastProfile(on); });
    QMenu* role = m_menu->addMenu(MainWindow::tr("Master &Role"));
    role->setObjectName(QStringLiteral("commsMasterRole"));
    role->menuAction()->setStatusTip(MainWindow::tr(
        "Which master this program is on the loop: the primary, or the secondary beside a "
        "control system's HART card"));
    role->menuAction()->setProperty(kUsableProperty, true);
    // The group is exclusive, so ticking one role clears the other; as the submenu's child it goes
    // with it when the menu is filled again.
    auto* roles = new QActionGroup(role);
    for (const auto& [text, name, value] :
         {std::tuple{MainWindow::tr("&Primary"), "commsMasterPrimary", hart::MasterRole::Primary},
          std::tuple{MainWindow::tr("&Secondary"), "commsMasterSecondary",
                     hart::MasterRole::Secondary}}) {
        QAction* item = role->addAction(text);
        item->setObjectName(QString::fromLatin1(name));
        item->setCheckable(true);
        item->setChecked(m_masterRole == value);
        roles->addAction(item);
        // Uses triggered, not toggled: a change of role toggles both items, but only the clicked
        // one is triggered.
        QObject::connect(item, &QAction::triggered, m_menu,
                         [this, value = value] { setMasterRole(value); });
    }
    QAction* find = m_menu->addAction(MainWindow::tr("Find &Devices..."));
    find->setObjectName(QStringLiteral("commsFindDevices"));
    find->setStatusTip(MainWindow::tr("List the devices that answer on the loop and choose one"));
    find->setProperty(kUsableProperty, true);
    QObject::connect(find, &QAction::triggered, m_menu,
                     [this] { (void)m_window.m_liveLoop.findDevices(); });
    // Comes last, since new actions start out enabled and the properties take effect only here.
    updateMenuEnabling();
}

// A port entry is usable by itself (free, or ours) and only while nothing runs.
void WindowLink::updateMenuEnabling() {
    const bool idle = m_window.portChoiceEnabled();
    // The Master Role submenu is reached through its menu action, which carries the property; the
    // two roles inside are not visited.
    for (QAction* item : m_menu->actions()) {
        if (!item->isSeparator()) {
            // An entry without the property reads as false and stays disabled, so a new entry in
            // fillMenu() has to set it.
            item->setEnabled(idle && item->property(kUsableProperty).toBool());
        }
    }
}

// Only while nothing runs (the menu says so): the new link starts a session
// of its own, so a device known to the old one is identified in full again.
void WindowLink::setFastProfile(bool on) {
    if (on == m_fastProfile || !m_window.portChoiceEnabled()) {
        return;
    }
    // Set before the link is made anew, because timing() reads it.
    m_fastProfile = on;
    WriteFastProfile(*m_window.m_settings, on);
    remakeLinkForTiming();
}

// As the fast profile: only while nothing runs, and on a link made anew.
void WindowLink::setMasterRole(hart::MasterRole role) {
    // Clicking the role already ticked triggers too; the comparison keeps that from replacing the
    // link for nothing.
    if (role == m_masterRole || !m_window.portChoiceEnabled()) {
        return;
    }
    m_masterRole = role;
    WriteMasterRole(*m_window.m_settings, role);
    remakeLinkForTiming();
    // With a network device this text is brief: openNetworkDevice() shows its own message once its
    // port work has ended.
    m_window.statusBar()->showMessage(
        role == hart::MasterRole::Secondary
            ? MainWindow::tr("Secondary master: each request waits for its turn on "
                             "the loop.")
            : MainWindow::tr("Primary master."));
}

void WindowLink::remakeLinkForTiming() {
    // The model gets the same waits and role that makeTransport() gives the new link, so the
    // runner and the link agree.
    m_window.m_controller.model().timing = timing();
    if (m_network) {
        openNetworkDevice();  // a network link opens its session on the worker
    } else {
        // No changePort() is needed: makeTransport() puts the new link on m_currentPort, and the
        // cable's set-up and record are left untouched.
        makeTransport(localLink());
    }
}

void WindowLink::choosePollAddress() {
    const int current = m_window.m_controller.model().searchAddress;
    std::optional<int> chosen;
    if (m_askPollAddress) {
        chosen = m_askPollAddress(current);
    } else {
        bool ok = false;
        const int asked =
            QInputDialog::getInt(&m_window, MainWindow::tr("Poll Address"),
                                 MainWindow::tr("The device's poll address on the loop (0 to 63):"),
                                 current, 0, 63, 1, &ok);
        if (ok) {
            chosen = asked;
        }
    }
    // Asked after the dialog, because its event loop lets other work begin while it is open; the
    // answer is then dropped.
    if (!chosen || !m_window.portChoiceEnabled()) {
        return;
    }
    // The dialog keeps to 0 to 63, but an asker set from outside need not: 70 becomes 63 and -1
    // becomes 0. The narrowing to eight bits below relies on this.
    const int address = std::clamp(*chosen, 0, 63);
    m_window.m_controller.model().searchAddress = static_cast<std::uint8_t>(address);
    WritePollAddress(*m_window.m_settings, address);
    // After the model is changed, since the status text takes the address from there.
    updateStatus();
    m_window.statusBar()->showMessage(
        MainWindow::tr("Poll address %1: the next operation looks for the device there.")
            .arg(address));
}

void WindowLink::chooseNetworkDevice() {
    if (!m_window.portChoiceEnabled() || m_window.m_options.demo) {
        return;
    }
    std::optional<hartip::Endpoint> current;
    if (m_network) {
        current = m_network->server;
    }
    // The answer has two levels: an empty outer value means cancelled, and an empty inner one
    // means no server, so back to the COM port.
    const auto chosen =
        m_askNetworkDevice ? m_askNetworkDevice(current) : AskNetworkDevice(&m_window, current);
    if (!chosen || !m_window.portChoiceEnabled()) {
        return;
    }
    if (!*chosen) {
        // Without a network device in use, choosing none changes nothing and the COM link is kept.
        if (m_network) {
            // Back to the COM port that was stored.
            m_network.reset();
            WriteNetworkDevice(*m_window.m_settings, std::nullopt);
            // A run started on a network device has not read the stored port, so m_currentPort may
            // still be 0. It is read before makeTransport(), which puts it on the new link and in
            // the status bar.
            m_currentPort = ReadCommPort(*m_window.m_settings);
            makeTransport(localLink());
            rebuildMenu();
            changePort();
        }
        return;
    }
    links::LinkDescription link;
    link.kind = links::LinkDescription::Kind::HartIp;
    link.server = **chosen;
    m_network = link;
    WriteNetworkDevice(*m_window.m_settings, link);
    // changePort() does this for COM ports, but this path does not go through it; another server
    // may reach another device.
    m_window.m_controller.record().forgetDevice();
    openNetworkDevice();
}

// Needs m_network to be set. The old link is replaced first, so that the port work below is posted
// to the new link's worker.
void WindowLink::openNetworkDevice() {
    makeTransport(*m_network);
    rebuildMenu();
    // makeTransport() left a network link on port 0; the move to port 1 happens on the worker. The
    // number names no COM port here. If the worker does not take the task, the message below is
    // not shown.
    runPortWork([](const session::PortChangeHooks& hooks) { hooks.setTransportPort(1); },
                [this] {
                    m_window.statusBar()->showMessage(
                        MainWindow::tr("%1: the next operation goes there.")
                            .arg(QString::fromStdString(hartip::EndpointText(m_network->server))));
                });
}

void WindowLink::choosePort(int port) {
    // The port belongs to the operation under way until it ends.
    if (!m_window.portChoiceEnabled()) {
        return;
    }
    if (m_network) {
        // A COM port chosen: the network device is left.
        m_network.reset();
        WriteNetworkDevice(*m_window.m_settings, std::nullopt);
        // Set before makeTransport(), which hands this port to the new link; otherwise the link
        // would first take the old number.
        m_currentPort = port;
        makeTransport(localLink());
    }
    m_currentPort = port;
    WriteCommPort(*m_window.m_settings, port);
    updateStatus();
    // Comes after any new link is made, because the hooks for the cable's set-up hold a pointer to
    // the present link.
    changePort();
}

void WindowLink::selectPortDialog() {
    if (!m_window.portChoiceEnabled()) {
        return;
    }
    // Cancel leaves the line alone, a network device included. choosePort() checks again that
    // nothing runs, as work may have begun while the dialog was open.
    if (const auto port = askPort(m_currentPort)) {
        choosePort(*port);
    }
}

}  // namespace tsl::ui
