/*
 * Carries an activity from the user's request to its end. start() sets m_activity and sends the
 * identification; OnCommandComplete() applies each good reply to the model and hands it to
 * chain(), and once the activity has fallen back to idle, endActivity() reports the result and
 * clears the counters. A communication error instead leaves the activity standing until Stop().
 * m_generation tags the commands, so that completions from before a stop are told apart from
 * current ones, and m_outstanding counts the replies still awaited.
 */
#include "session/controller/session_controller.h"

#include <algorithm>

#include "device/command_table.h"
#include "device/configuration_file.h"
#include "device/trim_commands.h"
#include "hart/command_runner.h"
#include "session/controller/activity_end_text.h"
#include "session/files/custom_table_file.h"
#include "session/pages/texts.h"
#include "session/texts/translation.h"

namespace tsl::session {

using namespace device::cmd;

SessionController::SessionController(UserInterface& ui) : m_ui(ui) {
    ApplyDefaultConfiguration(m_model, Today());
    ResetTable(m_table);
    // The hook holds this object's address, so the controller must not be copied or moved while
    // the record can still call it.
    m_record.setFailureHook([this] { TellRecordFailure(); });
}

bool SessionController::dialogShown(Dialog dialog) const {
    switch (dialog) {
        case Dialog::Factory:
            return m_factoryShown;
        case Dialog::CustomTable:
            return m_tableShown;
        case Dialog::AdditionalStatus:
            return m_statusShown;
    }
    return false;
}

void SessionController::warn(const std::string& title, const std::string& text, Icon icon) {
    m_ui.showMessage({title, text, icon, Buttons::Ok});
}

Answer SessionController::ask(const std::string& title, const std::string& text) {
    return m_ui.showMessage({title, text, Icon::Exclamation, Buttons::YesNo});
}

// True means refused and already told to the user, so callers return at once on true.
bool SessionController::refuseUnless(std::initializer_list<int> allowed, const char* text) {
    for (int a : allowed) {
        if (m_activity == a) {
            return false;
        }
    }
    m_ui.playSound(Sound::Warning);
    warn(Tr("Session", "Warning"), text);
    return true;
}

bool SessionController::idleAndConfirmed(const char* refusal, const char* title,
                                         const char* question) {
    // The question is put only when the session is idle; a refusal ends the test before ask()
    // runs.
    return !refuseUnless({kIdle}, refusal) && ask(title, question) == Answer::Yes;
}

void SessionController::setProgress(int value) {
    m_ui.showProgress(value);
}

void SessionController::setBusy(bool busy) {
    m_ui.setBusy(busy);
    RefreshForm();
}

void SessionController::start(int activity, const char* caption, int progress, bool busy) {
    m_recordFailureTold = false;
    // Set before the command goes out, because OnCommandComplete() reads m_activity to decide how
    // to treat the reply.
    setActivity(activity);
    m_view.caption = caption;
    if (busy) {
        setBusy(true);
    }
    send(ReadUniqueIdentifier);
    setProgress(progress);
    writeView();
}

void SessionController::InitialUpdate(bool portPresent) {
    RefreshForm();
    if (portPresent) {
        m_ui.startTimer(std::chrono::milliseconds(1000));
    }
}

void SessionController::OnStartupTimer() {
    // The user may have started something in the second before the timer.
    if (m_activity != kIdle) {
        return;
    }
    start(kSearch, Tr("Session", "UPLOADING"), 0, true);
}

void SessionController::LockMenus() {
    m_ui.setMenusEnabled(false);
    // Calls do not nest: a second one before UnlockMenus() would save kPortSetup as the activity
    // to return to.
    m_savedActivity = m_activity;
    setActivity(kPortSetup);
    setBusy(true);
}

void SessionController::UnlockMenus() {
    m_ui.setMenusEnabled(true);
    setActivity(m_savedActivity);
    setBusy(false);
}

// --- Operations of the Transfer and Monitoring menus ---

void SessionController::Search() {
    if (refuseUnless({kIdle}, Tr("Session", "Must be idle before performing search."))) {
        return;
    }
    readView();
    start(kSearch, Tr("Session", "SEARCHING"), 0, true);
}

void SessionController::Upload() {
    if (refuseUnless({kIdle}, Tr("Session", "Must be idle before uploading."))) {
        return;
    }
    GatherForm();
    readView();
    // Both are cleared before the first command, so an upload that breaks off does not pass for a
    // whole configuration and the next Download() asks about the incomplete form.
    m_configurationUploaded = 0;
    m_formComplete = false;
    start(kUpload, Tr("Session", "UPLOADING"), 0, true);
}

void SessionController::Download(bool confirmed) {
    // A prior confirmation skips just the general question; the ones about an incomplete form and
    // a short file are still asked.
    if (confirmed ? refuseUnless({kIdle}, Tr("Session", "Must be idle before downloading."))
                  : !idleAndConfirmed(Tr("Session", "Must be idle before downloading."),
                                      Tr("Session", "Download configuration"),
                                      Tr("Session", "Do you really want to do this ?"))) {
        return;
    }
    if (!m_formComplete && ask(Tr("Session", "Download configuration"),
                               Tr("Session", kIncompleteFormText)) != Answer::Yes) {
        return;
    }
    if (m_shortFileBytes != 0 &&
        ask(Tr("Session", "Download configuration"),
            Say(Tr("Session",
                   "The configuration comes from a file that held only %zu of %zu bytes; "
                   "settings it did not hold keep the values shown. Download it anyway ?"),
                m_shortFileBytes, device::kConfigurationImageSize)) != Answer::Yes) {
        return;
    }
    GatherForm();
    stampToday();
    readView();
    start(kDownload, Tr("Session", "DOWNLOADING"), 0, true);
}

void SessionController::Monitor() {
    if (refuseUnless({kIdle}, Tr("Session", "Must be idle before monitoring."))) {
        return;
    }
    m_view.pvText.clear();
    m_view.percentText.clear();
    m_view.currentText.clear();
    // The cleared texts reach the interface before the view is read back, so the read does not
    // find the last readings there.
    writeView();
    readView();
    // While this is 0, a failed reply produces no missed sample in OnCommandComplete().
    m_configurationUploaded = 0;
    m_formComplete = false;
    m_monitorStart = SteadyClock::now();
    start(kMonitor, Tr("Session", "MONITORING"), 0, true);
}

// The command on the wire is given up at its next wait; a completion that
// was already on its way is dropped by its tag.
void SessionController::abandonCommandInFlight() {
    hart::StopActiveCommand();
    // If the tag was 4 it becomes 5, and a late completion still carrying 4 is dropped before it
    // can touch m_outstanding, which restarts at zero below.
    ++m_generation;
    m_model.sendTag = m_generation;
    m_outstanding = 0;
}

void SessionController::endActivity(int activity, const hart::Outcome& outcome) {
    ActivityProgress progress;
    progress.writesDone = m_writesDone;
    progress.pointsWritten = m_transfer.pointsWritten();
    progress.pointsRead = activity == kUploadTable ? m_transfer.index() : 0;
    progress.pointCount = m_transfer.count();
    // The end text is built from the counters, so it has to come before they are reset further
    // down.
    m_lastEnd = {activity, outcome, ActivityEndText(activity, outcome, progress)};
    if ((activity == kUpload || activity == kSearch) && outcome.ok()) {
        m_shortFileBytes = 0;  // the model now holds the device's whole configuration
        if (m_configurationUploaded != 0) {
            m_record.configurationRead(m_model);
        }
    }
    // The record gets the model as the device left it. Restoring the kept form first would log the
    // user's unsent edits as the device's values.
    m_record.activityEnded(m_lastEnd, m_model);
    if (m_keptForm) {
        restoreKeptForm();
    }
    // Reset for the next activity before anyone is told, so that an observer which starts one
    // finds no old outcome or count.
    m_endOutcome = hart::Outcome::completed();
    m_commError = hart::Outcome::completed();
    m_writesDone = 0;
    m_transfer.activityEnded();
    TellRecordFailure();
    m_ui.activityEnded(m_lastEnd);
    if (m_activityEndObserver) {
        m_activityEndObserver(m_lastEnd);
    }
}

void SessionController::TellRecordFailure() {
    // Once an operation: the entries after a failure are still tried.
    if (const auto failure = m_record.takeFailure(); failure && !m_recordFailureTold) {
        m_recordFailureTold = true;
        warn(Tr("Session", "Commissioning Record"),
             Tr("Session", "The commissioning record could not be written:\n\n") + *failure);
    }
}

void SessionController::Stop() {
    const int was = m_activity;
    // Comes before the FixCurrent below: the other way round, the release would be abandoned along
    // with the old command and its completion dropped.
    abandonCommandInFlight();
    showTransferCancelled();
    if (m_activity == kUserTrimLow || m_activity == kUserTrimHigh) {
        auto& t = m_pages.trimming;
        t.lowEnabled = t.highEnabled = true;
        t.unfixEnabled = false;
        t.lowCaption = "Fix Current Low";  // translated where it is shown
        t.highCaption = "Fix Current High";
        m_ui.writePage(Page::Trimming, m_pages);
        // In HART, fixing the current at 0 mA means leaving fixed current mode. The reply arrives
        // with the session idle, so it does not end the activity a second time.
        m_model.fixedCurrent = 0.0f;
        send(FixCurrent);
    }
    m_view.caption = Tr("Session", "IDLE");
    setActivity(kIdle);
    setBusy(false);
    writeView();
    // From idle there is nothing to end, and port setup is a lock on the menus rather than a chain
    // of commands.
    if (was != kIdle && was != kPortSetup) {
        // A communication error froze the activity; that, not the stop, is its cause.
        endActivity(was,
                    m_commError.ok() ? hart::Outcome::of(hart::OutcomeKind::Stopped) : m_commError);
    }
}

// --- Completion of a command ---

bool MultidropReleaseRefused(int activity, const hart::HARTCommand& command,
                             std::uint8_t pollAddress) {
    // During a download at poll address 3, FixCurrent answered with code 11 gives true; the same
    // answer at address 0 gives false.
    return activity == kDownload && pollAddress != 0 &&
           command.commandNumber == device::cmd::FixCurrent &&
           command.outcome.kind == hart::OutcomeKind::ResponseCode &&
           command.outcome.detail == kInMultidropMode;
}

void SessionController::OnCommandComplete(bool result, const hart::HARTCommand* command) {
    // A null command has no tag to compare, so it passes on and is handled as no response.
    if (command != nullptr && command->senderTag != m_generation) {
        return;  // sent by an activity that was stopped since
    }
    if (m_outstanding > 0) {
        --m_outstanding;
    }
    // Kept because the branches below can change m_activity; the tail compares the two to see
    // whether the activity ended here.
    const int was = m_activity;
    // Tested before the failure branch, which could otherwise end the download. The reply is
    // neither applied to the model nor counted as a write.
    if (command != nullptr && MultidropReleaseRefused(was, *command, m_model.searchAddress)) {
        // Every write went through; only the current cannot be let go, as it was never fixed.
        m_view.comms = Tr("Session", "Comms OK");
        chain(*command);
    } else if (!result || command == nullptr) {
        // The command's own outcome is preferred as the more exact cause; without one, no response
        // is reported, with command number -1 when there is no command at all.
        m_endOutcome = command != nullptr && !command->outcome.ok()
                           ? command->outcome
                           : hart::Outcome::of(hart::OutcomeKind::NoResponse, 0,
                                               command ? command->commandNumber : -1);
        m_view.comms = Tr("Session", "No Response");
        m_ui.showIndicator(m_commsToggle == 1 ? Indicator::Red : Indicator::DarkRed);
        setActivity(kIdle);
        if (was == kUpload) {
            m_progressPercent = 0;
            m_ui.playSound(Sound::Warning);
        } else if (was == kSearch) {
            m_ui.playSound(Sound::SystemExclamation);
        } else {
            m_ui.playSound(Sound::Warning);
        }
    } else if (command->commError != 0) {
        // The activity stays as it is until the user stops it.
        m_view.comms = Tr("Session", "Communication Error");
        m_ui.showIndicator(Indicator::Red);
        m_commError = command->outcome.ok()
                          ? hart::Outcome::of(hart::OutcomeKind::CommunicationError,
                                              command->commStatus, command->commandNumber)
                          : command->outcome;
    } else {
        m_view.comms = Tr("Session", "Comms OK");
        if (auto status = DeviceStatusText(command->responseCode, command->deviceStatus)) {
            m_view.deviceStatus = *status;
        }
        // Flips on each good reply, so the indicator alternates between the two greens: 0 becomes
        // 1 and shows dark, 1 becomes 0 and shows bright.
        m_commsToggle = m_commsToggle == 1 ? 0 : 1;
        m_ui.showIndicator(m_commsToggle == 1 ? Indicator::DarkGreen : Indicator::BrightGreen);
        if (command->isWrite) {
            ++m_writesDone;
        }
        // The reply goes into the model first, since the record is passed that model and the next
        // step of the chain works from it.
        m_model.ApplyReply(*command);
        m_record.acknowledged(was, *command, m_model);
        chain(*command);
    }

    // Monitoring reports a failed reading as a sample with the failure's name, so the gap stays
    // visible among the live values. The name comes from m_endOutcome for a missing response and
    // from m_commError otherwise.
    if (was == kMonitor && m_configurationUploaded == 1 &&
        (!result || command == nullptr || command->commError != 0)) {
        MonitorSample missed = liveSample();
        missed.outcome = hart::OutcomeName((!result || command == nullptr) ? m_endOutcome.kind
                                                                           : m_commError.kind);
        m_ui.liveSample(missed);
    }

    // Common tail.
    if (m_activity == kIdle) {
        m_view.caption = Tr("Session", "IDLE");
        m_progressPercent = 0;
        if (m_tableShown) {
            m_table.progress = 0;
            m_ui.writeTableDialog(m_table);
        }
        setBusy(false);
    }
    if (m_activity != kDownloadTable && m_activity != kUploadTable) {
        setProgress(m_progressPercent);
    }
    writeView();
    // Last on purpose: the observer may start another activity, and view or progress updates made
    // after that would overwrite what it had just set. A completion that arrives while already
    // idle ends nothing.
    if (was != kIdle && m_activity == kIdle) {
        endActivity(was, m_endOutcome);
    }
}

}  // namespace tsl::session
