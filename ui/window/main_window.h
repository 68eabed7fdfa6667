#pragma once

#include <QAction>
#include <QDesktopServices>
#include <QInputDialog>
#include <QLabel>
#include <QMainWindow>
#include <QPrinter>
#include <QSessionManager>
#include <QSettings>
#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "link/link_factory.h"
#include "session/controller/session_controller.h"
#include "session/controller/user_interface.h"
#include "session/devices/heard_frame.h"
#include "session/devices/port_choice.h"
#include "session/devices/universal_device.h"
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
    sim::InProcessTransmitter* simulator() { return m_simulator.get(); }

    // Tests answer the port dialog through this: the chosen port, or nothing
    // for Cancel.
    using PortChooser =
        std::function<std::optional<int>(const std::vector<session::PortRecord>&, int initial)>;
    void setPortChooser(PortChooser chooser) { m_choosePort = std::move(chooser); }
    // How a document (the manual) is handed to the desktop; tests watch it.
    // False when the desktop has no program for the document.
    using DocumentOpener = std::function<bool(const QUrl&)>;
    void setDocumentOpener(DocumentOpener opener) { m_openDocument = std::move(opener); }
    // Tests answer Comms › Poll Address through this: the address, or nothing.
    using PollAddressAsker = std::function<std::optional<int>(int current)>;
    void setPollAddressAsker(PollAddressAsker asker) { m_askPollAddress = std::move(asker); }
    int currentPort() const { return m_currentPort; }
    // Comms › Network Device: a HART-IP server (host, port, UDP or TCP) in
    // place of the COM port, kept in the settings; an empty host goes back.
    // Tests answer its dialog through the asker: the server, no server, or
    // nothing for Cancel.
    using NetworkDeviceAsker = std::function<std::optional<std::optional<hartip::Endpoint>>(
        const std::optional<hartip::Endpoint>& current)>;
    void setNetworkDeviceAsker(NetworkDeviceAsker asker) { m_askNetworkDevice = std::move(asker); }
    void chooseNetworkDevice();
    const std::optional<links::LinkDescription>& networkDevice() const { return m_network; }
    // Comms › Find Devices: scans the loop; the dialog stays until closed.
    class FindDevicesDialog* findDevices();
    // Reads and shows a device that is not a QTX (the Generic device view).
    void showGenericDevice(int pollAddress);
    // A device in burst mode: the status area offers to stop it, and a burst
    // this program stopped is started again (the same command) when the
    // window closes.
    void offerBurstStop(const QString& notice, int command) {
        m_liveLoop.offerBurstStop(notice, command);
    }
    // Monitoring › Listen: the line followed without a byte sent.
    void setListening(bool on) { m_liveLoop.setListening(on); }
    bool listening() const;
    class GenericDeviceDialog* genericDeviceDialog() {
        return m_genericDevice;
    }
    // The device chosen in Find Devices becomes the current one.
    void useFoundDevice(const session::FoundDevice& device);
    session::CableRecord cableRecord() const;
    bool portSetupRunning() const;
    // Something holds the line or is about to: an activity, an operation
    // (a review or a verification between its steps included), port work,
    // the trend's log, a listen.
    bool lineBusy() const { return !operationsIdle(); }
    // The Comms menu's choices are open only while no operation runs.
    bool portChoiceEnabled() const;
    // A port came or went (the port directory's watch, on the window's thread).
    void connectionChanged(bool arrived, int port);
    // Comms menu choices (also what the menu's items call).
    void choosePort(int port);
    void selectPortDialog();
    void rebuildCommsMenu();
    void fillCommsMenu(const std::vector<session::PortRecord>& ports);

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
    void exportPdf();
    // Download, after the review of its changes when that is on.
    void download();
    // What the review or the read-back found, told.
    void downloadEnded(const session::DownloadAndVerify& download);
    void showRecord();
    void rebuildRecentFiles();
    void openRecentFile(const std::string& path);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private slots:
    void commitData(QSessionManager& manager);

  private:
    void buildMenus();
    // `listed`: the ports as just listed; listed anew without it.
    std::optional<int> askPort(int initial,
                               std::optional<std::vector<session::PortRecord>> listed = {});
    bool checkStoredPort(const std::vector<session::PortRecord>& ports);
    session::PortChangeHooks portHooks();
    void changePort(std::function<void()> then = nullptr);
    void retakePort();
    void runPortWork(std::function<void(const session::PortChangeHooks&)> work,
                     std::function<void()> then);
    void portWorkEnded(const std::function<void()>& then);
    void updateCommsEnabling();
    void openNetworkDevice();
    void updateLinkStatus();
    void startTrendLogger();
    void stopTrendLogger();
    QString linkText() const;
    void applyFormEditing();
    // True when the close waits for the burst to be started again.
    void restoreCableAndClose();
    void restoreCable(const session::PortChangeHooks& hooks);
    bool confirmStopAndClose();
    void updateEnabling();
    // Every change of who holds the line: the enabling, and a close that waited for it.
    void lineStateChanged();
    void setCloseRequested(bool requested);
    // Stop: the operation under way, else the activity.
    void stopLineWork();
    void pageChanged(int index);
    void openManual();
    ConfigurationPage* pageWidget(session::Page page);

    WindowOptions m_options;
    std::unique_ptr<QSettings> m_settings;
    std::unique_ptr<sim::InProcessTransmitter> m_simulator;
    UiPoster* m_poster;
    InputBlocker* m_blocker;
    std::unique_ptr<hart::Link> m_transport;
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
    QLabel* m_linkStatus = nullptr;
    // Where the record's configuration of the device comes from.
    struct ReviewBaseline {
        int address = 0;
        QString link;
    };
    std::optional<ReviewBaseline> m_baseline;
    // The trend's unattended log holds the line while it polls.
    class TrendLogger* m_trendLogger = nullptr;
    bool m_loggerAfterMonitor = false;
    std::string m_reviewDevice;  // the device the next review names
    class RecordDialog* m_recordDialog = nullptr;
    QMenu* m_fileMenu = nullptr;
    std::vector<QAction*> m_recentActions;
    // Files handed over while the window could not open them yet, in order.
    QStringList m_handedFiles;
    DocumentOpener m_openDocument = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    class QTimer* m_handedFileRetry = nullptr;
    void openHandedFilesWhenFree();
    void choosePollAddress();
    void makeTransport(const links::LinkDescription& description);
    // The COM port's link (the built-in simulator's in the demonstration).
    links::LinkDescription localLink() const;
    // The waits of the link and the runner: the protocol's, or the fast profile's.
    hart::Timing timing() const;
    void setFastProfile(bool on);
    void setMasterRole(hart::MasterRole role);
    // The link made anew with the waits and role chosen, while nothing runs.
    void remakeLinkForTiming();
    bool m_fastProfile = false;
    hart::MasterRole m_masterRole = hart::MasterRole::Primary;
    // A HART-IP server in place of the COM port; nothing while the port is used.
    std::optional<links::LinkDescription> m_network;
    PollAddressAsker m_askPollAddress = [this](int current) -> std::optional<int> {
        bool ok = false;
        const int address = QInputDialog::getInt(
            this, tr("Poll Address"), tr("The device's poll address on the loop (0 to 63):"),
            current, 0, 63, 1, &ok);
        return ok ? std::optional<int>(address) : std::nullopt;
    };
    class TrendView* m_trend;
    class FrameView* m_frameView = nullptr;
    class GenericDeviceDialog* m_genericDevice = nullptr;
    // The one runner of the window's operations on the line.
    class OperationHost* m_operations = nullptr;
    bool operationsIdle() const;
    // Read by the link's worker, written here.
    std::shared_ptr<std::atomic<bool>> m_framesShown = std::make_shared<std::atomic<bool>>(false);
    FileNameAsker m_askFileName;
    ReportPrinting m_printing{this, m_controller, m_session};
    bool m_closing = false;
    std::shared_ptr<session::CableDirectory> m_cables;
    // Written by port tasks on the transport's worker; read here only between them.
    mutable std::mutex m_cableMutex;
    session::CableRecord m_cable;
    int m_currentPort = 0;
    PortChooser m_choosePort;
    NetworkDeviceAsker m_askNetworkDevice;
    QMenu* m_commsMenu = nullptr;
    bool m_cableRestored = false;
    // Ports that came or went while the line was busy, in order.
    std::vector<std::pair<bool, int>> m_pendingConnections;
    bool m_closeRequested = false;  // a close waits for the port work under way
    friend class LiveLoopWork;
    LiveLoopWork m_liveLoop{*this};
};

}  // namespace tsl::ui
