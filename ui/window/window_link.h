#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "hart/link.h"
#include "hartip/endpoint.h"
#include "link/link_factory.h"
#include "session/devices/port_choice.h"
#include "sim/in_process.h"

class QLabel;
class QMenu;

namespace tsl::ui {

class MainWindow;

// The window's line to the loop: the link (made and made anew), the COM port
// or network device it goes through, the cable's set-up and restore, a port
// that comes and goes, the poll address, the waits and the master role, and
// the Comms menu that chooses them. Port work runs as tasks on the link's
// worker, which owns the port, while the runner's state says the line is held.
class WindowLink {
  public:
    explicit WindowLink(MainWindow& window) : m_window(window) {}

    // Reads the stored choices and makes the first link.
    void open();
    // Lets go of the port watch and joins the link's worker.
    void shut();
    // The stored port checked and set up, then `ready(usable)`.
    void start(std::function<void(bool usable)> ready);

    hart::Link& transport() { return *m_transport; }
    // The built-in simulated transmitter; null without the demonstration.
    sim::InProcessTransmitter* simulator() { return m_simulator.get(); }
    // The waits of the link and the runner: the protocol's, or the fast profile's.
    hart::Timing timing() const;
    // Where the next operation goes, as the status bar names it.
    QString text() const;
    void showInStatus(QLabel* label);
    void updateStatus();
    int currentPort() const { return m_currentPort; }
    const std::optional<links::LinkDescription>& networkDevice() const { return m_network; }
    session::CableRecord cableRecord() const;

    // The Comms menu.
    void setMenu(QMenu* menu) { m_menu = menu; }
    void rebuildMenu();
    void fillMenu(const std::vector<session::PortRecord>& ports);
    void updateMenuEnabling();
    void choosePort(int port);
    void selectPortDialog();
    void chooseNetworkDevice();
    void choosePollAddress();

    // A port came or went; a change while port work runs is looked at after it.
    void connectionChanged(bool arrived, int port);
    void replayPendingConnections();
    // Port work runs on the link's worker, after any exchange and before the
    // next; back on the window's thread the menus open again and `then` follows.
    void runPortWork(std::function<void(const session::PortChangeHooks&)> work,
                     std::function<void()> then);
    // The close: true when it waits for the cable to get its configuration back.
    bool restoreCableBeforeClose();
    // A desktop logout: the cable's configuration back, waited for here.
    void restoreCableForLogout();

    using PortChooser =
        std::function<std::optional<int>(const std::vector<session::PortRecord>&, int initial)>;
    using NetworkDeviceAsker = std::function<std::optional<std::optional<hartip::Endpoint>>(
        const std::optional<hartip::Endpoint>& current)>;
    using PollAddressAsker = std::function<std::optional<int>(int current)>;
    void setPortChooser(PortChooser chooser) { m_choosePort = std::move(chooser); }
    void setNetworkDeviceAsker(NetworkDeviceAsker asker) { m_askNetworkDevice = std::move(asker); }
    void setPollAddressAsker(PollAddressAsker asker) { m_askPollAddress = std::move(asker); }

  private:
    void makeTransport(const links::LinkDescription& description);
    // The COM port's link (the built-in simulator's in the demonstration).
    links::LinkDescription localLink() const;
    void openNetworkDevice();
    // The link made anew with the waits and role chosen, while nothing runs.
    void remakeLinkForTiming();
    void setFastProfile(bool on);
    void setMasterRole(hart::MasterRole role);
    // `listed`: the ports as just listed; listed anew without it.
    std::optional<int> askPort(int initial,
                               std::optional<std::vector<session::PortRecord>> listed = {});
    bool checkStoredPort(const std::vector<session::PortRecord>& ports);
    session::PortChangeHooks portHooks();
    void changePort(std::function<void()> then = nullptr);
    void retakePort();
    void portWorkEnded(const std::function<void()>& then);
    void restoreCable(const session::PortChangeHooks& hooks);

    MainWindow& m_window;
    std::unique_ptr<sim::InProcessTransmitter> m_simulator;  // outlives the link to it
    std::unique_ptr<hart::Link> m_transport;
    std::shared_ptr<session::CableDirectory> m_cables;
    // Written by port tasks on the link's worker; read here only between them.
    mutable std::mutex m_cableMutex;
    session::CableRecord m_cable;
    int m_currentPort = 0;
    // A HART-IP server in place of the COM port; nothing while the port is used.
    std::optional<links::LinkDescription> m_network;
    bool m_fastProfile = false;
    hart::MasterRole m_masterRole = hart::MasterRole::Primary;
    bool m_cableRestored = false;
    // Ports that came or went while port work ran, in order.
    std::vector<std::pair<bool, int>> m_pendingConnections;
    QMenu* m_menu = nullptr;
    QLabel* m_status = nullptr;
    PortChooser m_choosePort;
    NetworkDeviceAsker m_askNetworkDevice;
    PollAddressAsker m_askPollAddress;
};

}  // namespace tsl::ui
