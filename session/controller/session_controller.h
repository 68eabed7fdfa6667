#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "device/configuration_file.h"
#include "device/qtx_hart_helper.h"
#include "hart/command.h"
#include "session/controller/chain_table.h"
#include "session/controller/session_types.h"
#include "session/controller/table_transfer.h"
#include "session/controller/user_interface.h"
#include "session/pages/rules.h"
#include "session/record/configuration_fields.h"
#include "session/record/record_keeper.h"
#include "session/record/review_rows.h"

namespace tsl::session {

// Response code 11 of command 40: a HART 5 device at a poll address other than 0.
inline constexpr std::uint8_t kInMultidropMode = 11;

// The download's closing release of a fixed current, refused by a device on a
// multidrop loop, whose current is parked at 4 mA: not a failure of the download.
bool MultidropReleaseRefused(int activity, const hart::HARTCommand& command,
                             std::uint8_t pollAddress);

// The main view's logic without widgets: one activity at a time, each a chain
// of HART commands sent from the completion of the one before.
class SessionController {
  public:
    explicit SessionController(UserInterface& ui);

    device::QTXHartHelper& model() { return m_model; }
    const ViewState& view() const { return m_view; }
    Pages& pages() { return m_pages; }
    TableDialogData& tableDialog() { return m_table; }
    FactoryDialogData& factoryDialog() { return m_factory; }
    const StatusDialogData& statusDialog() const { return m_status; }
    int activity() const { return m_activity; }
    int progressPercent() const { return m_progressPercent; }
    bool configurationUploaded() const { return m_configurationUploaded != 0; }
    const std::string& fileName() const { return m_fileName; }
    bool dialogShown(Dialog dialog) const;
    // How the last activity ended.
    const ActivityEnd& lastEnd() const { return m_lastEnd; }
    // Whether a reply of the running activity is still awaited; an activity
    // that runs without one waits for the user (a communication error, a
    // table of no points).
    bool awaitingReply() const { return m_outstanding > 0; }
    // Points of the table transfer under way so far and in all; (0, 0) outside one.
    std::pair<int, int> tablePoints() const {
        const bool transfer = m_activity == kUploadTable || m_activity == kDownloadTable;
        return transfer ? std::pair<int, int>{m_transfer.index(), m_transfer.count()}
                        : std::pair<int, int>{};
    }
    void setToday(std::optional<Date> today) { m_today = today; }

    // Start-up: refresh the form; when the stored port is present the search
    // follows 1000 ms later (the front end fires the timer).
    void InitialUpdate(bool portPresent);
    void OnStartupTimer();

    // The completion of every command (result as the runner reports it).
    void OnCommandComplete(bool result, const hart::HARTCommand* command);

    // Menu and toolbar.
    void Search();
    void Upload();
    // `confirmed`: the person already said yes to it (a batch's whole plan).
    void Download(bool confirmed = false);
    void Monitor();
    void Stop();
    bool StopEnabled() const { return m_activity != kIdle && m_activity != kPortSetup; }
    bool IdleCommandsEnabled() const { return m_activity == kIdle; }
    void LockMenus();
    void UnlockMenus();

    // Trimming, fixed current, loop test, captures.
    void UserTrimLow();
    void UserTrimHigh();
    void UnfixCurrent();
    void LoopTestFix();
    void LoopTestUnfix();
    void ResetTrimming();
    void TrimPoint1();
    void TrimPoint2();
    void DownloadTrimPoints();
    void FactoryTrim4mA();
    void FactoryTrim20mA();
    void FactoryUnfix();
    void ResetFactoryTrim();
    void CaptureLowerRange();
    void CaptureUpperRange();

    // Quick sets, factory and status operations, dialogs.
    void QuickSetScaling();
    void QuickSetCustomCurveMode();
    void SetCustomCurveRange();
    void ReadCustomCurveRange();
    void QuickSetTrimming();
    void SetDeviceId();
    void SetHardwareRevision();
    void ReadAdditionalStatus();
    void OpenAdditionalStatusDialog();
    void OpenFactoryDialog();
    void OpenCustomTableDialog();
    void CloseDialog(Dialog dialog);
    void ShowDeviceInformation();

    // The custom table dialog's transfers.
    void TableUpload();
    void TableDownload();
    void TableCancel();

    // File menu.
    void FileNew();
    void FileOpen();
    void FileSave();
    void FileSaveAs();
    // Reads a .qtx file into the model with the notices of File Open (no
    // refresh); false when the file cannot be used, the model unchanged.
    bool LoadDocument(const std::string& path);
    // File Open after its dialog: the path becomes the document's name.
    bool OpenFile(const std::string& path);  // false: refused, and told
    // The folder the file dialogs start in.
    static std::string DefaultFolder();

    // The measurement-mode list.
    void ModeChanged(int mode);

    // Before a download: what it would change on this device, against the
    // device's configuration as this session last read and wrote it; nothing
    // when the session has not read this device.
    std::optional<std::vector<FieldDifference>> PendingChanges();
    // The same with the rows the review shows.
    std::optional<PendingReview> ReviewDownload();
    // Reads the device's configuration for that comparison and puts the form
    // back as it was when the read ends.
    void ReadForReview();
    bool readingForReview() const { return m_keptForm.has_value(); }

    // Told after the interface of every activity's end; the runner of
    // operations made of activities listens here.
    void setActivityEndObserver(std::function<void(const ActivityEnd&)> observer) {
        m_activityEndObserver = std::move(observer);
    }

    // The commissioning record; off until a front end enables it.
    RecordKeeper& record() { return m_record; }
    // A failure to write the commissioning record, told once an operation.
    void TellRecordFailure();

    // Model and form.
    void RefreshForm();
    void GatherForm();

  private:
    bool refuseUnless(std::initializer_list<int> allowed, const char* text);
    // Idle (else the refusal is told) and the user answered the question yes.
    bool idleAndConfirmed(const char* refusal, const char* title, const char* question);
    // The common start: activity and caption, the form made busy when asked
    // (which refreshes it), the identification that opens every activity, the
    // progress bar at its start.
    void start(int activity, const char* caption, int progress = 0, bool busy = false);
    void setBusy(bool busy);
    void setActivity(int activity) {
        if (m_activity != activity) {
            m_activity = activity;
            m_ui.activityChanged(activity);
        }
    }
    void send(std::uint16_t n) {
        ++m_outstanding;
        m_model.SendCommand(n);
    }
    void endActivity(int activity, const hart::Outcome& outcome);
    void abandonCommandInFlight();
    void warn(const std::string& title, const std::string& text, Icon icon = Icon::Exclamation);
    Answer ask(const std::string& title, const std::string& text);
    void showNotices(const std::vector<RuleNotice>& notices);
    void writeView() { m_ui.showView(m_view); }
    void readView() { m_ui.readView(m_view); }
    void setProgress(int value);

    // The chaining table and its named steps.
    void chain(const hart::HARTCommand& command);
    bool identified();
    bool runStep(Step step, const hart::HARTCommand& command);
    bool malfunctionQuestion(const hart::HARTCommand& command);
    void quickSetFirst(bool enabling, std::uint16_t check);
    void captureUnlessMalfunction(const hart::HARTCommand& command);
    void fixedCurrentAnswered();
    void curveAgainstScaling();
    void scalingAgainstCurve();
    void showTrimmedReading(const hart::HARTCommand& command);
    void showLiveValues(const hart::HARTCommand& command);
    MonitorSample liveSample() const;

    bool takeNextPoint();
    void tablePointRead();
    void tablePointWritten();
    void finishTableTransfer(const char* text);
    void showTransferCancelled();
    void startTableUploadRead();
    void userTrim(bool high);
    void factoryTrim(bool high);
    void sensorTrim(int point);
    void capture(bool upper);
    void takeTrimSample();
    void saveTo(const std::string& path);

    UserInterface& m_ui;
    device::QTXHartHelper m_model;
    ViewState m_view;
    Pages m_pages;
    TableDialogData m_table;
    FactoryDialogData m_factory;
    StatusDialogData m_status;
    bool m_factoryShown = false;
    bool m_tableShown = false;
    bool m_statusShown = false;

    int m_activity = kIdle;
    int m_savedActivity = kIdle;
    int m_configurationUploaded = 0;
    // The form holds a whole configuration: read completely, opened from a
    // file or reset to the defaults. A download of anything else asks first.
    bool m_formComplete = false;
    int m_progressPercent = 0;
    int m_commsToggle = 0;
    std::array<float, 20> m_samples{};
    int m_sampleIndex = 0;
    float m_average = 0.0f;
    TableTransfer m_transfer;
    std::string m_fileName = "untitled.qtx";
    std::size_t m_shortFileBytes = 0;  // a short file was opened: asked about before a download

    // What the running activity has come to, for its end.
    hart::Outcome m_endOutcome;
    hart::Outcome m_commError;
    SteadyClock::time_point m_monitorStart;
    int m_writesDone = 0;
    int m_outstanding = 0;
    std::uint32_t m_generation = 0;  // completions of a stopped activity are dropped
    ActivityEnd m_lastEnd;
    std::optional<Date> m_today;  // tests fix the date; otherwise the clock's

    RecordKeeper m_record;
    std::function<void(const ActivityEnd&)> m_activityEndObserver;
    bool m_recordFailureTold = false;  // in the running activity
    // The form while the device is read for a review of changes.
    struct KeptForm {
        device::ConfigurationImage image;
        bool formComplete;
        int configurationUploaded;
        std::size_t shortFileBytes;
    };
    std::optional<KeptForm> m_keptForm;
    void restoreKeptForm();
    // Stamps today's date on the model, as a download does.
    void stampToday();
};

}  // namespace tsl::session
