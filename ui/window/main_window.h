#pragma once

#include <QAction>
#include <QDesktopServices>
#include <QLabel>
#include <QMainWindow>
#include <QPrinter>
#include <QSessionManager>
#include <QSettings>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>

#include "link/link_factory.h"
#include "session/controller/session_controller.h"
#include "session/controller/user_interface.h"
#include "session/devices/heard_frame.h"
#include "session/devices/port_choice.h"
#include "session/devices/universal_device.h"
#include "session/monitor/interval_log.h"
#include "session/operations/download_and_verify.h"
#include "session/record/report.h"
#include "sim/in_process.h"
#include "ui/dialogs/dialogs.h"
#include "ui/views/report_printing.h"
#include "ui/window/completion_target.h"
#include "ui/window/input_blocker.h"
#include "ui/window/live_loop.h"
#include "ui/window/main_form.h"
#include "ui/window/page_host.h"
#include "ui/window/ui_poster.h"
#include "ui/window/window_files.h"
#include "ui/window/window_link.h"
#include "ui/window/window_session.h"

namespace tsl::ui {

struct WindowOptions {
    bool demo = false;         // the built-in simulated transmitter on COM1
    hart::Timing timing;       // the protocol's waits; tests may shorten them
    std::string portDatabase;  // empty: the user's own
    // The machine's ports and cables; null: through Cabledock. Unused with demo.
    std::shared_ptr<session::CableDirectory> cables;
};

// The main window: menus, toolbar, status bar and the main form, on top of
// the session controller. It shows what the controller says and forwards what
// the user does.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit MainWindow(WindowOptions options = {}, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Reads the stored port, checks it and, when it is there, lets the
    // start-up search follow a second later.
    void startSession();
    void openFile(const QString& path);
    // A file a second start handed over: the window comes to the front and
    // opens it now, or once the running operation or open dialog is done.
    void openHandedFile(const QString& path);
    // The place, size and page the window had when it was last closed;
    // false when none is stored.
    bool restoreWindowState();

    session::SessionController& controller() { return m_controller; }
    MainForm& form() { return *m_form; }
    QAction* action(const QString& name) const;
    class TrendView& trend() {
        return *m_trend;
    }
    class FrameView& frameView() {
        return *m_frameView;
    }
    bool demo() const { return m_options.demo; }
    // The built-in simulated transmitter; null without --demo.
    sim::InProcessTransmitter* simulator() { return m_link.simulator(); }
    // The line: the link, its port or network device, the cable, the Comms
    // menu. Tests answer its dialogs (port, poll address, network device)
    // through its askers.
    WindowLink& link() { return m_link; }

    // The recent files, handed-over files, the manual and the record's dialog.
    WindowFiles& files() { return m_files; }
    // The live loop: Find Devices, another maker's device, a burst, a listen.
    LiveLoopWork& liveLoop() { return m_liveLoop; }
    bool listening() const;
    bool portSetupRunning() const;
    // Something holds the line or is about to: an activity, an operation
    // (a review or a verification between its steps included), port work,
    // the trend's log, a listen.
    bool lineBusy() const { return !operationsIdle(); }
    // The Comms menu's choices are open only while no operation runs.
    bool portChoiceEnabled() const;

    // Tests answer the file dialogs through this.
    using FileNameAsker =
        std::function<std::optional<std::string>(const session::FileDialogRequest&)>;
    void setFileNameAsker(FileNameAsker asker) { m_askFileName = std::move(asker); }

    // What the session's face forwards here.
    session::Answer showMessage(const session::Message& message);
    void setMenusEnabled(bool enabled);
    std::optional<std::string> askFileName(const session::FileDialogRequest& request);
    void activityEnded(const session::ActivityEnd& end);
    void activityChanged(int activity);
    // The status dialog's data, as the controller writes it.
    void writeStatusDialog(const session::StatusDialogData& given) {
        m_session.writeStatusDialog(given);
    }

    // File › Print, Print preview, Export PDF.
    void exportPdf() { m_printing.exportPdf(); }
    // Download, after the review of its changes when that is on.
    void download();
    // What the review or the read-back found, told.
    void downloadEnded(const session::DownloadAndVerify& download);

  protected:
    void closeEvent(QCloseEvent* event) override;
    // A modal dialog closed: files handed over meanwhile may open now.
    bool event(QEvent* event) override;

  private slots:
    void commitData(QSessionManager& manager);

  private:
    void buildMenus();
    void startTrendLogger();
    void stopTrendLogger();
    void applyFormEditing();
    bool confirmStopAndClose();
    void updateEnabling();
    // Every change of who holds the line: the enabling, and a close that waited for it.
    void lineStateChanged();
    void setCloseRequested(bool requested);
    // Stop: the operation under way, else the activity.
    void stopLineWork();
    void pageChanged(int index);
    ConfigurationPage* pageWidget(session::Page page);

    WindowOptions m_options;
    std::unique_ptr<QSettings> m_settings;
    UiPoster* m_poster;
    InputBlocker* m_blocker;
    friend class WindowLink;
    WindowLink m_link{*this};
    friend class WindowSession;
    WindowSession m_session{*this};
    session::SessionController m_controller;
    std::shared_ptr<QtCompletionTarget> m_target;
    MainForm* m_form;
    ConfigurationPage* m_pages[5] = {};
    std::array<QWidget*, 5> m_pageWidgets{};
    int m_currentPage = 0;
    AdditionalStatusDialog* m_statusDialog;
    FactoryDialog* m_factoryDialog;
    class CustomTableDialog* m_tableDialog;
    QLabel* m_lastEnd;
    // Where the record's configuration of the device comes from.
    struct ReviewBaseline {
        int address = 0;
        QString link;
    };
    std::optional<ReviewBaseline> m_baseline;
    // The trend's unattended log, while it runs on the window's runner.
    std::shared_ptr<session::IntervalLog> m_trendLog;
    bool m_loggerAfterMonitor = false;
    std::string m_reviewDevice;  // the device the next review names
    friend class WindowFiles;
    WindowFiles m_files{*this};
    class TrendView* m_trend;
    class FrameView* m_frameView = nullptr;
    // The one runner of the window's operations on the line.
    class OperationHost* m_operations = nullptr;
    bool operationsIdle() const;
    // Read by the link's worker, written here.
    std::shared_ptr<std::atomic<bool>> m_framesShown = std::make_shared<std::atomic<bool>>(false);
    FileNameAsker m_askFileName;
    ReportPrinting m_printing{this, m_controller, m_session};
    bool m_closing = false;
    bool m_closeRequested = false;  // a close waits for the port work under way
    friend class LiveLoopWork;
    LiveLoopWork m_liveLoop{*this};
};

}  // namespace tsl::ui
