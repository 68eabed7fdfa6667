// The window's line: the link, the COM port or network device behind it, the
// cable's set-up and restore, a port that comes and goes, and the Comms menu.
#include "ui/window/window_link.h"

#include <QAction>
#include <QActionGroup>
#include <QEventLoop>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <tuple>

#include "link/link_traits.h"
#include "session/devices/burst_watch.h"
#include "ui/dialogs/device_dialogs.h"
#include "ui/dialogs/select_port_dialog.h"
#include "ui/platform/cabledock_directory.h"
#include "ui/platform/settings.h"
#include "ui/platform/sounds.h"
#include "ui/views/frame_view.h"
#include "ui/window/main_window.h"
#include "ui/window/operation_host.h"

namespace tsl::ui {

namespace {

constexpr const char* kDemoPeer = "qtx-config-demo";

links::LinkDescription linkFor(const WindowOptions& options) {
    links::LinkDescription link;
    if (options.demo) {
        link.kind = links::LinkDescription::Kind::Sim;
        link.path = kDemoPeer;
    }
    return link;
}

}  // namespace

void WindowLink::open() {
    const auto& options = m_window.m_options;
    auto& settings = *m_window.m_settings;
    if (options.demo) {
        m_simulator = sim::MakeDemoLine(kDemoPeer);
        // The demonstration's meter for Loop Check; another program may hold its port.
        std::string ignored;
        (void)m_simulator->serveMeter(sim::kDemoMeterPort, ignored);
    } else {
        m_network = ReadNetworkDevice(settings);
    }
    m_fastProfile = ReadFastProfile(settings);
    m_masterRole = ReadMasterRole(settings);
    makeTransport(m_network ? *m_network : localLink());
    m_cables =
        options.cables
            ? options.cables
            : std::shared_ptr<session::CableDirectory>(std::make_shared<CabledockDirectory>());
}

void WindowLink::shut() {
    if (!m_window.m_options.demo) {
        m_cables->stopWatching();
    }
    m_transport.reset();  // joins the worker
}

void WindowLink::showInStatus(QLabel* label) {
    m_status = label;
    updateStatus();
}

void WindowLink::start(std::function<void(bool usable)> ready) {
    if (m_window.m_options.demo || m_network) {
        // The built-in transmitter is on COM1, and a server answers whatever
        // the line is called; no cable is involved.
        if (m_window.m_options.demo) {
            m_currentPort = 1;
        }
        runPortWork([](const session::PortChangeHooks& hooks) { hooks.setTransportPort(1); },
                    [ready = std::move(ready)] { ready(true); });
        return;
    }
    m_currentPort = ReadCommPort(*m_window.m_settings);
    m_cables->watchConnections([this](bool arrived, int port) {
        m_window.m_poster->post([this, arrived, port] { connectionChanged(arrived, port); });
    });
    // The machine's ports are listed once, as port work on the link's worker
    // (a listing opens every serial device): the menus wait for it and so
    // does a close. The stored port is checked when they are known; `ready`
    // follows once the port is set up.
    auto listed = std::make_shared<std::vector<session::PortRecord>>();
    runPortWork([cables = m_cables,
                 listed](const session::PortChangeHooks&) { *listed = cables->list(true); },
                [this, listed, ready = std::move(ready)] {
                    fillMenu(*listed);
                    const bool usable = checkStoredPort(*listed);
                    changePort([ready, usable] { ready(usable); });
                });
}

void WindowLink::replayPendingConnections() {
    if (!m_pendingConnections.empty() && !m_window.portSetupRunning()) {
        for (const auto& [arrived, port] : std::exchange(m_pendingConnections, {})) {
            connectionChanged(arrived, port);
        }
    }
}

links::LinkDescription WindowLink::localLink() const {
    return linkFor(m_window.m_options);
}

hart::Timing WindowLink::timing() const {
    auto timing =
        m_fastProfile ? hart::FastProfile(m_window.m_options.timing) : m_window.m_options.timing;
    timing.role = m_masterRole;
    return timing;
}

// The link to the loop; a new one replaces the old, whose worker is joined.
void WindowLink::makeTransport(const links::LinkDescription& description) {
    m_transport.reset();
    // Open failures come from the worker; they are shown on this thread.
    links::LinkSettings link;
    const auto traits = links::TraitsOf(description);
    const bool network = traits.network;
    link.timing = timing();
    link.portDatabase = m_window.m_options.portDatabase;
    link.openFailures = [this, description](const hart::PortOpenFailure& failure) {
        std::string text = links::OpenFailureHeadline(description, failure);
        if (failure.cause) {
            text += "\n\n" + failure.cause.text();
        }
        m_window.m_poster->post([this, text] {
            if (!m_window.m_closing) {
                (void)m_window.showMessage(
                    {"QTX Configuration", text, session::Icon::Stop, session::Buttons::Ok});
            }
        });
    };
    if (m_window.m_frameView != nullptr) {
        m_window.m_frameView->setNetworkServer(traits.server);
    }
    if (network) {
        // The session's own messages too, for a capture that holds the exchange whole.
        link.session.observer = [this, on = m_window.m_framesShown](
                                    bool sent, const std::vector<std::uint8_t>& bytes) {
            if (on->load()) {
                m_window.m_poster->post([this, time = session::WallClock::now(), sent, bytes] {
                    m_window.m_frameView->addMessage(time, sent, bytes);
                });
            }
        };
    }
    m_transport = links::MakeLink(description, std::move(link));
    // Frames reach the frame view only while it is shown; a device in burst
    // mode is told in the status bar whatever is shown.
    m_transport->SetFrameObserver(
        [this, on = m_window.m_framesShown, watch = std::make_shared<session::BurstWatch>()](
            hart::FrameDirection direction, const std::vector<std::uint8_t>& bytes) {
            if (direction == hart::FrameDirection::Received) {
                if (auto notice = watch->Heard(bytes, std::chrono::steady_clock::now())) {
                    m_window.m_poster->post([this, text = QString::fromStdString(*notice),
                                             command = watch->HeardCommand().value_or(0)] {
                        m_window.m_liveLoop.offerBurstStop(text, command);
                    });
                }
            }
            if (!on->load()) {
                return;
            }
            m_window.m_poster->post([this, time = session::WallClock::now(),
                                     sent = direction == hart::FrameDirection::Sent,
                                     bytes] { m_window.m_frameView->addFrame(time, sent, bytes); });
        });
    // A new link takes over the port the old one had (none at the start).
    m_transport->SetPort(static_cast<std::uint8_t>(network ? 0 : m_currentPort));
    m_transport->Activate();
    if (m_status != nullptr) {
        updateStatus();
    }
}

QString WindowLink::text() const {
    return m_network ? MainWindow::tr("HART-IP %1")
                           .arg(QString::fromStdString(hartip::EndpointText(m_network->server)))
           : m_currentPort == 0 ? MainWindow::tr("no COM port")
                                : QStringLiteral("COM%1").arg(m_currentPort);
}

void WindowLink::updateStatus() {
    m_status->setText(MainWindow::tr("%1, poll address %2")
                          .arg(text())
                          .arg(m_window.m_controller.model().searchAddress));
}

void WindowLink::connectionChanged(bool arrived, int port) {
    if (m_window.m_closing) {
        return;
    }
    if (m_window.portSetupRunning()) {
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
        const QString what = cable ? MainWindow::tr("The HART cable on COM%1").arg(port)
                                   : MainWindow::tr("The device on COM%1").arg(port);
        // An exchange on the wire ends by itself when its port fails; the
        // transport lets go of the vanished port after it.
        hart::Link* transport = m_transport.get();
        (void)transport->Worker().Post([transport] { transport->SetPort(0); });
        m_window.statusBar()->showMessage(
            MainWindow::tr("%1 was removed. It is set up again when it is plugged back in.")
                .arg(what));
        PlaySound(session::Sound::Warning);
        return;
    }
    if (const auto cable = cableRecord(); !cable.removed || port != cable.port) {
        return;
    }
    if (!m_window.m_operations->idle()) {
        m_pendingConnections.emplace_back(true, port);  // set up once the line is free
        return;
    }
    retakePort();
}

// The recorded port is back: taken again with the same set-up, off this thread.
void WindowLink::retakePort() {
    const int port = cableRecord().port;
    runPortWork(
        [this, port](const session::PortChangeHooks& hooks) {
            std::lock_guard lock(m_cableMutex);
            session::RetakePort(*m_cables, m_cable, port, hooks);
        },
        [this, port] {
            m_window.statusBar()->showMessage(
                cableRecord().kind == session::kCableKind
                    ? MainWindow::tr("The HART cable on COM%1 is back and set up for HART.")
                          .arg(port)
                    : MainWindow::tr("COM%1 is back.").arg(port));
        });
}

// The port waits and the cable's commands take seconds: they run as tasks on
// the transport's worker, which owns the port, while the menus are locked;
// what they show reaches the window through the poster, so it keeps painting.
session::PortChangeHooks WindowLink::portHooks() {
    session::PortChangeHooks hooks;
    hart::Link* transport = m_transport.get();
    hooks.setTransportPort = [transport](int port) {
        transport->SetPort(static_cast<std::uint8_t>(port));
        transport->SetPollingAddress(0);
    };
    hooks.progress = [this](int percent) {
        m_window.m_poster->post([this, percent] { m_window.m_session.showProgress(percent); });
    };
    hooks.indicateCable = [this] {
        m_window.m_poster->post(
            [this] { m_window.m_session.showIndicator(session::Indicator::DarkGreen); });
    };
    hooks.sleep = [transport](std::chrono::milliseconds wait) {
        (void)transport->Worker().Stop().WaitFor(wait);
    };
    return hooks;
}

void WindowLink::changePort(std::function<void()> then) {
    const int port = m_currentPort;
    // Another port may reach another device: what this run knew of one is not a baseline.
    m_window.m_controller.record().forgetDevice();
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
void WindowLink::runPortWork(std::function<void(const session::PortChangeHooks&)> work,
                             std::function<void()> then) {
    if (!m_window.portSetupRunning()) {
        m_window.m_controller.LockMenus();
    }
    m_window.m_operations->hold(session::LineWork::PortWork);
    const auto hooks = portHooks();
    const bool posted = m_transport->Worker().Post(
        [this, hooks, work = std::move(work), then = std::move(then)]() mutable {
            work(hooks);
            m_window.m_poster->post([this, then = std::move(then)] { portWorkEnded(then); });
        });
    if (!posted) {
        portWorkEnded(nullptr);
    }
}

void WindowLink::portWorkEnded(const std::function<void()>& then) {
    m_window.m_operations->release(session::LineWork::PortWork);
    if (!m_window.portSetupRunning()) {
        m_window.m_controller.UnlockMenus();
        m_window.m_session.showProgress(0);
    }
    if (then) {
        then();
    }
    if (!m_window.portSetupRunning() && m_window.m_closeRequested) {
        m_window.close();
    }
}

// Leaving the program gives the cable its own configuration back first; the
// window closes again once it has.
bool WindowLink::restoreCableBeforeClose() {
    if (m_window.m_options.demo || m_cableRestored || cableRecord().port == 0) {
        return false;
    }
    runPortWork([this](const session::PortChangeHooks& hooks) { restoreCable(hooks); },
                [this] {
                    m_cableRestored = true;
                    m_window.close();
                });
    return true;
}

// The session ends with the program: the cable gets its configuration back
// now, on the worker. The logout waits for it in an event loop of its own, so
// that a command still finishing can be delivered.
void WindowLink::restoreCableForLogout() {
    if (m_window.m_options.demo || m_cableRestored || m_window.portSetupRunning() ||
        cableRecord().port == 0) {
        return;
    }
    const auto hooks = portHooks();
    auto restored = std::make_shared<bool>(false);
    QEventLoop wait;
    QPointer<QEventLoop> waiting(&wait);
    const bool posted = m_transport->Worker().Post([this, hooks, restored, waiting] {
        restoreCable(hooks);
        m_window.m_poster->post([restored, waiting] {
            *restored = true;
            if (waiting) {
                waiting->quit();
            }
        });
    });
    if (posted) {
        QTimer::singleShot(std::chrono::seconds(10), &wait, &QEventLoop::quit);
        wait.exec();
        m_cableRestored = *restored;
    }
}

// On the worker: the recorded port's cable gets its own configuration back.
void WindowLink::restoreCable(const session::PortChangeHooks& hooks) {
    std::lock_guard lock(m_cableMutex);
    session::RestoreCable(*m_cables, m_cable, hooks);
}

session::CableRecord WindowLink::cableRecord() const {
    std::lock_guard lock(m_cableMutex);
    return m_cable;
}

}  // namespace tsl::ui
