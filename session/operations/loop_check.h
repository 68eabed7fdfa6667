#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "device/qtx_hart_helper.h"
#include "session/operations/loop_check_math.h"
#include "session/operations/meter_readings.h"
#include "session/operations/operation.h"

namespace tsl::session {

struct LoopCheckPlan {
    std::vector<double> points{0, 25, 50, 75, 100};
    double tolerancePercent = 0.1;  // of the output span
    std::chrono::milliseconds settle{3000};
    int readings = 3;
    bool trim = false;  // trim the output when the as-found check fails, then check as left
};

// The readings the output trims were given.
struct TrimReadings {
    double zeroReadingMa = 0.0;
    double gainReadingMa = 0.0;
};

// How a loop check ended.
enum class LoopCheckEnd { Passed, OutOfTolerance, Refused, Communication, Meter, Stopped };

// The loop measured against a reference meter: the current fixed at each
// point of the output span (command 40), the meter read once it settled, the
// device's own current read (command 2); with `trim`, a failed as-found check
// trims the output with the meter's readings (commands 45 and 46) and checks
// again as left. The current is let go at the end whatever happened: after a
// failure, a silent meter or device, and a stop (the stop request).
class LoopCheck final : public Operation {
  public:
    // `device` gives the poll address; the check works on a copy.
    LoopCheck(const device::QTXHartHelper& device, LoopCheckPlan plan,
              std::shared_ptr<MeterReadings> meter);

    OperationStep Next() override;
    void Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) override;
    void Waited(bool stopped) override;
    std::optional<hart::Outcome> Failure() const override { return m_failure; }
    std::string Name() const override { return "Loop check"; }
    std::unique_ptr<hart::HARTCommand> StopRequest() override;

    LoopCheckEnd end() const;
    // Why it ended short, in words; empty when it ran through.
    const std::string& failureText() const { return m_failureText; }
    const device::QTXHartHelper& device() const { return m_model; }
    const LoopCheckPlan& plan() const { return m_plan; }
    const OutputSpan& span() const { return m_span; }
    const LoopCheckResult& asFound() const { return m_asFound; }
    const std::optional<TrimReadings>& trim() const { return m_trimReadings; }
    const std::optional<LoopCheckResult>& asLeft() const { return m_asLeft; }
    // The as-left result when trimmed, the as-found one otherwise.
    bool pass() const;
    // Said once for each point as it is judged (the table fills as it runs).
    bool pointAdded() { return std::exchange(m_pointAdded, false); }
    const MeterReadings& meter() const { return *m_meter; }
    bool currentFixed() const { return m_fixed; }

  private:
    enum class Phase {
        Identify,
        ReadOutput,
        ReadTag,
        OpenMeter,
        Fix,
        Settle,
        Read,
        DeviceCurrent,
        TrimFix,
        TrimSettle,
        TrimRead,
        TrimSend,
        Release,
        Done
    };
    OperationStep send(std::uint16_t number);
    OperationStep awaitMeter(bool open);
    void fail(LoopCheckEnd why, std::string text, std::optional<hart::Outcome> outcome = {});
    void pointDone();
    void trimReadingTaken();
    // The current each phase fixes.
    double checkPoint() const { return m_span.expectedAt(m_plan.points[m_point]); }

    device::QTXHartHelper m_model;
    LoopCheckPlan m_plan;
    std::shared_ptr<MeterReadings> m_meter;
    OutputSpan m_span;
    Phase m_phase = Phase::Identify;
    std::size_t m_point = 0;
    int m_rereads = 0;
    bool m_settled = true;
    std::vector<double> m_readings;
    bool m_checkingAsLeft = false;
    bool m_trimGain = false;  // the trim at the upper end
    int m_trimTries = 0;
    LoopCheckResult m_asFound;
    std::optional<LoopCheckResult> m_asLeft;
    std::optional<TrimReadings> m_trimReadings;
    bool m_fixed = false;
    bool m_pointAdded = false;
    std::optional<meter::Error> m_meterFailure;
    std::optional<hart::Outcome> m_failure;
    std::optional<LoopCheckEnd> m_end;
    std::string m_failureText;
};

// The warning before the current is driven.
inline constexpr const char* kLoopCheckWarning =
    "The loop current will be driven to fixed values. Put the loop in manual and tell the "
    "control room.";

}  // namespace tsl::session
