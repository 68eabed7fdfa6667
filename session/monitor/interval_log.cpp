/*
 * Runs a timed two-command poll as a state machine driven from outside: Next gives the step for
 * the current phase, and Take, Overdue or Waited moves the phase on. A finished poll goes through
 * endPoll, which hands out its sample, adds samples for slots already missed and picks the slot to
 * wait for. The schedule exists only after begin, so with identifyFirst nothing may use it until
 * the device has been identified.
 */
#include "session/monitor/interval_log.h"

#include <algorithm>

#include "device/command_table.h"
#include "hart/reference_tables.h"
#include "session/pages/texts.h"

namespace tsl::session {

using std::chrono::milliseconds;

IntervalLog::IntervalLog(const device::QTXHartHelper& device, Plan plan, Sink sink,
                         PollClocks clocks)
    : m_model(device),
      m_plan(plan),
      m_sink(std::move(sink)),
      m_clocks(std::move(clocks)),
      m_phase(plan.identifyFirst ? Phase::Identify : Phase::Poll) {
    // The schedule then starts at construction, not at the first call of Next.
    if (!plan.identifyFirst) {
        begin();
    }
}

void IntervalLog::begin() {
    m_schedule.emplace(m_clocks.steady(), m_plan.interval);
    m_wallStart = m_clocks.wall();
    m_slot = 0;
    m_phase = limitReached(0) ? Phase::Finished : Phase::Poll;
}

bool IntervalLog::limitReached(std::uint64_t slot) const {
    // Slots count from 0: with a slotCount of 3, slots 0 to 2 are polled and slot 3 is past the
    // end. A slotCount of 0 ends the log before its first poll.
    return m_plan.slotCount && slot >= *m_plan.slotCount;
}

milliseconds IntervalLog::untilDue(std::uint64_t slot) const {
    // Rounded up, so that 0.4 ms left becomes 1 ms and a pause does not end before the slot is
    // due. A time already past gives 0.
    const auto wait = std::chrono::ceil<milliseconds>(m_schedule->due(slot) - m_clocks.steady());
    return std::max(wait, milliseconds(0));
}

OperationStep IntervalLog::send(std::uint16_t number) {
    const auto* row = device::FindCommand(number);
    auto request = row->build(m_model);
    request->searchAddress = m_model.searchAddress;
    auto step = OperationStep::Send(std::move(request));
    // During identification m_schedule is still empty, so untilDue must not be called.
    if (m_phase != Phase::Identify) {
        // Whatever comes after the next slot's time belongs to a time this row does not stand for.
        step.deadline = untilDue(m_slot + 1);
    }
    return step;
}

OperationStep IntervalLog::Next() {
    // Checked ahead of the phase, because neither a failure nor a refusal sets it to Finished.
    if (m_sinkRefused || m_failure) {
        return OperationStep::Done();
    }
    switch (m_phase) {
        case Phase::Identify:
            return send(device::cmd::ReadUniqueIdentifier);
        case Phase::Poll:
            m_current = {};
            m_current.time = m_clocks.wall();
            m_current.elapsed =
                std::chrono::duration_cast<milliseconds>(m_clocks.steady() - m_schedule->start());
            return send(device::cmd::ReadPrimaryVariable);
        case Phase::LoopCurrent:
            return send(device::cmd::ReadLoopCurrentAndPercent);
        case Phase::Wait:
            return OperationStep::Pause(untilDue(m_slot));
        case Phase::Finished:
            break;
    }
    return OperationStep::Done();
}

void IntervalLog::Take(const hart::Outcome& outcome, const hart::HARTCommand& finished) {
    // A stop leaves no sample for the poll it interrupts.
    if (outcome.kind == hart::OutcomeKind::Stopped) {
        m_phase = Phase::Finished;
        return;
    }
    const bool good = outcome.ok() && hart::IsSuccess(finished.responseCode);
    if (m_phase == Phase::Identify) {
        if (!outcome.ok()) {
            m_failure = outcome;
            return;
        }
        m_model.ApplyReply(finished);
        if (!IsQtx(m_model)) {
            m_failure = hart::Outcome::of(hart::OutcomeKind::WrongDevice);
            return;
        }
        begin();
        return;
    }
    if (!good) {
        MonitorSample failed;
        failed.time = m_current.time;
        failed.elapsed = m_current.elapsed;
        failed.outcome =
            hart::OutcomeName(outcome.ok() ? hart::OutcomeKind::ResponseCode : outcome.kind);
        endPoll(failed);
        return;
    }
    m_model.ApplyReply(finished);
    m_current.deviceStatus = finished.deviceStatus;
    if (m_phase == Phase::Poll) {
        m_current.pv = m_model.pvValue;
        m_current.pvUnit = hart::UnitsLabel(m_model.pvUnits);
        // The PV waits in m_current for the second reply. If that one fails or is overdue, the
        // sample goes out without the PV.
        m_phase = Phase::LoopCurrent;
        return;
    }
    m_current.loopCurrent = m_model.loopCurrent;
    m_current.percentRange = m_model.percentOfRange;
    endPoll(m_current);
}

void IntervalLog::Overdue(const hart::HARTCommand&) {
    if (m_phase == Phase::Identify) {
        m_failure = hart::Outcome::of(hart::OutcomeKind::NoResponse);
        return;
    }
    MonitorSample late;
    late.time = m_current.time;
    late.elapsed = m_current.elapsed;
    late.outcome = hart::OutcomeName(hart::OutcomeKind::NoResponse);
    // The wire took a moment to come free: the next slot is still this one's.
    endPoll(late, m_schedule->due(m_slot + 1));
}

void IntervalLog::endPoll(MonitorSample sample, std::optional<SteadyClock::time_point> now) {
    deliver(sample);
    const std::uint64_t next = m_schedule->nextSlot(m_slot, now.value_or(m_clocks.steady()));
    // From slot 2 to next 5, slots 3 and 4 go out as skipped; with a slotCount of 4 only slot 3
    // does.
    for (std::uint64_t missed = m_slot + 1; missed < next && !limitReached(missed); ++missed) {
        MonitorSample skipped;
        const auto offset = m_schedule->due(missed) - m_schedule->start();
        // Taken from the start time plus the slot's offset, so skipped rows keep their even
        // spacing even if the wall clock was set meanwhile.
        skipped.time = m_wallStart + std::chrono::duration_cast<WallClock::duration>(offset);
        skipped.elapsed = std::chrono::duration_cast<milliseconds>(offset);
        skipped.outcome = kSkippedOutcome;
        deliver(skipped);
    }
    m_slot = next;
    m_phase = limitReached(next) ? Phase::Finished : Phase::Wait;
}

void IntervalLog::deliver(const MonitorSample& sample) {
    // Counts failed and skipped samples too, and also one the sink refuses.
    ++m_samples;
    if (m_sink && !m_sink(sample)) {
        m_sinkRefused = true;
    }
}

void IntervalLog::Waited(bool stopped) {
    m_phase = stopped ? Phase::Finished : Phase::Poll;
}

}  // namespace tsl::session
