/*
 * Drives the configuration window and serves as the user interface that the session controller
 * calls back into. Menu, toolbar and tab events become controller calls, and the controller writes
 * views, pages and dialogs through the methods here. Work on the serial port runs on the link's
 * worker and reports back through the poster, so widgets are touched on the window's thread.
 * m_portWork counts such jobs; until it falls to zero the menus stay locked and a close is put
 * off. The cable record is shared between the threads under m_cableMutex. Closing may take several
 * passes: stop the operation, restore the cable, close again.
 */
#include "ui/main_window.h"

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
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "session/form_editing.h"
#include "session/report.h"
#include "session/texts.h"
#include "ui/report_drawing.h"

#include "ui/cabledock_directory.h"
#include "ui/curve_and_trim_pages.h"
#include "ui/custom_table_dialog.h"
#include "ui/input_page.h"
#include "ui/message_boxes.h"
#include "ui/output_page.h"
#include "ui/range_page.h"
#include "ui/select_port_dialog.h"
#include "ui/settings.h"
#include "ui/sounds.h"

namespace tsl::ui {

namespace {

// The simulator and the demo link are both given this name; it is what ties the two together, so
// they have to keep using the same constant.
constexpr const char* kDemoPeer = "qtx-config-demo";
constexpr const char* kIdleText = "For help, open manual";
// Holds on each Comms entry whether it is usable by itself. updateCommsEnabling combines it with
// the current activity, so entries can be locked and unlocked without listing the ports again.
constexpr const char* kUsableProperty = "usable";

// Shared by the window's close and the desktop logout, so that both ask the same thing with the
// same default.
session::Message stopAndCloseQuestion() {
    session::Message question{"QTX Configuration", session::kStopAndCloseQuestion,
                              session::Icon::Exclamation, session::Buttons::YesNo};
    question.defaultNo = true;  // a stray Enter must not half-write the device
    return question;
}

// "QTX Configuration Files (*.qtx)|*.qtx|" as a Qt filter.
QString qtFilter(const std::string& filter) {
    // A filter of "PDF files (*.pdf)|*.pdf|" splits into label, pattern and an empty tail. The
    // loop takes part 0 and stops at i = 2, since 3 < 3 fails, so the tail is dropped. The
    // separate pattern is skipped because Qt reads it from the parentheses in the label, which
    // therefore has to carry it.
    const QStringList parts = QString::fromStdString(filter).split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        filters << parts[i];
    }
    return filters.join(QStringLiteral(";;"));
}

// Outside demo mode the description keeps its defaults; the port is chosen later through SetPort.
hart::LinkDescription linkFor(const WindowOptions& options) {
    hart::LinkDescription link;
    if (options.demo) {
        link.kind = hart::LinkDescription::Kind::Sim;
        link.path = kDemoPeer;
    }
    return link;
}

}  // namespace

// The order of the steps matters. The poster comes before the link and the completion target,
// which post through it; the cable directory comes before the menus, which list its ports; and the
// form, pages and dialogs come before the first refresh, which calls back into this window.
MainWindow::MainWindow(WindowOptions options, QWidget* parent)
    : QMainWindow(parent),
      m_options(std::move(options)),
      m_settings(OpenSettings()),
      m_controller(*this) {
    setObjectName(QStringLiteral("mainWindow"));
    if (m_options.demo) {
        m_simulator = std::make_unique<sim::InProcessTransmitter>(
            kDemoPeer, std::make_shared<sim::Transmitter>());
    }
    m_poster = new UiPoster(this);
    m_blocker = new InputBlocker(this);
    // Open failures come from the worker; they are shown on this thread.
    hart::LinkSettings link;
    link.timing = m_options.timing;
    link.portDatabase = m_options.portDatabase;
    // The text is put together here and captured by value, since the failure is only a reference
    // that need not outlive this call. m_closing is tested when the closure runs rather than when
    // it is posted, so a late failure opens no box over a closing window.
    link.openFailures = [this](const hart::PortOpenFailure& failure) {
        std::string text = failure.message;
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
    // Port 0 stands for no port. SetPort is called directly here because the link is not yet
    // active; later port changes go through the worker.
    m_transport = hart::MakeLink(linkFor(m_options), std::move(link));
    m_transport->SetPort(0);
    m_transport->Activate();
    // A directory handed in through the options takes the place of the real one, and the rest of
    // the window does not notice the difference.
    m_cables =
        m_options.cables
            ? m_options.cables
            : std::shared_ptr<session::CableDirectory>(std::make_shared<CabledockDirectory>());
    // A finished command reaches the controller first, and the enabling is computed after it,
    // because the completion may change the activity the menus depend on.
    m_target = std::make_shared<QtCompletionTarget>(
        m_poster, [this](bool result, hart::HARTCommand* command) {
            m_controller.OnCommandComplete(result, command);
            updateEnabling();
        });
    m_controller.model().notifyWindow = m_target;
    m_controller.model().timing = m_options.timing;

    m_form = new MainForm;
    auto* input = new InputPage(*this);
    auto* range = new RangePage(*this);
    auto* output = new OutputPage(*this);
    auto* trimming = new TrimmingPage(*this);
    auto* curve = new CustomCurvePage(*this);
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
        // The scroll area takes ownership of the page and becomes the tab's widget. The tab widget
        // therefore no longer leads straight to a page, which is why the pages are also kept in
        // m_pages and m_pageWidgets.
        auto* scroll = new QScrollArea;
        scroll->setObjectName(page->objectName() + QStringLiteral("Scroll"));
        scroll->setWidget(page);
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        m_form->pages->addTab(scroll, title);
    }
    // The index here, the tab's index and the numeric value of session::Page have to agree, as
    // activePage and pageWidget cast between them. Reordering the tabs means reordering this
    // array, m_pageWidgets and the enumeration together.
    m_pages[0] = input;
    m_pages[1] = range;
    m_pages[2] = output;
    m_pages[3] = trimming;
    m_pages[4] = curve;
    m_pageWidgets = {input, range, output, trimming, curve};
    setCentralWidget(m_form);
    // Connected after the tabs are added: adding the first tab already changes the current index,
    // at a moment when m_pages is not yet filled.
    connect(m_form->pages, &QTabWidget::currentChanged, this, &MainWindow::pageChanged);
    connect(m_form->mode, &QComboBox::currentIndexChanged, this,
            [this](int index) { m_controller.ModeChanged(index); });

    // The three dialogs are created once and then shown or hidden by showDialog, so the controller
    // can write to them and read from them while they are hidden.
    m_statusDialog = new AdditionalStatusDialog(m_controller, this);
    m_factoryDialog = new FactoryDialog(m_controller, *this, this);
    m_tableDialog = new CustomTableDialog(
        m_controller, *this,
        [this](const session::FileDialogRequest& request) { return askFileName(request); }, this);

    buildMenus();
    connect(qApp, &QGuiApplication::commitDataRequest, this, &MainWindow::commitData);
    m_lastEnd = new QLabel;
    m_lastEnd->setObjectName(QStringLiteral("lastOperation"));
    // The text is set at run time from the end of an activity; as plain text, characters such as <
    // are shown as they are instead of being read as markup.
    m_lastEnd->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(m_lastEnd);
    statusBar()->showMessage(tr(kIdleText));
    // A menu's status tips replace the message and clear it on leaving; the
    // idle text comes back whenever nothing else is shown.
    connect(statusBar(), &QStatusBar::messageChanged, this, [this](const QString& text) {
        // Setting the idle text raises this signal again, this time with a text that is not empty,
        // so the test also keeps the handler from calling itself without end.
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

// m_closing is set first, so closures still queued that test it do nothing. Watching the cables is
// stopped next, which demo mode never started, and the completion target is closed before the
// controller it calls into goes away.
MainWindow::~MainWindow() {
    m_closing = true;
    if (!m_options.demo) {
        m_cables->stopWatching();
    }
    m_target->Close();
    // Joins the worker before the controller and the window go.
    m_transport.reset();
}

// Finds an action by its object name and gives null for an unknown one. updateEnabling uses the
// result without a test, so a name changed in buildMenus has to be changed there too.
QAction* MainWindow::action(const QString& name) const {
    return findChild<QAction*>(name);
}

void MainWindow::buildMenus() {
    // The action becomes a child of the window even when no menu is given, so action() finds
    // toolbar-only actions by name as well. Empty tips and keys are left unset.
    auto make = [this](QMenu* menu, const QString& text, const QString& name,
                       const QString& tip = {}, QKeySequence key = {}) {
        auto* a = new QAction(text, this);
        a->setObjectName(name);
        if (!tip.isEmpty()) {
            a->setStatusTip(tip);
        }
        if (!key.isEmpty()) {
            a->setShortcut(key);
        }
        if (menu) {
            menu->addAction(a);
        }
        return a;
    };
    // The closures below capture this reference, which refers to the member itself, so they stay
    // valid after this method has returned.
    auto& c = m_controller;

    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    connect(make(file, tr("&New"), QStringLiteral("fileNew"), tr("Create a new document"),
                 QKeySequence(Qt::CTRL | Qt::Key_N)),
            &QAction::triggered, this, [&c] { c.FileNew(); });
    connect(make(file, tr("&Open..."), QStringLiteral("fileOpen"), tr("Open an existing document"),
                 QKeySequence(Qt::CTRL | Qt::Key_O)),
            &QAction::triggered, this, [&c] { c.FileOpen(); });
    file->addSeparator();
    connect(make(file, tr("&Save"), QStringLiteral("fileSave"), tr("Save the active document"),
                 QKeySequence(Qt::CTRL | Qt::Key_S)),
            &QAction::triggered, this, [&c] { c.FileSave(); });
    connect(make(file, tr("Save &As..."), QStringLiteral("fileSaveAs"),
                 tr("Save the active document with a new name")),
            &QAction::triggered, this, [&c] { c.FileSaveAs(); });
    file->addSeparator();
    connect(make(file, tr("&Print..."), QStringLiteral("filePrint"),
                 tr("Print the active document"), QKeySequence(Qt::CTRL | Qt::Key_P)),
            &QAction::triggered, this, &MainWindow::print);
    connect(make(file, tr("Print pre&view"), QStringLiteral("filePrintPreview"),
                 tr("Display full pages")),
            &QAction::triggered, this, &MainWindow::printPreview);
    connect(make(file, tr("P&rint Setup..."), QStringLiteral("filePrintSetup"),
                 tr("Change the printer and printing options")),
            &QAction::triggered, this, [this] {
                // The same printer object serves the print dialog and the preview, so what is set
                // here holds for them too.
                QPageSetupDialog setup(&printer(), this);
                setup.exec();
            });
    connect(make(file, tr("Export P&DF..."), QStringLiteral("fileExportPdf"),
                 tr("Write the configuration report to a PDF file")),
            &QAction::triggered, this, &MainWindow::exportPdf);
    file->addSeparator();
    // Leaving by the menu goes through close(), so closeEvent asks its question and restores the
    // cable just as it does for the window's own close button.
    connect(make(file, tr("E&xit"), QStringLiteral("fileExit"),
                 tr("Quit the application; prompts to save documents")),
            &QAction::triggered, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    connect(make(view, tr("Device &Info"), QStringLiteral("viewDeviceInfo")), &QAction::triggered,
            this, [&c] { c.ShowDeviceInformation(); });
    connect(make(view, tr("&Additional Status Info"), QStringLiteral("viewAdditionalStatus")),
            &QAction::triggered, this, [this, &c] {
                c.OpenAdditionalStatusDialog();
                updateEnabling();
            });

    QMenu* transfer = menuBar()->addMenu(tr("&Transfer"));
    auto* upload = make(transfer, tr("&Upload"), QStringLiteral("transferUpload"));
    auto* download = make(transfer, tr("&Download"), QStringLiteral("transferDownload"));
    connect(upload, &QAction::triggered, this, [&c] { c.Upload(); });
    connect(download, &QAction::triggered, this, [&c] { c.Download(); });

    m_commsMenu = menuBar()->addMenu(tr("&Comms"));
    m_commsMenu->setObjectName(QStringLiteral("commsMenu"));
    // Rebuilt each time it opens, from the ports present then.
    connect(m_commsMenu, &QMenu::aboutToShow, this, &MainWindow::rebuildCommsMenu);
    // Filled once now as well, so that updateEnabling has entries to work on before the menu is
    // first opened.
    rebuildCommsMenu();

    QMenu* monitoring = menuBar()->addMenu(tr("&Monitoring"));
    auto* monitor = make(monitoring, tr("&Monitor"), QStringLiteral("monitoringMonitor"),
                         tr("Monitors QTX Variables"));
    auto* stop = make(monitoring, tr("&Stop"), QStringLiteral("monitoringStop"));
    connect(monitor, &QAction::triggered, this, [&c] { c.Monitor(); });
    connect(stop, &QAction::triggered, this, [this, &c] {
        c.Stop();
        updateEnabling();
    });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    connect(make(help, tr("&Tessaline"), QStringLiteral("helpTessaline")), &QAction::triggered,
            this, [this] {
                MakerDialog dialog(this);
                dialog.exec();
            });
    help->addSeparator();
    auto* manual = make(help, tr("&QTX Manual"), QStringLiteral("helpManual"),
                        tr("Shows Tessaline Help Map for the QTX."));
    connect(manual, &QAction::triggered, this, &MainWindow::openManual);
    help->addSeparator();
    connect(make(help, tr("&About the QTX PC Program"), QStringLiteral("helpAbout"),
                 tr("Display program information, version number and copyright")),
            &QAction::triggered, this, [this] {
                AboutDialog dialog(this);
                dialog.exec();
            });

    QToolBar* tools = addToolBar(tr("Standard"));
    tools->setObjectName(QStringLiteral("toolbar"));
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // A tool button is a separate action with its own text and tip that triggers the menu's
    // action. The work is thus defined once, but enabling is not shared, so updateEnabling names
    // both of them.
    auto tool = [&](const QString& text, const QString& name, const QString& tip, QAction* same) {
        auto* a = make(nullptr, text, name, tip);
        a->setToolTip(tip);
        connect(a, &QAction::triggered, same, &QAction::trigger);
        tools->addAction(a);
        return a;
    };
    // These three are the menu's own actions, not copies, so text, shortcut and enabled state are
    // shared with the File menu.
    tools->addAction(action(QStringLiteral("fileNew")));
    tools->addAction(action(QStringLiteral("fileOpen")));
    tools->addAction(action(QStringLiteral("fileSave")));
    tools->addSeparator();
    tool(tr("Print"), QStringLiteral("toolPrint"), tr("Print the configuration"),
         action(QStringLiteral("filePrint")));
    tools->addSeparator();
    tool(tr("Upload"), QStringLiteral("toolUpload"), tr("Upload configuration"), upload);
    tool(tr("Download"), QStringLiteral("toolDownload"), tr("Download configuration"), download);
    tool(tr("Monitor"), QStringLiteral("toolMonitor"), tr("Monitor process variables"), monitor);
    tool(tr("Stop"), QStringLiteral("toolStop"), tr("Stop"), stop);
    tools->addSeparator();
    tool(tr("Help map"), QStringLiteral("toolHelpMap"), tr("Help map"), manual);

    // The state is computed afresh whenever a menu opens. For the Comms menu this slot runs after
    // the rebuild, since slots run in the order in which they were connected.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::updateEnabling);
    }
}

// Derives the whole enabled state from the controller and the port work instead of tracking
// changes, so it may be called at any time and repeatedly once the menus and the form exist.
void MainWindow::updateEnabling() {
    const bool idle = m_controller.IdleCommandsEnabled();
    const bool stoppable = m_controller.StopEnabled();
    // Each menu action is listed along with its toolbar twin, because disabling one does not
    // disable the other.
    for (const char* name : {"transferUpload", "transferDownload", "monitoringMonitor",
                             "toolUpload", "toolDownload", "toolMonitor"}) {
        action(QString::fromLatin1(name))->setEnabled(idle);
    }
    for (const char* name : {"monitoringStop", "toolStop"}) {
        action(QString::fromLatin1(name))->setEnabled(stoppable);
    }
    updateCommsEnabling();
    applyFormEditing();
}

void MainWindow::startSession() {
    // Setting the port goes through runPortWork here too, so that the first update starts only
    // after the worker has taken port 1.
    if (m_options.demo) {
        // The built-in transmitter is on COM1 and no cable is involved.
        m_currentPort = 1;
        runPortWork([](const session::PortChangeHooks& hooks) { hooks.setTransportPort(1); },
                    [this] { m_controller.InitialUpdate(true); });
        return;
    }
    // The order counts: the stored port is read, then watching starts, then the port is checked,
    // perhaps with questions to the user, and only the port that comes out of this is set up. The
    // watcher's callback does no more than post, so that connectionChanged runs on the window's
    // thread.
    m_currentPort = ReadCommPort(*m_settings);
    m_cables->watchConnections([this](bool arrived, int port) {
        m_poster->post([this, arrived, port] { connectionChanged(arrived, port); });
    });
    const bool usable = checkStoredPort();
    // The form is refreshed once the port is set up; the search follows a
    // second later when the port may be used.
    changePort([this, usable] { m_controller.InitialUpdate(usable); });
    updateEnabling();
}

// The stored port is still there and free, or the user picks another.
bool MainWindow::checkStoredPort() {
    // Tells a refusal apart from having no port. If COM3 is busy and the user answers no, 3 stays
    // the current port and is stored again, but the result is false. If the answer is yes and the
    // port dialog is then cancelled, 0 is stored and the result is false as well.
    bool refused = false;
    const auto step = session::CheckStoredPort(*m_cables, m_currentPort);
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
            // Reached directly or after a yes to the question above. A cancelled choice becomes 0,
            // which stands for no port.
            m_currentPort = askPort(m_currentPort).value_or(0);
            break;
    }
    WriteCommPort(*m_settings, m_currentPort);
    return m_currentPort != 0 && !refused;
}

// Gives nothing when the user cancels, and the callers treat that differently: the start-up check
// turns it into port 0, while the menu command leaves the port as it was. When m_choosePort is set
// it answers in place of the dialog.
std::optional<int> MainWindow::askPort(int initial) {
    const auto ports = m_cables->list(true);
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
    // Clearing also deletes the actions that the menu created itself, so a pointer to a port entry
    // must not be kept across a rebuild.
    m_commsMenu->clear();
    if (!m_options.demo) {
        const auto entries = session::CommsMenuEntries(m_cables->list(true), m_currentPort);
        for (const auto& entry : entries) {
            QAction* item = m_commsMenu->addAction(QString::fromStdString(entry.text));
            item->setObjectName(QStringLiteral("comPort%1").arg(entry.port));
            item->setCheckable(true);
            item->setChecked(entry.checked);
            // Only remembered here; the entry is really enabled or disabled by updateCommsEnabling
            // at the end of the rebuild.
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

// The port may be changed only when the controller is idle, no port work is running or queued, and
// no close is waiting for such work to end.
bool MainWindow::portChoiceEnabled() const {
    return m_controller.activity() == session::kIdle && m_portWork == 0 && !m_closeRequested;
}

void MainWindow::choosePort(int port) {
    // The port belongs to the operation under way until it ends.
    if (!portChoiceEnabled()) {
        return;
    }
    // Has to be set before changePort, which takes the port number from this member. The choice is
    // stored at once, without waiting for the worker to set the port up.
    m_currentPort = port;
    WriteCommPort(*m_settings, port);
    changePort();
}

// Handles a device being unplugged or plugged in. Notices that come at a bad moment are repeated
// by a timer and go through all the tests again from the top, as the state may have changed in
// between.
void MainWindow::connectionChanged(bool arrived, int port) {
    if (m_closing) {
        return;
    }
    // The worker holds m_cableMutex for the whole of a port change, so reading the record now
    // would also freeze the window until that change is done.
    if (m_portWork != 0) {
        // The record belongs to the port change under way; look again after it.
        QTimer::singleShot(200, this, [this, arrived, port] { connectionChanged(arrived, port); });
        return;
    }
    if (!arrived) {
        bool cable = false;
        {
            // The record is updated and its kind copied out in one locked step; the lock is
            // released before the status text and the sound. A false result means this removal
            // needs no further handling.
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
    // An arrival matters only if the recorded port was noted as removed and this is the same port.
    // With COM5 removed, a device appearing on COM7 is ignored.
    if (const auto cable = cableRecord(); !cable.removed || port != cable.port) {
        return;
    }
    // Taking the port back would cut into the operation under way, so the arrival is looked at
    // again every half second until the controller is idle.
    if (m_controller.activity() != session::kIdle) {
        QTimer::singleShot(500, this, [this, port] { connectionChanged(true, port); });
        return;
    }
    retakePort();
}

// The recorded port is back: taken again with the same set-up, off this thread.
void MainWindow::retakePort() {
    const int port = cableRecord().port;
    runPortWork(
        [this, port](const session::PortChangeHooks& hooks) {
            // Held for the whole retake, since the session function works on the shared record
            // itself and not on a copy.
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
    // Other events may be handled while the dialog is open, so choosePort tests again whether a
    // change is still allowed.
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
    // The port is passed on as a single byte and so has to lie between 0 and 255. The polling
    // address goes back to 0 with each port that is set, so an address used on the previous port
    // does not carry over.
    hooks.setTransportPort = [transport](int port) {
        transport->SetPort(static_cast<std::uint8_t>(port));
        transport->SetPollingAddress(0);
    };
    // Called on the worker, so the progress bar is not touched here but through the poster.
    hooks.progress = [this](int percent) {
        m_poster->post([this, percent] { showProgress(percent); });
    };
    hooks.indicateCable = [this] {
        m_poster->post([this] { showIndicator(session::Indicator::DarkGreen); });
    };
    // Waits on the worker's stop object, with the delay as the limit, rather than in a plain
    // sleep.
    hooks.sleep = [transport](std::chrono::milliseconds wait) {
        (void)transport->Worker().Stop().WaitFor(wait);
    };
    return hooks;
}

void MainWindow::changePort(std::function<void()> then) {
    // Copied on this thread, because the member may change while the task is still waiting on the
    // worker.
    const int port = m_currentPort;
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
    // A count rather than a flag, since jobs may overlap. Two jobs take it from 0 to 1, which
    // locks the menus, and then to 2; the first to end brings it back to 1 and changes nothing,
    // and the second reaches 0 and unlocks them.
    if (m_portWork++ == 0) {
        m_controller.LockMenus();
    }
    updateEnabling();
    const auto hooks = portHooks();
    // The closure is mutable so that `then` can be moved on into the posted one. `work` runs on
    // the worker, while `then` travels back and runs on the window's thread.
    const bool posted = m_transport->Worker().Post(
        [this, hooks, work = std::move(work), then = std::move(then)]() mutable {
            work(hooks);
            m_poster->post([this, then = std::move(then)] { portWorkEnded(then); });
        });
    // When the worker takes no more tasks, the count and the menu lock still have to be undone.
    // `then` is dropped, as the work it should follow did not happen.
    if (!posted) {
        portWorkEnded(nullptr);
    }
}

// Pairs with the increment in runPortWork and has to run exactly once for each call of it, or the
// menus would stay locked or open too early.
void MainWindow::portWorkEnded(const std::function<void()>& then) {
    if (--m_portWork == 0) {
        m_controller.UnlockMenus();
        showProgress(0);
    }
    updateEnabling();
    if (then) {
        then();
    }
    // Tested again because `then` may have started more port work. A close that closeEvent had put
    // off is repeated here once the last job has ended.
    if (m_portWork == 0 && m_closeRequested) {
        close();
    }
}

// Leaving the program gives the cable its own configuration back first.
void MainWindow::restoreCableAndClose() {
    // The flag is set before close() is called again, so that the next closeEvent passes over the
    // cable step instead of starting another restore.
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

// Returns a copy, so the caller can look at it without the lock. The call blocks while port work
// holds the mutex; connectionChanged, closeEvent and commitData therefore test m_portWork before
// they ask.
session::CableRecord MainWindow::cableRecord() const {
    std::lock_guard lock(m_cableMutex);
    return m_cable;
}

void MainWindow::openFile(const QString& path) {
    m_controller.OpenFile(path.toStdString());
}

void MainWindow::pageChanged(int index) {
    // m_currentPage is the page whose values are still to be read, and it lags behind the tab
    // widget until this method has accepted the change.
    if (index == m_currentPage) {
        return;
    }
    // The page being left keeps what was typed on it, or refuses to be left.
    if (!m_pages[m_currentPage]->readInto(m_controller.pages())) {
        // The tab has already switched when the signal arrives, so a refusal switches it back.
        // Blocking the signals keeps this correction from being announced as another page change.
        const QSignalBlocker quiet(m_form->pages);
        m_form->pages->setCurrentIndex(m_currentPage);
        return;
    }
    m_currentPage = index;
    // Written after the old page has been read, so the new page shows values that were typed only
    // a moment ago on the one being left.
    m_pages[index]->writeFrom(m_controller.pages());
    m_pages[index]->activated();
}

void MainWindow::openManual() {
    const auto manual = ReadManualSettings(*m_settings);
    QFileInfo file(manual.path);
    if (!file.exists()) {
        (void)showMessage({"QTX Configuration", "Unable to locate QTX manual.", session::Icon::Stop,
                           session::Buttons::Ok});
        return;
    }
    // The desktop's opener with an argument list, never a shell string.
    if (manual.operation == QStringLiteral("open") && manual.parameters.isEmpty()) {
        // The plain case: opened with the desktop's default program. Another operation or extra
        // parameters lead to the explicit command below.
        QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
        return;
    }
    QStringList arguments{file.absoluteFilePath()};
    if (!manual.parameters.isEmpty()) {
        // Splits at spaces but keeps quoted parts together, so -a "b c" gives the two arguments -a
        // and b c. They follow the file's path.
        arguments += QProcess::splitCommand(manual.parameters);
    }
    // Started detached, so the viewer does not depend on this program and stays open after it
    // ends.
    QProcess::startDetached(QStringLiteral("xdg-open"), arguments, manual.directory);
}

ConfigurationPage* MainWindow::pageWidget(session::Page page) {
    return m_pages[static_cast<int>(page)];
}

// One close by the user may pass here several times. With a cable on COM3, the first pass is
// ignored and starts the restore; when that has ended, m_cableRestored is set and close() is
// called again, and this second pass accepts the event.
void MainWindow::closeEvent(QCloseEvent* event) {
    if (m_closing) {
        event->accept();
        return;
    }
    if (m_portWork != 0) {
        // The port work under way ends first; the close follows it.
        m_closeRequested = true;
        updateEnabling();
        event->ignore();
        return;
    }
    // Cleared before the question, so that a no leaves the program fully usable; the port menu is
    // locked for as long as this flag is set.
    m_closeRequested = false;
    if (!confirmStopAndClose()) {
        updateEnabling();
        event->ignore();
        return;
    }
    // A recorded port of 0 means that no port was set up, so there is nothing to give back and the
    // window closes at once.
    if (!m_options.demo && !m_cableRestored && cableRecord().port != 0) {
        event->ignore();  // closes again once the cable has its configuration back
        restoreCableAndClose();
        return;
    }
    // From here on, posted failure boxes and cable notices that test the flag are dropped.
    m_closing = true;
    event->accept();
}

// An operation stopped half-way may leave the device half-written: the user
// decides. A yes stops it here; the worker is free once Stop returns.
bool MainWindow::confirmStopAndClose() {
    if (!m_controller.StopEnabled()) {
        return true;
    }
    if (showMessage(stopAndCloseQuestion()) != session::Answer::Yes) {
        return false;
    }
    m_controller.Stop();
    updateEnabling();
    return true;
}

// A desktop logout: asked the same where the session manager lets us, else
// taken as a yes so that the cable still gets its configuration back.
void MainWindow::commitData(QSessionManager& manager) {
    if (m_controller.StopEnabled()) {
        if (manager.allowsInteraction()) {
            const bool yes = showMessage(stopAndCloseQuestion()) == session::Answer::Yes;
            // The session manager lends the screen to one program at a time, so it is handed back
            // as soon as the question is answered, whatever the answer. Cancelling then stops the
            // logout itself.
            manager.release();
            if (!yes) {
                manager.cancel();
                return;
            }
        }
        m_controller.Stop();
        updateEnabling();
    }
    // The port work is tested before the record is read, because reading it during a port change
    // would block on the mutex.
    if (!m_options.demo && !m_cableRestored && m_portWork == 0 && cableRecord().port != 0) {
        // The session ends with the program: the cable gets its configuration
        // back now, on the worker. The logout waits for it in an event loop of
        // its own, so that a command still finishing can be delivered.
        const auto hooks = portHooks();
        // The posted closure may run after this method has given up waiting and returned. The flag
        // is therefore shared rather than a local variable, and the guarded pointer turns null
        // once the loop is gone.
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
            // Limits how long the logout is held up. The loop is the timer's context object, so
            // the timer goes with it if the restore ends sooner.
            QTimer::singleShot(std::chrono::seconds(10), &wait, &QEventLoop::quit);
            wait.exec();
            // Stays false after a timeout, so a later closeEvent still tries to restore the cable.
            m_cableRestored = *restored;
        }
    }
}

// --- The report ---

QPrinter& MainWindow::printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *m_printer;
}

std::vector<session::TextRun> MainWindow::reportRuns() {
    // The page lists what the form shows, so the form is read first.
    m_controller.GatherForm();
    return session::BuildReport(m_controller.model(), m_controller.pages(), m_controller.view(),
                                m_controller.fileName());
}

// Builds the report anew on each call. The preview may ask for several paintings, and each of them
// reads the form again.
void MainWindow::paintReport(QPrinter& target) {
    QPainter painter(&target);
    DrawReport(painter, reportRuns());
}

void MainWindow::print() {
    QPrintDialog dialog(&printer(), this);
    if (dialog.exec() == QDialog::Accepted) {
        paintReport(printer());
    }
}

void MainWindow::printPreview() {
    QPrintPreviewDialog preview(&printer(), this);
    // Connected before exec(), since the preview asks for its pages while it is open. It passes
    // the printer to paint on, which is used instead of calling printer() again.
    connect(&preview, &QPrintPreviewDialog::paintRequested, this,
            [this](QPrinter* target) { paintReport(*target); });
    preview.exec();
}

void MainWindow::exportPdf() {
    // The request reads: save, default extension, pattern, filter, starting folder. No path means
    // that the user cancelled, which ends the export without a message.
    const auto path = askFileName({true, "pdf", "*.pdf", "PDF files (*.pdf)|*.pdf|",
                                   session::SessionController::DefaultFolder()});
    if (!path) {
        return;
    }
    std::string cause;
    if (!WriteReportPdf(*path, reportRuns(), cause)) {
        (void)showMessage({"ERROR", "Unable to open file\n\n" + *path + ": " + cause,
                           session::Icon::Exclamation, session::Buttons::Ok});
    }
}

// --- session::UserInterface ---

void MainWindow::playSound(session::Sound sound) {
    PlaySound(sound);
}

session::Answer MainWindow::showMessage(const session::Message& message) {
    return ShowMessage(this, message);
}

void MainWindow::showView(const session::ViewState& view) {
    m_form->showView(view);
    applyFormEditing();
}

// The values stay readable and live; what the user may change follows the activity.
void MainWindow::applyFormEditing() {
    // Depends on the activity alone, so it is applied again after each view shown and each change
    // of the enabled state.
    const auto editing = session::EditingDuring(m_controller.activity());
    for (QLineEdit* field : {m_form->tag, m_form->descriptor, m_form->message}) {
        field->setReadOnly(!editing.mainForm);
    }
    // A combo box has no read-only mode like that of the line edits, so its input is blocked
    // instead, which leaves its value readable.
    m_blocker->setBlocked(m_form->mode, !editing.mainForm);
    // The page, not its scroll area: scrolling stays free.
    for (std::size_t i = 0; i < m_pageWidgets.size(); ++i) {
        m_blocker->setBlocked(m_pageWidgets[i], !editing.pages[i]);
    }
}

void MainWindow::readView(session::ViewState& view) {
    m_form->readView(view);
}

void MainWindow::showProgress(int percent) {
    // Values outside the range are pinned to its ends: 130 shows as 100 and -5 as 0.
    m_form->progress->setValue(std::clamp(percent, 0, 100));
}

void MainWindow::showIndicator(session::Indicator indicator) {
    m_form->showIndicator(indicator);
}

void MainWindow::showTitle(const std::string& title) {
    QString text = QString::fromStdString(title);
    if (m_options.demo) {
        text += QStringLiteral(" — simulated transmitter");
    }
    setWindowTitle(text);
}

// The argument is not used; updateEnabling asks the controller for its present state instead.
void MainWindow::setBusy(bool) {
    updateEnabling();
}

// Covers the menu bar only. The toolbar's Upload, Download, Monitor and Stop buttons follow
// updateEnabling.
void MainWindow::setMenusEnabled(bool enabled) {
    menuBar()->setEnabled(enabled);
}

// Relies on the tab order matching session::Page. While a page change is being handled this is
// already the new page, whereas m_currentPage still names the old one.
session::Page MainWindow::activePage() {
    return static_cast<session::Page>(m_form->pages->currentIndex());
}

void MainWindow::writePage(session::Page page, const session::Pages& pages) {
    pageWidget(page)->writeFrom(pages);
}

// Unlike in pageChanged, a page's refusal is not passed on here; the controller gets no word of it
// from this call.
void MainWindow::readPage(session::Page page, session::Pages& pages) {
    (void)pageWidget(page)->readInto(pages);
}

void MainWindow::showDialog(session::Dialog dialog, bool shown) {
    QDialog* window = nullptr;
    if (dialog == session::Dialog::Factory) {
        window = m_factoryDialog;
    } else if (dialog == session::Dialog::AdditionalStatus) {
        window = m_statusDialog;
    } else {
        // Any value other than the two above leads to the table dialog, so a new kind of dialog
        // needs its own branch before this one.
        window = m_tableDialog;
    }
    if (window == nullptr) {
        return;
    }
    if (shown) {
        // Shown without blocking, so the controller carries on at once. Raising brings a dialog to
        // the front that was already open behind the window.
        window->show();
        window->raise();
    } else {
        window->hide();
    }
}

void MainWindow::writeTableDialog(const session::TableDialogData& given) {
    m_tableDialog->writeFrom(given);
}

void MainWindow::readTableDialog(session::TableDialogData& given) {
    m_tableDialog->readInto(given);
}

void MainWindow::writeFactoryDialog(const session::FactoryDialogData& given) {
    m_factoryDialog->writeFrom(given);
}

void MainWindow::readFactoryDialog(session::FactoryDialogData& given) {
    m_factoryDialog->readInto(given);
}

void MainWindow::writeStatusDialog(const session::StatusDialogData& given) {
    m_statusDialog->writeFrom(given);
}

// Gives nothing when the user cancels. When m_askFileName is set it answers in place of the file
// dialog.
std::optional<std::string> MainWindow::askFileName(const session::FileDialogRequest& request) {
    if (m_askFileName) {
        return m_askFileName(request);
    }
    QFileDialog dialog(this);
    dialog.setDirectory(QString::fromStdString(request.folder));
    dialog.setNameFilter(qtFilter(request.filter));
    // Added when the typed name has no extension: with "pdf", the name report becomes report.pdf.
    dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving has to accept a name that does not exist yet, while opening insists on a file that
    // does.
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().front().toStdString();
}

void MainWindow::startTimer(std::chrono::milliseconds delay) {
    // With the window as context, a timer still pending when the window is destroyed does not
    // fire. The enabling follows the controller's call, which may have changed the activity.
    QTimer::singleShot(delay, this, [this] {
        m_controller.OnStartupTimer();
        updateEnabling();
    });
}

void MainWindow::activityEnded(const session::ActivityEnd& end) {
    m_lastEnd->setText(QString::fromStdString(end.text));
    updateEnabling();
}

// --- PageHost ---

void MainWindow::showNotices(const std::vector<session::PageNotice>& notices) {
    // Handled in the order given, each sound starting before its own message box is shown.
    for (const auto& notice : notices) {
        if (notice.sound) {
            PlaySound(*notice.sound);
        }
        (void)showMessage(notice.message);
    }
}

void MainWindow::gatherAndRefresh() {
    // Gathering has to come first: a refresh alone would overwrite what the user has typed with
    // the older values held by the controller.
    m_controller.GatherForm();
    m_controller.RefreshForm();
}

}  // namespace tsl::ui
