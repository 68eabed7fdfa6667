/*
 * Runs the user's operations on a device one at a time, sending a command and letting its
 * completion choose the next. The state it turns on is m_activity: an operation sets it and sends
 * command 0, OnCommandComplete applies the reply to m_model, and chain sends the following command
 * or returns to idle. The tail of OnCommandComplete then ends the busy state and reports the
 * outcome once. Stopping raises a generation number, so that completions of abandoned commands are
 * known by their tag and ignored.
 */
#include "session/session_controller.h"

#include <algorithm>

#include "device/configuration_file.h"
#include "device/trim_commands.h"
#include "hart/command_runner.h"
#include "session/activity_end_text.h"
#include "session/custom_table_file.h"
#include "session/texts.h"

namespace tsl::session {

namespace {

// Tested as a bit mask on the device status: 0x82 has it set, 0x42 does not.
constexpr std::uint8_t kMalfunction = 0x80;

}  // namespace

// Gives the model and the table contents before any device has been read. That they did not come
// from a device is tracked apart, in m_formComplete, which Download asks about.
SessionController::SessionController(UserInterface& ui) : m_ui(ui) {
    ApplyDefaultConfiguration(m_model, Today());
    ResetTable(m_table);
}

// The switch has no default, so a compiler can warn when a Dialog value is added without a case. A
// value outside the enumeration gives false.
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

// Returns true when the operation must not go on, after telling the user why, so callers simply
// return. Nothing has been changed at that point.
bool SessionController::refuseUnless(std::initializer_list<int> allowed, const char* text) {
    for (int a : allowed) {
        if (m_activity == a) {
            return false;
        }
    }
    m_ui.playSound(Sound::Warning);
    warn("Warning", text);
    return true;
}

void SessionController::setProgress(int value) {
    m_ui.showProgress(value);
}

void SessionController::setBusy(bool busy) {
    m_ui.setBusy(busy);
    RefreshForm();
}

// Shared opening of an activity: state and caption first, then the first command, then the
// display.
void SessionController::start(int activity, const char* caption, std::uint16_t first, int progress,
                              bool busy) {
    // Has to be set before the send, because a reply is interpreted by the activity running when
    // it arrives.
    m_activity = activity;
    m_view.caption = caption;
    if (busy) {
        setBusy(true);
    }
    send(first);
    setProgress(progress);
    writeView();
}

void SessionController::InitialUpdate(bool portPresent) {
    RefreshForm();
    // Without a port no timer is started, so the search at startup does not take place.
    if (portPresent) {
        m_ui.startTimer(std::chrono::milliseconds(1000));
    }
}

void SessionController::OnStartupTimer() {
    // The user may have started something in the second before the timer.
    if (m_activity != kIdle) {
        return;
    }
    // The search becomes a full upload once a device answers command 0, which is why the caption
    // already says so.
    m_activity = kSearch;
    setBusy(true);
    m_view.caption = "UPLOADING";
    setProgress(0);
    writeView();
    send(0);
}

void SessionController::LockMenus() {
    m_ui.setMenusEnabled(false);
    // The running activity is parked while port setup takes its place, so operations that demand
    // idle are refused meanwhile. Each call needs one UnlockMenus: a second lock would save
    // kPortSetup itself and lose the activity to return to.
    m_savedActivity = m_activity;
    m_activity = kPortSetup;
    setBusy(true);
}

void SessionController::UnlockMenus() {
    m_ui.setMenusEnabled(true);
    m_activity = m_savedActivity;
    setBusy(false);
}

// --- Operations of the Transfer and Monitoring menus ---

void SessionController::Search() {
    if (refuseUnless({kIdle}, "Must be idle before performing search.")) {
        return;
    }
    readView();
    // Lasts until the reply to command 0, when afterReplyToZero turns it into kUpload. The end is
    // therefore reported as an upload if a device answered, and as a search if none did or the
    // device was of the wrong kind.
    m_activity = kSearch;
    m_view.caption = "SEARCHING";
    setProgress(0);
    setBusy(true);
    send(0);
    writeView();
}

void SessionController::Upload() {
    if (refuseUnless({kIdle}, "Must be idle before uploading.")) {
        return;
    }
    GatherForm();
    readView();
    // Cleared at the start, not at the end: an upload that breaks off leaves a model partly new
    // and partly old, and Download must then ask before sending it. Both flags are set again when
    // the reply to command 48 closes the chain.
    m_configurationUploaded = 0;
    m_formComplete = false;
    start(kUpload, "UPLOADING", 0, 0, true);
}

// Asks up to three questions, and any answer but yes leaves before the model, the view or the
// activity has been touched. The writing itself is done by chain, one command per reply.
void SessionController::Download() {
    // A date set in m_today takes the place of the system's date.
    const Date today = m_today.value_or(Today());
    if (refuseUnless({kIdle}, "Must be idle before downloading.")) {
        return;
    }
    if (ask("Download configuration", "Do you really want to do this ?") != Answer::Yes) {
        return;
    }
    if (!m_formComplete && ask("Download configuration", kIncompleteFormText) != Answer::Yes) {
        return;
    }
    // Zero means that the configuration did not come from a short file. A completed upload resets
    // it, since the device has then supplied every setting.
    if (m_shortFileBytes != 0 &&
        ask("Download configuration",
            Format("The configuration comes from a file that held only %zu of %zu bytes; "
                   "settings it did not hold keep the values shown. Download it anyway ?",
                   m_shortFileBytes, device::kConfigurationImageSize)) != Answer::Yes) {
        return;
    }
    GatherForm();
    // Follows GatherForm, so that today's date stands whatever the gathering left in these fields.
    m_model.dateDay = static_cast<std::uint8_t>(today.day);
    m_model.dateMonth = static_cast<std::uint8_t>(today.month);
    // The year is stored as an offset from 1900 in one byte: 2000 is held as 100, and 2155 is the
    // last year that fits.
    m_model.dateYear = static_cast<std::uint8_t>(today.yearSince1900);
    m_view.day = today.day;
    m_view.month = MonthAbbreviation(today.month);
    m_view.year = today.yearSince1900 + 1900;
    readView();
    m_activity = kDownload;
    m_view.caption = "DOWNLOADING";
    setBusy(true);
    send(0);
    setProgress(0);
    writeView();
}

void SessionController::Monitor() {
    if (refuseUnless({kIdle}, "Must be idle before monitoring.")) {
        return;
    }
    m_view.pvText.clear();
    m_view.percentText.clear();
    m_view.currentText.clear();
    writeView();
    readView();
    m_configurationUploaded = 0;
    m_formComplete = false;
    // Monitoring first runs the whole upload chain; the reply to command 48 then starts the
    // endless exchange of commands 3 and 2, which goes on until it is stopped or fails.
    m_activity = kMonitor;
    setBusy(true);
    m_view.caption = "MONITORING";
    send(0);
    setProgress(0);
    writeView();
}

// Resets what the user sees of a transfer; the activity itself is ended by the callers, Stop and
// TableCancel.
void SessionController::showTransferCancelled() {
    if (m_tableShown) {
        m_table.transferIndicator = false;
        m_table.progress = 0;
        m_table.status = "Transfer Cancelled.";
        m_ui.writeTableDialog(m_table);
    }
    setProgress(0);
}

// The command on the wire is given up at its next wait; a completion that
// was already on its way is dropped by its tag.
void SessionController::abandonCommandInFlight() {
    hart::StopActiveCommand();
    // Commands sent from now on carry the new number. After a step from 7 to 8, a completion
    // tagged 7 no longer matches and OnCommandComplete returns at once.
    ++m_generation;
    m_model.sendTag = m_generation;
    // Dropped completions return before the decrement in OnCommandComplete, so the count has to be
    // cleared here.
    m_outstanding = 0;
}

// Builds the report of a finished activity and clears what was gathered for it. Call it once per
// activity, after m_activity has gone back to idle; the ended activity is passed in because
// m_activity no longer names it.
void SessionController::endActivity(int activity, const hart::Outcome& outcome) {
    ActivityProgress progress;
    progress.writesDone = m_writesDone;
    progress.pointsWritten = m_tablePointsWritten;
    // In a table download m_tableIndex counts points taken for sending, so it means points read
    // only for an upload.
    progress.pointsRead = activity == kUploadTable ? m_tableIndex : 0;
    progress.pointCount = m_tableCount;
    m_lastEnd = {activity, outcome, ActivityEndText(activity, outcome, progress)};
    if ((activity == kUpload || activity == kSearch) && outcome.ok()) {
        m_shortFileBytes = 0;  // the model now holds the device's whole configuration
    }
    // Counters and outcomes are reset after the report was built from them and before the
    // interface is told, so an activity started from within that call begins with clean values.
    m_endOutcome = hart::Outcome::completed();
    m_commError = hart::Outcome::completed();
    m_writesDone = 0;
    m_tablePointsWritten = 0;
    m_ui.activityEnded(m_lastEnd);
}

// Gives up the current command, releases a current fixed for a user trim, and reports the end. It
// also works when idle, and then reports nothing.
void SessionController::Stop() {
    const int was = m_activity;
    abandonCommandInFlight();
    showTransferCancelled();
    if (m_activity == kUserTrimLow || m_activity == kUserTrimHigh) {
        auto& t = m_pages.trimming;
        t.lowEnabled = t.highEnabled = true;
        t.unfixEnabled = false;
        t.lowCaption = "Fix Current Low";
        t.highCaption = "Fix Current High";
        m_ui.writePage(Page::Trimming, m_pages);
        m_model.fixedCurrent = 0.0f;
        // Sent after the command in flight was abandoned, so it carries the new tag and its reply
        // is accepted. A current of zero releases the output. The reply arrives when the activity
        // is already idle, so it does not cause a second end report.
        send(40);
    }
    m_view.caption = "IDLE";
    m_activity = kIdle;
    setBusy(false);
    writeView();
    // Idle and port setup are not operations on the device, so there is no end to report for them.
    if (was != kIdle && was != kPortSetup) {
        // A communication error froze the activity; that, not the stop, is its cause.
        endActivity(was,
                    m_commError.ok() ? hart::Outcome::of(hart::OutcomeKind::Stopped) : m_commError);
    }
}

// --- Completion of a command ---

void SessionController::OnCommandComplete(bool result, const hart::HARTCommand* command) {
    // A null command has no tag to compare and goes on to the no-response branch below.
    if (command != nullptr && command->senderTag != m_generation) {
        return;  // sent by an activity that was stopped since
    }
    if (m_outstanding > 0) {
        --m_outstanding;
    }
    // Kept because the branches below change m_activity; the tail compares the two to see whether
    // this completion ended the activity.
    const int was = m_activity;
    if (!result || command == nullptr) {
        // The command's own outcome is preferred, as it says more. Without one, "no response" is
        // reported with the command number, or -1 when there is no command.
        m_endOutcome = command != nullptr && !command->outcome.ok()
                           ? command->outcome
                           : hart::Outcome::of(hart::OutcomeKind::NoResponse, 0,
                                               command ? command->commandNumber : -1);
        m_view.comms = "No Response";
        m_ui.showIndicator(m_commsToggle == 1 ? Indicator::Red : Indicator::DarkRed);
        // Silence ends the activity, unlike a communication error, so the tail below runs its idle
        // part and reports the end.
        m_activity = kIdle;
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
        m_view.comms = "Communication Error";
        m_ui.showIndicator(Indicator::Red);
        // Kept for Stop, which reports this error as the cause. Nothing is sent from this branch,
        // so the chain stands still with the activity unchanged.
        m_commError = command->outcome.ok()
                          ? hart::Outcome::of(hart::OutcomeKind::CommunicationError,
                                              command->commStatus, command->commandNumber)
                          : command->outcome;
    } else {
        m_view.comms = "Comms OK";
        // The earlier status text stays when there is no text for this reply.
        if (auto status = DeviceStatusText(command->responseCode, command->deviceStatus)) {
            m_view.deviceStatus = *status;
        }
        m_commsToggle = m_commsToggle == 1 ? 0 : 1;
        m_ui.showIndicator(m_commsToggle == 1 ? Indicator::DarkGreen : Indicator::BrightGreen);
        if (command->isWrite) {
            // Counted before chain runs, so the last write of an activity is included in the
            // report made by the tail.
            ++m_writesDone;
        }
        // Has to come before chain, which decides from values in the model, such as scalingEnabled
        // or curvePointCount.
        m_model.ApplyReply(*command);
        chain(*command);
    }

    // Common tail.
    if (m_activity == kIdle) {
        m_view.caption = "IDLE";
        m_progressPercent = 0;
        if (m_tableShown) {
            m_table.progress = 0;
            m_ui.writeTableDialog(m_table);
        }
        setBusy(false);
    }
    // Table transfers show their own percentage from the point index, which m_progressPercent
    // would overwrite here.
    if (m_activity != kDownloadTable && m_activity != kUploadTable) {
        setProgress(m_progressPercent);
    }
    writeView();
    // True only for the completion that took the activity to idle, so each end is reported once. A
    // release of the current sent by Stop arrives with the activity idle already and is passed
    // over.
    if (was != kIdle && m_activity == kIdle) {
        endActivity(was, m_endOutcome);
    }
}

void SessionController::identify() {
    m_progressPercent = 10;
    m_view.identity = IdentityText(m_model);
}

// Chooses the next command from the number just answered and the running activity. An upload goes
// 0, 128, 14, 15, 145, 148, 172, 133, 136, 12, 13, 153, 164, 160, 48. A download goes 0, 129, 147,
// 17, 35, 18, 34, 144, 143, 171, 132, 152, 40. A case that neither sends nor ends leaves the
// activity waiting, so a new step must be linked on both sides.
void SessionController::chain(const hart::HARTCommand& c) {
    const int a = m_activity;
    // Leaving out progress keeps the percentage as it was; commands repeated while monitoring do
    // this.
    auto next = [&](std::uint16_t n, int progress = -1) {
        send(n);
        if (progress >= 0) {
            m_progressPercent = progress;
        }
    };
    auto end = [&] { m_activity = kIdle; };
    // Monitoring shares the upload's path up to the reply to command 48, where the two part.
    const bool uploading = a == kUpload || a == kMonitor;

    switch (c.commandNumber) {
        case 0:
            afterReplyToZero(c);
            return;
        case 2:
        case 3:
            showLiveValues(c);
            if (a == kMonitor) {
                // Each of the two commands calls for the other, so percentage and process value
                // are refreshed in turn without a timer.
                next(c.commandNumber == 2 ? 3 : 2);
            } else if (c.commandNumber == 3 && (a == kTrimPoint1 || a == kTrimPoint2)) {
                takeTrimSample();
            }
            return;
        case 12:
            if (uploading)
                next(13, 80);
            return;
        case 13:
            if (uploading || a == kSearch)
                next(153, 85);
            return;
        case 14:
            if (uploading)
                next(15, 30);
            return;
        case 15:
            // The range is read again after a capture, because the device set the limit from its
            // own input and the model cannot know the result beforehand.
            if (uploading)
                next(145, 40);
            else if (a == kCaptureLowerRange || a == kCaptureUpperRange)
                end();
            return;
        case 17:
            if (a == kDownload)
                next(35, 50);
            return;
        case 18:
            if (a == kDownload)
                next(34, 65);
            return;
        case 34:
            if (a == kDownload)
                next(144, 70);
            return;
        case 35:
            if (a == kDownload)
                next(18, 60);
            return;
        case 36:
            if (a == kCaptureUpperRange)
                next(15);
            return;
        case 37:
            if (a == kCaptureLowerRange)
                next(15);
            return;
        case 40:
            // A download and a loop test are finished once the current command is acknowledged,
            // even if the loop test leaves a current fixed.
            if (a == kDownload || a == kLoopTest) {
                end();
            } else if (m_model.fixedCurrent == 0.0f) {
                end();
            } else {
                // A trim with a current still fixed does not end here: the activity stays open,
                // with only its caption changed.
                m_view.caption = (a == kFactoryTrimLow || a == kFactoryTrimHigh)
                                     ? "FACTORY OUTPUT TRIMMING"
                                     : "OUTPUT TRIMMING";
            }
            return;
        case 45:
        case 46:
            return;
        case 48:
            // One reply closes different work: it starts the live readings of a monitor, fills the
            // status dialog, goes on with a table upload, or completes a configuration upload.
            if (a == kMonitor) {
                RefreshForm();
                m_configurationUploaded = 1;
                m_formComplete = true;
                next(3);
            } else if (a == kReadAdditionalStatus) {
                m_status.hexLine = AdditionalStatusHexLine(m_model);
                m_status.text = AdditionalStatusText(m_model);
                if (m_statusShown) {
                    m_ui.writeStatusDialog(m_status);
                }
                end();
            } else if (a == kUploadTable) {
                startTableUploadRead();
            } else {
                m_configurationUploaded = 1;
                m_formComplete = true;
                end();
            }
            return;
        case 128:
            if (uploading) {
                m_progressPercent = 20;
                SetSensorLimits(m_model);
                next(14);
            }
            return;
        case 129:
            if (a == kDownload)
                next(147, 30);
            return;
        case 132:
            if (a == kDownload)
                next(152, 100);
            else if (a == kQuickSetCustomCurveMode)
                next(147, 66);
            else if (a == kQuickSetScaling)
                end();
            return;
        case 133:
            if (uploading) {
                next(136, 65);
            } else if (a == kQuickSetCustomCurveMode) {
                // Scaling and the custom curve exclude each other. With scaling on, the user
                // decides: yes clears it and sends 132 before 147; no takes the curve request back
                // and ends.
                if (m_model.scalingEnabled == 1) {
                    m_ui.playSound(Sound::SystemExclamation);
                    if (ask("Custom Curve",
                            "Custom Curve cannot be enabled while Scaling is enabled. Do you want "
                            "to continue? Doing so will disable Scaling.") == Answer::Yes) {
                        m_model.scalingEnabled = 0;
                        next(132, 33);
                    } else {
                        // Clears bit 0 and keeps the other options: 0x05 becomes 0x04. The cast is
                        // needed because ~ works on int.
                        m_model.config3 &= static_cast<std::uint8_t>(~0x01);
                        end();
                    }
                } else {
                    next(147, 50);
                }
            }
            return;
        case 136:
            if (uploading)
                next(12, 75);
            return;
        case 143:
            if (a == kDownload)
                next(171, 90);
            return;
        case 144:
            if (a == kDownload)
                next(143, 80);
            return;
        case 145:
            if (uploading || a == kSearch)
                next(148, 50);
            return;
        case 147:
            if (a == kDownload)
                next(17, 40);
            else if (a == kDownloadTrimPoints || a == kQuickSetCustomCurveMode)
                end();
            else if (a == kQuickSetTrimming)
                next(165);
            else if (a == kQuickSetScaling)
                next(132, 66);
            return;
        case 148:
            if (uploading) {
                next(172, 55);
            } else if (a == kQuickSetScaling) {
                // The mirror image of the check under 133: here bit 0 of config3, the custom
                // curve, stands in the way of scaling. Yes sends 147 before 132, so the curve is
                // off before scaling goes on.
                if ((m_model.config3 & 0x01) != 0) {
                    m_ui.playSound(Sound::SystemExclamation);
                    if (ask("Quick Scaling",
                            "Scaling cannot be enabled while Custom Curve is enabled. Do you want "
                            "to continue? Doing so will disable Custom Curve.") == Answer::Yes) {
                        m_model.config3 &= static_cast<std::uint8_t>(~0x01);
                        next(147, 33);
                    } else {
                        m_model.scalingEnabled = 0;
                        end();
                    }
                } else {
                    next(132, 50);
                }
            }
            return;
        case 152:
            if (a == kDownload) {
                // The last step of a download sends a current of zero, so the output is not left
                // fixed.
                m_model.fixedCurrent = 0.0f;
                next(40, 100);
            } else {
                end();
            }
            return;
        case 153:
            if (uploading || a == kSearch)
                next(164, 90);
            else
                end();
            return;
        case 160:
            // The reply carries the point count. An upload of the configuration goes on to the
            // status, while a table upload begins to read the points.
            if (uploading) {
                next(48);
            } else if (a == kUploadTable) {
                startTableUploadRead();
            } else {
                m_configurationUploaded = 1;
                end();
            }
            return;
        case 161:
            if (a == kDownloadTable) {
                if (takeNextPoint()) {
                    next(163);
                    writeView();
                } else {
                    warn("ERROR", "No custom points !!!");
                }
            } else {
                end();
            }
            return;
        case 162: {
            // The closing pair of a table shorter than the maximum ends here. With three points,
            // the third sends 170 for index 3, and the answer to the following 162 finds 3 >= 3
            // and takes no data. An empty table ends on its first reply in the same way, before
            // the division below.
            if (m_tableIndex >= m_tableCount || m_tableIndex >= kMaxCurvePoints) {
                takeUploadedTable();
                finishTableTransfer("Upload complete.");
                return;
            }
            // Points are collected apart from m_table, which stays untouched until the last one
            // has come.
            m_incomingX[static_cast<std::size_t>(m_tableIndex)] = m_model.curvePointX;
            m_incomingY[static_cast<std::size_t>(m_tableIndex)] = m_model.curvePointY;
            ++m_tableIndex;
            // The count is above zero here, as the check above returned otherwise. Three points
            // give 33, 66 and 100.
            const int percent = m_tableIndex * 100 / m_tableCount;
            setProgress(percent);
            m_table.progress = percent;
            if (m_tableIndex >= kMaxCurvePoints) {
                // A full table has no index 128 to select; the closing pair
                // of a shorter table would be refused with response code 3.
                takeUploadedTable();
                finishTableTransfer("Upload complete.");
                return;
            }
            // Command 170 selects the index and 162 then reads the point, so each point takes two
            // commands.
            m_model.curvePointIndex = static_cast<std::uint8_t>(m_tableIndex & 0xFF);
            next(170);
            if (m_tableShown) {
                m_table.page = 0;
                m_ui.writeTableDialog(m_table);
            }
            return;
        }
        case 163:
            if (a == kDownloadTable) {
                // Counts acknowledged points, while m_tableIndex already includes the one about to
                // be sent. A broken transfer is reported with this number.
                ++m_tablePointsWritten;
                if (takeNextPoint()) {
                    next(163);
                    // Uses the index after the next point was taken: with four points, the first
                    // acknowledgement shows 50.
                    const int percent = m_tableIndex * 100 / m_tableCount;
                    setProgress(percent);
                    m_table.progress = percent;
                    if (m_tableShown) {
                        m_ui.writeTableDialog(m_table);
                    }
                } else {
                    finishTableTransfer("Download complete.");
                }
            }
            return;
        case 164:
            if (uploading)
                next(160, 100);
            else
                end();
            return;
        case 165:
            end();
            return;
        case 166:
        case 167:
            // From revision 6 the device supplies the reading in its reply. For older ones
            // takeTrimSample has already shown the average, and the text is left alone.
            if (m_model.softwareRevision >= 6) {
                device::QTX166_WriteSensorTrimZero reply;
                // Copies the common command part of the reply into the typed object, so that its
                // own InterpretReply can extract the reading. The one type serves for both 166 and
                // 167.
                static_cast<hart::HARTCommand&>(reply) = c;
                reply.InterpretReply();
                (c.commandNumber == 166 ? m_pages.trimming.trimmedPoint1
                                        : m_pages.trimming.trimmedPoint2) =
                    Format("%.5f", static_cast<double>(reply.trimPoint1Reading));
                m_ui.writePage(Page::Trimming, m_pages);
            }
            end();
            return;
        case 170:
            if (a == kUploadTable)
                next(162);
            return;
        case 171:
            if (a == kDownload)
                next(132, 95);
            return;
        case 172:
            if (uploading)
                next(133, 60);
            return;
        default:
            // Also the regular end for setting the device id, setting the hardware revision and
            // resetting a trim: the replies to 134, 135 and 140 have no case above.
            RefreshForm();
            end();
            m_ui.playSound(Sound::SystemAsterisk);
            return;
    }
}

// Every operation starts with command 0, so this is the gate: it refuses a device of another kind
// and only then sends the first command that belongs to the activity.
void SessionController::afterReplyToZero(const hart::HARTCommand& c) {
    identify();
    if (m_model.manufacturerCode != 0x5F || m_model.deviceType != 4) {
        m_ui.playSound(Sound::SystemExclamation);
        warn("Error - device type", "Device is not a Tessaline QTX\n\nDetected device:  " +
                                        DeviceTypeName(m_model.deviceType));
        // Set before the activity goes idle, as the tail of OnCommandComplete passes it on;
        // otherwise the end would be reported as completed.
        m_endOutcome = hart::Outcome::of(hart::OutcomeKind::WrongDevice);
        m_activity = kIdle;
        setBusy(false);
        return;
    }
    const bool malfunction = (c.deviceStatus & kMalfunction) != 0;
    switch (m_activity) {
        case kUpload:
        case kMonitor:
            send(128);
            break;
        case kDownload:
            if (malfunction) {
                m_ui.playSound(Sound::Warning);
                if (ask("Warning",
                        "Device Malfunction.\r\r\nDownload might not complete successfully\r\nand "
                        "device may not take configuration.\r\r\rCheck additional status "
                        "information.\r\r\nDo you wish to continue ?") == Answer::No) {
                    // The user's refusal is reported as a stop. Nothing has been written yet,
                    // since 129 is the first command of the download proper.
                    m_endOutcome = hart::Outcome::of(hart::OutcomeKind::Stopped);
                    m_activity = kIdle;
                    break;
                }
            }
            send(129);
            break;
        case kSearch:
            m_formComplete = false;
            // From here the search is an ordinary upload, and the chain and the end report treat
            // it as one.
            m_activity = kUpload;
            setBusy(true);
            m_view.caption = "UPLOADING";
            send(128);
            break;
        case kUserTrimLow:
        case kFactoryTrimLow:
            // The limits are held in tenths of a milliampere: 40 fixes the output at 4.0 mA. The
            // high trim does the same with the upper limit.
            m_model.fixedCurrent = static_cast<float>(m_model.outputLower) / 10.0f;
            send(40);
            break;
        case kUserTrimHigh:
        case kFactoryTrimHigh:
            m_model.fixedCurrent = static_cast<float>(m_model.outputUpper) / 10.0f;
            send(40);
            break;
        case kLoopTest:
            // The current to fix has to be in the model before the loop test starts; it is not set
            // here.
            send(40);
            break;
        case kResetUserTrim:
        case kResetFactoryTrim:
            send(140);
            break;
        case kSetDeviceId:
            send(134);
            break;
        case kSetHardwareRevision:
            send(135);
            break;
        case kDownloadTable:
            if (m_tableShown) {
                m_ui.readTableDialog(m_table);
            }
            m_model.curvePointCount = static_cast<std::uint8_t>(m_table.count);
            send(161);
            break;
        case kDownloadTrimPoints:
            send(165);
            break;
        case kTrimPoint1:
            // Below revision 6 the reading is averaged here from repeated command 3 replies before
            // 166 is sent. Newer devices get 166 at once. The second trim point works the same way
            // with 167.
            send(m_model.softwareRevision < 6 ? 3 : 166);
            break;
        case kTrimPoint2:
            send(m_model.softwareRevision < 6 ? 3 : 167);
            break;
        case kReadAdditionalStatus:
            send(48);
            break;
        case kQuickSetTrimming:
            send(147);
            m_progressPercent = 50;
            break;
        case kSetCustomCurveRange:
            send(152);
            break;
        case kReadCustomCurveRange:
            send(153);
            break;
        case kUploadTable:
            send(160);
            break;
        case kQuickSetCustomCurveMode:
            // Only switching the curve on can clash with scaling, so only then is 133 sent first
            // to check. Switching it off goes straight to the write, and scaling below follows the
            // same pattern with 148.
            if (m_pages.customCurve.enabled) {
                send(133);
            } else {
                send(147);
                m_progressPercent = 50;
            }
            break;
        case kQuickSetScaling:
            if (m_pages.range.scalingEnabled) {
                send(148);
            } else {
                send(132);
                m_progressPercent = 50;
            }
            break;
        case kCaptureLowerRange:
        case kCaptureUpperRange:
            // A faulty device's input must not become a range limit, so the capture ends before 36
            // or 37 is sent.
            if (malfunction) {
                warn("Error", "Unable to capture value due to device malfunction.");
                m_endOutcome = hart::Outcome::of(hart::OutcomeKind::DeviceMalfunction);
                m_activity = kIdle;
                m_ui.playSound(Sound::SystemExclamation);
            } else {
                send(m_activity == kCaptureLowerRange ? 37 : 36);
                m_progressPercent = 50;
            }
            break;
        default:
            m_activity = kIdle;
            m_ui.playSound(Sound::SystemExclamation);
            break;
    }
}

// Command 3 supplies the process value and the current, any other the percentage and the current,
// so each reply updates just its own texts.
void SessionController::showLiveValues(const hart::HARTCommand& c) {
    const bool malfunction = (c.deviceStatus & kMalfunction) != 0;
    if (malfunction) {
        // Replaces the process value alone; the percentage and current texts keep what they last
        // showed.
        m_view.pvText = "Device Error";
        return;
    }
    if (c.commandNumber == 3) {
        m_view.currentText = CurrentText(m_model.loopCurrent);
        m_view.pvText = PvText(m_model);
    } else {
        m_view.percentText = PercentText(m_model.percentOfRange);
        m_view.currentText = CurrentText(m_model.loopCurrent);
    }
}

// Twenty PV readings, then their average goes to the device as the trim
// point's reading; the 21st reply only closes the series.
void SessionController::takeTrimSample() {
    // Each stored sample asks for the next, so the twentieth still sends a command 3. That
    // command's reply finds the array full and goes on to the average.
    if (m_sampleIndex < static_cast<int>(m_samples.size())) {
        m_samples[static_cast<std::size_t>(m_sampleIndex++)] = m_model.pvValue;
        send(3);
        return;
    }
    // Back to zero, so that the next trim point fills the array from the start.
    m_sampleIndex = 0;
    float sum = 0.0f;
    for (float sample : m_samples) {
        sum += sample;
    }
    // The divisor has to agree with the size of m_samples; change both together.
    m_average = sum / 20.0f;
    const bool first = m_activity == kTrimPoint1;
    auto& t = m_pages.trimming;
    t.captured = true;
    (first ? t.trimmedPoint1 : t.trimmedPoint2) = Format("%.5f", static_cast<double>(m_average));
    (first ? m_model.trimPoint1Reading : m_model.trimPoint2Reading) = m_average;
    send(first ? 166 : 167);
    m_ui.writePage(Page::Trimming, m_pages);
    RefreshForm();
}

// --- Custom table transfers ---

bool SessionController::takeNextPoint() {
    if (m_tableIndex >= m_tableCount || m_tableIndex >= kMaxCurvePoints) {
        return false;
    }
    if (m_model.deviceType == 4 || m_model.deviceType == 5) {
        m_model.curvePointX = m_table.x[static_cast<std::size_t>(m_tableIndex)];
        m_model.curvePointY = m_table.y[static_cast<std::size_t>(m_tableIndex)];
        m_model.curvePointIndex = static_cast<std::uint8_t>(m_tableIndex);
    }
    // The index now names the point after the one loaded, which is why the progress shown runs one
    // point ahead of the acknowledgements.
    ++m_tableIndex;
    return true;
}

// Begins reading the points once the device's count is known. A count of zero is allowed: the
// first 162 reply ends the transfer with an empty table.
void SessionController::startTableUploadRead() {
    // A larger count would run past the fixed arrays. Exactly the maximum is accepted.
    if (m_model.curvePointCount > kMaxCurvePoints) {
        // The count is the device's word; the table cannot hold more.
        m_ui.playSound(Sound::Warning);
        warn("ERROR", Format("The device reports %d custom points; a custom table holds at most "
                             "%d. The table was not read.",
                             m_model.curvePointCount, kMaxCurvePoints));
        // The reason is kept here and reported by the tail of OnCommandComplete, which sees the
        // activity go idle.
        m_endOutcome = hart::Outcome::of(hart::OutcomeKind::InvalidReply, 0, 160);
        m_table.transferIndicator = false;
        m_activity = kIdle;
        return;
    }
    m_model.curvePointIndex = 0;
    send(170);
    m_tableCount = m_model.curvePointCount;
    if (m_tableShown) {
        m_ui.writeTableDialog(m_table);
    }
}

// The points read so far replace the table only when the whole table came:
// a stopped or failed upload leaves the editor's table as it was.
void SessionController::takeUploadedTable() {
    for (int i = 0; i < m_tableCount && i < kMaxCurvePoints; ++i) {
        m_table.x[static_cast<std::size_t>(i)] = m_incomingX[static_cast<std::size_t>(i)];
        m_table.y[static_cast<std::size_t>(i)] = m_incomingY[static_cast<std::size_t>(i)];
    }
    // Entries beyond the new count keep their old values in the arrays, so readers must go by the
    // count.
    m_table.count = std::min(m_tableCount, kMaxCurvePoints);
}

// Shows the result and sets the activity to idle. It is called while a reply is being handled, and
// the busy state and end report are left to the completion's tail.
void SessionController::finishTableTransfer(const char* text) {
    m_table.page = 0;
    m_table.status = text;
    m_table.progress = 0;
    m_table.transferIndicator = false;
    m_ui.writeTableDialog(m_table);
    m_activity = kIdle;
}

void SessionController::TableDownload() {
    if (refuseUnless({kIdle}, "Must be idle before downloading.")) {
        return;
    }
    if (ask("Download configuration", "Do you really want to do this ?") != Answer::Yes) {
        return;
    }
    readView();
    m_activity = kDownloadTable;
    m_view.caption = "DOWNLOADING TABLE";
    setBusy(true);
    if (m_tableShown) {
        // Set before the dialog is read, and shown together with the new status text by the write
        // further down.
        m_table.transferIndicator = true;
        m_ui.readTableDialog(m_table);
    }
    // The count is sent later as a single byte, and the points are taken from fixed arrays, so it
    // is checked before anything goes to the device.
    if (m_table.count < 0 || m_table.count > kMaxCurvePoints) {
        m_ui.playSound(Sound::Warning);
        warn("ERROR", Format("A custom table holds 0 to %d points, not %d.", kMaxCurvePoints,
                             m_table.count));
        m_table.transferIndicator = false;
        m_activity = kIdle;
        setBusy(false);
        // Reported directly: no command was sent, so no completion will come to do it.
        endActivity(kDownloadTable, hart::Outcome::of(hart::OutcomeKind::InvalidReply));
        return;
    }
    m_tableCount = m_table.count;
    // takeNextPoint counts from here, so the index must be back at the first point before the
    // first reply.
    m_tableIndex = 0;
    m_table.status = "Downloading table";
    if (m_tableShown) {
        m_ui.writeTableDialog(m_table);
    }
    // Sent once the transfer state is set, so an immediate reply finds it.
    send(0);
    setProgress(0);
    writeView();
}

void SessionController::TableUpload() {
    if (refuseUnless({kIdle}, "Must be idle before uploading.")) {
        return;
    }
    if (ask("Upload configuration", "Do you really want to do this ?") != Answer::Yes) {
        return;
    }
    readView();
    m_activity = kUploadTable;
    m_view.caption = "UPLOADING TABLE";
    setBusy(true);
    m_tableIndex = 0;
    // The real count arrives with the reply to command 160; until then zero stands for "not known
    // yet".
    m_tableCount = 0;
    m_table.status = "Uploading table";
    if (m_tableShown) {
        m_table.transferIndicator = true;
        m_ui.writeTableDialog(m_table);
    }
    send(0);
    setProgress(0);
    writeView();
}

// Unlike Stop it leaves a fixed current as it is.
void SessionController::TableCancel() {
    // Remembered before the state is cleared, so the report names the cancelled activity. When
    // nothing was running, only the display is reset.
    const int was = m_activity;
    abandonCommandInFlight();
    showTransferCancelled();
    m_view.caption = "IDLE";
    m_activity = kIdle;
    setBusy(false);
    writeView();
    if (was != kIdle && was != kPortSetup) {
        endActivity(was, hart::Outcome::of(hart::OutcomeKind::Stopped));
    }
}

}  // namespace tsl::session
