/*
 * Moves a custom table between m_table and the device one point at a time. A step sends one
 * command and returns; the next step is a later call to tablePointWritten() or tablePointRead(),
 * which finds its place through m_transfer. Points pass through the curvePoint fields of m_model,
 * so these must be filled before a write is sent and taken before the next point is selected.
 * Uploaded points wait in m_transfer and reach m_table only when the transfer completes.
 */
#include "device/command_table.h"
#include "session/controller/session_controller.h"
#include "session/pages/texts.h"
#include "session/texts/translation.h"

// The custom table dialog's transfers: a download writes the count, then one
// point after another; an upload reads the count, then selects and reads
// each point.

namespace tsl::session {

using namespace device::cmd;

void SessionController::showTransferCancelled() {
    if (m_tableShown) {
        m_table.transferIndicator = false;
        m_table.progress = 0;
        m_table.status = Tr("Session", "Transfer Cancelled.");
        m_ui.writeTableDialog(m_table);
    }
    setProgress(0);
}

// Loads the next point to write into the model, or returns false when none is left. The position
// moves on for any device type, but only types 4 and 5 get the coordinates and index filled in.
bool SessionController::takeNextPoint() {
    const int index = m_transfer.takeNextPoint();
    if (index < 0) {
        return false;
    }
    if (m_model.deviceType == 4 || m_model.deviceType == 5) {
        m_model.curvePointX = m_table.x[static_cast<std::size_t>(index)];
        m_model.curvePointY = m_table.y[static_cast<std::size_t>(index)];
        m_model.curvePointIndex = static_cast<std::uint8_t>(index);
    }
    return true;
}

// Needs the device's count in m_model.curvePointCount. A count of 0 still selects point 0; the
// next tablePointRead() then finds allDone() true and commits an empty table.
void SessionController::startTableUploadRead() {
    if (m_model.curvePointCount > kMaxCurvePoints) {
        // The count is the device's word; the table cannot hold more.
        m_ui.playSound(Sound::Warning);
        warn(Tr("Session", "ERROR"),
             Say(Tr("Session",
                    "The device reports %d custom points; a custom table holds at most "
                    "%d. The table was not read."),
                 m_model.curvePointCount, kMaxCurvePoints));
        m_endOutcome = hart::Outcome::of(hart::OutcomeKind::InvalidReply, 0, ReadCurvePointCount);
        m_table.transferIndicator = false;
        setActivity(kIdle);
        return;
    }
    m_model.curvePointIndex = 0;
    send(SelectCurvePointToRead);
    m_transfer.begin(m_model.curvePointCount);
    if (m_tableShown) {
        m_ui.writeTableDialog(m_table);
    }
}

// Stages the point now in the model, then selects the following one. With 3 points, three calls
// stage indexes 0, 1 and 2, the third still selects index 3, and a fourth call commits.
void SessionController::tablePointRead() {
    if (m_transfer.allDone()) {
        m_transfer.commitTo(m_table);
        finishTableTransfer(Tr("Session", "Upload complete."));
        return;
    }
    // stage() writes at the current index without a bounds check of its own, so the allDone() test
    // above has to come first.
    m_transfer.stage(m_model.curvePointX, m_model.curvePointY);
    const int percent = m_transfer.percent();
    setProgress(percent);
    m_table.progress = percent;
    if (m_transfer.index() >= kMaxCurvePoints) {
        // A full table has no index 128 to select; the closing pair
        // of a shorter table would be refused with response code 3.
        m_transfer.commitTo(m_table);
        finishTableTransfer(Tr("Session", "Upload complete."));
        return;
    }
    m_model.curvePointIndex = static_cast<std::uint8_t>(m_transfer.index() & 0xFF);
    send(SelectCurvePointToRead);
    if (m_tableShown) {
        m_table.page = 0;
        m_ui.writeTableDialog(m_table);
    }
}

void SessionController::tablePointWritten() {
    m_transfer.pointWritten();
    if (!takeNextPoint()) {
        finishTableTransfer(Tr("Session", "Download complete."));
        return;
    }
    send(WriteCurvePoint);
    // The index moves when a point is taken, so the percentage includes the point just sent: of 4
    // points, sending index 1 gives 2 * 100 / 4 = 50.
    const int percent = m_transfer.percent();
    setProgress(percent);
    m_table.progress = percent;
    if (m_tableShown) {
        m_ui.writeTableDialog(m_table);
    }
}

void SessionController::finishTableTransfer(const char* text) {
    m_table.page = 0;
    m_table.status = text;
    m_table.progress = 0;
    m_table.transferIndicator = false;
    m_ui.writeTableDialog(m_table);
    setActivity(kIdle);
}

void SessionController::TableDownload() {
    if (!idleAndConfirmed(Tr("Session", "Must be idle before downloading."),
                          Tr("Session", "Download configuration"),
                          Tr("Session", "Do you really want to do this ?"))) {
        return;
    }
    readView();
    setActivity(kDownloadTable);
    m_view.caption = Tr("Session", "DOWNLOADING TABLE");
    setBusy(true);
    if (m_tableShown) {
        m_table.transferIndicator = true;
        m_ui.readTableDialog(m_table);
    }
    // allDone() stops at kMaxCurvePoints whatever the count, so a larger count let through here
    // would end as complete with its last points unwritten. The activity is already set by now and
    // has to be ended by hand.
    if (m_table.count < 0 || m_table.count > kMaxCurvePoints) {
        m_ui.playSound(Sound::Warning);
        warn(Tr("Session", "ERROR"),
             Say(Tr("Session", "A custom table holds 0 to %d points, not %d."), kMaxCurvePoints,
                 m_table.count));
        m_table.transferIndicator = false;
        setActivity(kIdle);
        setBusy(false);
        endActivity(kDownloadTable, hart::Outcome::of(hart::OutcomeKind::InvalidReply));
        return;
    }
    m_transfer.begin(m_table.count);
    m_table.status = Tr("Session", "Downloading table");
    if (m_tableShown) {
        m_ui.writeTableDialog(m_table);
    }
    // Sent once the transfer state is set, so an immediate reply finds it.
    send(ReadUniqueIdentifier);
    setProgress(0);
    writeView();
}

void SessionController::TableUpload() {
    if (!idleAndConfirmed(Tr("Session", "Must be idle before uploading."),
                          Tr("Session", "Upload configuration"),
                          Tr("Session", "Do you really want to do this ?"))) {
        return;
    }
    readView();
    // With a count of 0, percent() stays at 0 until startTableUploadRead() begins again with the
    // device's count.
    m_transfer.begin(0);
    m_table.status = Tr("Session", "Uploading table");
    if (m_tableShown) {
        m_table.transferIndicator = true;
        m_ui.writeTableDialog(m_table);
    }
    start(kUploadTable, Tr("Session", "UPLOADING TABLE"), 0, true);
}

// Unlike Stop it leaves a fixed current as it is.
void SessionController::TableCancel() {
    // Kept because endActivity() below needs the activity that was stopped, after m_activity has
    // gone to kIdle.
    const int was = m_activity;
    abandonCommandInFlight();
    showTransferCancelled();
    m_view.caption = Tr("Session", "IDLE");
    setActivity(kIdle);
    setBusy(false);
    writeView();
    if (was != kIdle && was != kPortSetup) {
        endActivity(was, hart::Outcome::of(hart::OutcomeKind::Stopped));
    }
}

}  // namespace tsl::session
