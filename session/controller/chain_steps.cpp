/*
 * Carries an activity from one command to the next. Each reply given to chain is matched to a
 * table row by command number and current activity; the row's step runs first, then the row
 * supplies the next command, the progress and whether the activity ends. A step that returns false
 * replaces the rest of its row, so it must itself do any sending or ending that is needed. Steps
 * hand values to later commands and replies through shared members such as m_model, m_pages and
 * m_activity, so these have to be set before the send that depends on them.
 */
#include "device/command_table.h"
#include "device/trim_commands.h"
#include "hart/reference_tables.h"
#include "session/controller/chain_table.h"
#include "session/controller/session_controller.h"
#include "session/pages/texts.h"
#include "session/texts/translation.h"

// The chaining table's rows are data; what follows carries out a row and the
// named steps where a row asks the user or computes.

namespace tsl::session {

namespace {

constexpr std::uint8_t kMalfunction = 0x80;
using namespace device::cmd;

bool malfunctioning(const hart::HARTCommand& c) {
    return (c.deviceStatus & kMalfunction) != 0;
}

}  // namespace

// The identity check comes first, so a device that is not a QTX stops before the table is
// consulted. The step precedes the row's command because it may fill in model values for it, and
// the end comes last because one row may both send and end.
void SessionController::chain(const hart::HARTCommand& c) {
    if (c.commandNumber == ReadUniqueIdentifier && !identified()) {
        return;
    }
    if (!HasChainRows(c.commandNumber)) {
        // A reply that no line names closes the activity it belonged to.
        RefreshForm();
        setActivity(kIdle);
        m_ui.playSound(Sound::SystemAsterisk);
        return;
    }
    const ChainRow* row = FindChainRow(c.commandNumber, m_activity);
    // The command has rows, but none for the current activity. Unlike the case above, the reply is
    // passed over and the activity goes on.
    if (row == nullptr) {
        return;
    }
    if (row->step != Step::None && !runStep(row->step, c)) {
        return;
    }
    // The row was looked up before the step ran, so a step that changes m_activity does not change
    // what is sent here. After SearchBecomesUpload the search row's command still goes out, and
    // the reply to it is looked up under kUpload.
    if (row->next != kNoCommand) {
        send(row->next);
    }
    // A negative value leaves the progress as it is; 0 is a real value and sets it back.
    if (row->progress >= 0) {
        m_progressPercent = row->progress;
    }
    if (row->ends) {
        setActivity(kIdle);
    }
}

// The reply to the identification: only a QTX goes on.
bool SessionController::identified() {
    // Progress and identity are set before the test, so the view also names a device that is then
    // refused.
    m_progressPercent = 10;
    m_view.identity = IdentityText(m_model);
    if (IsQtx(m_model)) {
        return true;
    }
    m_ui.playSound(Sound::SystemExclamation);
    warn(Tr("Session", "Error - device type"),
         std::string(Tr("Session", "Device is not a Tessaline QTX\n\nDetected device:  ")) +
             Tr("Session", DeviceTypeName(m_model.deviceType).c_str()));
    // The outcome is stored before the activity goes idle; malfunctionQuestion and
    // captureUnlessMalfunction keep the same order.
    m_endOutcome = hart::Outcome::of(hart::OutcomeKind::WrongDevice);
    setActivity(kIdle);
    setBusy(false);
    return false;
}

// True when the rest of the row applies; false when the step finished the line.
bool SessionController::runStep(Step step, const hart::HARTCommand& c) {
    switch (step) {
        case Step::None:
            return true;
        case Step::MalfunctionQuestion:
            return malfunctionQuestion(c);
        case Step::SearchBecomesUpload:
            m_formComplete = false;
            setActivity(kUpload);
            setBusy(true);
            m_view.caption = Tr("Session", "UPLOADING");
            return true;
        case Step::FixAtLowerOutput:
            // The output limits are held in tenths: an outputLower of 40 gives a fixed current of
            // 4.0.
            m_model.fixedCurrent = static_cast<float>(m_model.outputLower) / 10.0f;
            return true;
        case Step::FixAtUpperOutput:
            m_model.fixedCurrent = static_cast<float>(m_model.outputUpper) / 10.0f;
            return true;
        case Step::TakeTableCount:
            // An open dialog may hold edits that m_table lacks, so it is read back before the
            // count is taken. The count is narrowed to one byte and must lie in 0 to 255 to arrive
            // unchanged.
            if (m_tableShown) {
                m_ui.readTableDialog(m_table);
            }
            m_model.curvePointCount = static_cast<std::uint8_t>(m_table.count);
            return true;
        case Step::SensorTrimReading: {
            const bool first = m_activity == kTrimPoint1;
            // Below revision 6 the reading is averaged on this side, so a series of
            // ReadDynamicVariables starts and takeTrimSample finishes it. From revision 6 the trim
            // command goes out at once, and showTrimmedReading takes the reading from its reply.
            send(m_model.softwareRevision < 6
                     ? ReadDynamicVariables
                     : (first ? WriteSensorTrimZero : WriteSensorTrimFull));
            return false;
        }
        case Step::QuickCurveFirst:
            // The check names the opposite mode: enabling the curve reads the scaling first, and
            // the scaling step below reads config3, which holds the curve bit.
            quickSetFirst(m_pages.customCurve.enabled, ReadScaling);
            return false;
        case Step::QuickScalingFirst:
            quickSetFirst(m_pages.range.scalingEnabled, ReadConfig3);
            return false;
        case Step::CaptureUnlessMalfunction:
            captureUnlessMalfunction(c);
            return false;
        case Step::UnknownActivity:
            setActivity(kIdle);
            m_ui.playSound(Sound::SystemExclamation);
            return false;
        case Step::ShowLiveValues:
            showLiveValues(c);
            return true;
        case Step::TrimSample:
            showLiveValues(c);
            takeTrimSample();
            return false;
        case Step::FixedCurrentAnswered:
            fixedCurrentAnswered();
            return false;
        case Step::MonitorConfigurationRead:
            // The form is refreshed while m_formComplete still has its old value; the shared case
            // below then sets it.
            RefreshForm();
            [[fallthrough]];
        case Step::ConfigurationRead:
            m_configurationUploaded = 1;
            m_formComplete = true;
            return true;
        case Step::ConfigurationUploaded:
            // Leaves m_formComplete alone, unlike ConfigurationRead, so a false set by
            // SearchBecomesUpload stays in force.
            m_configurationUploaded = 1;
            return true;
        case Step::ShowAdditionalStatus:
            m_status.hexLine = AdditionalStatusHexLine(m_model);
            m_status.text = AdditionalStatusText(m_model);
            if (m_statusShown) {
                m_ui.writeStatusDialog(m_status);
            }
            return true;
        case Step::SensorLimits:
            SetSensorLimits(m_model);
            return true;
        case Step::CurveAgainstScaling:
            curveAgainstScaling();
            return false;
        case Step::ScalingAgainstCurve:
            scalingAgainstCurve();
            return false;
        case Step::ReleaseFixedCurrent:
            // Zero is the HART value for leaving fixed-current mode; fixedCurrentAnswered tests
            // for it and ends the activity.
            m_model.fixedCurrent = 0.0f;
            return true;
        case Step::StartTableRead:
            startTableUploadRead();
            return false;
        case Step::FirstTablePoint:
            if (takeNextPoint()) {
                send(WriteCurvePoint);
                writeView();
            } else {
                warn(Tr("Session", "ERROR"), Tr("Session", "No custom points !!!"));
            }
            return false;
        case Step::TablePointRead:
            tablePointRead();
            return false;
        case Step::TablePointWritten:
            tablePointWritten();
            return false;
        case Step::ShowTrimmedReading:
            showTrimmedReading(c);
            return true;
    }
    // A step value without a case above lets the row apply as if it had no step.
    return true;
}

bool SessionController::malfunctionQuestion(const hart::HARTCommand& c) {
    if (!malfunctioning(c)) {
        return true;
    }
    m_ui.playSound(Sound::Warning);
    // Only an explicit No stops the download; any other answer continues. The two mode questions
    // further down work the other way and act only on Yes.
    if (ask(Tr("Session", "Warning"),
            Tr("Session",
               "Device Malfunction.\r\r\nDownload might not complete successfully\r\nand device "
               "may "
               "not take configuration.\r\r\rCheck additional status information.\r\r\nDo you wish "
               "to continue ?")) == Answer::No) {
        m_endOutcome = hart::Outcome::of(hart::OutcomeKind::Stopped);
        setActivity(kIdle);
        return false;
    }
    return true;
}

// Enabling a mode reads the other one first; disabling writes at once.
void SessionController::quickSetFirst(bool enabling, std::uint16_t check) {
    if (enabling) {
        send(check);
    } else {
        // m_activity tells which mode is being switched off: scaling has its own write command,
        // while the curve is a bit in config3.
        send(m_activity == kQuickSetScaling ? WriteScaling : WriteConfig3);
        m_progressPercent = 50;
    }
}

void SessionController::captureUnlessMalfunction(const hart::HARTCommand& c) {
    // A capture makes the present reading a range end, so a reading from a malfunctioning device
    // must not be used.
    if (malfunctioning(c)) {
        warn(Tr("Session", "Error"),
             Tr("Session", "Unable to capture value due to device malfunction."));
        m_endOutcome = hart::Outcome::of(hart::OutcomeKind::DeviceMalfunction);
        setActivity(kIdle);
        m_ui.playSound(Sound::SystemExclamation);
        return;
    }
    send(m_activity == kCaptureLowerRange ? SetLowerRangeValue : SetUpperRangeValue);
    m_progressPercent = 50;
}

void SessionController::fixedCurrentAnswered() {
    // A current of zero means the output was released, which ends the trim. Any other value leaves
    // the activity running, with the caption for its kind of trim.
    if (m_model.fixedCurrent == 0.0f) {
        setActivity(kIdle);
        return;
    }
    const bool factory = m_activity == kFactoryTrimLow || m_activity == kFactoryTrimHigh;
    m_view.caption =
        factory ? Tr("Session", "FACTORY OUTPUT TRIMMING") : Tr("Session", "OUTPUT TRIMMING");
}

void SessionController::curveAgainstScaling() {
    // Exactly 1 counts as enabled; with any other value the curve can be written without a
    // question.
    if (m_model.scalingEnabled != 1) {
        send(WriteConfig3);
        m_progressPercent = 50;
        return;
    }
    m_ui.playSound(Sound::SystemExclamation);
    if (ask(Tr("Session", "Custom Curve"),
            Tr("Session",
               "Custom Curve cannot be enabled while Scaling is enabled. Do you want to continue? "
               "Doing so will disable Scaling.")) == Answer::Yes) {
        // Scaling is switched off in the model before the send and goes to the device ahead of the
        // curve, so the two modes are not enabled together.
        m_model.scalingEnabled = 0;
        send(WriteScaling);
        m_progressPercent = 33;
    } else {
        // Nothing is sent on a refusal; only the model's curve bit is taken back, so a config3 of
        // 0x05 becomes 0x04 and the other bits stay.
        m_model.config3 &= static_cast<std::uint8_t>(~0x01);
        setActivity(kIdle);
    }
}

void SessionController::scalingAgainstCurve() {
    // The mirror of curveAgainstScaling: bit 0 of config3 is the custom curve, so 0x04 lets the
    // scaling through and 0x05 raises the question.
    if ((m_model.config3 & 0x01) == 0) {
        send(WriteScaling);
        m_progressPercent = 50;
        return;
    }
    m_ui.playSound(Sound::SystemExclamation);
    if (ask(Tr("Session", "Quick Scaling"),
            Tr("Session",
               "Scaling cannot be enabled while Custom Curve is enabled. Do you want to continue? "
               "Doing so will disable Custom Curve.")) == Answer::Yes) {
        m_model.config3 &= static_cast<std::uint8_t>(~0x01);
        send(WriteConfig3);
        m_progressPercent = 33;
    } else {
        m_model.scalingEnabled = 0;
        setActivity(kIdle);
    }
}

void SessionController::showTrimmedReading(const hart::HARTCommand& c) {
    // On these revisions takeTrimSample has already put its average on the page.
    if (m_model.softwareRevision < 6) {
        return;
    }
    device::QTX166_WriteSensorTrimZero reply;
    // Copies the received command into the base part of a typed reply so that InterpretReply can
    // decode it. The same type serves both trim commands: trimPoint1Reading holds the reading in
    // either case, and the command number selects the field it is shown in.
    static_cast<hart::HARTCommand&>(reply) = c;
    reply.InterpretReply();
    (c.commandNumber == WriteSensorTrimZero ? m_pages.trimming.trimmedPoint1
                                            : m_pages.trimming.trimmedPoint2) =
        Format("%.5f", static_cast<double>(reply.trimPoint1Reading));
    m_ui.writePage(Page::Trimming, m_pages);
}

// A sample of this poll's time, without values.
MonitorSample SessionController::liveSample() const {
    MonitorSample sample;
    sample.time = WallClock::now();
    // Elapsed time comes from the steady clock, so setting the system clock during monitoring
    // shifts the time stamps but not the intervals.
    sample.elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - m_monitorStart);
    return sample;
}

void SessionController::showLiveValues(const hart::HARTCommand& c) {
    // The sample goes out before the malfunction test below, so a poll from a malfunctioning
    // device is still delivered, with its status byte.
    if (m_activity == kMonitor && c.commandNumber == ReadLoopCurrentAndPercent) {
        MonitorSample sample = liveSample();
        sample.pv = m_model.pvValue;
        sample.pvUnit = hart::UnitsLabel(m_model.pvUnits);
        sample.loopCurrent = m_model.loopCurrent;
        sample.percentRange = m_model.percentOfRange;
        sample.deviceStatus = c.deviceStatus;
        m_ui.liveSample(sample);
    }
    if (malfunctioning(c)) {
        // Only the PV text is replaced; the current and percent texts keep what the last good
        // reply gave.
        m_view.pvText = Tr("Session", "Device Error");
        return;
    }
    if (c.commandNumber == ReadDynamicVariables) {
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
    // The index starts at 0 and each stored value requests the next, so replies 1 to 20 fill slots
    // 0 to 19. Reply 21 finds index 20, and its value is not used.
    if (m_sampleIndex < static_cast<int>(m_samples.size())) {
        m_samples[static_cast<std::size_t>(m_sampleIndex++)] = m_model.pvValue;
        send(ReadDynamicVariables);
        return;
    }
    // Reset at once, so that the next trim point starts its own series at slot 0.
    m_sampleIndex = 0;
    float sum = 0.0f;
    for (float sample : m_samples) {
        sum += sample;
    }
    // The divisor is fixed and must match the size of m_samples: twenty readings that add up to
    // 500.0 give 25.0.
    m_average = sum / 20.0f;
    const bool first = m_activity == kTrimPoint1;
    auto& t = m_pages.trimming;
    t.captured = true;
    (first ? t.trimmedPoint1 : t.trimmedPoint2) = Format("%.5f", static_cast<double>(m_average));
    (first ? m_model.trimPoint1Reading : m_model.trimPoint2Reading) = m_average;
    // The average is already in the model as this point's reading when the trim command is sent;
    // sending earlier would risk using the previous reading.
    send(first ? WriteSensorTrimZero : WriteSensorTrimFull);
    m_ui.writePage(Page::Trimming, m_pages);
    RefreshForm();
}

}  // namespace tsl::session
