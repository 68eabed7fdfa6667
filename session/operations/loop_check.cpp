/*
 * Drives a loop check as a state machine that the runner advances one step at a time. Next() turns
 * the current phase into a request, a pause or a wait for the meter. The phase moves on when the
 * device's reply reaches Take() or a wait ends in Waited(). Each point goes through fix, settle,
 * meter reading and device current. A failed first pass may lead to the trims and a second pass.
 * m_fixed records that a current may be held, so failures go through Release, while a stop leaves
 * the letting go to StopRequest().
 */
#include "session/operations/loop_check.h"

#include <cmath>
#include <cstdio>
#include <locale>
#include <sstream>

#include "device/command_table.h"
#include "hart/reference_tables.h"
#include "session/pages/texts.h"
#include "session/texts/outcome_text.h"
#include "session/texts/translation.h"

namespace tsl::session {

namespace {

// The most times a point is read again, or a trim step repeated.
constexpr int kMostRepeats = 3;

// Texts that also go into the record: numbers with a point, whatever the locale.
std::string DataNumber(double value, int decimals) {
    // Negative `decimals` keep the stream's default format, so 12.5 gives "12.5" with -1 and
    // "12.50" with 2.
    std::ostringstream text;
    text.imbue(std::locale::classic());
    if (decimals >= 0) {
        text.setf(std::ios::fixed);
        text.precision(decimals);
    }
    text << value;
    return text.str();
}

std::string PointName(double percent) {
    return DataNumber(percent, -1) + " %";
}

}  // namespace

LoopCheck::LoopCheck(const device::QTXHartHelper& device, LoopCheckPlan plan,
                     std::shared_ptr<MeterReadings> meter)
    : m_model(device), m_plan(std::move(plan)), m_meter(std::move(meter)) {}

// The request is built from m_model, so a value it carries, such as fixedCurrent or a trim
// reading, must be stored there before this is called.
OperationStep LoopCheck::send(std::uint16_t number) {
    auto request = device::FindCommand(number)->build(m_model);
    request->searchAddress = m_model.searchAddress;
    return OperationStep::Send(std::move(request));
}

// The callback stores the meter's result before it calls done(), so Waited() finds m_meterFailure
// already up to date; a success clears what an earlier wait left. The callback holds `this`, so
// the check must outlive the wait, while the meter is kept alive by the shared pointer.
OperationStep LoopCheck::awaitMeter(bool open) {
    auto meter = m_meter;
    // A plan with 0 or fewer readings still takes one.
    const int count = std::max(1, m_plan.readings);
    return OperationStep::Await({[this, meter, open, count](std::function<void()> done) {
                                     auto taken =
                                         [this, done](const std::optional<meter::Error>& failure) {
                                             m_meterFailure = failure;
                                             done();
                                         };
                                     if (open) {
                                         meter->open(taken);
                                     } else {
                                         meter->read(count, taken);
                                     }
                                 },
                                 [meter] { meter->cancel(); }});
}

// Apart from the refusal at a non-zero poll address, this leaves the phase alone: a second call
// without Take() or Waited() in between gives the same step again.
OperationStep LoopCheck::Next() {
    switch (m_phase) {
        case Phase::Identify:
            if (m_model.searchAddress != 0) {
                fail(LoopCheckEnd::Refused,
                     Tr("Session", "The device at poll address ") +
                         std::to_string(m_model.searchAddress) +
                         Tr("Session",
                            " is on a multidrop loop: its current is fixed at 4 mA and cannot be "
                            "driven (response code 11). Nothing was sent."));
                return OperationStep::Done();
            }
            return send(device::cmd::ReadUniqueIdentifier);
        case Phase::ReadOutput:
            return send(device::cmd::ReadOutputScaling);
        case Phase::ReadTag:
            return send(device::cmd::ReadTagDescriptorDate);
        case Phase::OpenMeter:
            return awaitMeter(true);
        case Phase::Fix:
            // Set before send(), which copies it into the request. At 25 % of a 4 to 20 mA span
            // this is 4 + 0.25 × 16 = 8 mA.
            m_model.fixedCurrent = static_cast<float>(checkPoint());
            // From the moment it is on the wire: a stop before its reply still lets go.
            m_fixed = true;
            return send(device::cmd::FixCurrent);
        case Phase::Settle:
        case Phase::TrimSettle:
            return OperationStep::Pause(m_plan.settle);
        case Phase::Read:
        case Phase::TrimRead:
            return awaitMeter(false);
        case Phase::DeviceCurrent:
            return send(device::cmd::ReadLoopCurrentAndPercent);
        case Phase::TrimFix:
            // The zero trim works at the lower end of the span and the gain trim at the upper: 4
            // mA, then 20 mA on the usual span.
            m_model.fixedCurrent = static_cast<float>(m_trimGain ? m_span.upperMa : m_span.lowerMa);
            m_fixed = true;
            return send(device::cmd::FixCurrent);
        case Phase::TrimSend:
            return send(m_trimGain ? device::cmd::TrimLoopCurrentGain
                                   : device::cmd::TrimLoopCurrentZero);
        case Phase::Release:
            // Command 40 with 0 mA ends the fixed-current mode. m_fixed stays true until the
            // device has accepted it.
            m_model.fixedCurrent = 0.0f;
            return send(device::cmd::FixCurrent);
        case Phase::Done:
            break;
    }
    return OperationStep::Done();
}

// The first failure keeps its reason and text; a later one only moves the phase. With a current
// fixed the next phase is Release, otherwise the check is over at once.
void LoopCheck::fail(LoopCheckEnd why, std::string text, std::optional<hart::Outcome> outcome) {
    if (!m_end) {
        m_end = why;
        m_failureText = std::move(text);
        m_failure = outcome;
    }
    m_phase = m_fixed ? Phase::Release : Phase::Done;
}

// Handles the end of a request. Stops and failures are sorted out first, so the switch below sees
// successful replies only.
void LoopCheck::Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) {
    if (outcome.kind == hart::OutcomeKind::Stopped) {
        // A stop replaces any reason noted before. m_fixed is left as it is, because StopRequest()
        // decides by it whether there is a current to let go.
        m_end = LoopCheckEnd::Stopped;
        m_phase = Phase::Done;  // the runner sends the stop request
        return;
    }
    if (!outcome.ok()) {
        // A failed release must not go through fail(): with m_fixed still true that would choose
        // Release again, without end. The text is added to an earlier failure's, whose reason is
        // kept, and currentFixed() goes on saying true.
        if (m_phase == Phase::Release) {
            m_failureText += (m_failureText.empty() ? "" : " ") +
                             std::string(Tr("Session", "The fixed current could not be let go: ")) +
                             DescribeOutcome(outcome) + ".";
            m_end = m_end.value_or(LoopCheckEnd::Communication);
            m_phase = Phase::Done;
            return;
        }
        // Code 11 is told apart only for command 40; from another command it counts as a
        // communication failure.
        if (finished.commandNumber == device::cmd::FixCurrent &&
            outcome.kind == hart::OutcomeKind::ResponseCode && outcome.detail == 11) {
            fail(LoopCheckEnd::Refused,
                 Tr("Session",
                    "The device refuses to fix its current (response code 11): it is on a "
                    "multidrop loop, where its current stays at 4 mA."),
                 outcome);
            return;
        }
        fail(LoopCheckEnd::Communication,
             Tr("Session", "The loop check failed: ") + DescribeOutcome(outcome), outcome);
        return;
    }
    // Comes before the switch, whose cases read the reply's values from the model: the output ends
    // for the span, the loop current for the point.
    m_model.ApplyReply(finished);
    switch (m_phase) {
        case Phase::Identify:
            if (!IsQtx(m_model)) {
                // Another maker's device: the analog signal's own span, and the
                // universal and common-practice commands (40, 2, 45, 46) alone.
                m_span = {4.0, 20.0};
                m_phase = Phase::ReadTag;
                return;
            }
            m_phase = Phase::ReadOutput;
            return;
        case Phase::ReadOutput:
            // The device gives tenths of a milliampere: 40 and 200 become 4.0 and 20.0 mA.
            m_span = {static_cast<double>(m_model.outputLower) / 10.0,
                      static_cast<double>(m_model.outputUpper) / 10.0};
            m_phase = Phase::ReadTag;
            return;
        case Phase::ReadTag:
            m_phase = Phase::OpenMeter;
            return;
        case Phase::Fix:
            m_fixed = true;
            // Each point gets its own count of repeated readings.
            m_rereads = 0;
            m_phase = Phase::Settle;
            return;
        case Phase::DeviceCurrent:
            pointDone();
            return;
        case Phase::TrimFix:
            m_fixed = true;
            // Counted anew for each end of the span. The reply to a trim command leaves the count
            // alone, so the repeats stay limited.
            m_trimTries = 0;
            m_phase = Phase::TrimSettle;
            return;
        case Phase::TrimSend:
            m_phase = Phase::TrimSettle;  // read again once it settled
            return;
        case Phase::Release:
            m_fixed = false;
            m_phase = Phase::Done;
            return;
        default:
            return;
    }
}

// Handles the end of a pause or of a wait for the meter, the counterpart of Take() for steps that
// send nothing to the device.
void LoopCheck::Waited(bool stopped) {
    if (stopped) {
        m_end = LoopCheckEnd::Stopped;
        m_phase = Phase::Done;  // the runner sends the stop request
        return;
    }
    const double toleranceMa = m_span.toleranceMa(m_plan.tolerancePercent);
    switch (m_phase) {
        case Phase::OpenMeter:
            // The meter is opened before the first current is fixed, so a meter that fails here
            // ends the check with nothing to release.
            if (m_meterFailure) {
                fail(LoopCheckEnd::Meter,
                     Tr("Session", "The meter: ") + m_meterFailure->text + ".");
                return;
            }
            m_point = 0;
            m_phase = Phase::Fix;
            return;
        case Phase::Settle:
            m_phase = Phase::Read;
            return;
        case Phase::TrimSettle:
            m_phase = Phase::TrimRead;
            return;
        case Phase::Read:
            if (m_meterFailure) {
                fail(LoopCheckEnd::Meter, Tr("Session", "At ") + PointName(m_plan.points[m_point]) +
                                              Tr("Session", ", the meter: ") +
                                              m_meterFailure->text + ".");
                return;
            }
            // Each round replaces the readings of the one before; they are not pooled.
            m_readings = m_meter->milliamps();
            m_settled = Settled(m_readings, toleranceMa);
            // At most four rounds: the first and three repeats. After that the check goes on with
            // m_settled false, and Judge() fails the point whatever its mean.
            if (!m_settled && m_rereads < kMostRepeats) {
                ++m_rereads;
                m_phase = Phase::Settle;  // wait and read again
                return;
            }
            m_phase = Phase::DeviceCurrent;
            return;
        case Phase::TrimRead:
            if (m_meterFailure) {
                fail(LoopCheckEnd::Meter,
                     Tr("Session", "While trimming, the meter: ") + m_meterFailure->text + ".");
                return;
            }
            trimReadingTaken();
            return;
        default:
            return;
    }
}

// Runs once the device's own current has arrived, so m_readings, m_settled and the model's
// loopCurrent all belong to m_point.
void LoopCheck::pointDone() {
    const auto point = Judge(m_plan.points[m_point], m_readings, m_model.loopCurrent, m_settled,
                             m_span, m_plan.tolerancePercent);
    (m_checkingAsLeft ? *m_asLeft : m_asFound).points.push_back(point);
    m_pointAdded = true;
    if (++m_point < m_plan.points.size()) {
        m_phase = Phase::Fix;
        return;
    }
    // Trimming happens once at most: the as-left pass sets m_checkingAsLeft and ends in Release
    // even when it fails too.
    if (!m_checkingAsLeft && m_plan.trim && !m_asFound.pass()) {
        // Must exist before the first trim reading, which trimReadingTaken() writes straight into
        // it.
        m_trimReadings = TrimReadings{};
        m_trimGain = false;
        m_phase = Phase::TrimFix;
        return;
    }
    m_phase = Phase::Release;
}

// Decides after each reading whether to trim again, go on to the upper end or start the as-left
// pass. With a target of 4 mA, a 16 mA span and 0.1 % tolerance, a reading of 4.1 mA is off by
// more than 0.0016 mA, so 4.1 is sent as the trim value and the current is read again after
// settling.
void LoopCheck::trimReadingTaken() {
    const double reading = Mean(m_meter->milliamps());
    const double target = m_trimGain ? m_span.upperMa : m_span.lowerMa;
    const double toleranceMa = m_span.toleranceMa(m_plan.tolerancePercent);
    // Only the reading before the first trim at this end is kept for the report, also when it
    // needs no trim.
    if (m_trimTries == 0) {
        (m_trimGain ? m_trimReadings->gainReadingMa : m_trimReadings->zeroReadingMa) = reading;
    }
    // The limit is a tenth of the tolerance, finer than the check itself. After three trims the
    // remaining error is accepted here and left for the as-left pass to judge.
    if (std::abs(reading - target) > toleranceMa / 10.0 && m_trimTries < kMostRepeats) {
        // The trim's own window, as the Trimming page has it (single precision).
        const float low = static_cast<float>(target) - 0.5f;
        const float high = static_cast<float>(target) + 0.5f;
        const auto read = static_cast<float>(reading);
        // For a 4 mA target the window is 3.5 to 4.5 mA, ends included. A reading of 4.6 ends the
        // check without being sent, and the current is released.
        if (read < low || read > high) {
            fail(LoopCheckEnd::OutOfTolerance,  // too far off to be trimmed
                 Tr("Session", "The value entered is not within the allowable range\r\r\n(") +
                     DataNumber(low, 2) + " to " + DataNumber(high, 2) + " mA)");
            return;
        }
        ++m_trimTries;
        (m_trimGain ? m_model.trimFullCurrent : m_model.trimZeroCurrent) = read;
        m_phase = Phase::TrimSend;
        return;
    }
    if (!m_trimGain) {
        m_trimGain = true;
        m_phase = Phase::TrimFix;
        return;
    }
    // The second pass starts over at the first point without a release in between; Fix simply
    // replaces the current held for the gain trim.
    m_checkingAsLeft = true;
    m_asLeft = LoopCheckResult{};
    m_point = 0;
    m_phase = Phase::Fix;
}

// Null when no current was fixed, so there is nothing to undo. m_fixed is already true while the
// first command 40 is under way, which covers a stop before its reply.
std::unique_ptr<hart::HARTCommand> LoopCheck::StopRequest() {
    if (!m_fixed) {
        return nullptr;
    }
    m_model.fixedCurrent = 0.0f;
    auto request = device::FindCommand(device::cmd::FixCurrent)->build(m_model);
    request->searchAddress = m_model.searchAddress;
    return request;
}

bool LoopCheck::pass() const {
    return m_asLeft ? m_asLeft->pass() : m_asFound.pass();
}

// A recorded reason outranks the points: a check whose points all passed but whose release failed
// does not end as Passed. Without one the points decide, so the answer is final only once the
// check has run through.
LoopCheckEnd LoopCheck::end() const {
    if (m_end) {
        return *m_end;
    }
    return pass() ? LoopCheckEnd::Passed : LoopCheckEnd::OutOfTolerance;
}

}  // namespace tsl::session
