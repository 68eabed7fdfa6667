/*
 * Takes the rows of a plan one at a time through finding the device, reading it, writing the
 * differences, verifying, an optional loop check and the result. Next() is a state machine on
 * m_stage: it hands out a step, and the answers come back through Take, TakeActivity or Waited,
 * whose handlers store what they learned and often choose the next stage. Progress goes to the
 * journal before the batch acts on it, so a later run can skip finished rows and keep the first
 * reading. A failure either ends its row and moves on, or ends the whole batch through m_failure
 * and Stage::Done.
 */
#include "session/operations/batch_commission.h"

#include <cstdio>

#include "device/configuration_file.h"
#include "session/controller/session_controller.h"
#include "session/operations/loop_check_report.h"
#include "session/record/field_json.h"
#include "session/texts/translation.h"

namespace tsl::session {

namespace {

// Six digits at least, with leading zeros: 0xA1B2 gives "0x00A1B2". bind() compares this text with
// the IDs in earlier results, so a change of format would stop old journals from matching.
std::string HexId(std::uint32_t id) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(id));
    return text;
}

}  // namespace

const char* RowStateName(RowState state) {
    switch (state) {
        case RowState::Waiting:
            return "waiting";
        case RowState::Bound:
            return "bound";
        case RowState::Written:
            return "written";
        case RowState::Verified:
            return "verified";
        case RowState::Checked:
            return "checked";
        case RowState::Done:
            return "done";
        // Leaves the switch to share the return below, which also serves a value outside the
        // enumeration.
        case RowState::Failed:
            break;
    }
    return "failed";
}

BatchCommission::BatchCommission(SessionController& controller, BatchPlan plan,
                                 std::shared_ptr<BatchJournal> journal, BatchHooks hooks,
                                 std::optional<BatchLoopCheck> loopCheck)
    : m_controller(controller),
      m_plan(std::move(plan)),
      m_journal(std::move(journal)),
      m_hooks(std::move(hooks)),
      m_loopCheck(std::move(loopCheck)),
      m_searchAddress(controller.model().searchAddress) {}

// Covers a batch that is dropped before Stage::Done puts the search address back. The meter is
// null if no loop check was ever begun.
BatchCommission::~BatchCommission() {
    m_controller.model().searchAddress = m_searchAddress;
    if (m_meter) {
        m_meter->cancel();
    }
}

RowState BatchCommission::state(int row) const {
    const auto it = m_states.find(row);
    return it == m_states.end() ? RowState::Waiting : it->second;
}

std::string BatchCommission::text(int row) const {
    const auto it = m_texts.find(row);
    return it == m_texts.end() ? std::string() : it->second;
}

// In plan order, whatever order the map keeps. Rows not reached yet have no entry and are left
// out; failed rows are included.
std::vector<nlohmann::ordered_json> BatchCommission::results() const {
    std::vector<nlohmann::ordered_json> list;
    for (const auto& row : m_plan.rows) {
        if (const auto it = m_results.find(row.row); it != m_results.end()) {
            list.push_back(it->second);
        }
    }
    return list;
}

// A failed row makes this false, and an empty plan makes it true.
bool BatchCommission::everyRowDone() const {
    for (const auto& row : m_plan.rows) {
        if (state(row.row) != RowState::Done) {
            return false;
        }
    }
    return true;
}

// During a scan, silence at an address is an ordinary answer, so nothing is repeated there.
RetryPolicy BatchCommission::Retries() const {
    return m_stage == Stage::Scan ? RetryPolicy::None : RetryPolicy::Link;
}

// Null outside the loop check: the other stages have no request of their own to send on a stop.
std::unique_ptr<hart::HARTCommand> BatchCommission::StopRequest() {
    return m_stage == Stage::Check && m_check ? m_check->StopRequest() : nullptr;
}

// Reports on the row at m_row, so it must be called before m_row moves on.
void BatchCommission::tell(RowState state, const std::string& text) {
    m_states[row().row] = state;
    m_texts[row().row] = text;
    if (m_hooks.changed) {
        m_hooks.changed(row(), state, text);
    }
}

// On false the stage is already Done and the failure set. The caller must return at once and leave
// m_stage alone, or the batch would go on.
bool BatchCommission::journal(const std::string& step, nlohmann::ordered_json fields) {
    std::string why;
    if (m_journal->append(row().row, step, std::move(fields), why)) {
        return true;
    }
    // Going on unjournalled could write a device twice after a stop: end here.
    m_failureText = why;
    m_failure = hart::Outcome::of(hart::OutcomeKind::Stopped);
    m_stage = Stage::Done;
    return false;
}

// These outcomes concern the user's stop or the port, so the next row would fare no better. Any
// other failure costs just its own row.
bool BatchCommission::endsBatch(const hart::Outcome& outcome) const {
    return outcome.kind == hart::OutcomeKind::Stopped ||
           outcome.kind == hart::OutcomeKind::PortGone ||
           outcome.kind == hart::OutcomeKind::PortUnavailable;
}

// Each pass either returns a step to run or changes m_stage and goes round again. The inner
// operations are drained first: while the scan, download or check still has steps they are passed
// on, and its Done leads to the handler that picks the next stage.
OperationStep BatchCommission::Next() {
    for (;;) {
        switch (m_stage) {
            case Stage::NextRow:
                while (m_row < m_plan.rows.size()) {
                    // A row with a result in the journal is not touched again; its result is
                    // loaded so that results() and the duplicate test in bind() know it.
                    if (auto done = m_journal->result(row().row)) {
                        m_results[row().row] = *done;
                        tell(RowState::Done, Tr("Session", "done before"));
                        ++m_row;
                        continue;
                    }
                    break;
                }
                if (m_row >= m_plan.rows.size()) {
                    m_stage = Stage::Done;
                    continue;
                }
                beginRow();
                continue;
            case Stage::Connect: {
                AwaitStep wait;
                wait.start = [this](std::function<void()> done) {
                    // Cleared before the hook is asked, so a wait that ends without an answer
                    // counts as not connected. The answer is stored before done() is called,
                    // because Waited() reads it.
                    m_connected = false;
                    m_hooks.connectNext(row(), [this, done](bool connected) {
                        m_connected = connected;
                        done();
                    });
                };
                wait.cancel = [] {};
                return OperationStep::Await(std::move(wait));
            }
            case Stage::Scan:
                if (auto step = m_scan->Next(); step.kind != OperationStep::Kind::Done) {
                    return step;
                }
                scanned();
                continue;
            case Stage::ReadAsFound: {
                auto& c = m_controller;
                const auto address = m_address;
                // The old device is forgotten and the row's address set before the upload starts.
                // The start reports false if the controller is still idle afterwards, meaning
                // nothing began. The address is captured by value, so the step doesn't depend on
                // m_address staying the same.
                return OperationStep::Run({[&c, address] {
                                               c.record().forgetDevice();
                                               c.model().searchAddress =
                                                   static_cast<std::uint8_t>(address);
                                               c.Upload();
                                               return c.activity() != kIdle;
                                           },
                                           [&c] { c.Stop(); }});
            }
            case Stage::Write:
                if (auto step = m_download->Next(); step.kind != OperationStep::Kind::Done) {
                    return step;
                }
                writeEnded();
                continue;
            case Stage::Check:
                if (auto step = m_check->Next(); step.kind != OperationStep::Kind::Done) {
                    return step;
                }
                checkEnded();
                continue;
            case Stage::Finish:
                finishRow();
                continue;
            case Stage::Done:
                // The search address was overwritten for each row read, so the user's own value is
                // put back.
                m_controller.model().searchAddress = m_searchAddress;
                return OperationStep::Done();
        }
    }
}

// Clears what belongs to a single row. A device left over would be named in the next row's failure
// and would keep asFoundRead() from binding the new one. The devices found on the loop and the
// scan's position are kept, since they serve the whole batch.
void BatchCommission::beginRow() {
    m_device.reset();
    m_asFound.reset();
    m_asLeft.reset();
    m_checkJson.reset();
    m_notTaken.clear();
    m_download.reset();
    m_check.reset();
    // JSON null, which asFoundRead() takes as "no first reading yet".
    m_asFoundJson = nullptr;
    m_changesJson = nullptr;
    tell(RowState::Waiting);
    switch (m_plan.binding) {
        case PlanBinding::Bench:
            m_stage = Stage::Connect;
            break;
        case PlanBinding::Address:
            // The read's own identification binds the device: no scan before it.
            m_address = *row().address;
            m_stage = Stage::ReadAsFound;
            break;
        case PlanBinding::DeviceId:
            // An ID that is already known needs no scan. After a complete scan an unknown one goes
            // to bound() too, which then fails the row.
            if (m_onLoop.count(*row().deviceId) > 0 || m_scanDone) {
                bound();
            } else {
                // One address at a time, so the scan can pause as soon as this row's device has
                // answered.
                m_scan = std::make_unique<LoopScan>(m_scanAddress, m_scanAddress);
                m_stage = Stage::Scan;
            }
            break;
    }
}

// Takes in one scanned address, then binds the row or scans the next. If rows want device A at
// address 3 and B at 9, the scan pauses after 3 for A's whole row and resumes at 4 when B's row
// begins.
void BatchCommission::scanned() {
    // An address that failed in any other way is passed over and the scan goes on.
    if (const auto failure = m_scan->Failure(); failure && endsBatch(*failure)) {
        m_failure = failure;
        m_stage = Stage::Done;
        return;
    }
    for (const auto& found : m_scan->Found()) {
        // emplace keeps the first entry, so if two addresses report the same ID, the lower one is
        // used.
        m_onLoop.emplace(found.identity.deviceId, found);
    }
    // Only as far as the loop must be asked: until every row's device answered.
    bool missing = false;
    for (std::size_t i = m_row; i < m_plan.rows.size(); ++i) {
        const auto& r = m_plan.rows[i];
        // Rows that already have a journalled result don't need their device and don't keep the
        // scan going.
        missing = missing || (m_onLoop.count(*r.deviceId) == 0 && !m_journal->result(r.row));
    }
    ++m_scanAddress;
    // Address 63 is the last: the counter then stands at 64 and ends the scan, whether or not
    // devices are missing.
    m_scanDone = !missing || m_scanAddress > 63;
    if (m_onLoop.count(*row().deviceId) > 0 || m_scanDone) {
        bound();
        return;
    }
    m_scan = std::make_unique<LoopScan>(m_scanAddress, m_scanAddress);
}

// Must be called when the ID was found or the scan is complete. A missing device and one that is
// not a QTX fail the row before anything is journalled as bound.
void BatchCommission::bound() {
    const auto it = m_onLoop.find(*row().deviceId);
    if (it == m_onLoop.end()) {
        rowFailed(Tr("Session", "device ID ") + HexId(*row().deviceId) +
                  Tr("Session", " did not answer at any poll address from 0 to 63"));
        return;
    }
    if (!IsQtxIdentity(it->second.identity)) {
        rowFailed(Tr("Session", "the device at poll address ") +
                  std::to_string(it->second.address.value_or(0)) +
                  Tr("Session", " is not a QTX (device type ") +
                  DeviceTypeText(it->second.identity) + ")");
        return;
    }
    // When bind() refuses, the stage has already been set, so nothing more may be done here.
    if (bind(it->second)) {
        m_address = it->second.address.value_or(0);
        m_stage = Stage::ReadAsFound;
    }
}

// Ties the device to the current row and journals it. A false return means the row has failed or
// the batch has ended, with the stage already set.
bool BatchCommission::bind(const FoundDevice& found) {
    const auto id = found.identity.deviceId;
    m_device = found;  // a refused row still names the device that answered
    if (m_plan.binding == PlanBinding::Bench) {
        // The same device left on the bench would take a second row's tag.
        for (const auto& [other, result] : m_results) {
            // Only rows that ended as done block the device; after a failed row the same device
            // may be used again for another one.
            if (other != row().row && result.value("deviceId", "") == HexId(id) &&
                result.value("state", "") == "done") {
                rowFailed(Say(Tr("Session",
                                 "this is row %d's device (device ID %s): connect the "
                                 "device for row %d"),
                              static_cast<int>(other), HexId(id).c_str(),
                              static_cast<int>(row().row)));
                return false;
            }
        }
    }
    if (!journal("bound", {{"deviceId", HexId(id)},
                           {"address", found.address.value_or(0)},
                           {"tagFound", found.tag}})) {
        return false;
    }
    tell(RowState::Bound, HexId(id));
    return true;
}

// The stage decides who gets the end of an activity: the as-found read is handled here, the write
// by its own operation.
void BatchCommission::TakeActivity(const ActivityEnd* end) {
    if (m_stage == Stage::ReadAsFound) {
        asFoundRead(end);
    } else if (m_stage == Stage::Write && m_download) {
        m_download->TakeActivity(end);
    }
}

// Judges the as-found read, binds the device if that is still to do, and compares it with the
// plan. From here the row fails, goes straight to verified, or begins its download.
void BatchCommission::asFoundRead(const ActivityEnd* end) {
    auto& c = m_controller;
    // A missing end is treated as a stop. A read that ended well but left no complete
    // configuration fails the row too.
    if (end == nullptr || !end->outcome.ok() || !c.configurationUploaded()) {
        const auto outcome =
            end != nullptr ? end->outcome : hart::Outcome::of(hart::OutcomeKind::Stopped);
        if (endsBatch(outcome)) {
            m_failure = outcome;
            m_stage = Stage::Done;
            return;
        }
        const auto text = end != nullptr ? end->text : std::string();
        // No device is bound yet when the row goes by bench or address, so the address is what the
        // message can name. A device found by scan gets the general text below.
        if (!m_device && outcome.kind == hart::OutcomeKind::NoResponse) {
            rowFailed(Say(Tr("Session", "no device answered at poll address %d: %s"),
                          static_cast<int>(m_address), text.c_str()));
        } else if (!m_device && outcome.kind == hart::OutcomeKind::WrongDevice) {
            rowFailed(Tr("Session", "the device at poll address ") + std::to_string(m_address) +
                      Tr("Session", " is not a QTX: ") + text);
        } else {
            rowFailed(Tr("Session", "the device could not be read: ") + text);
        }
        return;
    }
    // For bench and address rows the device is known just from this read, so its identity is taken
    // out of the model.
    if (!m_device) {
        FoundDevice found;
        found.address = m_address;
        found.identity.manufacturerCode = c.model().manufacturerCode;
        found.identity.deviceType = c.model().deviceType;
        found.identity.universalRevision = c.model().universalRevision;
        found.identity.deviceId = c.model().deviceId;
        found.tag = TrimmedText(c.model().tag);
        if (!bind(found)) {
            return;
        }
    }
    m_asFound = c.model();
    // Starts from the device's own values and lays the plan's image over them, so whatever the
    // image doesn't carry stays as read and shows no difference.
    auto planned = *m_asFound;
    device::ReadConfigurationImage(device::WriteConfigurationImage(row().planned), planned);
    // A download stamps the day it writes: the date is no part of the plan.
    planned.dateDay = m_asFound->dateDay;
    planned.dateMonth = m_asFound->dateMonth;
    planned.dateYear = m_asFound->dateYear;
    // Compared with the present reading, which decides whether anything is sent. The journalled
    // changes may differ: if an earlier run stopped after its write, this list is empty and
    // nothing is sent, yet the result still shows what that run set out to change.
    const auto changes = CompareConfigurations(*m_asFound, planned);
    // As found means before this plan touched it: a resumed row keeps its first reading.
    for (const auto& entry : m_journal->entries(row().row)) {
        if (entry.value("step", "") == "asFound") {
            m_asFoundJson = entry["configuration"];
            m_changesJson = entry["changes"];
            break;
        }
    }
    if (m_asFoundJson.is_null()) {
        m_asFoundJson = ConfigurationJson(*m_asFound);
        m_changesJson = DifferencesJson(changes, "found", "planned");
        // Journalled before the first write, because the original values can't be read back
        // afterwards.
        if (!journal("asFound", {{"configuration", m_asFoundJson}, {"changes", m_changesJson}})) {
            return;
        }
    }
    // m_notTaken is still empty from beginRow(), so the result shows the row as verified.
    if (changes.empty()) {
        // Already as planned: nothing is sent.
        m_asLeft = m_asFound;
        tell(RowState::Verified, Tr("Session", "holds its row"));
        m_stage = m_loopCheck ? Stage::Check : Stage::Finish;
        if (m_loopCheck) {
            m_meter = m_loopCheck->meter();
            m_check = std::make_unique<LoopCheck>(c.model(), m_loopCheck->plan, m_meter);
        }
        return;
    }
    // Entered before anything is sent, so the journal shows that a write was begun even if the run
    // ends in the middle of it.
    if (!journal("writing", {{"fields", changes.size()}})) {
        return;
    }
    // The download is given the controller and not the plan, so the planned values must be in the
    // controller's model first.
    c.model() = planned;
    c.RefreshForm();
    m_download = std::make_unique<DownloadAndVerify>(c, true);
    m_download->confirmAhead();  // the plan as a whole was
    m_stage = Stage::Write;
}

// Sorts out three endings: the download did not go through, it went through but could not be read
// back, or the read-back can be compared with what was sent.
void BatchCommission::writeEnded() {
    const auto& d = *m_download;
    if (!d.downloaded()) {
        const auto& end = d.downloadEnd();
        // A refused download ends the whole batch as stopped, even if its outcome alone would have
        // cost just this row.
        if (endsBatch(end.outcome) || d.refused()) {
            m_failure = d.refused() ? hart::Outcome::of(hart::OutcomeKind::Stopped) : end.outcome;
            m_stage = Stage::Done;
            return;
        }
        rowFailed(Tr("Session", "the download failed: ") + end.text);
        return;
    }
    tell(RowState::Written);
    const auto& verification = d.verification();
    // Without a full read-back nothing can be said about the device, so the row fails as not
    // verified instead of passing with an empty difference list.
    if (!verification || !verification->readBack || !d.readBack()) {
        const auto failure = d.Failure();
        if (failure && endsBatch(*failure)) {
            m_failure = failure;
            m_stage = Stage::Done;
            return;
        }
        rowFailed(NotVerifiedText(verification ? verification->failure : std::string()));
        return;
    }
    m_notTaken = verification->notTaken;
    // Journalled before it is judged, so the fields that were not taken are on record for a failed
    // row as well.
    if (!journal("verified", {{"notTaken", DifferencesJson(m_notTaken, "sent", "device")}})) {
        return;
    }
    if (!m_notTaken.empty()) {
        rowFailed(NotTakenMessage(m_notTaken));
        return;
    }
    // The values read back from the device, not the planned ones.
    m_asLeft = *d.readBack();
    tell(RowState::Verified);
    if (m_loopCheck) {
        m_meter = m_loopCheck->meter();
        m_check = std::make_unique<LoopCheck>(m_controller.model(), m_loopCheck->plan, m_meter);
        m_stage = Stage::Check;
    } else {
        m_stage = Stage::Finish;
    }
}

// Stops the meter first, then records the check before deciding about the row.
void BatchCommission::checkEnded() {
    m_meter->cancel();
    const auto end = m_check->end();
    auto json = LoopCheckJson(*m_check, m_loopCheck->meterKind, m_loopCheck->meterText);
    // Measured as-found points go into the device's record even if the check was stopped or failed
    // later on.
    if (!m_check->asFound().points.empty()) {
        m_controller.record().calibrated(m_check->device(), json);
    }
    // A stopped check leaves no "checked" entry and no row result; the batch ends with the row
    // still open.
    if (end == LoopCheckEnd::Stopped) {
        m_failure = hart::Outcome::of(hart::OutcomeKind::Stopped);
        m_stage = Stage::Done;
        return;
    }
    if (!journal("checked", {{"loopCheck", json}})) {
        return;
    }
    m_checkJson = std::move(json);
    if (end != LoopCheckEnd::Passed) {
        rowFailed(end == LoopCheckEnd::OutOfTolerance
                      ? std::string(Tr("Session", "the loop check failed its tolerance"))
                      : Tr("Session", "the loop check did not complete: ") +
                            m_check->failureText());
        return;
    }
    tell(RowState::Checked);
    m_stage = Stage::Finish;
}

// Builds the result document and closes the row. m_device and m_asLeft must be set, and each path
// to Stage::Finish has done so.
void BatchCommission::finishRow() {
    const auto& r = row();
    nlohmann::ordered_json result{{"schema", 1},
                                  {"kind", "batchRow"},
                                  {"row", r.row},
                                  {"tag", r.tag()},
                                  {"deviceId", HexId(m_device->identity.deviceId)},
                                  {"address", m_device->address.value_or(0)},
                                  {"state", "done"},
                                  {"asFound", m_asFoundJson},
                                  {"changes", m_changesJson},
                                  {"notTaken", DifferencesJson(m_notTaken, "sent", "device")},
                                  {"loopCheck", m_checkJson ? *m_checkJson : nullptr},
                                  {"asLeft", ConfigurationJson(*m_asLeft)},
                                  {"findings", LintFindingsJson(r.findings)}};
    if (m_hooks.finished) {
        // The hook returns an empty text on success. It runs before the "done" entry, so a row
        // whose hook fails is not journalled as done; after a stop between the two, the hook may
        // be called again for the same row.
        if (const auto why = m_hooks.finished(r, result); !why.empty()) {
            rowFailed(why);
            return;
        }
    }
    if (!journal("done", {{"result", result}})) {
        return;
    }
    m_results[r.row] = std::move(result);
    // Both the result and the state are stored under the current row, so m_row moves on after
    // them.
    tell(RowState::Done);
    ++m_row;
    m_stage = Stage::NextRow;
}

// Closes the row as failed and lets the batch go on with the next. If even the failure can't be
// journalled, the batch ends instead.
void BatchCommission::rowFailed(const std::string& text) {
    const auto& r = row();
    if (!journal("failed", {{"text", text}})) {
        return;
    }
    // A shorter document than a finished row's: it has no changes, findings or as-left values.
    nlohmann::ordered_json result{{"schema", 1},    {"kind", "batchRow"}, {"row", r.row},
                                  {"tag", r.tag()}, {"state", "failed"},  {"text", text}};
    // A row that failed before any device answered has no ID or address to give.
    if (m_device) {
        result["deviceId"] = HexId(m_device->identity.deviceId);
        result["address"] = m_device->address.value_or(0);
    }
    m_results[r.row] = std::move(result);
    tell(RowState::Failed, text);
    ++m_row;
    m_stage = Stage::NextRow;
}

// Replies go to the operation whose stage it is. In the other stages a reply has no taker and is
// dropped.
void BatchCommission::Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) {
    if (m_stage == Stage::Scan && m_scan) {
        m_scan->Take(outcome, finished);
    } else if (m_stage == Stage::Check && m_check) {
        m_check->Take(outcome, finished);
    } else if (m_stage == Stage::Write && m_download) {
        m_download->Take(outcome, finished);
    }
}

void BatchCommission::Overdue(const hart::HARTCommand& request) {
    if (m_stage == Stage::Check && m_check) {
        m_check->Overdue(request);
    } else {
        Operation::Overdue(request);
    }
}

// Ends the wait for a bench connection, or passes the end of the wait to the loop check.
void BatchCommission::Waited(bool stopped) {
    if (m_stage == Stage::Connect) {
        // Declining to connect ends the batch, not just the row.
        if (stopped || !m_connected) {
            m_failure = hart::Outcome::of(hart::OutcomeKind::Stopped);
            m_stage = Stage::Done;
            return;
        }
        // A bench device is read at address 0.
        m_address = 0;
        m_stage = Stage::ReadAsFound;
    } else if (m_stage == Stage::Check && m_check) {
        m_check->Waited(stopped);
    }
}

}  // namespace tsl::session
