#include "ui/window/main_window.h"

#include "link/link_traits.h"
#include "session/operations/line_enabling.h"
#include "ui/window/operation_host.h"

#include "ui/views/frame_view.h"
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
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

#include "session/operations/custom_table_transfer.h"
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

constexpr const char* kIdleText = QT_TRANSLATE_NOOP("MainWindow", "For help, open manual");

session::Message stopAndCloseQuestion(int activity) {
    session::Message question{"QTX Configuration",
                              session::Tr("Session", session::StopAndCloseQuestion(activity)),
                              session::Icon::Exclamation, session::Buttons::YesNo};
    question.defaultNo = true;  // a stray Enter must not half-write the device
    return question;
}

}  // namespace

MainWindow::MainWindow(WindowOptions options, QWidget* parent)
    : QMainWindow(parent),
      m_options(std::move(options)),
      m_settings(OpenSettings()),
      m_controller(m_session) {
    setObjectName(QStringLiteral("mainWindow"));
    m_controller.model().searchAddress = static_cast<std::uint8_t>(ReadPollAddress(*m_settings));
    m_poster = new UiPoster(this);
    m_blocker = new InputBlocker(this);
    m_link.open();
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
    m_controller.model().timing = m_link.timing();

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
        // No Tab stop of its own: Tab goes from the tab bar to the page's first field.
        scroll->setFocusPolicy(Qt::NoFocus);
        m_form->pages->addTab(scroll, title);
    }
    // A page is one chord away: the letters are the fields' (tab mnemonics
    // would take the few no page leaves free), so Ctrl+1 to Ctrl+5.
    for (int i = 0; i < m_form->pages->count(); ++i) {
        auto* shortcut =
            new QShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + i)), this);
        connect(shortcut, &QShortcut::activated, this,
                [this, i] { m_form->pages->setCurrentIndex(i); });
        m_form->pages->setTabToolTip(i, tr("%1 (Ctrl+%2)").arg(tabs[i].second).arg(i + 1));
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
    connect(m_tableDialog, &CustomTableDialog::transferAsked, this, [this](bool write) {
        using Direction = session::CustomTableTransfer::Direction;
        auto transfer = std::make_shared<session::CustomTableTransfer>(
            m_controller, write ? Direction::Write : Direction::Read);
        m_operations->setTiming(m_link.timing());
        if (!m_operations->run(transfer)) {
            PlaySound(session::Sound::Warning);
            (void)showMessage(
                {"Warning",
                 write ? "Must be idle before downloading." : "Must be idle before uploading.",
                 session::Icon::Exclamation, session::Buttons::Ok});
        }
    });

    auto askFile = [this](const session::FileDialogRequest& request) {
        return askFileName(request);
    };
    m_trend = new TrendView(askFile, this);
    connect(m_trend, &TrendView::logStarted, this, &MainWindow::startTrendLogger);
    connect(m_trend, &TrendView::logStopped, this, &MainWindow::stopTrendLogger);
    m_frameView = new FrameView(askFile, this);
    if (const auto& network = m_link.networkDevice()) {
        m_frameView->setNetworkServer(links::TraitsOf(*network).server);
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
    auto* linkStatus = new QLabel;
    linkStatus->setObjectName(QStringLiteral("linkStatus"));
    linkStatus->setTextFormat(Qt::PlainText);
    statusBar()->addPermanentWidget(linkStatus);
    m_link.showInStatus(linkStatus);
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
    m_target->Close();
    // Joins the worker before the controller and the window go.
    m_link.shut();
}

QAction* MainWindow::action(const QString& name) const {
    return findChild<QAction*>(name);
}

void MainWindow::startSession() {
    // The form is refreshed once the port is set up, and the search follows a
    // second later when the port may be used.
    m_link.start([this](bool usable) { m_controller.InitialUpdate(usable); });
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

void MainWindow::openHandedFile(const QString& path) {
    if (isMinimized()) {
        showNormal();
    }
    raise();
    activateWindow();
    m_files.openHandedFile(path);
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
    if (index == static_cast<int>(session::Page::Output)) {
        // The configuration as the session holds it (the last read, refresh or
        // gather), drawn without touching it: gathering here would take pages
        // not yet shown into the model.
        const auto& model = m_controller.model();
        static_cast<OutputPage*>(m_pages[index])
            ->showTransfer(session::PreviewTransfer(
                model, session::CurveOf(model, m_controller.tableDialog())));
    }
    m_pages[index]->writeFrom(m_controller.pages());
    m_pages[index]->activated();
}

ConfigurationPage* MainWindow::pageWidget(session::Page page) {
    return m_pages[static_cast<int>(page)];
}

bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowUnblocked) {
        QMetaObject::invokeMethod(
            this, [this] { m_files.lineFreed(); }, Qt::QueuedConnection);
    }
    return QMainWindow::event(event);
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
    if (m_operations->state().running()) {
        // A stopped operation's stop request (a fixed current let go) is on the wire.
        setCloseRequested(true);
        event->ignore();
        return;
    }
    if (m_liveLoop.restoreBurstBeforeClose()) {
        event->ignore();  // closes again once the device bursts as it did
        return;
    }
    if (m_link.restoreCableBeforeClose()) {
        event->ignore();  // closes again once the cable has its configuration back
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
    m_link.restoreCableForLogout();
}

}  // namespace tsl::ui
