#include "ui/window/main_window.h"

#include "link/link_traits.h"
#include "session/operations/line_enabling.h"
#include "ui/window/operation_host.h"

#include "ui/views/frame_view.h"
#include "ui/views/trend_logger.h"
#include "ui/views/trend_view.h"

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
#include <QPushButton>
#include <QScrollArea>
#include <QSessionManager>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "session/devices/burst_watch.h"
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

constexpr const char* kDemoPeer = "qtx-config-demo";
constexpr const char* kIdleText = "For help, open manual";

session::Message stopAndCloseQuestion(int activity) {
    session::Message question{"QTX Configuration", session::StopAndCloseQuestion(activity),
                              session::Icon::Exclamation, session::Buttons::YesNo};
    question.defaultNo = true;  // a stray Enter must not half-write the device
    return question;
}

links::LinkDescription linkFor(const WindowOptions& options) {
    links::LinkDescription link;
    if (options.demo) {
        link.kind = links::LinkDescription::Kind::Sim;
        link.path = kDemoPeer;
    }
    return link;
}

}  // namespace

links::LinkDescription MainWindow::localLink() const {
    return linkFor(m_options);
}

hart::Timing MainWindow::timing() const {
    auto timing = m_fastProfile ? hart::FastProfile(m_options.timing) : m_options.timing;
    timing.role = m_masterRole;
    return timing;
}

// The link to the loop; a new one replaces the old, whose worker is joined.
void MainWindow::makeTransport(const links::LinkDescription& description) {
    m_transport.reset();
    // Open failures come from the worker; they are shown on this thread.
    links::LinkSettings link;
    const auto traits = links::TraitsOf(description);
    const bool network = traits.network;
    link.timing = timing();
    link.portDatabase = m_options.portDatabase;
    link.openFailures = [this, description](const hart::PortOpenFailure& failure) {
        std::string text = links::OpenFailureHeadline(description, failure);
        if (failure.cause) {
            text += "\n\n" + failure.cause.text();
        }
        m_poster->post([this, text] {
            if (!m_closing) {
                (void)showMessage(
                    {"QTX Configuration", text, session::Icon::Stop, session::Buttons::Ok});
            }
        });
    };
    if (m_frameView != nullptr) {
        m_frameView->setNetworkServer(traits.server);
    }
    if (network) {
        // The session's own messages too, for a capture that holds the exchange whole.
        link.session.observer = [this, on = m_framesShown](bool sent,
                                                           const std::vector<std::uint8_t>& bytes) {
            if (on->load()) {
                m_poster->post([this, time = session::WallClock::now(), sent, bytes] {
                    m_frameView->addMessage(time, sent, bytes);
                });
            }
        };
    }
    m_transport = links::MakeLink(description, std::move(link));
    // Frames reach the frame view only while it is shown; a device in burst
    // mode is told in the status bar whatever is shown.
    m_transport->SetFrameObserver(
        [this, on = m_framesShown, watch = std::make_shared<session::BurstWatch>()](
            hart::FrameDirection direction, const std::vector<std::uint8_t>& bytes) {
            if (direction == hart::FrameDirection::Received) {
                if (auto notice = watch->Heard(bytes, std::chrono::steady_clock::now())) {
                    m_poster->post([this, text = QString::fromStdString(*notice),
                                    command = watch->HeardCommand().value_or(0)] {
                        offerBurstStop(text, command);
                    });
                }
            }
            if (!on->load()) {
                return;
            }
            m_poster->post([this, time = session::WallClock::now(),
                            sent = direction == hart::FrameDirection::Sent,
                            bytes] { m_frameView->addFrame(time, sent, bytes); });
        });
    // A new link takes over the port the old one had (none at the start).
    m_transport->SetPort(static_cast<std::uint8_t>(network ? 0 : m_currentPort));
    m_transport->Activate();
    if (m_linkStatus != nullptr) {
        updateLinkStatus();
    }
}

MainWindow::MainWindow(WindowOptions options, QWidget* parent)
    : QMainWindow(parent),
      m_options(std::move(options)),
      m_settings(OpenSettings()),
      m_controller(m_session) {
    setObjectName(QStringLiteral("mainWindow"));
    m_controller.model().searchAddress = static_cast<std::uint8_t>(ReadPollAddress(*m_settings));
    if (m_options.demo) {
        m_simulator = sim::MakeDemoLine(kDemoPeer);
    }
    m_poster = new UiPoster(this);
    m_blocker = new InputBlocker(this);
    if (!m_options.demo) {
        m_network = ReadNetworkDevice(*m_settings);
    }
    m_fastProfile = ReadFastProfile(*m_settings);
    m_masterRole = ReadMasterRole(*m_settings);
    makeTransport(m_network ? *m_network : linkFor(m_options));
    m_cables =
        m_options.cables
            ? m_options.cables
            : std::shared_ptr<session::CableDirectory>(std::make_shared<CabledockDirectory>());
    m_target = std::make_shared<QtCompletionTarget>(
        m_poster, [this](bool result, hart::HARTCommand* command) {
            m_controller.OnCommandComplete(result, command);
        });
    m_controller.model().notifyWindow = m_target;
    m_operations = new OperationHost(m_poster, this);
    connect(m_operations, &OperationHost::stateChanged, this, &MainWindow::lineStateChanged);
    m_controller.setActivityEndObserver(
        [this](const session::ActivityEnd& end) { m_operations->activityEnded(end); });
    auto context = session::LocalRecordContext("qtx-config", QTX_VERSION);
    context.simulated = m_options.demo;
    context.post = [poster = m_poster](std::function<void()> task) {
        poster->post(std::move(task));
    };
    m_controller.record().enable(std::move(context));
    m_controller.model().timing = timing();

    m_form = new MainForm;
    auto* input = new InputPage(m_session);
    auto* range = new RangePage(m_session);
    auto* output = new OutputPage(m_session);
    auto* trimming = new TrimmingPage(m_session);
    auto* curve = new CustomCurvePage(m_session);
    connect(curve, &CustomCurvePage::editTable, this,
            [this] { m_controller.OpenCustomTableDialog(); });
    // Each page scrolls inside its tab, so the window, status bar included,
    // fits a 1024x768 screen and a laptop panel less the desktop's own.
    const std::pair<QWidget*, QString> tabs[] = {{input, tr("Input")},
                                                 {range, tr("Range")},
                                                 {output, tr("Output")},
                                                 {trimming, tr("Trimming")},
                                                 {curve, tr("Custom Curve")}};
    for (const auto& [page, title] : tabs) {
        auto* scroll = new QScrollArea;
        scroll->setObjectName(page->objectName() + QStringLiteral("Scroll"));
        scroll->setAccessibleName(tr("%1 page").arg(QString(title).remove(QLatin1Char('&'))));
        scroll->setWidget(page);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        m_form->pages->addTab(scroll, title);
    }
    m_pages[0] = input;
    m_pages[1] = range;
    m_pages[2] = output;
    m_pages[3] = trimming;
    m_pages[4] = curve;
    m_pageWidgets = {input, range, output, trimming, curve};
    setCentralWidget(m_form);
    connect(m_form->pages, &QTabWidget::currentChanged, this, &MainWindow::pageChanged);
    connect(m_form->mode, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_controller.ModeChanged(index); });

    m_statusDialog = new AdditionalStatusDialog(m_controller, this);
    m_factoryDialog = new FactoryDialog(m_controller, m_session, this);
    m_tableDialog = new CustomTableDialog(
        m_controller, m_session,
        [this](const session::FileDialogRequest& request) { return askFileName(request); }, this);

    auto askFile = [this](const session::FileDialogRequest& request) {
        return askFileName(request);
    };
    m_trend = new TrendView(askFile, this);
    connect(m_trend, &TrendView::logStarted, this, &MainWindow::startTrendLogger);
    connect(m_trend, &TrendView::logStopped, this, &MainWindow::stopTrendLogger);
    m_frameView = new FrameView(askFile, this);
    if (m_network) {
        m_frameView->setNetworkServer(links::TraitsOf(*m_network).server);
    }
    addDockWidget(Qt::BottomDockWidgetArea, m_frameView);
    m_frameView->hide();
    connect(m_frameView, &QDockWidget::visibilityChanged, this,
            [on = m_framesShown](bool visible) { on->store(visible); });

    buildMenus();
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitData);
    m_lastEnd = new QLabel;
    m_lastEnd->setObjectName(QStringLiteral("lastOperation"));
    m_lastEnd->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(m_lastEnd);
    // Where the next operation goes is always in sight.
    m_linkStatus = new QLabel;
    m_linkStatus->setObjectName(QStringLiteral("linkStatus"));
    m_linkStatus->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(m_linkStatus);
    updateLinkStatus();
    statusBar()->showMessage(tr(kIdleText));
    // A menu's status tips replace the message and clear it on leaving; the
    // idle text comes back whenever nothing else is shown.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& text) {
        if (text.isEmpty()) {
            statusBar()->showMessage(tr(kIdleText));
        }
    });
    // The form and every page show the default configuration from the start.
    m_controller.RefreshForm();
    for (auto* page : m_pages) {
        page->writeFrom(m_controller.pages());
    }
    updateEnabling();
}

MainWindow::~MainWindow() {
    m_closing = true;
    m_operations->detach();
    delete m_trendLogger;  // lets go of the line before the worker is joined
    m_trendLogger = nullptr;
    if (!m_options.demo) {
        m_cables->stopWatching();
    }
    m_target->Close();
    // Joins the worker before the controller and the window go.
    m_transport.reset();
}

QAction* MainWindow::action(const QString& name) const {
    return findChild<QAction*>(name);
}

QString MainWindow::linkText() const {
    return m_network ? tr("HART-IP %1")
                           .arg(QString::fromStdString(hartip::EndpointText(m_network->server)))
           : m_currentPort == 0 ? tr("no COM port")
                                : QStringLiteral("COM%1").arg(m_currentPort);
}

void MainWindow::updateLinkStatus() {
    m_linkStatus->setText(
        tr("%1, poll address %2").arg(linkText()).arg(m_controller.model().searchAddress));
}

void MainWindow::startSession() {
    if (m_options.demo) {
        // The built-in transmitter is on COM1 and no cable is involved.
        m_currentPort = 1;
        runPortWork([](const session::PortChangeHooks& hooks) { hooks.setTransportPort(1); },
                    [this] { m_controller.InitialUpdate(true); });
        return;
    }
    if (m_network) {
        // The server answers whatever the line is called; no cable is involved.
        runPortWork([](const session::PortChangeHooks& hooks) { hooks.setTransportPort(1); },
                    [this] { m_controller.InitialUpdate(true); });
        return;
    }
    m_currentPort = ReadCommPort(*m_settings);
    m_cables->watchConnections([this](bool arrived, int port) {
        m_poster->post([this, arrived, port] { connectionChanged(arrived, port); });
    });
    // The machine's ports are listed once, as port work on the link's worker
    // (a listing opens every serial device): the menus wait for it and so
    // does a close. The stored port is checked when they are known; the form
    // is refreshed once the port is set up, and the search follows a second
    // later when the port may be used.
    auto listed = std::make_shared<std::vector<session::PortRecord>>();
    runPortWork([cables = m_cables,
                 listed](const session::PortChangeHooks&) { *listed = cables->list(true); },
                [this, listed] {
                    fillCommsMenu(*listed);
                    const bool usable = checkStoredPort(*listed);
                    changePort([this, usable] { m_controller.InitialUpdate(usable); });
                });
}

// The stored port is still there and free, or the user picks another.
bool MainWindow::restoreWindowState() {
    m_form->pages->setCurrentIndex(ReadActivePage(*m_settings));
    const QByteArray geometry = ReadWindowGeometry(*m_settings);
    return !geometry.isEmpty() && restoreGeometry(geometry);
}

void MainWindow::openFile(const QString& path) {
    m_controller.OpenFile(path.toStdString());
}

void MainWindow::pageChanged(int index) {
    if (index == m_currentPage) {
        return;
    }
    // The page being left keeps what was typed on it, or refuses to be left.
    if (!m_pages[m_currentPage]->readInto(m_controller.pages())) {
        const QSignalBlocker quiet(m_form->pages);
        m_form->pages->setCurrentIndex(m_currentPage);
        return;
    }
    m_currentPage = index;
    m_pages[index]->writeFrom(m_controller.pages());
    m_pages[index]->activated();
}

void MainWindow::openManual() {
    const auto manual = ReadManualSettings(*m_settings, QCoreApplication::applicationDirPath());
    QFileInfo file(manual.path);
    if (!file.exists()) {
        (void)showMessage({"QTX Configuration", "Unable to locate QTX manual.", session::Icon::Stop,
                           session::Buttons::Ok});
        return;
    }
    // The desktop's opener with an argument list, never a shell string.
    bool opened = false;
    if (manual.operation == QStringLiteral("open") && manual.parameters.isEmpty()) {
        opened = m_openDocument(QUrl::fromLocalFile(file.absoluteFilePath()));
    } else {
        QStringList arguments{file.absoluteFilePath()};
        if (!manual.parameters.isEmpty()) {
            arguments += QProcess::splitCommand(manual.parameters);
        }
        opened = QProcess::startDetached(QStringLiteral("xdg-open"), arguments, manual.directory);
    }
    if (!opened) {
        // No browser: the user can still open the file by hand.
        (void)showMessage({"QTX Configuration",
                           tr("No program to show the manual was found. The manual is at:\n\n%1")
                               .arg(file.absoluteFilePath())
                               .toStdString(),
                           session::Icon::Exclamation, session::Buttons::Ok});
    }
}

ConfigurationPage* MainWindow::pageWidget(session::Page page) {
    return m_pages[static_cast<int>(page)];
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        event->accept();
        return;
    }
    m_liveLoop.endListen();
    const auto& line = m_operations->state();
    if (portSetupRunning() || (line.running() && !line.operationMayStop)) {
        // The port work or the operation under way ends first; the close follows it.
        setCloseRequested(true);
        event->ignore();
        return;
    }
    setCloseRequested(false);
    if (!confirmStopAndClose()) {
        event->ignore();
        return;
    }
    if (m_liveLoop.restoreBurstBeforeClose()) {
        event->ignore();  // closes again once the device bursts as it did
        return;
    }
    if (!m_options.demo && !m_cableRestored && cableRecord().port != 0) {
        event->ignore();  // closes again once the cable has its configuration back
        restoreCableAndClose();
        return;
    }
    m_closing = true;
    WriteWindowState(*m_settings, saveGeometry(), m_currentPage);
    event->accept();
}

// An operation stopped half-way may leave the device half-written: the user
// decides. A yes stops it here; the worker is free once Stop returns.
bool MainWindow::confirmStopAndClose() {
    if (!m_controller.StopEnabled()) {
        m_operations->stop();  // a read of the window's own ends without a question
        return true;
    }
    if (showMessage(stopAndCloseQuestion(m_controller.activity())) != session::Answer::Yes) {
        return false;
    }
    stopLineWork();
    return true;
}

// A desktop logout: asked the same where the session manager lets us, else
// taken as a yes so that the cable still gets its configuration back.
void MainWindow::commitData(QSessionManager& manager) {
    if (m_controller.StopEnabled()) {
        if (manager.allowsInteraction()) {
            const bool yes =
                showMessage(stopAndCloseQuestion(m_controller.activity())) == session::Answer::Yes;
            manager.release();
            if (!yes) {
                manager.cancel();
                return;
            }
        }
        stopLineWork();
    }
    if (!m_options.demo && !m_cableRestored && !portSetupRunning() && cableRecord().port != 0) {
        // The session ends with the program: the cable gets its configuration
        // back now, on the worker. The logout waits for it in an event loop of
        // its own, so that a command still finishing can be delivered.
        const auto hooks = portHooks();
        auto restored = std::make_shared<bool>(false);
        QEventLoop wait;
        QPointer<QEventLoop> waiting(&wait);
        const bool posted = m_transport->Worker().Post([this, hooks, restored, waiting] {
            restoreCable(hooks);
            m_poster->post([restored, waiting] {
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
}

}  // namespace tsl::ui
