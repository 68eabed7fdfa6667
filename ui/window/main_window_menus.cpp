/*
 * Builds the menu bar and the toolbar and connects each item to the controller, to one of the
 * window's helpers or to the window itself. The object names given here are the keys that action()
 * is called with elsewhere, for example for the review and verify marks in download() and for the
 * items updateEnabling() switches, so a renamed item must be renamed there as well. Some content
 * is refreshed when a menu opens: the recent files, the ports and the enabling.
 */
#include "session/plans/configuration_lint.h"
#include "ui/dialogs/review_dialog.h"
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

// The window's menus and toolbar: each item with its text, accelerator and
// accessible name, and what it calls.
namespace tsl::ui {

// The menus must come before the toolbar, which looks up or forwards to their actions, and the
// loop at the end must come after the last menu. The frame view and the settings have to exist
// already, since both are used while building.
void MainWindow::buildMenus() {
    // Makes one action owned by the window, whichever menu shows it. An empty tip or key is left
    // unset, and the action is returned so that the caller can connect it.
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
        // The toolbar's own actions pass no menu and are placed by the tool helper below.
        if (menu) {
            menu->addAction(a);
        }
        return a;
    };
    // A reference to the member, not a copy, so the lambdas that capture it stay valid after this
    // method returns, for as long as the window lives.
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
            &QAction::triggered, this, [this] { m_printing.print(); });
    connect(make(file, tr("Print pre&view"), QStringLiteral("filePrintPreview"),
                 tr("Display full pages")),
            &QAction::triggered, this, [this] { m_printing.printPreview(); });
    connect(make(file, tr("P&rint Setup..."), QStringLiteral("filePrintSetup"),
                 tr("Change the printer and printing options")),
            &QAction::triggered, this, [this] {
                // The dialog is a local, but it edits the printer that m_printing holds, so the
                // page settings outlast it.
                QPageSetupDialog setup(&m_printing.printer(), this);
                setup.exec();
            });
    connect(make(file, tr("Export P&DF..."), QStringLiteral("fileExportPdf"),
                 tr("Write the configuration report to a PDF file")),
            &QAction::triggered, this, &MainWindow::exportPdf);
    file->addSeparator();
    connect(make(file, tr("&Commissioning Record..."), QStringLiteral("fileRecord"),
                 tr("Shows what was found, written and left on each device, and exports it")),
            &QAction::triggered, this, [this] { m_files.showRecord(); });
    connect(make(file, tr("&Batch..."), QStringLiteral("fileBatch"),
                 tr("Commissions many devices from a template and a CSV plan, a certificate each")),
            &QAction::triggered, this, [this] { (void)m_files.batch(); });
    file->addSeparator();
    // The last files go before Exit, each time the menu opens.
    connect(file, &QMenu::aboutToShow, this, [this, file] { m_files.rebuildRecentFiles(file); });
    // Goes through close(), the same way out as the window's own close button, so a close event
    // can still hold it back. The recent files are inserted before this item, found by its name.
    connect(make(file, tr("E&xit"), QStringLiteral("fileExit"),
                 tr("Quit the application; prompts to save documents"), QKeySequence::Quit),
            &QAction::triggered, this, &QWidget::close);

    QMenu* view = menuBar()->addMenu(tr("&View"));
    connect(make(view, tr("Device &Info"), QStringLiteral("viewDeviceInfo")), &QAction::triggered,
            this, [&c] { c.ShowDeviceInformation(); });
    connect(make(view, tr("&Additional Status Info"), QStringLiteral("viewAdditionalStatus")),
            &QAction::triggered, this, [&c] { c.OpenAdditionalStatusDialog(); });
    view->addSeparator();
    // The view brings its own show and hide action, whose check mark follows its visibility. It
    // does not come from the make helper, so text, name and tip are set by hand.
    QAction* frames = m_frameView->toggleViewAction();
    frames->setText(tr("&Frames"));
    frames->setObjectName(QStringLiteral("viewFrames"));
    frames->setStatusTip(tr("Lists the frames on the wire"));
    view->addAction(frames);

    QMenu* transfer = menuBar()->addMenu(tr("&Transfer"));
    // Kept in variables, like monitor, stop and manual further down, because the toolbar's buttons
    // forward to them.
    auto* upload = make(transfer, tr("&Upload"), QStringLiteral("transferUpload"));
    auto* download = make(transfer, tr("&Download"), QStringLiteral("transferDownload"));
    connect(upload, &QAction::triggered, this, [&c] { c.Upload(); });
    // Upload calls the controller directly, while Download goes through the window, which adds the
    // review and the reading back when those two marks are set.
    connect(download, &QAction::triggered, this, &MainWindow::download);
    transfer->addSeparator();
    auto* review =
        make(transfer, tr("&Review Changes Before Download"), QStringLiteral("transferReview"),
             tr("Lists what a download will change on the device before it starts"));
    review->setCheckable(true);
    // The stored choice is restored before the signal is connected, so starting up does not write
    // the setting back. The verify item below keeps the same order.
    review->setChecked(ReadReviewBeforeDownload(*m_settings));
    connect(review, &QAction::toggled, this,
            [this](bool on) { WriteReviewBeforeDownload(*m_settings, on); });
    auto* verify = make(transfer, tr("&Verify After Download"), QStringLiteral("transferVerify"),
                        tr("Reads the configuration back after a download and names what the "
                           "device did not take"));
    verify->setCheckable(true);
    verify->setChecked(ReadVerifyAfterDownload(*m_settings));
    connect(verify, &QAction::toggled, this,
            [this](bool on) { WriteVerifyAfterDownload(*m_settings, on); });
    transfer->addSeparator();
    // The form as a download would send it, against NE 43 and itself.
    connect(make(transfer, tr("&Check Configuration..."), QStringLiteral("transferCheck"),
                 tr("Checks the form's configuration against NAMUR NE 43 and itself")),
            &QAction::triggered, this, [this, &c] {
                // During an activity the check does nothing, and shows no message either.
                if (c.activity() != session::kIdle) {
                    return;
                }
                // Must come before the check, which reads the model and not the fields on screen.
                c.GatherForm();
                // The icon depends on whether a finding counts as trouble, not on whether there
                // are any: a list of mere remarks is shown as information, one with trouble in it
                // as an exclamation.
                const auto findings = session::LintConfiguration(
                    c.model(), session::CurveOf(c.model(), c.tableDialog()));
                (void)showMessage({"Configuration Check",
                                   findings.empty() ? std::string("No findings.")
                                                    : LintFindingsText(findings).toStdString(),
                                   session::LintFindsTrouble(findings) ? session::Icon::Exclamation
                                                                       : session::Icon::Information,
                                   session::Buttons::Ok});
            });

    QMenu* comms = menuBar()->addMenu(tr("&Comms"));
    comms->setObjectName(QStringLiteral("commsMenu"));
    // Handed over before the rebuild and the first fill, which take no menu of their own and so
    // depend on this call.
    m_link.setMenu(comms);
    // Rebuilt each time it opens, from the ports present then.
    connect(comms, &QMenu::aboutToShow, this, [this] { m_link.rebuildMenu(); });
    // The ports come with the start-up's one listing, off this thread.
    m_link.fillMenu({});

    QMenu* monitoring = menuBar()->addMenu(tr("&Monitoring"));
    auto* monitor = make(monitoring, tr("&Monitor"), QStringLiteral("monitoringMonitor"),
                         tr("Monitors QTX Variables"));
    auto* stop = make(monitoring, tr("&Stop"), QStringLiteral("monitoringStop"));
    connect(monitor, &QAction::triggered, this, [this, &c] {
        // The trend is told before monitoring begins, and only from idle. If another activity is
        // running, the trend is left alone and the controller alone decides what the request does.
        if (c.activity() == session::kIdle) {
            m_trend->monitoringStarted();
        }
        c.Monitor();
    });
    connect(stop, &QAction::triggered, this, [this] {
        // Stop has two meanings. Listening is ended by switching it off in the live loop; anything
        // else on the line goes to stopLineWork(), which picks between the runner and the
        // controller.
        if (listening()) {
            m_liveLoop.setListening(false);
        } else {
            stopLineWork();
        }
    });
    auto* listen = make(monitoring, tr("&Listen"), QStringLiteral("monitoringListen"),
                        tr("Follows the loop without sending: every frame of every master and "
                           "device"));
    listen->setCheckable(true);
    // Connected to toggled and not triggered, so a mark changed from code reaches the live loop as
    // well as one changed by a click.
    connect(listen, &QAction::toggled, this, [this](bool on) { m_liveLoop.setListening(on); });
    connect(make(monitoring, tr("Loop &Check..."), QStringLiteral("monitoringLoopCheck"),
                 tr("Checks the loop current against a reference meter, trims the output and "
                    "writes a certificate")),
            &QAction::triggered, this, [this] { (void)m_liveLoop.loopCheck(); });

    monitoring->addSeparator();
    connect(make(monitoring, tr("&Trend"), QStringLiteral("monitoringTrend"),
                 tr("Shows the live values against time")),
            &QAction::triggered, this, [this] {
                // Three calls for three cases: the trend may be hidden, behind another window, or
                // visible without the keyboard focus.
                m_trend->show();
                m_trend->raise();
                m_trend->activateWindow();
            });

    QMenu* help = menuBar()->addMenu(tr("&Help"));
    connect(make(help, tr("&Tessaline"), QStringLiteral("helpTessaline")), &QAction::triggered,
            this, [this] {
                // A local dialog run with exec(): the call returns when it is closed, and the
                // dialog goes with the scope. About works the same way.
                MakerDialog dialog(this);
                dialog.exec();
            });
    help->addSeparator();
    // F1, as desktop users expect of help.
    auto* manual =
        make(help, tr("&QTX Manual"), QStringLiteral("helpManual"),
             tr("Shows Tessaline Help Map for the QTX."), QKeySequence(QKeySequence::HelpContents));
    connect(manual, &QAction::triggered, this, [this] { m_files.openManual(); });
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
    // Makes a separate action with a shorter text that triggers the menu's one. Pressing toolPrint
    // triggers filePrint, which calls m_printing.print(), so what a command does is written in one
    // place. The enabled state is not passed along, which is why updateEnabling() names the
    // toolbar items too.
    auto tool = [&](const QString& text, const QString& name, const QString& tip, QAction* same) {
        auto* a = make(nullptr, text, name, tip);
        a->setToolTip(tip);
        connect(a, &QAction::triggered, same, &QAction::trigger);
        tools->addAction(a);
        return a;
    };
    // These three are the menu's own actions, so the button and the menu item share one text and
    // one enabled state.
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
    // Forwards to the menu's Stop, so the button ends listening as well.
    tool(tr("Stop"), QStringLiteral("toolStop"), tr("Stop"), stop);
    tools->addSeparator();
    tool(tr("Help map"), QStringLiteral("toolHelpMap"), tr("Help map"), manual);

    // Covers the menus that exist at this point, submenus included; one added later has to be
    // connected on its own. Qt calls slots in the order they were connected, so for File and Comms
    // the rebuild runs first and the enabling is then applied with the new entries in place.
    for (QMenu* menu : menuBar()->findChildren<QMenu*>()) {
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::updateEnabling);
    }
}

}  // namespace tsl::ui
