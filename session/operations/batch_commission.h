#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "session/devices/universal_device.h"
#include "session/operations/download_and_verify.h"
#include "session/operations/loop_check.h"
#include "session/operations/operation.h"
#include "session/plans/batch_journal.h"
#include "session/plans/batch_plan.h"

namespace tsl::session {

class SessionController;

// Where a row of the plan has got to.
enum class RowState { Waiting, Bound, Written, Verified, Checked, Done, Failed };
// "waiting", "bound", "written", "verified", "checked", "done", "failed".
const char* RowStateName(RowState state);

// The loop check each device gets, when one is asked for.
struct BatchLoopCheck {
    LoopCheckPlan plan;
    std::function<std::shared_ptr<MeterReadings>()> meter;  // a fresh one per device
    std::string meterKind;
    std::string meterText;
};

// What the front end does for the batch.
struct BatchHooks {
    // On a bench: asks for the row's device to be connected; `connected`
    // (on the owner's thread) says whether it is, or the person stopped.
    std::function<void(const PlanRow& row, std::function<void(bool connected)> connected)>
        connectNext;
    // Writes the row's certificate and result; an error text when it could not.
    std::function<std::string(const PlanRow& row, const nlohmann::ordered_json& result)> finished;
    // Told as each row's state changes.
    std::function<void(const PlanRow& row, RowState state, const std::string& text)> changed;
};

// Commissions every row of the plan, one device after another: identify and
// bind, read as found, compare, download what differs, read back and compare
// (verify), the loop check when asked, as left, the certificate and result,
// each step a journal entry. A row the journal holds as done is left alone;
// a row that stopped part-way is read and compared before anything is sent,
// so a device already holding its row is never written again. A row that
// fails is told and the next goes on; a stop, or a line that is gone, ends
// the batch.
class BatchCommission final : public Operation {
  public:
    BatchCommission(SessionController& controller, BatchPlan plan,
                    std::shared_ptr<BatchJournal> journal, BatchHooks hooks,
                    std::optional<BatchLoopCheck> loopCheck = std::nullopt);
    ~BatchCommission() override;

    OperationStep Next() override;
    void Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) override;
    void Overdue(const hart::HARTCommand& request) override;
    void TakeActivity(const ActivityEnd* end) override;
    void Waited(bool stopped) override;
    std::optional<hart::Outcome> Failure() const override { return m_failure; }
    std::string Name() const override { return "Commissioning"; }
    RetryPolicy Retries() const override;
    std::unique_ptr<hart::HARTCommand> StopRequest() override;

    const BatchPlan& plan() const { return m_plan; }
    RowState state(int row) const;
    // Why the row failed, or what it found; empty while it runs.
    std::string text(int row) const;
    // Every row's result, finished ones from the journal included, in plan order.
    std::vector<nlohmann::ordered_json> results() const;
    // Why the batch ended short (the journal could not be written, say).
    const std::string& failureText() const { return m_failureText; }
    bool everyRowDone() const;

  private:
    enum class Stage { NextRow, Connect, Scan, ReadAsFound, Write, Check, Finish, Done };
    void beginRow();
    void scanned();
    void bound();
    // The row's device is this one: journalled and told; false when refused.
    bool bind(const FoundDevice& found);
    void asFoundRead(const ActivityEnd* end);
    void writeEnded();
    void checkEnded();
    void finishRow();
    void rowFailed(const std::string& text);
    bool journal(const std::string& step,
                 nlohmann::ordered_json fields = nlohmann::ordered_json::object());
    void tell(RowState state, const std::string& text = {});
    // Failures of the line itself end the batch; others only the row.
    bool endsBatch(const hart::Outcome& outcome) const;
    PlanRow& row() { return m_plan.rows[m_row]; }

    SessionController& m_controller;
    BatchPlan m_plan;
    std::shared_ptr<BatchJournal> m_journal;  // the operation may outlive its front end
    BatchHooks m_hooks;
    std::optional<BatchLoopCheck> m_loopCheck;
    std::uint8_t m_searchAddress = 0;  // the session's own, given back at the end

    Stage m_stage = Stage::NextRow;
    std::size_t m_row = 0;
    std::map<int, RowState> m_states;
    std::map<int, std::string> m_texts;
    std::map<int, nlohmann::ordered_json> m_results;

    // The loop's scan for device IDs: the address asked next, and what answered.
    int m_scanAddress = 0;
    std::map<std::uint32_t, FoundDevice> m_onLoop;
    bool m_scanDone = false;
    std::unique_ptr<LoopScan> m_scan;
    bool m_connected = false;
    int m_address = 0;  // the poll address the row's device is read at

    // The row under way.
    std::optional<FoundDevice> m_device;
    std::optional<device::QTXHartHelper> m_asFound;
    nlohmann::ordered_json m_asFoundJson;
    nlohmann::ordered_json m_changesJson;
    bool m_wrote = false;
    std::vector<FieldDifference> m_notTaken;
    std::optional<device::QTXHartHelper> m_asLeft;
    std::optional<nlohmann::ordered_json> m_checkJson;
    std::unique_ptr<DownloadAndVerify> m_download;
    std::unique_ptr<LoopCheck> m_check;
    std::shared_ptr<MeterReadings> m_meter;

    std::optional<hart::Outcome> m_failure;
    std::string m_failureText;
};

}  // namespace tsl::session
